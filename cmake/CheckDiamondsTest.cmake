# The diamond check itself: each planted change of the count outside the owners fails it, reads
# and the owners' own changes pass. Run as: cmake -DCHECK=<CheckDiamonds.cmake> -DWORK=<dir> -P
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/clean/shopcore/Spend.cpp" "void Pay(R& d, int p) { d.diamondPoint -= p; }\n")
file(WRITE "${WORK}/clean/data/Save.cpp" "void Load(R& d) { d.diamondPoint = 3; }\n")
file(WRITE "${WORK}/clean/stage/Shown.cpp"
     "int Shown(const R& d) { return d.diamondPoint == 0 ? 1 : d.diamondPoint >= 2; }\n")

function(run_check tree result_var output_var)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${WORK}/${tree} -DOWNERS=shopcore,data
                          -P "${CHECK}"
                  RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

run_check(clean result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the clean tree failed the check:\n${output}")
endif()
set(index 0)
foreach(planted "s->data.diamondPoint -= price" "++save.data.diamondPoint"
                "d.diamondPoint++" "d.diamondPoint = 0" "int& wallet = s->data.diamondPoint")
  math(EXPR index "${index} + 1")
  file(COPY "${WORK}/clean/" DESTINATION "${WORK}/planted${index}")
  file(WRITE "${WORK}/planted${index}/house/Gift.cpp" "void Gift(S* s) {\n  ${planted};\n}\n")
  run_check(planted${index} result output)
  if(result EQUAL 0)
    message(FATAL_ERROR "the planted change passed the check: ${planted}")
  endif()
  if(NOT output MATCHES "house/Gift.cpp")
    message(FATAL_ERROR "the check failed without naming the planted change:\n${output}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "the diamond check refuses every planted change and passes the clean tree")
