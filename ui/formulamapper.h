// The W view's formula: read once per drawing, its samples spread over every core.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "views.h"

// A mapper for the formula text; `pace` runs on the calling thread as the samples go.
std::unique_ptr<SampleMapper> MakeFormulaMapper(std::string_view formula, std::function<void()> pace);
