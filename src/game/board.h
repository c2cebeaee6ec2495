#pragma once
#include <cstdint>

namespace tinselor {

constexpr int32_t Squares = 30;
constexpr int32_t SleighKind = 5;  // a slot kind; 1 to 4 are the gift variants

}  // namespace tinselor
