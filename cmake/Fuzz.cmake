# libFuzzer targets over the parsers of outside bytes. Built with DRAVELIN_FUZZ (clang only),
# which also instruments every library for coverage (-fsanitize=fuzzer-no-link, set at the top).
# Each target is a CTest entry (label "fuzz") that fuzzes for DRAVELIN_FUZZ_SECONDS from its
# committed seeds, keeping what it finds in the build folder's corpus/<target>; entries run side
# by side with the tests, one core each. A crash, leak or sanitizer report fails the entry.
#
#   add_fuzz_target(<name> SOURCES <files>... [LIBS <targets>...] SEEDS <folder of seeds>)
set(DRAVELIN_FUZZ_SECONDS 30 CACHE STRING "Seconds each fuzz target runs in a test run")

function(add_fuzz_target name)
  if(NOT DRAVELIN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SEEDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  # A target's few files are joined by nothing: they may share helper names.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  # Readers load texts from the resource library beside them, as the program does.
  add_dependencies(${name} dravelinres)

  set(corpus ${CMAKE_BINARY_DIR}/corpus/${name})
  file(MAKE_DIRECTORY ${corpus})
  math(EXPR timeout "${DRAVELIN_FUZZ_SECONDS} + 300")
  add_test(NAME Fuzz.${name}
    COMMAND ${name} -max_total_time=${DRAVELIN_FUZZ_SECONDS} -max_len=65536 -rss_limit_mb=1024
            -print_final_stats=1 ${corpus} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SEEDS})
  set_tests_properties(Fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT ${timeout} PROCESSORS 1
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
