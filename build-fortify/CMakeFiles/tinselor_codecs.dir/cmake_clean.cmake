file(REMOVE_RECURSE
  "CMakeFiles/tinselor_codecs.dir/src/platform/codecs/mp3_file.cpp.o"
  "CMakeFiles/tinselor_codecs.dir/src/platform/codecs/mp3_file.cpp.o.d"
  "CMakeFiles/tinselor_codecs.dir/src/platform/codecs/wav_file.cpp.o"
  "CMakeFiles/tinselor_codecs.dir/src/platform/codecs/wav_file.cpp.o.d"
  "libtinselor_codecs.a"
  "libtinselor_codecs.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tinselor_codecs.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
