# One library per folder: every .cpp under the folder is a source. Our libraries are linked whole
# (every object file), because types register themselves for level data at static
# initialisation and nothing else may refer to a file that only declares a component.
set_property(GLOBAL PROPERTY STILLRUN_LIBRARIES "")

function(stillrun_link target scope)
  get_property(ours GLOBAL PROPERTY STILLRUN_LIBRARIES)
  foreach(dep IN LISTS ARGN)
    if(dep IN_LIST ours)
      target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      target_link_libraries(${target} ${scope} ${dep})
    endif()
  endforeach()
endfunction()

function(stillrun_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  stillrun_link(${name} PUBLIC ${ARG_DEPS})
  stillrun_link(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY STILLRUN_LIBRARIES ${name})
endfunction()

# One GoogleTest program per area.
function(stillrun_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  stillrun_link(${name} PRIVATE ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "STILLRUN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# A program of apps/: links our libraries whole, as tests do.
function(stillrun_program name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  stillrun_link(${name} PRIVATE ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
