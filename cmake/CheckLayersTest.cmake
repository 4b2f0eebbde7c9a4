# The folder-order check itself: a planted tree with one upward include must fail it and the same
# tree without that include must pass. Run as: cmake -DCHECK=<CheckLayers.cmake> -DWORK=<dir> -P
file(REMOVE_RECURSE "${WORK}")
set(layers "engine,data,stage")
file(WRITE "${WORK}/clean/engine/Clock.h" "#pragma once\n#include <string>\n")
file(WRITE "${WORK}/clean/data/Save.h" "#pragma once\n#include \"engine/Clock.h\"\n#include \"data/Other.h\"\n")
file(WRITE "${WORK}/clean/data/Other.h" "#pragma once\n#include \"GameServer.h\"\n")
file(WRITE "${WORK}/clean/stage/Play.cpp" "#include \"data/Save.h\"\n#include \"engine/Clock.h\"\n")
file(COPY "${WORK}/clean/" DESTINATION "${WORK}/planted")
file(WRITE "${WORK}/planted/data/Save.cpp" "#include \"data/Save.h\"\n  #  include \"stage/Play.h\"\n")

function(run_check tree result_var output_var)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${WORK}/${tree} -DLAYERS=${layers}
                          -P "${CHECK}"
                  RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

run_check(clean result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the clean tree failed the check:\n${output}")
endif()
run_check(planted result output)
if(result EQUAL 0)
  message(FATAL_ERROR "the planted upward include passed the check")
endif()
if(NOT output MATCHES "data/Save.cpp" OR NOT output MATCHES "stage is built after data")
  message(FATAL_ERROR "the check failed without naming the planted include:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "the folder-order check refuses the planted include and passes the clean tree")
