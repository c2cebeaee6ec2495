#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tinselor {

// The recorded words that say a number, in speaking order, as file names of the numbers folder:
// 12345 is 12.wav thousand.wav 3.wav hundred.wav 40.wav 5.wav, and -5 is minus.wav 5.wav. There
// is no word for "and" or for billions: 2147483647 says "2 thousand 1 hundred 40 7 million ...",
// which is still the right number.
std::vector<std::string> numberWordFiles(int64_t number);

}  // namespace tinselor
