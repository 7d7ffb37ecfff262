#pragma once

#include "Common/model/ISysExSerialise.h"
#include "Common/model/TemplateLocalData.h"

// The settings block of an older model's dump: the template-wide settings
// that read and write themselves in that model's layout.
class CTemplateLocals : public CTemplateLocalData, public ISysExSerialise
{
public:
    CTemplateLocals() = default;
    CTemplateLocals(const CTemplateLocals&) = default;
    CTemplateLocals& operator=(const CTemplateLocals&) = default;
};
