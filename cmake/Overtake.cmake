# Shared build rules: warnings for our own code, and a folder glob so that adding
# a class pair needs no CMake edit.

# Errors only where asked (the presets and CI): a newer compiler's new warning must not stop
# someone else's plain build.
function(overtake_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wno-missing-field-initializers)
  if(OVERTAKE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# overtake_sources(<out-var> <dir>...): every .cpp under the folders, sorted.
function(overtake_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND all ${found})
  endforeach()
  list(SORT all)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(overtake_optional_subdirectory dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endfunction()

# overtake_test(<name> <library> <dir> [EXCLUDE <regex>]): one GoogleTest executable per library.
function(overtake_test name library dir)
  cmake_parse_arguments(ARG "" "EXCLUDE" "" ${ARGN})
  overtake_sources(srcs "${dir}")
  if(ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${library} overtake_test_support GTest::gtest GTest::gtest_main)
  overtake_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
endfunction()
