file(REMOVE_RECURSE
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/close_signals.cpp.o"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/close_signals.cpp.o.d"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/curl_http_client.cpp.o"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/curl_http_client.cpp.o.d"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/disk_files.cpp.o"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/disk_files.cpp.o.d"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/espeak_speech.cpp.o"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/espeak_speech.cpp.o.d"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/key_table.cpp.o"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/key_table.cpp.o.d"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/keyfile_settings.cpp.o"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/keyfile_settings.cpp.o.d"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/real_platform.cpp.o"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/real_platform.cpp.o.d"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/sdl_audio_output.cpp.o"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/sdl_audio_output.cpp.o.d"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/sdl_event_pump.cpp.o"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/sdl_event_pump.cpp.o.d"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/sdl_window.cpp.o"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/sdl_window.cpp.o.d"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/speech_factory.cpp.o"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/speech_factory.cpp.o.d"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/speech_resampler.cpp.o"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/speech_resampler.cpp.o.d"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/speechd_speech.cpp.o"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/speechd_speech.cpp.o.d"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/stderr_diagnostics.cpp.o"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/stderr_diagnostics.cpp.o.d"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/switchable_speech.cpp.o"
  "CMakeFiles/tinselor_linux.dir/src/platform/linux/switchable_speech.cpp.o.d"
  "libtinselor_linux.a"
  "libtinselor_linux.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tinselor_linux.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
