#include "Common/formats/TemplateFactory.h"

#include "Common/formats/KalvoTemplate.h"
#include "Common/formats/MirozanTemplate.h"
#include "Common/formats/PavrekTemplate.h"
#include "Common/formats/QuenloTemplate.h"
#include "Common/formats/SarnixTemplate.h"

static_assert(CPavrekTemplate::kDumpLength == kPavrekDumpLength);

std::unique_ptr<CEditorTemplate> CreateTemplateOfModel(eTemplateModel model)
{
    switch (model)
    {
    case kTemplateModelSarnix:
        return std::make_unique<CSarnixTemplate>();
    case kTemplateModelQuenlo:
        return std::make_unique<CQuenloTemplate>();
    case kTemplateModelKalvo:
        return std::make_unique<CKalvoTemplate>();
    case kTemplateModelPavrek:
        return std::make_unique<CPavrekTemplate>();
    case kTemplateModelMirozan:
        return std::make_unique<CMirozanTemplate>();
    default:
        return nullptr;
    }
}
