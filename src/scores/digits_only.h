#pragma once
#include <string>
#include <string_view>

namespace tinselor {

// What the score service's answer is judged by: the text with every character removed but "-"
// and the digits. Read as UTF-8, characters beyond the single-byte range stay, so an answer
// that holds one is never mistaken for a bare number.
std::string digitsOnly(std::string_view text);

}  // namespace tinselor
