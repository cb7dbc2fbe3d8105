# Helpers shared by every folder: warning flags, sanitizers, and one-line library, test,
# benchmark and executable definitions. Each leaf folder's CMakeLists.txt calls one of these.

set(PINDROW_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

add_library(pindrow_options INTERFACE)
target_compile_options(pindrow_options INTERFACE -Wall -Wextra -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 reports false -Wrestrict, -Wstringop-overflow, -Wstringop-overread and -Warray-bounds
  # errors inside std::string's operator+ and copies at -O2/-O3 (its bugs 105329 and 105651,
  # fixed in 13).
  target_compile_options(pindrow_options INTERFACE
    -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ takes a routine frame made by the promise's placement operator new and freed by its usual
  # operator delete, as the language prescribes, for a mismatch (its bug 109224). The sanitizer
  # build checks allocation pairs at run time.
  target_compile_options(pindrow_options INTERFACE -Wno-mismatched-new-delete)
endif()
target_include_directories(pindrow_options INTERFACE ${PINDROW_ROOT}/src)
if(PINDROW_DEVELOPMENT)
  target_compile_definitions(pindrow_options INTERFACE PINDROW_DEVELOPMENT=1)
endif()
if(PINDROW_SANITIZE)
  target_compile_options(pindrow_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(pindrow_options INTERFACE -fsanitize=address,undefined)
endif()

# Adds every folder below ROOT (relative to the source root) that has a CMakeLists.txt.
# Only leaf folders carry one, so there is no list to keep in step by hand.
function(pindrow_add_leaf_folders root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PINDROW_ROOT}/${root}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l IN LISTS lists)
    get_filename_component(dir ${l} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# pindrow_library(NAME [DEPS targets...]): a static library of the folder's .cpp files.
function(pindrow_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no sources yet in ${CMAKE_CURRENT_SOURCE_DIR}, skipped")
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC pindrow_options ${ARG_DEPS})
endfunction()

# pindrow_test(NAME [DEPS targets...]): one test executable of the folder's *_test.cpp files,
# with the shared test main, registered with CTest test by test.
function(pindrow_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no sources yet in ${CMAKE_CURRENT_SOURCE_DIR}, skipped")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE pindrow_options pindrow_test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  # GoogleTest and GoogleMock are the heaviest headers of every test file: all test targets share
  # one precompiled header, made by the first test target defined.
  if(NOT TARGET pindrow_test_pch)
    add_library(pindrow_test_pch OBJECT ${PINDROW_ROOT}/tests/support/test_pch.cpp)
    target_link_libraries(pindrow_test_pch PRIVATE pindrow_options GTest::gtest GTest::gmock)
    target_precompile_headers(pindrow_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${name} REUSE_FROM pindrow_test_pch)
  # Tests find checked-in data (assets, corpora) through the source root.
  target_compile_definitions(${name} PRIVATE PINDROW_SOURCE_DIR="${PINDROW_ROOT}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()

# pindrow_bench(NAME [DEPS targets...]): one Google Benchmark executable of the folder's .cpp files.
function(pindrow_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no sources yet in ${CMAKE_CURRENT_SOURCE_DIR}, skipped")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE pindrow_options ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-bin)
endfunction()

# pindrow_executable(NAME [DEPS targets...]): a program of the folder's .cpp files.
function(pindrow_executable name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no sources yet in ${CMAKE_CURRENT_SOURCE_DIR}, skipped")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE pindrow_options ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()
