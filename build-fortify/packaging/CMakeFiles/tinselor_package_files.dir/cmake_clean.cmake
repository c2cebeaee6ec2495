file(REMOVE_RECURSE
  "CMakeFiles/tinselor_package_files"
  "changelog.gz"
  "tinselor-scores.8.gz"
  "tinselor.6.gz"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/tinselor_package_files.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
