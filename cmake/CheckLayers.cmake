# Fails when a file under SOURCE_DIR/<folder>/ includes "<other>/..." of a folder that comes
# later in LAYERS (folders joined by ","). A folder may include itself and every folder before
# it; includes of names that are not folders in LAYERS (system headers, the server library) are
# not checked. Run as: cmake -DSOURCE_DIR=<src> -DLAYERS=engine,foundation,... -P CheckLayers.cmake
if(NOT DEFINED SOURCE_DIR OR NOT DEFINED LAYERS)
  message(FATAL_ERROR "CheckLayers: SOURCE_DIR and LAYERS are required")
endif()
string(REPLACE "," ";" layers "${LAYERS}")

set(violations "")
set(rank 0)
foreach(folder IN LISTS layers)
  set(rank_${folder} ${rank})
  math(EXPR rank "${rank} + 1")
endforeach()

foreach(folder IN LISTS layers)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(path IN LISTS files)
    file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*$" "\\1" target "${line}")
      if(NOT DEFINED rank_${target})
        continue()
      endif()
      if(rank_${target} GREATER rank_${folder})
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${path}")
        string(STRIP "${line}" line)
        list(APPEND violations "  ${shown}: ${line} (${target} is built after ${folder})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n" text)
  message(FATAL_ERROR "Includes against the folder order (${LAYERS}):\n${text}")
endif()
