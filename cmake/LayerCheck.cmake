# The library's layers, checked at every configure: a folder may include only the
# folders it stands on. A breach stops the configure with the file and the include.
#   library/core   -> core
#   library/draw   -> core, draw          (likewise sound, window)
#   datamodel      -> core, datamodel
#   sample         -> core, datamodel
#   editor/controls    -> library, datamodel, editor/controls
#   editor/recordlist  -> the same and editor/recordlist
#   editor/commands    -> the same and editor/commands
#   editor/dataeditors -> the same and editor/dataeditors
#   editor/shell       -> every folder of the library and the Editor, datamodel
#   game/base          -> library, datamodel, game/base
#   game/play          -> the same and game/play (stage play and its characters)
#   game/shell         -> every folder of the library and the Game, datamodel
function(ks_check_layer_folder folder allowed)
  file(GLOB_RECURSE _files ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(f ${_files})
    file(STRINGS ${f} _incs REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(inc ${_incs})
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" path "${inc}")
      string(REGEX MATCH "^(library/[a-z]+|datamodel|game|editor)/" top "${path}")
      if(top STREQUAL "")
        continue()
      endif()
      # The Editor's and the Game's folders are layers of their own.
      if(top STREQUAL "editor/" OR top STREQUAL "game/")
        string(REGEX MATCH "^(editor|game)/[a-z]+/" top "${path}")
      endif()
      string(REGEX REPLACE "/$" "" top "${top}")
      list(FIND allowed "${top}" found)
      if(found EQUAL -1)
        message(FATAL_ERROR "Layer breach: ${f} includes \"${path}\"; ${folder} may include only: ${allowed}")
      endif()
    endforeach()
  endforeach()
endfunction()

function(ks_check_layers)
  ks_check_layer_folder(library/core "library/core")
  foreach(layer draw sound window)
    ks_check_layer_folder(library/${layer} "library/core;library/${layer}")
  endforeach()
  ks_check_layer_folder(datamodel "library/core;datamodel")
  ks_check_layer_folder(sample "library/core;datamodel")
  ks_check_editor_layers()
  ks_check_game_layers()
endfunction()

# Each Editor folder stands on the whole library, the data model and the Editor's
# folders below it: controls, recordlist, commands, dataeditors, shell.
function(ks_check_editor_layers)
  set(_allowed "library/core;library/draw;library/sound;library/window;datamodel")
  foreach(folder controls recordlist commands dataeditors shell)
    list(APPEND _allowed "editor/${folder}")
    ks_check_layer_folder(editor/${folder} "${_allowed}")
  endforeach()
endfunction()

# Each Game folder stands on the whole library, the data model and the Game's
# folders below it: base, play, shell.
function(ks_check_game_layers)
  set(_allowed "library/core;library/draw;library/sound;library/window;datamodel")
  foreach(folder base play shell)
    list(APPEND _allowed "game/${folder}")
    ks_check_layer_folder(game/${folder} "${_allowed}")
  endforeach()
endfunction()
