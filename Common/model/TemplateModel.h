#pragma once

// The device model a dump belongs to. The codes are stored and compared as
// ints (the product states its own model as one).
enum eTemplateModel : int
{
    kTemplateModelKalvo = 0,
    kTemplateModelQuenlo = 1,
    kTemplateModelSarnix = 2,
    kTemplateModelPavrek = 3,
    kTemplateModelMirozan = 4,
    kTemplateModelNone = 5,
};
