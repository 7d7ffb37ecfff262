#pragma once

#include "Common/model/TemplateModel.h"

#include <memory>

class CEditorTemplate;

// The dump length of the Pavrek synthesizer's templates, which share the
// Kalvo's model byte and are told apart by it.
constexpr int kPavrekDumpLength = 8208;

// A new template of the given model with its factory values, for reading a
// dump of that model; null for a model whose format is not built in.
std::unique_ptr<CEditorTemplate> CreateTemplateOfModel(eTemplateModel model);
