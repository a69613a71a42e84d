# Tests of the round trip: format, reader, properties (both builds); the fidelity test that
# compiles with the system's gcc (host only); the fuzz target (host, clang, VELMARIN_FUZZ).
set(RT_DIR ${CMAKE_CURRENT_LIST_DIR})
set(RT_SUPPORT ${RT_DIR}/roundtrip_support.cpp)
if(VELMARIN_WIN32)
  # langc.dll exports only its entries: the marker table is compiled into the test as well.
  list(APPEND RT_SUPPORT ${RT_DIR}/answers_win32.cpp ${VELMARIN_ROOT}/langc/format.cpp)
else()
  list(APPEND RT_SUPPORT ${RT_DIR}/answers_host.cpp)
endif()
set(RT_DEFS LANGC_FIXTURES="${RT_DIR}/fixtures" LANGC_FUZZ_REGRESSIONS="${RT_DIR}/fuzz-regressions")

velmarin_test(langc_roundtrip_tests
  SOURCES ${RT_SUPPORT} ${RT_DIR}/format_test.cpp ${RT_DIR}/reader_test.cpp ${RT_DIR}/property_test.cpp
  LIBS langc structmodel memobj platform)
target_compile_definitions(langc_roundtrip_tests PRIVATE ${RT_DEFS})
if(VELMARIN_WIN32)
  set_target_properties(langc_roundtrip_tests PROPERTIES ENABLE_EXPORTS ON)
else()
  velmarin_test(langc_fidelity_tests
    SOURCES ${RT_SUPPORT} ${RT_DIR}/fidelity_test.cpp
    LIBS langc structmodel memobj platform)
  target_compile_definitions(langc_fidelity_tests PRIVATE ${RT_DEFS})
endif()

if(VELMARIN_FUZZ AND NOT VELMARIN_WIN32)
  add_executable(langc_reader_fuzz ${RT_DIR}/roundtrip_support.cpp ${RT_DIR}/answers_host.cpp
                 ${RT_DIR}/fuzz_reader.cpp)
  target_include_directories(langc_reader_fuzz PRIVATE ${VELMARIN_ROOT})
  target_link_libraries(langc_reader_fuzz PRIVATE langc structmodel memobj platform)
  target_compile_options(langc_reader_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(langc_reader_fuzz PRIVATE -fsanitize=fuzzer)
endif()
