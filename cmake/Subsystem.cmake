# One static library per folder, named after the folder, from the .cpp files directly in it.
# Its tests (<folder>/tests/*.cpp) form one executable, registered with CTest one entry per test
# suite (TestSuites.cmake); its benchmarks (<folder>/bench/*.cpp) one more, built with
# DRAVELIN_BENCH. Libraries and tests are unity builds (DRAVELIN_UNITY) with precompiled standard
# and GoogleTest headers, so a fresh build parses each heavy header a few times per folder.
#
# A subsystem that keeps its Parts in subfolders names them in PARTS; their .cpp files join the
# folder's library.
#
#   add_subsystem(<target> [LIBS <targets>...] [TEST_LIBS <targets>...] [PARTS <subfolders>...])
function(add_subsystem target)
  cmake_parse_arguments(ARG "" "" "LIBS;TEST_LIBS;PARTS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(part IN LISTS ARG_PARTS)
    file(GLOB part_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${part}/*.cpp)
    list(APPEND sources ${part_sources})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_precompile_headers(${target} PRIVATE ${DRAVELIN_PCH_HEADERS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  else()
    # A folder whose Parts are not built yet still stands in the link lines above it.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LIBS})
  endif()

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(DRAVELIN_TESTS AND tests)
    add_executable(${target}_tests ${tests})
    target_precompile_headers(${target}_tests PRIVATE ${DRAVELIN_PCH_HEADERS} <gtest/gtest.h>)
    target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_LIBS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${target}_tests PRIVATE
      DRAVELIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" DRAVELIN_PYTHON="${DRAVELIN_PYTHON}")
    # Tests load the resource library from the program's folder like the program does.
    add_dependencies(${target}_tests dravelinres)
    register_test_suites(${target}_tests ENVIRONMENT QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8)
  endif()

  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  if(DRAVELIN_BENCH AND benches)
    add_executable(${target}_bench ${benches})
    target_link_libraries(${target}_bench PRIVATE ${target} benchmark::benchmark dravelin_bench_main)
    # Benchmarks load the resource library from their folder as the tests do.
    add_dependencies(${target}_bench dravelinres)
    target_compile_definitions(${target}_bench PRIVATE
      DRAVELIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" DRAVELIN_PYTHON="${DRAVELIN_PYTHON}")
  endif()
endfunction()
