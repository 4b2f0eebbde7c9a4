# The diamond door check itself: a planted use of the tests' door or of the spend's outside its
# place fails it, the clean tree passes. Run as: cmake -DCHECK=<CheckDiamonds.cmake> -DWORK=<dir>
# -P CheckDiamondsTest.cmake
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/clean/shopcore/Spend.cpp"
     "struct SpendBook { static void Take(S& s, int p); };\n")
file(WRITE "${WORK}/clean/data/DiamondCount.h" "friend struct DiamondCountForTests;\n")
file(WRITE "${WORK}/clean/stage/Shown.cpp"
     "int Shown(const R& d) { return d.diamondPoint == 0 ? 1 : d.diamondPoint >= 2; }\n")

function(run_check tree result_var output_var)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${WORK}/${tree} -P "${CHECK}"
                  RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

run_check(clean result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the clean tree failed the check:\n${output}")
endif()
set(index 0)
foreach(planted "struct DiamondCountForTests { }" "shopcore::SpendBook::Take(*s, 5)"
                "namespace shopcore { struct SpendBook { }; }")
  math(EXPR index "${index} + 1")
  file(COPY "${WORK}/clean/" DESTINATION "${WORK}/planted${index}")
  file(WRITE "${WORK}/planted${index}/house/Gift.cpp" "void Gift(S* s) {\n  ${planted};\n}\n")
  run_check(planted${index} result output)
  if(result EQUAL 0)
    message(FATAL_ERROR "the planted door passed the check: ${planted}")
  endif()
  if(NOT output MATCHES "house/Gift.cpp")
    message(FATAL_ERROR "the check failed without naming the planted door:\n${output}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "the diamond door check refuses every planted door and passes the clean tree")
