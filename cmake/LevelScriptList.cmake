# The level script table, from the level table: for every row of assets/tables/LevelScenes.json
# whose scene "Level_<word>" (its level key, as levelKeyOf reads it) has a script file src/game/levels/level<word>.h, the generated header
# <build>/generated/levels/LevelScriptList.h includes that file and lists the class level<word>
# under <word>. A new level therefore needs its script file and its table row, nothing else; adding
# or removing a script file, or editing the table, reconfigures. Rows without a script stay out
# (their scene shows the stand-in), and a script file with no row is reported, since it would
# never run.

set(fi_level_table "${FI_SOURCE_ASSET_DIR}/tables/LevelScenes.json")
set(fi_levels_dir "${CMAKE_SOURCE_DIR}/src/game/levels")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${fi_level_table}")
# Globbed for the dependency only: a script file added or removed reconfigures.
file(GLOB fi_level_script_headers CONFIGURE_DEPENDS "${fi_levels_dir}/level*.h")

if(NOT EXISTS "${fi_level_table}")
  message(FATAL_ERROR "${fi_level_table}: the level table is missing")
endif()
file(READ "${fi_level_table}" fi_level_json)
string(JSON fi_level_rows ERROR_VARIABLE fi_level_err LENGTH "${fi_level_json}")
if(fi_level_err)
  message(FATAL_ERROR "${fi_level_table}: ${fi_level_err}")
endif()

set(fi_script_includes "")
set(fi_script_rows "")
set(fi_scripted_words "")
if(fi_level_rows GREATER 0)
  math(EXPR fi_last_row "${fi_level_rows} - 1")
  foreach(i RANGE ${fi_last_row})
    string(JSON scene ERROR_VARIABLE fi_level_err GET "${fi_level_json}" ${i} SceneName)
    if(fi_level_err OR NOT scene MATCHES "^[^_]*_([^_]+)")
      continue()  # a row without a level key has no level scene
    endif()
    set(word "${CMAKE_MATCH_1}")
    if(EXISTS "${fi_levels_dir}/level${word}.h" AND NOT word IN_LIST fi_scripted_words)
      list(APPEND fi_scripted_words "${word}")
      string(APPEND fi_script_includes "#include \"game/levels/level${word}.h\"\n")
      string(APPEND fi_script_rows "    {\"${word}\", &spawnScript<level${word}>},\n")
    endif()
  endforeach()
endif()

foreach(header IN LISTS fi_level_script_headers)
  get_filename_component(name "${header}" NAME_WE)
  string(REGEX REPLACE "^level" "" word "${name}")
  if(NOT word IN_LIST fi_scripted_words)
    message(WARNING "src/game/levels/${name}.h: no row of ${fi_level_table} names the scene Level_${word}, so this script never runs")
  endif()
endforeach()

if(NOT fi_script_rows)
  set(fi_script_rows "    {\"\", nullptr},  // no level has its script yet\n")
endif()

set(FI_LEVEL_SCRIPT_INCLUDE_DIR "${CMAKE_BINARY_DIR}/generated/levels")
file(CONFIGURE OUTPUT "${FI_LEVEL_SCRIPT_INCLUDE_DIR}/LevelScriptList.h" @ONLY CONTENT [=[
#pragma once
// generated, do not edit: written by CMake (cmake/LevelScriptList.cmake) from the level table
// and the script files of src/game/levels.

#include <string_view>
#include <utility>

#include "engine/SceneManager.h"
@fi_script_includes@
namespace game::generated {

template <class Script>
void spawnScript(engine::SceneManager& scenes) {
  scenes.spawn<Script>();
}

// Scene word and the spawn of its script, in the level table's order.
inline constexpr std::pair<std::string_view, void (*)(engine::SceneManager&)> kLevelScripts[] = {
@fi_script_rows@};

}  // namespace game::generated
]=])
