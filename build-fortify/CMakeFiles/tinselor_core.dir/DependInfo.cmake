
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/pkg/src/audio/dshow8.cpp" "CMakeFiles/tinselor_core.dir/src/audio/dshow8.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/audio/dshow8.cpp.o.d"
  "/work/wt/pkg/src/audio/music_until_skipped.cpp" "CMakeFiles/tinselor_core.dir/src/audio/music_until_skipped.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/audio/music_until_skipped.cpp.o.d"
  "/work/wt/pkg/src/audio/number_words.cpp" "CMakeFiles/tinselor_core.dir/src/audio/number_words.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/audio/number_words.cpp.o.d"
  "/work/wt/pkg/src/audio/place.cpp" "CMakeFiles/tinselor_core.dir/src/audio/place.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/audio/place.cpp.o.d"
  "/work/wt/pkg/src/audio/playback.cpp" "CMakeFiles/tinselor_core.dir/src/audio/playback.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/audio/playback.cpp.o.d"
  "/work/wt/pkg/src/audio/sound.cpp" "CMakeFiles/tinselor_core.dir/src/audio/sound.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/audio/sound.cpp.o.d"
  "/work/wt/pkg/src/audio/sound_engine.cpp" "CMakeFiles/tinselor_core.dir/src/audio/sound_engine.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/audio/sound_engine.cpp.o.d"
  "/work/wt/pkg/src/audio/sound_kinds.cpp" "CMakeFiles/tinselor_core.dir/src/audio/sound_kinds.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/audio/sound_kinds.cpp.o.d"
  "/work/wt/pkg/src/audio/spoken_numbers.cpp" "CMakeFiles/tinselor_core.dir/src/audio/spoken_numbers.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/audio/spoken_numbers.cpp.o.d"
  "/work/wt/pkg/src/audio/yes_no_question.cpp" "CMakeFiles/tinselor_core.dir/src/audio/yes_no_question.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/audio/yes_no_question.cpp.o.d"
  "/work/wt/pkg/src/game/difficulty.cpp" "CMakeFiles/tinselor_core.dir/src/game/difficulty.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/game/difficulty.cpp.o.d"
  "/work/wt/pkg/src/game/field_gifts.cpp" "CMakeFiles/tinselor_core.dir/src/game/field_gifts.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/game/field_gifts.cpp.o.d"
  "/work/wt/pkg/src/game/field_levels.cpp" "CMakeFiles/tinselor_core.dir/src/game/field_levels.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/game/field_levels.cpp.o.d"
  "/work/wt/pkg/src/game/field_player.cpp" "CMakeFiles/tinselor_core.dir/src/game/field_player.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/game/field_player.cpp.o.d"
  "/work/wt/pkg/src/game/freezing.cpp" "CMakeFiles/tinselor_core.dir/src/game/freezing.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/game/freezing.cpp.o.d"
  "/work/wt/pkg/src/game/game_flow.cpp" "CMakeFiles/tinselor_core.dir/src/game/game_flow.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/game/game_flow.cpp.o.d"
  "/work/wt/pkg/src/game/gifts.cpp" "CMakeFiles/tinselor_core.dir/src/game/gifts.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/game/gifts.cpp.o.d"
  "/work/wt/pkg/src/game/level_pace.cpp" "CMakeFiles/tinselor_core.dir/src/game/level_pace.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/game/level_pace.cpp.o.d"
  "/work/wt/pkg/src/game/pause_and_bonus.cpp" "CMakeFiles/tinselor_core.dir/src/game/pause_and_bonus.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/game/pause_and_bonus.cpp.o.d"
  "/work/wt/pkg/src/game/secrets.cpp" "CMakeFiles/tinselor_core.dir/src/game/secrets.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/game/secrets.cpp.o.d"
  "/work/wt/pkg/src/game/sleigh.cpp" "CMakeFiles/tinselor_core.dir/src/game/sleigh.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/game/sleigh.cpp.o.d"
  "/work/wt/pkg/src/game/spoken_interruptions.cpp" "CMakeFiles/tinselor_core.dir/src/game/spoken_interruptions.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/game/spoken_interruptions.cpp.o.d"
  "/work/wt/pkg/src/game/status_report.cpp" "CMakeFiles/tinselor_core.dir/src/game/status_report.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/game/status_report.cpp.o.d"
  "/work/wt/pkg/src/game/walking.cpp" "CMakeFiles/tinselor_core.dir/src/game/walking.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/game/walking.cpp.o.d"
  "/work/wt/pkg/src/game/whip.cpp" "CMakeFiles/tinselor_core.dir/src/game/whip.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/game/whip.cpp.o.d"
  "/work/wt/pkg/src/menus/main_menu.cpp" "CMakeFiles/tinselor_core.dir/src/menus/main_menu.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/menus/main_menu.cpp.o.d"
  "/work/wt/pkg/src/menus/menu_engine.cpp" "CMakeFiles/tinselor_core.dir/src/menus/menu_engine.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/menus/menu_engine.cpp.o.d"
  "/work/wt/pkg/src/menus/options_list.cpp" "CMakeFiles/tinselor_core.dir/src/menus/options_list.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/menus/options_list.cpp.o.d"
  "/work/wt/pkg/src/menus/player_options.cpp" "CMakeFiles/tinselor_core.dir/src/menus/player_options.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/menus/player_options.cpp.o.d"
  "/work/wt/pkg/src/menus/sound_lessons.cpp" "CMakeFiles/tinselor_core.dir/src/menus/sound_lessons.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/menus/sound_lessons.cpp.o.d"
  "/work/wt/pkg/src/platform/fallback_speech.cpp" "CMakeFiles/tinselor_core.dir/src/platform/fallback_speech.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/platform/fallback_speech.cpp.o.d"
  "/work/wt/pkg/src/platform/game_settings.cpp" "CMakeFiles/tinselor_core.dir/src/platform/game_settings.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/platform/game_settings.cpp.o.d"
  "/work/wt/pkg/src/platform/mixer/levels.cpp" "CMakeFiles/tinselor_core.dir/src/platform/mixer/levels.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/platform/mixer/levels.cpp.o.d"
  "/work/wt/pkg/src/platform/mixer/mixer.cpp" "CMakeFiles/tinselor_core.dir/src/platform/mixer/mixer.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/platform/mixer/mixer.cpp.o.d"
  "/work/wt/pkg/src/platform/mixer/steady_run.cpp" "CMakeFiles/tinselor_core.dir/src/platform/mixer/steady_run.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/platform/mixer/steady_run.cpp.o.d"
  "/work/wt/pkg/src/platform/mixer/voice_state.cpp" "CMakeFiles/tinselor_core.dir/src/platform/mixer/voice_state.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/platform/mixer/voice_state.cpp.o.d"
  "/work/wt/pkg/src/platform/paths.cpp" "CMakeFiles/tinselor_core.dir/src/platform/paths.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/platform/paths.cpp.o.d"
  "/work/wt/pkg/src/platform/random.cpp" "CMakeFiles/tinselor_core.dir/src/platform/random.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/platform/random.cpp.o.d"
  "/work/wt/pkg/src/platform/speech_wait.cpp" "CMakeFiles/tinselor_core.dir/src/platform/speech_wait.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/platform/speech_wait.cpp.o.d"
  "/work/wt/pkg/src/platform/spoken_dialogs.cpp" "CMakeFiles/tinselor_core.dir/src/platform/spoken_dialogs.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/platform/spoken_dialogs.cpp.o.d"
  "/work/wt/pkg/src/platform/timer_queue.cpp" "CMakeFiles/tinselor_core.dir/src/platform/timer_queue.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/platform/timer_queue.cpp.o.d"
  "/work/wt/pkg/src/platform/trace.cpp" "CMakeFiles/tinselor_core.dir/src/platform/trace.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/platform/trace.cpp.o.d"
  "/work/wt/pkg/src/scores/board_cache.cpp" "CMakeFiles/tinselor_core.dir/src/scores/board_cache.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/board_cache.cpp.o.d"
  "/work/wt/pkg/src/scores/board_download.cpp" "CMakeFiles/tinselor_core.dir/src/scores/board_download.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/board_download.cpp.o.d"
  "/work/wt/pkg/src/scores/digits_only.cpp" "CMakeFiles/tinselor_core.dir/src/scores/digits_only.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/digits_only.cpp.o.d"
  "/work/wt/pkg/src/scores/local_score_table.cpp" "CMakeFiles/tinselor_core.dir/src/scores/local_score_table.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/local_score_table.cpp.o.d"
  "/work/wt/pkg/src/scores/pending_score_file.cpp" "CMakeFiles/tinselor_core.dir/src/scores/pending_score_file.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/pending_score_file.cpp.o.d"
  "/work/wt/pkg/src/scores/post_sending.cpp" "CMakeFiles/tinselor_core.dir/src/scores/post_sending.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/post_sending.cpp.o.d"
  "/work/wt/pkg/src/scores/score_book.cpp" "CMakeFiles/tinselor_core.dir/src/scores/score_book.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/score_book.cpp.o.d"
  "/work/wt/pkg/src/scores/score_checksum.cpp" "CMakeFiles/tinselor_core.dir/src/scores/score_checksum.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/score_checksum.cpp.o.d"
  "/work/wt/pkg/src/scores/score_entry.cpp" "CMakeFiles/tinselor_core.dir/src/scores/score_entry.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/score_entry.cpp.o.d"
  "/work/wt/pkg/src/scores/score_file_migration.cpp" "CMakeFiles/tinselor_core.dir/src/scores/score_file_migration.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/score_file_migration.cpp.o.d"
  "/work/wt/pkg/src/scores/score_list.cpp" "CMakeFiles/tinselor_core.dir/src/scores/score_list.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/score_list.cpp.o.d"
  "/work/wt/pkg/src/scores/score_reading.cpp" "CMakeFiles/tinselor_core.dir/src/scores/score_reading.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/score_reading.cpp.o.d"
  "/work/wt/pkg/src/scores/score_text.cpp" "CMakeFiles/tinselor_core.dir/src/scores/score_text.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/score_text.cpp.o.d"
  "/work/wt/pkg/src/scores/service_requests.cpp" "CMakeFiles/tinselor_core.dir/src/scores/service_requests.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/service_requests.cpp.o.d"
  "/work/wt/pkg/src/scores/version_check.cpp" "CMakeFiles/tinselor_core.dir/src/scores/version_check.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/version_check.cpp.o.d"
  "/work/wt/pkg/src/scores/web_request.cpp" "CMakeFiles/tinselor_core.dir/src/scores/web_request.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/scores/web_request.cpp.o.d"
  "/work/wt/pkg/src/shell/key_dispatch.cpp" "CMakeFiles/tinselor_core.dir/src/shell/key_dispatch.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/shell/key_dispatch.cpp.o.d"
  "/work/wt/pkg/src/shell/main_form.cpp" "CMakeFiles/tinselor_core.dir/src/shell/main_form.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/shell/main_form.cpp.o.d"
  "/work/wt/pkg/src/shell/online_score_operations.cpp" "CMakeFiles/tinselor_core.dir/src/shell/online_score_operations.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/shell/online_score_operations.cpp.o.d"
  "/work/wt/pkg/src/shell/player_settings.cpp" "CMakeFiles/tinselor_core.dir/src/shell/player_settings.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/shell/player_settings.cpp.o.d"
  "/work/wt/pkg/src/shell/program.cpp" "CMakeFiles/tinselor_core.dir/src/shell/program.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/shell/program.cpp.o.d"
  "/work/wt/pkg/src/shell/score_storage.cpp" "CMakeFiles/tinselor_core.dir/src/shell/score_storage.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/shell/score_storage.cpp.o.d"
  "/work/wt/pkg/src/shell/secrets_location.cpp" "CMakeFiles/tinselor_core.dir/src/shell/secrets_location.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/shell/secrets_location.cpp.o.d"
  "/work/wt/pkg/src/shell/startup.cpp" "CMakeFiles/tinselor_core.dir/src/shell/startup.cpp.o" "gcc" "CMakeFiles/tinselor_core.dir/src/shell/startup.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/pkg/build-fortify/CMakeFiles/tinselor_codecs.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
