#pragma once

#include "Common/model/OSVersion.h"
#include "product/TesselEditorApp.h"

// The Tessel editor with the feature switches of other products, for
// tests: the operating-system update with a minimum operating-system
// version, the patch librarian over a bank of Tessel templates, and a bank
// that travels as one message. With every switch off it answers as the
// Tessel.
class CTestProductApp : public CTesselEditorApp
{
public:
    bool UpdateOS = false;
    COSVersion MinimumOSVersion;
    bool PatchLibrarian = false;
    bool SingleMessageBulkDump = false;

    bool CanUpdateOS() const override;
    COSVersion GetMinimumOSVersion() const override;
    bool HasPatchLibrarian() const override;
    IBulkEntry* CreatePatch() const override;
    IBulkDump* CreatePatchBank() const override;
    bool HasSingleMessageBulkDump() const override;
};

// The running application as the test product.
CTestProductApp& TestProduct();
