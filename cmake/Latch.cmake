# Helpers shared by every module's CMakeLists.txt.

set(LATCH_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)
# A unity build (CMAKE_UNITY_BUILD, on in the release and asan presets) compiles a batch of a
# target's source files as one, so the headers they share are parsed once per batch: most of a
# cold build went into parsing the standard library, fmt, nlohmann-json, Box2D and GoogleTest
# again for every file. Names at file scope (anonymous namespaces included) must then differ
# between the files of one target. GCC takes the batched files for headers and reports a
# coroutine frame holding a lambda as "a field whose type has no linkage": not a fault there.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND LATCH_WARNINGS -Wno-subobject-linkage)
endif()
# The fuzz builds (the fuzz and asan presets) are clang's, whose warnings differ from gcc's:
# they are shown, not fatal; the release build keeps them fatal.
if(LATCH_FUZZ)
  list(APPEND LATCH_WARNINGS -Wno-error)
endif()
# In a fuzz build the libraries carry libFuzzer's coverage (what it steers by) and are optimised
# (-O1): a fuzzed input runs about eight times faster than unoptimised, and so do the tests,
# whose time goes into the libraries. Test programs stay unoptimised and without coverage:
# they compile in half the time, and nothing fuzzes them.
set(LATCH_LIBRARY_OPTIONS)
if(LATCH_FUZZ)
  set(LATCH_LIBRARY_OPTIONS -fsanitize=fuzzer-no-link -O1)
endif()
# In the release build the test programs are compiled at -O1: their time goes into the
# libraries (still -O3), and -O1 compiles them in about half the time.
set(LATCH_TEST_OPTIONS)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(LATCH_TEST_OPTIONS -O1)
endif()

# Adds every direct subfolder of DIR that holds a CMakeLists.txt.
function(latch_add_modules dir)
  file(GLOB children LIST_DIRECTORIES true "${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# latch_library(NAME <target> [DEPS <targets...>] [HEADER_ONLY <headers...>])
# A static library made of the .cpp files of the calling folder. HEADER_ONLY names headers of
# other folders the library includes without linking their library (interfaces it only
# calls through); scripts/check_layering.sh reads it, the build does not need it.
function(latch_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;HEADER_ONLY" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${ARG_NAME} STATIC ${sources})
  add_dependencies(${ARG_NAME} check_layering)
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${ARG_NAME} PRIVATE ${LATCH_WARNINGS} ${LATCH_LIBRARY_OPTIONS})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
endfunction()

# latch_tests(NAME <target> DIR <folder> [DEPS <targets...>] [HEADER_ONLY <headers...>])
# One GoogleTest executable made of the .cpp files of DIR, registered with CTest. HEADER_ONLY
# names the fixtures of other test folders it includes (for the layering check).
function(latch_tests)
  if(NOT LATCH_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS;HEADER_ONLY" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${ARG_NAME} PRIVATE ${LATCH_WARNINGS} ${LATCH_TEST_OPTIONS})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${ARG_NAME} PRIVATE LATCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${ARG_NAME} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# latch_bench(NAME <target> SOURCES <files...> [DEPS <targets...>])
function(latch_bench)
  if(NOT LATCH_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${ARG_NAME} PRIVATE ${LATCH_WARNINGS})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${ARG_NAME} PRIVATE LATCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
