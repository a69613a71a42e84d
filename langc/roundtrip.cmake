# The round trip of the language module: the structure-comment format, the reader PL_OPEN and
# the writer SC. Included by langc/CMakeLists.txt.
list(APPEND LANGC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/source_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_build.cpp
  ${CMAKE_CURRENT_LIST_DIR}/read_markers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/c_lexer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/restructure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pl_open.cpp
  ${CMAKE_CURRENT_LIST_DIR}/writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sc.cpp)
list(APPEND LANGC_LIBS structmodel)
