/*
 * Looks up each Setting's row in SettingRows and reads or writes its key under one fixed
 * application and section of the store. A key that was never written reads as the row's fallback.
 */
#include "platform/game_settings.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace tinselor {
namespace {

const char* const Application = "Quillmoor, QM";
const char* const Section = "Tinselor";

}  // namespace

const SettingRow& settingRow(Setting setting) {
    // Every Setting needs a row in SettingRows, since the found row is dereferenced unchecked.
    return *std::find_if(std::begin(SettingRows), std::end(SettingRows),
                         [setting](const SettingRow& row) { return row.setting == setting; });
}

int32_t parseSettingNumber(const std::string& text) {
    int64_t value = 0;
    const char* begin = text.data();
    while (begin != text.data() + text.size() && *begin == ' ') ++begin;
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    (void)end;
    // Beyond int64: -10000 when the text holds a minus sign anywhere, else 0.
    if (error == std::errc::result_out_of_range) return text.find('-') != std::string::npos ? -10000 : 0;
    if (error != std::errc()) return 0;
    // Parsed as int64, then clamped, so "3000000000" reads as INT32_MAX.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::string GameSettings::read(Setting setting) const {
    const SettingRow& row = settingRow(setting);
    return store_.read(Application, Section, row.key, row.fallback);
}

void GameSettings::write(Setting setting, const std::string& value) {
    store_.write(Application, Section, settingRow(setting).key, value);
}

}  // namespace tinselor
