#pragma once

#include <algorithm>

// Clamps *value into the range between a and b, whichever is larger.
template <typename T>
void ClampBetween(T a, T b, T* value)
{
    *value = std::clamp(*value, std::min(a, b), std::max(a, b));
}
