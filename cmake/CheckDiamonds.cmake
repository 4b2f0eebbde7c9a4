# Fails when a file under SOURCE_DIR changes the diamond count (`diamondPoint`) outside the
# folders that own it (OWNERS, joined by ","): the shop core spends and grants, the save model
# stores. Everything else spends through shopcore::Spend and gains through the central grant, so
# a price and what it pays for always commit together.
# Run as: cmake -DSOURCE_DIR=<src> -DOWNERS=shopcore,data -P CheckDiamonds.cmake
if(NOT DEFINED SOURCE_DIR OR NOT DEFINED OWNERS)
  message(FATAL_ERROR "CheckDiamonds: SOURCE_DIR and OWNERS are required")
endif()
cmake_policy(SET CMP0057 NEW)
string(REPLACE "," ";" owners "${OWNERS}")

# An assignment, an increment or a decrement of the field, or a reference bound to it.
set(path_chars "[A-Za-z0-9_>.()-]*")
set(write "diamondPoint[ \t]*([-+*/]?=[^=]|\\+\\+|--)|(\\+\\+|--)[ \t]*${path_chars}diamondPoint|&[ \t]*${path_chars}diamondPoint|&[ \t]*[A-Za-z_]+[ \t]*=[ \t]*${path_chars}diamondPoint")

set(violations "")
file(GLOB_RECURSE files "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(path IN LISTS files)
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${path}")
  string(REGEX REPLACE "/.*$" "" folder "${shown}")
  if(folder IN_LIST owners)
    continue()
  endif()
  file(STRINGS "${path}" lines REGEX "${write}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND violations "  ${shown}: ${line}")
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n" text)
  message(FATAL_ERROR "The diamond count changes outside ${OWNERS} (spend through "
                      "shopcore::Spend, gain through BuyDiamondWindow::GrantItem):\n${text}")
endif()
