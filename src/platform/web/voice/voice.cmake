# The browser's voice: espeak-ng, compiled here from Debian's source package
# (tools/setup/espeak-ng-source), in a worker program of its own, tinselor-voice.js with its wasm
# and its voice data (English), which the page starts only when the game's embedded voice first
# speaks: a player who never hears it never downloads it. The worker has no threads and no
# exceptions, so none of the game's own objects or flags go into it.

set(TINSELOR_ESPEAK_SOURCE "" CACHE PATH "espeak-ng's unpacked source (tools/setup/espeak-ng-source prints it)")
if(NOT EXISTS "${TINSELOR_ESPEAK_SOURCE}/src/libespeak-ng/speech.c")
  message(FATAL_ERROR "The browser's voice needs espeak-ng's source: configure with "
                      "-DTINSELOR_ESPEAK_SOURCE=\"$(tools/setup/espeak-ng-source)\" (tools/setup/web-build does)")
endif()
# The voice data is Debian's espeak-ng-data, as the desktop build speaks with.
file(GLOB espeak_phondata /usr/lib/*/espeak-ng-data/phondata /usr/share/espeak-ng-data/phondata)
list(GET espeak_phondata 0 espeak_phondata)
get_filename_component(espeak_data_default "${espeak_phondata}" DIRECTORY)
set(TINSELOR_ESPEAK_DATA "${espeak_data_default}" CACHE PATH "espeak-ng's compiled voice data (the espeak-ng-data package)")
if(NOT EXISTS "${TINSELOR_ESPEAK_DATA}/phondata")
  message(FATAL_ERROR "The browser's voice needs espeak-ng's voice data (Debian's espeak-ng-data package)")
endif()

enable_language(C)
set(espeak_dir ${TINSELOR_ESPEAK_SOURCE}/src)
set(espeak_files common mnemonics error ieee80 compiledata compiledict dictionary encoding intonation langopts
    numbers phoneme phonemelist readclause setlengths soundicon spect ssml synthdata synthesize tr_languages
    translate translateword voices wavegen speech espeak_api klatt)
list(TRANSFORM espeak_files PREPEND ${espeak_dir}/libespeak-ng/)
list(TRANSFORM espeak_files APPEND .c)
file(GLOB espeak_ucd_files ${espeak_dir}/ucd-tools/src/*.c)
# Texts are rendered in one call and handed back; nothing plays them, and the Klatt voices are ours.
set(espeak_config ${CMAKE_BINARY_DIR}/espeak-ng-config)
file(WRITE ${espeak_config}/config.h
     "#define HAVE_MKSTEMP 1\n#define USE_ASYNC 0\n#define USE_KLATT 1\n#define USE_LIBPCAUDIO 0\n"
     "#define USE_LIBSONIC 0\n#define USE_MBROLA 0\n#define USE_SPEECHPLAYER 0\n#define PACKAGE_VERSION \"1.52\"\n")
add_library(espeak_ng_wasm STATIC ${espeak_files} ${espeak_ucd_files})
target_include_directories(espeak_ng_wasm PRIVATE ${espeak_config} ${espeak_dir}/ucd-tools/src/include)
target_include_directories(espeak_ng_wasm PUBLIC ${espeak_dir}/include)
target_compile_definitions(espeak_ng_wasm PRIVATE PATH_ESPEAK_DATA="/espeak-ng-data")
target_compile_definitions(espeak_ng_wasm PUBLIC LIBESPEAK_NG_EXPORT=1)
# Its own code, not ours: compiled as its makers do (wrapping integers), its warnings left to them.
set_property(TARGET espeak_ng_wasm PROPERTY COMPILE_OPTIONS -w -fwrapv)

# The game's warnings for our side of the worker, without the game's threads and exceptions.
get_directory_property(voice_compile_options COMPILE_OPTIONS)
list(REMOVE_ITEM voice_compile_options -pthread -fexceptions)
add_executable(tinselor-voice ${CMAKE_CURRENT_LIST_DIR}/voice_worker.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/espeak/espeak_engine.cpp)
target_include_directories(tinselor-voice PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tinselor-voice PRIVATE espeak_ng_wasm)
set_property(TARGET tinselor-voice PROPERTY COMPILE_OPTIONS ${voice_compile_options})

# English is what the game says: the phoneme tables, the English dictionary, the en-US language
# and the game's Klatt variant, packed into tinselor-voice.data and loaded with the worker.
set(voice_data ${CMAKE_BINARY_DIR}/voice-data)
file(REMOVE_RECURSE ${voice_data})
file(COPY ${TINSELOR_ESPEAK_DATA}/phondata ${TINSELOR_ESPEAK_DATA}/phonindex ${TINSELOR_ESPEAK_DATA}/phontab
     ${TINSELOR_ESPEAK_DATA}/intonations ${TINSELOR_ESPEAK_DATA}/en_dict DESTINATION ${voice_data})
file(COPY ${TINSELOR_ESPEAK_DATA}/lang/gmw/en-US DESTINATION ${voice_data}/lang/gmw)
file(COPY "${TINSELOR_ESPEAK_DATA}/voices/!v/klatt3" DESTINATION "${voice_data}/voices/!v")
set(voice_worker_js ${CMAKE_CURRENT_LIST_DIR}/voice_worker.js)
set_property(TARGET tinselor-voice PROPERTY LINK_OPTIONS
  -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1
  "-sEXPORTED_FUNCTIONS=_malloc,_free,_tinselor_voice_start,_tinselor_voice_render"
  "SHELL:--post-js ${voice_worker_js}" "SHELL:--preload-file ${voice_data}@/espeak-ng-data")
set_property(TARGET tinselor-voice APPEND PROPERTY LINK_DEPENDS ${voice_worker_js})
