
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/pkg/src/platform/linux/close_signals.cpp" "CMakeFiles/tinselor_linux.dir/src/platform/linux/close_signals.cpp.o" "gcc" "CMakeFiles/tinselor_linux.dir/src/platform/linux/close_signals.cpp.o.d"
  "/work/wt/pkg/src/platform/linux/curl_http_client.cpp" "CMakeFiles/tinselor_linux.dir/src/platform/linux/curl_http_client.cpp.o" "gcc" "CMakeFiles/tinselor_linux.dir/src/platform/linux/curl_http_client.cpp.o.d"
  "/work/wt/pkg/src/platform/linux/disk_files.cpp" "CMakeFiles/tinselor_linux.dir/src/platform/linux/disk_files.cpp.o" "gcc" "CMakeFiles/tinselor_linux.dir/src/platform/linux/disk_files.cpp.o.d"
  "/work/wt/pkg/src/platform/linux/espeak_speech.cpp" "CMakeFiles/tinselor_linux.dir/src/platform/linux/espeak_speech.cpp.o" "gcc" "CMakeFiles/tinselor_linux.dir/src/platform/linux/espeak_speech.cpp.o.d"
  "/work/wt/pkg/src/platform/linux/key_table.cpp" "CMakeFiles/tinselor_linux.dir/src/platform/linux/key_table.cpp.o" "gcc" "CMakeFiles/tinselor_linux.dir/src/platform/linux/key_table.cpp.o.d"
  "/work/wt/pkg/src/platform/linux/keyfile_settings.cpp" "CMakeFiles/tinselor_linux.dir/src/platform/linux/keyfile_settings.cpp.o" "gcc" "CMakeFiles/tinselor_linux.dir/src/platform/linux/keyfile_settings.cpp.o.d"
  "/work/wt/pkg/src/platform/linux/real_platform.cpp" "CMakeFiles/tinselor_linux.dir/src/platform/linux/real_platform.cpp.o" "gcc" "CMakeFiles/tinselor_linux.dir/src/platform/linux/real_platform.cpp.o.d"
  "/work/wt/pkg/src/platform/linux/sdl_audio_output.cpp" "CMakeFiles/tinselor_linux.dir/src/platform/linux/sdl_audio_output.cpp.o" "gcc" "CMakeFiles/tinselor_linux.dir/src/platform/linux/sdl_audio_output.cpp.o.d"
  "/work/wt/pkg/src/platform/linux/sdl_event_pump.cpp" "CMakeFiles/tinselor_linux.dir/src/platform/linux/sdl_event_pump.cpp.o" "gcc" "CMakeFiles/tinselor_linux.dir/src/platform/linux/sdl_event_pump.cpp.o.d"
  "/work/wt/pkg/src/platform/linux/sdl_window.cpp" "CMakeFiles/tinselor_linux.dir/src/platform/linux/sdl_window.cpp.o" "gcc" "CMakeFiles/tinselor_linux.dir/src/platform/linux/sdl_window.cpp.o.d"
  "/work/wt/pkg/src/platform/linux/speech_factory.cpp" "CMakeFiles/tinselor_linux.dir/src/platform/linux/speech_factory.cpp.o" "gcc" "CMakeFiles/tinselor_linux.dir/src/platform/linux/speech_factory.cpp.o.d"
  "/work/wt/pkg/src/platform/linux/speech_resampler.cpp" "CMakeFiles/tinselor_linux.dir/src/platform/linux/speech_resampler.cpp.o" "gcc" "CMakeFiles/tinselor_linux.dir/src/platform/linux/speech_resampler.cpp.o.d"
  "/work/wt/pkg/src/platform/linux/speechd_speech.cpp" "CMakeFiles/tinselor_linux.dir/src/platform/linux/speechd_speech.cpp.o" "gcc" "CMakeFiles/tinselor_linux.dir/src/platform/linux/speechd_speech.cpp.o.d"
  "/work/wt/pkg/src/platform/linux/stderr_diagnostics.cpp" "CMakeFiles/tinselor_linux.dir/src/platform/linux/stderr_diagnostics.cpp.o" "gcc" "CMakeFiles/tinselor_linux.dir/src/platform/linux/stderr_diagnostics.cpp.o.d"
  "/work/wt/pkg/src/platform/linux/switchable_speech.cpp" "CMakeFiles/tinselor_linux.dir/src/platform/linux/switchable_speech.cpp.o" "gcc" "CMakeFiles/tinselor_linux.dir/src/platform/linux/switchable_speech.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/pkg/build-fortify/CMakeFiles/tinselor_core.dir/DependInfo.cmake"
  "/work/wt/pkg/build-fortify/CMakeFiles/tinselor_codecs.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
