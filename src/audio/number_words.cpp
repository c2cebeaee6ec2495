/*
 * Says a number by splitting its magnitude into groups of three digits (millions, thousands and
 * the rest); each group is spoken as its hundreds, then either a teen word or tens and units, and
 * a zero group says nothing.
 */
#include "audio/number_words.h"

namespace tinselor {
namespace {

void sayBelowThousand(int64_t n, std::vector<std::string>& words) {
    const int64_t hundreds = n / 100, tens = n / 10 % 10, units = n % 10;
    if (hundreds > 0) {
        words.push_back(std::to_string(hundreds) + ".wav");
        words.push_back("hundred.wav");
    }
    if (tens == 1) {
        words.push_back("1" + std::to_string(units) + ".wav");
        return;
    }
    if (tens >= 2) words.push_back(std::to_string(tens) + "0.wav");
    if (units > 0) words.push_back(std::to_string(units) + ".wav");
}

void sayBelowMillion(int64_t n, std::vector<std::string>& words) {
    if (n >= 1000) {
        sayBelowThousand(n / 1000, words);
        words.push_back("thousand.wav");
    }
    sayBelowThousand(n % 1000, words);
}

}  // namespace

std::vector<std::string> numberWordFiles(int64_t number) {
    const int64_t n = number < 0 ? -number : number;
    // Only the whole number says zero; zero groups inside a number stay silent.
    if (n == 0) return {"0.wav"};
    std::vector<std::string> words;
    // A player who lost points must not hear a score as if it were won.
    if (number < 0) words.push_back("minus.wav");
    if (n >= 1'000'000) {
        // Millions are said as a number below a million, so 1234000000 is 1 thousand 2 hundred 30
        // 4 million.
        sayBelowMillion(n / 1'000'000, words);
        words.push_back("million.wav");
    }
    sayBelowMillion(n % 1'000'000, words);
    return words;
}

}  // namespace tinselor
