
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/pkg/service/src/admin_commands.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/admin_commands.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/admin_commands.cpp.o.d"
  "/work/wt/pkg/service/src/board_page.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/board_page.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/board_page.cpp.o.d"
  "/work/wt/pkg/service/src/board_text.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/board_text.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/board_text.cpp.o.d"
  "/work/wt/pkg/service/src/boards.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/boards.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/boards.cpp.o.d"
  "/work/wt/pkg/service/src/checkpointer.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/checkpointer.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/checkpointer.cpp.o.d"
  "/work/wt/pkg/service/src/flood_limit.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/flood_limit.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/flood_limit.cpp.o.d"
  "/work/wt/pkg/service/src/player_names.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/player_names.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/player_names.cpp.o.d"
  "/work/wt/pkg/service/src/post_writer.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/post_writer.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/post_writer.cpp.o.d"
  "/work/wt/pkg/service/src/postgres_store.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/postgres_store.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/postgres_store.cpp.o.d"
  "/work/wt/pkg/service/src/query_string.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/query_string.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/query_string.cpp.o.d"
  "/work/wt/pkg/service/src/read_pool.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/read_pool.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/read_pool.cpp.o.d"
  "/work/wt/pkg/service/src/requests.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/requests.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/requests.cpp.o.d"
  "/work/wt/pkg/service/src/score_database.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/score_database.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/score_database.cpp.o.d"
  "/work/wt/pkg/service/src/score_server.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/score_server.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/score_server.cpp.o.d"
  "/work/wt/pkg/service/src/score_store.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/score_store.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/score_store.cpp.o.d"
  "/work/wt/pkg/service/src/service_options.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/service_options.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/service_options.cpp.o.d"
  "/work/wt/pkg/service/src/sqlite_store.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/sqlite_store.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/sqlite_store.cpp.o.d"
  "/work/wt/pkg/service/src/store_location.cpp" "service/CMakeFiles/tinselor_scores_service.dir/src/store_location.cpp.o" "gcc" "service/CMakeFiles/tinselor_scores_service.dir/src/store_location.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
