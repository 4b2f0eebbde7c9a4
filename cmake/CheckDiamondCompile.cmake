# The diamond count refuses every change outside the shop core at compile time: each planted
# change below, compiled against the game's own headers, must fail, and a file that only reads
# the count must compile (so a failure is the count's refusal, not a broken setup).
# Run as: cmake -DCOMPILER=<c++> -DSOURCE_DIR=<src> -DWORK=<dir> -P CheckDiamondCompile.cmake
if(NOT DEFINED COMPILER OR NOT DEFINED SOURCE_DIR OR NOT DEFINED WORK)
  message(FATAL_ERROR "CheckDiamondCompile: COMPILER, SOURCE_DIR and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")
set(head "#include \"data/RecordRows.h\"\n#include \"data/SaveDataIndex.h\"\n")
set(head "${head}#include \"data/SaveDataRecord.h\"\n#include \"shopcore/BuyDiamondButton.h\"\n")
set(head "${head}inline void AddCapped(int& field, int amount) { field += amount; }\n")

function(compile name body result_var output_var)
  file(WRITE "${WORK}/${name}.cpp" "${head}void Gift(SaveDataRecord& d) {\n  ${body};\n}\n")
  execute_process(COMMAND "${COMPILER}" -std=c++20 -fsyntax-only -I "${SOURCE_DIR}"
                          "${WORK}/${name}.cpp"
                  RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

compile(reads "int shown = d.diamondPoint + 1; (void)shown; (void)(d.diamondPoint >= 3); SaveDataRecord copy = d; (void)copy"
        result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "reading the diamond count does not compile:\n${output}")
endif()
set(index 0)
foreach(planted "AddCapped(d.diamondPoint, 50)" "int& wallet = d.diamondPoint"
                "d.diamondPoint = 0" "d.diamondPoint += 5" "d.diamondPoint -= 5" "++d.diamondPoint"
                "d.diamondPoint++" "d.diamondPoint = DiamondCount(9)" "d.diamondPoint.Add(5)"
                "d.diamondPoint = {}" "d.diamondPoint = SaveDataRecord().diamondPoint"
                "RecordRows::ApplyIntRow(d, SaveDataIndex::diamondPoint, 5)"
                "RecordRows::ApplyIntRow(d, SaveDataIndex::diamondPoint, 5, {})"
                "BuyDiamondButton::BuySccessItem(ShopItemType::ReflectionOne)"
                "BuyDiamondButton::Grant(ShopCategory::Reflection, 3)")
  math(EXPR index "${index} + 1")
  compile(planted${index} "${planted}" result output)
  if(result EQUAL 0)
    message(FATAL_ERROR "a change outside the shop core compiled: ${planted}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "every planted change of the diamonds fails to compile; reading them compiles")
