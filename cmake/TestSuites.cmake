# One CTest entry per GoogleTest suite: each entry runs its suite in one process
# (--gtest_filter=Suite.*), so a failure names its suite and the output names the failing test,
# while the run starts a process per suite rather than per test.
#
# The suites are listed right after the executable links (POST_BUILD), once, by running it with
# --gtest_list_tests; CTest includes that list when it starts and shows an entry per executable
# that is not built yet.
#
#   register_test_suites(<target> [ENVIRONMENT <var=value>...] [TIMEOUT <seconds>])
set(DRAVELIN_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake)

function(register_test_suites target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "ENVIRONMENT" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 1500)
  endif()
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  string(REPLACE ";" "\\;" environment "${ARG_ENVIRONMENT}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D "EXE=$<TARGET_FILE:${target}>" -D "OUT=${list_file}"
            -D "WORKDIR=${CMAKE_CURRENT_BINARY_DIR}" -D "ENVIRONMENT=${environment}"
            -D "TIMEOUT=${ARG_TIMEOUT}" -P ${DRAVELIN_SUITES_SCRIPT}
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS \"${list_file}\")\n"
    "  include(\"${list_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
