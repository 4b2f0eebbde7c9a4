# Fails when a file under SOURCE_DIR uses one of the doors to the diamond count that are not its
# own: the tests' door (DiamondCountForTests, tests/support only) anywhere, and the spend's
# (shopcore::SpendBook) outside shopcore/Spend.cpp. Every other change of the count is refused by
# the compiler (data/DiamondCount.h; cmake/CheckDiamondCompile.cmake shows it), so the check has
# nothing to guess from the way a line is written.
# Run as: cmake -DSOURCE_DIR=<src> -P CheckDiamonds.cmake
if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "CheckDiamonds: SOURCE_DIR is required")
endif()

set(violations "")
file(GLOB_RECURSE files "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(path IN LISTS files)
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${path}")
  if(shown STREQUAL "data/DiamondCount.h")
    continue()  # where the doors are declared
  endif()
  set(door "DiamondCountForTests")
  if(NOT shown STREQUAL "shopcore/Spend.cpp" AND NOT shown STREQUAL "shopcore/BuyDiamondButton.h")
    set(door "${door}|SpendBook")
  endif()
  file(STRINGS "${path}" lines REGEX "${door}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND violations "  ${shown}: ${line}")
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n" text)
  message(FATAL_ERROR "A door to the diamond count is used outside its place (spend through "
                      "shopcore::Spend, gain through BuyDiamondWindow::GrantItem):\n${text}")
endif()
