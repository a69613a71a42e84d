# Tests of the language interface: requests, Insert structures, colouring; the keyword files in
# the host build, where the library can be started with files of the test's own.
set(LANGC_INTERFACE_TEST_SOURCES interface_fixture.cpp interface_test.cpp insert_test.cpp
    colour_test.cpp recolour_test.cpp)
if(VELMARIN_WIN32)
  # The tables the resources are made from, to compare the resources with.
  list(APPEND LANGC_INTERFACE_TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/../texts.cpp)
else()
  list(APPEND LANGC_INTERFACE_TEST_SOURCES keywords_test.cpp)
endif()
velmarin_test(langc_interface_tests SOURCES ${LANGC_INTERFACE_TEST_SOURCES}
              LIBS langc textbuffer structmodel)
