# Helpers that keep every folder's CMakeLists short: sources are found by folder, so adding a file
# needs no build edit, and every target of ours gets the same warnings and include root.

function(tovaro_warnings target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(TOVARO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 reports false "may be used uninitialized" inside libstdc++ (std::function in std::regex)
  # once the sanitizers instrument the code; the warning stays on in unsanitized builds.
  if(TOVARO_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

# tovaro_library(NAME DIRS dir... [EXCLUDE regex...] [LIBS lib...])
# A library from every .cpp below the given folders; an interface library while a folder is still empty.
function(tovaro_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    tovaro_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# tovaro_executable(NAME SOURCES file... [LIBS lib...])
function(tovaro_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  tovaro_warnings(${name})
endfunction()

# tovaro_tests(AREA LIBS lib...)
# Test files of one folder of tests/: *IntegrationTest.cpp are labelled integration (real server on
# loopback), *E2ETest.cpp e2e (the real game through the scripted driver), every other *Test.cpp unit.
# Each label becomes its own executable so that a label can be built and run alone. The test property
# ENVIRONMENT takes one variable here (a list would be split into separate properties); the build folder
# reaches tests compiled into tests/support instead.
find_package(GTest REQUIRED)
include(GoogleTest)
function(tovaro_tests area)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB_RECURSE all CONFIGURE_DEPENDS "${dir}/*Test.cpp")
  file(GLOB_RECURSE integration CONFIGURE_DEPENDS "${dir}/*IntegrationTest.cpp")
  file(GLOB_RECURSE e2e CONFIGURE_DEPENDS "${dir}/*E2ETest.cpp")
  set(unit ${all})
  if(integration)
    list(REMOVE_ITEM unit ${integration})
  endif()
  if(e2e)
    list(REMOVE_ITEM unit ${e2e})
  endif()
  foreach(label unit integration e2e)
    if(${label})
      set(exe "test_${area}_${label}")
      add_executable(${exe} ${${label}})
      target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR})
      target_link_libraries(${exe} PRIVATE ${ARG_LIBS} tovaro_test_support GTest::gmock GTest::gtest_main)
      tovaro_warnings(${exe})
      gtest_discover_tests(${exe}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        PROPERTIES LABELS ${label} TIMEOUT 600
                   ENVIRONMENT "TOVARO_ROOT=${CMAKE_SOURCE_DIR}")
    endif()
  endforeach()
endfunction()
