#include "tests/support/TestProductApp.h"

#include "Common/formats/SarnixTemplate.h"
#include "product/TesselBulkDump.h"

bool CTestProductApp::CanUpdateOS() const
{
    return UpdateOS || CTesselEditorApp::CanUpdateOS();
}

COSVersion CTestProductApp::GetMinimumOSVersion() const
{
    return UpdateOS ? MinimumOSVersion : CTesselEditorApp::GetMinimumOSVersion();
}

bool CTestProductApp::HasPatchLibrarian() const
{
    return PatchLibrarian || CTesselEditorApp::HasPatchLibrarian();
}

IBulkEntry* CTestProductApp::CreatePatch() const
{
    return PatchLibrarian ? new CSarnixTemplate : CTesselEditorApp::CreatePatch();
}

IBulkDump* CTestProductApp::CreatePatchBank() const
{
    return PatchLibrarian ? new CTesselBulkDump : CTesselEditorApp::CreatePatchBank();
}

bool CTestProductApp::HasSingleMessageBulkDump() const
{
    return SingleMessageBulkDump || CTesselEditorApp::HasSingleMessageBulkDump();
}

CTestProductApp& TestProduct()
{
    return dynamic_cast<CTestProductApp&>(wxGetApp());
}
