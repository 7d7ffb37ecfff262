#include "Common/formats/TemplateFactory.h"

#include "Common/formats/QuenloTemplate.h"
#include "Common/formats/SarnixTemplate.h"

std::unique_ptr<CEditorTemplate> CreateTemplateOfModel(eTemplateModel model)
{
    switch (model)
    {
    case kTemplateModelSarnix:
        return std::make_unique<CSarnixTemplate>();
    case kTemplateModelQuenlo:
        return std::make_unique<CQuenloTemplate>();
    // The older models' formats come with their own template classes.
    case kTemplateModelKalvo:
    case kTemplateModelPavrek:
    case kTemplateModelMirozan:
    default:
        return nullptr;
    }
}
