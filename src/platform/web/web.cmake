# The browser build: the game core and the web platform, built by Debian's emscripten into
# build-web/ (tools/setup/web-build), and the web platform's own tests, run under node.

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX "/web_main\\.cpp$")
add_library(tinselor_web STATIC ${WEB_SOURCES})
target_link_libraries(tinselor_web PUBLIC tinselor_core)
# What C++ asks of the page (storage, fetch, speech, the live region, the audio worklet) is written
# in JavaScript, in this library.
set(WEB_PAGE_CALLS ${CMAKE_SOURCE_DIR}/src/platform/web/page_calls.js)
target_link_options(tinselor_web INTERFACE "SHELL:--js-library ${WEB_PAGE_CALLS}")
set_property(TARGET tinselor_web APPEND PROPERTY INTERFACE_LINK_DEPENDS ${WEB_PAGE_CALLS})

# main() runs on a worker of its own and blocks there as on Linux, leaving the page's thread free.
# The memory is fixed: a growing shared memory would move the page's views of it under the audio
# worklet, and the songs and sounds of one game fit with room to spare.
set(WEB_RUNTIME_OPTIONS
    -sPROXY_TO_PTHREAD -sPTHREAD_POOL_SIZE=4 -sINITIAL_MEMORY=256MB -sTOTAL_STACK=1MB -sDEFAULT_PTHREAD_STACK_SIZE=1MB)

add_executable(tinselor ${CMAKE_SOURCE_DIR}/src/platform/web/web_main.cpp)
target_link_libraries(tinselor PRIVATE tinselor_web)
target_link_options(tinselor PRIVATE ${WEB_RUNTIME_OPTIONS} -sENVIRONMENT=web,worker
  "-sEXPORTED_FUNCTIONS=_main,_tinselor_web_start,_tinselor_web_key,_tinselor_web_text,_tinselor_web_focus"
  -sEXPORTED_RUNTIME_METHODS=ccall)

include(${CMAKE_CURRENT_LIST_DIR}/voice/voice.cmake)

if(NOT TINSELOR_BUILD_TESTS)
  return()
endif()

# GoogleTest from Debian's source package, built for wasm like everything else.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The web platform's contract suites, and the mixer's own tests, run in wasm under node: the
# page's storage, its voice worker and the browser's decoder are stand-ins given to node before the
# program starts.
file(GLOB WEB_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/platform/web/*.cpp
     ${CMAKE_SOURCE_DIR}/tests/platform/mixer/*.cpp)
add_executable(tinselor_web_tests ${WEB_TEST_SOURCES})
target_include_directories(tinselor_web_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(tinselor_web_tests PRIVATE tinselor_web gtest gmock gtest_main)
set(WEB_STORAGE_STANDIN ${CMAKE_SOURCE_DIR}/tests/platform/web/local_storage_standin.js)
set(WEB_VOICE_STANDIN ${CMAKE_SOURCE_DIR}/tests/platform/web/voice_worker_standin.js)
target_link_options(tinselor_web_tests PRIVATE ${WEB_RUNTIME_OPTIONS} -sENVIRONMENT=node,worker -sEXIT_RUNTIME=1
                    "SHELL:--pre-js ${WEB_STORAGE_STANDIN}" "SHELL:--pre-js ${WEB_VOICE_STANDIN}")
set_property(TARGET tinselor_web_tests APPEND PROPERTY LINK_DEPENDS ${WEB_STORAGE_STANDIN} ${WEB_VOICE_STANDIN})
