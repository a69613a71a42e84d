# The structogram editor itself: the portable command logic (cursor, selections, command table,
# documents, settings, input) as the static library structedit, tested in both builds; in the
# Windows build struct.dll (APPINTERFACE, SETOPTION) on top of it.
if(NOT TARGET structdocs OR NOT TARGET structview)
  return()
endif()
set(EDITOR_DIR ${CMAKE_CURRENT_LIST_DIR})
add_library(structedit STATIC
  ${EDITOR_DIR}/editor.cpp ${EDITOR_DIR}/cursor.cpp ${EDITOR_DIR}/selection.cpp
  ${EDITOR_DIR}/movement.cpp ${EDITOR_DIR}/words.cpp ${EDITOR_DIR}/navigation.cpp
  ${EDITOR_DIR}/modes.cpp ${EDITOR_DIR}/scrolling.cpp ${EDITOR_DIR}/mouse.cpp
  ${EDITOR_DIR}/keyboard.cpp ${EDITOR_DIR}/commands.cpp ${EDITOR_DIR}/editor_documents.cpp
  ${EDITOR_DIR}/settings.cpp ${EDITOR_DIR}/refinement_table.cpp ${EDITOR_DIR}/state_dump.cpp
  ${EDITOR_DIR}/editor_check.cpp)
target_include_directories(structedit PUBLIC ${VELMARIN_ROOT})
target_link_libraries(structedit PUBLIC structdocs structview langc memobj platform)
set_target_properties(structedit PROPERTIES POSITION_INDEPENDENT_CODE ON)
velmarin_warnings(structedit)

if(VELMARIN_TESTS)
  set(EDITOR_TESTS ${EDITOR_DIR}/tests)
  velmarin_test(struct_editor_tests
    SOURCES ${EDITOR_TESTS}/editor_fixture.cpp ${EDITOR_TESTS}/fixture.cpp
            ${EDITOR_TESTS}/editor/cursor_test.cpp ${EDITOR_TESTS}/editor/selection_test.cpp ${EDITOR_TESTS}/editor/commands_test.cpp ${EDITOR_TESTS}/editor/navigation_test.cpp ${EDITOR_TESTS}/editor/scroll_test.cpp ${EDITOR_TESTS}/editor/mouse_test.cpp ${EDITOR_TESTS}/editor/documents_test.cpp
    LIBS structedit)
endif()
