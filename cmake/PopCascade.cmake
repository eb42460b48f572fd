# Build helpers shared by every layer: one place sets the language level,
# the warnings and the sanitizers, and one helper makes each kind of target.

if(DEFINED ENV{CI})
  set(pc_warnings_as_errors_default ON)
else()
  set(pc_warnings_as_errors_default OFF)
endif()
option(PC_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" ${pc_warnings_as_errors_default})
option(PC_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(PC_SOURCE_ROOT "${PROJECT_SOURCE_DIR}/src")
set(PC_GENERATED_ROOT "${PROJECT_BINARY_DIR}/generated")

if(PC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# C++20 and the project's warnings for one target.
function(pc_configure_target target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
  if(PC_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Sources of a folder, found again whenever a file is added or removed.
function(pc_collect_sources out_var folder)
  cmake_parse_arguments(arg "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  foreach(pattern IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

# One static library per layer: pc_<layer>, from every .cpp below src/<layer>
# (less EXCLUDE patterns), with src/ as the include root.
function(pc_add_layer layer)
  cmake_parse_arguments(arg "" "FOLDER" "DEPS;EXCLUDE;SOURCES" ${ARGN})
  if(NOT arg_FOLDER)
    set(arg_FOLDER "${PC_SOURCE_ROOT}/${layer}")
  endif()
  pc_collect_sources(sources "${arg_FOLDER}" EXCLUDE ${arg_EXCLUDE})
  list(APPEND sources ${arg_SOURCES})
  set(target pc_${layer})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PC_SOURCE_ROOT}")
    target_link_libraries(${target} PUBLIC ${arg_DEPS})
    pc_configure_target(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PC_SOURCE_ROOT}")
    target_link_libraries(${target} INTERFACE ${arg_DEPS})
    target_compile_features(${target} INTERFACE cxx_std_20)
  endif()
endfunction()

# One test executable per layer: pc_<layer>_tests from every .cpp below
# tests/<layer> (less EXCLUDE patterns), registered with ctest test by test.
function(pc_add_layer_tests layer)
  cmake_parse_arguments(arg "" "" "DEPS;EXCLUDE" ${ARGN})
  pc_collect_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}" EXCLUDE ${arg_EXCLUDE})
  if(NOT sources)
    return()
  endif()
  set(target pc_${layer}_tests)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE ${arg_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    PC_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    PC_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  pc_configure_target(${target})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${layer})
endfunction()

# One benchmark executable: pc_bench_<name> from the listed sources.
function(pc_add_benchmark name)
  cmake_parse_arguments(arg "" "" "SOURCES;DEPS" ${ARGN})
  set(target pc_bench_${name})
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_DEPS} benchmark::benchmark)
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/bench")
  pc_configure_target(${target})
endfunction()
