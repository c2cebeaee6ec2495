file(REMOVE_RECURSE
  "CMakeFiles/tinselor-scores.dir/src/main.cpp.o"
  "CMakeFiles/tinselor-scores.dir/src/main.cpp.o.d"
  "tinselor-scores"
  "tinselor-scores.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tinselor-scores.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
