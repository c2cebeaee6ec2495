#pragma once

namespace tinselor {

// The spoken menus, as recordings of the menu folder: an introduction and the items in order.
// The difficulty menu also chooses which online board to hear.
inline constexpr const char* MainMenuIntro = "mainintro.wav";
inline constexpr const char* MainMenuItems = "main1.wav|main2.wav|main3.wav|main4.wav|main5.wav|main6.wav";
inline constexpr const char* DifficultyMenuIntro = "difmenu.wav";
inline constexpr const char* DifficultyMenuItems = "dif1.wav|dif2.wav|rtpm.wav";

}  // namespace tinselor
