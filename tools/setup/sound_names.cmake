# The sound-name header: a constant per file of the sounds folder, named after its path, and the
# list of them all, made from tools/sounds/manifest.tsv. The code, the test fixtures and the
# manifest then cannot drift apart: a file the code names but the manifest dropped is a compile
# error, not a silence heard in the middle of a game.
#
# "menu/mainintro.wav" becomes tinselor::sounds::menu::mainintro, a folder being a namespace and
# the file name without its extension the constant. A name that cannot start a C++ identifier
# gets an "n" in front ("numbers/10.wav" is sounds::numbers::n10); characters an identifier cannot
# hold become "_". Two files that would share a name, or a name that is a C++ keyword, stop the
# build with the line at fault.
#
# CMakeLists.txt includes this file and calls tinselor_sound_names(); its tests run it alone:
#   cmake -DMANIFEST=manifest.tsv -DOUTPUT=sound_names.h -P sound_names.cmake
cmake_policy(VERSION 3.25)

set(TINSELOR_CPP_KEYWORDS
    alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
    char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
    co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
    extern false float for friend goto if inline int long mutable namespace new noexcept not not_eq
    nullptr operator or or_eq private protected public register reinterpret_cast requires return
    short signed sizeof static static_assert static_cast struct switch template this thread_local
    throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t while
    xor xor_eq)

# The identifier a folder or file name stands for, in `out`.
function(tinselor_sound_identifier word where out)
  string(REGEX REPLACE "[^A-Za-z0-9_]" "_" id "${word}")
  if(NOT id MATCHES "^[A-Za-z]")
    string(PREPEND id "n")
  endif()
  if(id IN_LIST TINSELOR_CPP_KEYWORDS)
    message(FATAL_ERROR "${where}: \"${word}\" would name a sound by the C++ keyword \"${id}\"; rename the file")
  endif()
  set(${out} "${id}" PARENT_SCOPE)
endfunction()

# Claims `id` in the namespace `scope` for a folder or a file; two claims of one name stop the build.
function(tinselor_sound_claim scope id what where)
  set(key "_claim_${scope}::${id}")
  if(DEFINED ${key})
    message(FATAL_ERROR "${where}: ${what} would be named sounds${scope}::${id}, as ${${key}} already is")
  endif()
  set(${key} "${what}" PARENT_SCOPE)
endfunction()

function(tinselor_sound_names manifest output)
  file(READ "${manifest}" text)
  # One list element per line: the spoken words may hold semicolons, which are not needed here.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(scopes "")  # the folders' namespaces, in the order the manifest first names them
  set(kinds "")
  set(entries "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    set(where "${manifest}:${number}")
    if(NOT line MATCHES "^([A-Za-z0-9_./-]+)\t([a-z0-9]+(-[a-z0-9]+)*)\t")
      message(FATAL_ERROR "${where}: expected a path, a kind and a text, separated by tabs")
    endif()
    set(path "${CMAKE_MATCH_1}")
    set(kind "${CMAKE_MATCH_2}")

    string(REPLACE "/" ";" parts "${path}")
    list(POP_BACK parts file)
    set(scope "")
    foreach(folder IN LISTS parts)
      tinselor_sound_identifier("${folder}" "${where}" id)
      # A folder is claimed once per namespace, by whichever file first names it.
      if(NOT DEFINED "_folder_${scope}::${id}")
        tinselor_sound_claim("${scope}" "${id}" "the folder ${folder}/" "${where}")
        set("_folder_${scope}::${id}" TRUE)
      endif()
      string(APPEND scope "::${id}")
    endforeach()
    string(REGEX REPLACE "\\.[^.]*$" "" stem "${file}")
    tinselor_sound_identifier("${stem}" "${where}" id)
    tinselor_sound_claim("${scope}" "${id}" "${path}" "${where}")

    if(NOT scope STREQUAL "" AND NOT scope IN_LIST scopes)
      list(APPEND scopes "${scope}")
    endif()
    list(APPEND "_constants_${scope}" "inline constexpr char ${id}[] = \"${path}\"")
    string(REGEX REPLACE "^::" "" qualifier "${scope}::")
    string(REPLACE "-" ";" kind_parts "${kind}")
    set(kind_id "")
    foreach(part IN LISTS kind_parts)
      string(SUBSTRING "${part}" 0 1 first)
      string(SUBSTRING "${part}" 1 -1 rest)
      string(TOUPPER "${first}" first)
      string(APPEND kind_id "${first}${rest}")
    endforeach()
    if(NOT kind_id IN_LIST kinds)
      list(APPEND kinds "${kind_id}")
    endif()
    list(APPEND entries "    {${qualifier}${id}, Kind::${kind_id}},")
  endforeach()

  list(LENGTH entries count)
  list(JOIN kinds ", " kind_list)
  set(header "// Made from tools/sounds/manifest.tsv by tools/setup/sound_names.cmake: edit the manifest.
#pragma once
#include <array>
#include <string_view>

namespace tinselor::sounds {

// What a file holds: the manifest's kinds, in the order it first uses them.
enum class Kind { ${kind_list} };

struct File {
    std::string_view path;  // under the sounds folder
    Kind kind;
};
")
  # The files of the top folder come first, then each folder's.
  if(DEFINED _constants_)
    list(JOIN _constants_ ";\n" constants)
    string(APPEND header "\n${constants};\n")
  endif()
  foreach(scope IN LISTS scopes)
    list(JOIN "_constants_${scope}" ";\n" constants)
    string(REGEX REPLACE "^::" "" name "${scope}")
    string(APPEND header "\nnamespace ${name} {\n${constants};\n}  // namespace ${name}\n")
  endforeach()
  string(REPLACE ";" "\n" entry_lines "${entries}")
  string(APPEND header "
// Every file of the sounds folder, in the manifest's order.
inline constexpr std::array<File, ${count}> all{{
${entry_lines}
}};

}  // namespace tinselor::sounds
")
  # Written only when it changes, so a new recipe or new words rebuild nothing.
  file(CONFIGURE OUTPUT "${output}" CONTENT "${header}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  tinselor_sound_names("${MANIFEST}" "${OUTPUT}")
endif()
