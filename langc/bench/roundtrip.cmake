# Benchmarks of the round trip: restructuring, reading with markers and writing a generated C
# file of 1, 4 and 16 MB, against gcc -fsyntax-only on the same file.
velmarin_bench(langc_roundtrip_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/roundtrip_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/../tests/answers_host.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../tests/roundtrip_support.cpp
  LIBS langc structmodel memobj platform)
