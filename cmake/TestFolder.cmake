# One test executable per folder under tests/. Its tests carry the folder's name as a CTest label,
# and those of files that start the game server (the server process helper, the server library
# in-process, or a fixture header that uses either) carry the label "server" too:
#   ctest --preset ci -L server      ctest --preset ci -L shop -LE server
# The sources are configure dependencies, so a file that starts to use the server is labelled at
# the next build.
set(FIZZMELT_SERVER_INCLUDE_REGEX "#include \"(support/ServerProcess\\.h|GameServer\\.h)\"")

# The headers under tests/ that pull the server in, as include regex alternatives.
function(fizzmelt_server_headers out)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.h)
  set(names)
  foreach(header IN LISTS headers)
    file(STRINGS ${header} hits REGEX "${FIZZMELT_SERVER_INCLUDE_REGEX}")
    if(hits)
      get_filename_component(name ${header} NAME)
      string(REPLACE "." "\\." name ${name})
      list(APPEND names ${name})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

function(fizzmelt_add_test_folder folder sources)
  add_executable(test_${folder} ${sources})
  target_link_libraries(test_${folder} PRIVATE fizzmelt_test_support)
  add_dependencies(test_${folder} fizzmelt-server fizzmelt)

  fizzmelt_server_headers(server_headers)
  set(server_regex "${FIZZMELT_SERVER_INCLUDE_REGEX}")
  if(server_headers)
    list(JOIN server_headers "|" alternatives)
    set(server_regex "${server_regex}|#include \"([a-z]+/)?(${alternatives})\"")
  endif()
  set(server_suites)
  foreach(source IN LISTS sources)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(STRINGS ${source} hits REGEX "${server_regex}")
    if(NOT hits)
      continue()
    endif()
    file(STRINGS ${source} tests REGEX "^TEST(_F|_P)?\\([A-Za-z0-9_]+,")
    foreach(line IN LISTS tests)
      string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${line}")
      list(APPEND server_suites ${suite})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES server_suites)

  set(options DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  if(NOT server_suites)
    gtest_discover_tests(test_${folder} ${options} PROPERTIES TIMEOUT 300 LABELS ${folder})
    return()
  endif()
  # Plain and parameterised names of the server suites, as a gtest filter.
  set(patterns)
  foreach(suite IN LISTS server_suites)
    list(APPEND patterns "${suite}.*" "*/${suite}.*")
  endforeach()
  list(JOIN patterns ":" filter)
  gtest_discover_tests(test_${folder} ${options} TEST_FILTER "-${filter}"
    PROPERTIES TIMEOUT 300 LABELS ${folder})
  # A list of labels does not pass through gtest_discover_tests' PROPERTIES, so the server
  # tests get theirs from a script that CTest runs after the discovered names are known.
  set(list_name test_${folder}_SERVER_TESTS)
  gtest_discover_tests(test_${folder} ${options} TEST_FILTER "${filter}" TEST_LIST ${list_name}
    PROPERTIES TIMEOUT 300)
  set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/test_${folder}_server_labels.cmake)
  file(WRITE ${labels_file} "if(${list_name})\n"
    "  set_tests_properties(\${${list_name}} PROPERTIES LABELS \"${folder};server\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
endfunction()
