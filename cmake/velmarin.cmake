# Shared CMake helpers of the Velmarin build: warnings, runtime linking, libraries, tests.

set(VELMARIN_ROOT ${CMAKE_SOURCE_DIR})

if(VELMARIN_WIN32)
  add_compile_definitions(WINVER=0x0A00 _WIN32_WINNT=0x0A00 NOMINMAX)
  # The delivered folder holds only our own files: the C and C++ runtimes are linked in.
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

if(VELMARIN_SANITIZE AND NOT VELMARIN_WIN32)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(velmarin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter
                         $<$<COMPILE_LANGUAGE:CXX>:-Wno-missing-field-initializers>)
endfunction()

# GoogleTest: the host build uses Debian's prebuilt library, the Windows build compiles the
# Debian sources with the cross compiler.
macro(velmarin_setup_gtest)
  if(VELMARIN_WIN32)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    set(VELMARIN_GTEST_LIBS gtest)
    set(VELMARIN_GTEST_MAIN gtest_main)
  else()
    find_package(GTest REQUIRED)
    set(VELMARIN_GTEST_LIBS GTest::gtest)
    set(VELMARIN_GTEST_MAIN GTest::gtest_main)
  endif()
endmacro()

# velmarin_test(<name> SOURCES <files...> LIBS <libs...> [NO_MAIN])
# One test program, registered as one ctest test that writes its GoogleTest results as XML
# into <build>/test-results; scripts/test.sh counts the cases from there. In the Windows build
# ctest runs the program under Wine (CMAKE_CROSSCOMPILING_EMULATOR). NO_MAIN: the sources bring
# their own main() (for example a test program that must export entries of its own).
function(velmarin_test name)
  cmake_parse_arguments(T "NO_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # Not part of the installation (setup/ installs every other program of the tree).
  set_target_properties(${name} PROPERTIES VELMARIN_TEST TRUE)
  velmarin_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${VELMARIN_GTEST_LIBS})
  if(NOT T_NO_MAIN)
    target_link_libraries(${name} PRIVATE ${VELMARIN_GTEST_MAIN})
  endif()
  target_include_directories(${name} PRIVATE ${VELMARIN_ROOT})
  # Wine gives the program a Windows view of the file system: the Linux root is drive Z:.
  set(results ${CMAKE_BINARY_DIR}/test-results/${name}.xml)
  if(VELMARIN_WIN32)
    set(results Z:${results})
  endif()
  add_test(NAME ${name}
           COMMAND ${name} --gtest_output=xml:${results}
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# velmarin_bench(<name> SOURCES <files...> LIBS <libs...>): a Google Benchmark program of the
# host build, run by `make bench`.
function(velmarin_bench name)
  if(NOT VELMARIN_BENCH OR VELMARIN_WIN32)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${VELMARIN_ROOT})
  set_property(GLOBAL APPEND PROPERTY VELMARIN_BENCHMARKS ${name})
endfunction()
