file(REMOVE_RECURSE
  "CMakeFiles/tinselor.dir/src/main.cpp.o"
  "CMakeFiles/tinselor.dir/src/main.cpp.o.d"
  "tinselor"
  "tinselor.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tinselor.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
