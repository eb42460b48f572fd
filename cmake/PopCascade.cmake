# Build helpers shared by every layer: one place sets the language level,
# the warnings and the sanitizers, and one helper makes each kind of target.

# scripts/test turns this on, so the suite and CI build without a warning.
option(PC_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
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

# What a library shows: links to its public headers (every header below its folder
# but those in a detail/ folder, less EXCLUDE patterns) under
# <build>/include/<target>/public, and its whole folder under .../own. Other
# libraries include through the first, the library itself through the second, so
# an include of a higher layer or of another layer's private header does not
# compile. The links are made again at every configure.
function(pc_stage_headers target folder)
  cmake_parse_arguments(arg "" "" "EXCLUDE" ${ARGN})
  set(stage "${PROJECT_BINARY_DIR}/include/${target}")
  file(REMOVE_RECURSE "${stage}")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${folder}/*.h")
  foreach(pattern IN LISTS arg_EXCLUDE)
    list(FILTER headers EXCLUDE REGEX "${pattern}")
  endforeach()
  list(FILTER headers EXCLUDE REGEX "/detail/")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH name "${PC_SOURCE_ROOT}" "${header}")
    get_filename_component(parent "${stage}/public/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${header}" "${stage}/public/${name}" SYMBOLIC)
  endforeach()
  file(MAKE_DIRECTORY "${stage}/public")
  file(RELATIVE_PATH own "${PC_SOURCE_ROOT}" "${folder}")
  get_filename_component(parent "${stage}/own/${own}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${folder}" "${stage}/own/${own}" SYMBOLIC)
  set_property(TARGET ${target} PROPERTY PC_OWN_INCLUDE_ROOT "${stage}/own")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${stage}/public")
  else()
    target_include_directories(${target} PRIVATE "${stage}/own" INTERFACE "${stage}/public")
  endif()
endfunction()

# One static library per layer: pc_<layer>, from every .cpp below src/<layer>
# (less EXCLUDE patterns), showing its public headers as pc_stage_headers says.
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
    target_link_libraries(${target} PUBLIC ${arg_DEPS})
    pc_configure_target(${target})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${arg_DEPS})
    target_compile_features(${target} INTERFACE cxx_std_20)
  endif()
  pc_stage_headers(${target} "${arg_FOLDER}" EXCLUDE ${arg_EXCLUDE})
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
  # A layer's tests may reach its private headers too.
  if(TARGET pc_${layer})
    get_target_property(own pc_${layer} PC_OWN_INCLUDE_ROOT)
    target_include_directories(${target} PRIVATE "${own}")
  endif()
  target_link_libraries(${target} PRIVATE ${arg_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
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

# Runs the component generator on a catalogue at configure time, and again
# whenever the catalogue or the generator changes; `out_var` receives the
# generated sources, which live below `out_root`/generated.
function(pc_generate_ecs catalogue out_root out_var)
  set(generator "${PROJECT_SOURCE_DIR}/tools/generate_ecs.py")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${catalogue}" "${generator}")
  execute_process(
    COMMAND "${Python3_EXECUTABLE}" "${generator}" "${catalogue}" "${out_root}"
    RESULT_VARIABLE generate_result)
  if(NOT generate_result EQUAL 0)
    message(FATAL_ERROR "The ECS generator failed on ${catalogue}")
  endif()
  file(STRINGS "${out_root}/generated/sources.txt" names)
  list(TRANSFORM names PREPEND "${out_root}/generated/")
  set(${out_var} ${names} PARENT_SCOPE)
endfunction()
