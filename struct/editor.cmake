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

# struct.dll: APPINTERFACE (ordinal 2) and SETOPTION, on the portable core and the painting.
if(VELMARIN_WIN32 AND TARGET structpaint)
  add_library(struct SHARED ${EDITOR_DIR}/win32/entry.cpp ${EDITOR_DIR}/win32/host.cpp
              ${EDITOR_DIR}/win32/struct.rc ${EDITOR_DIR}/win32/struct.def)
  set_target_properties(struct PROPERTIES PREFIX "")
  target_include_directories(struct PRIVATE ${VELMARIN_ROOT} ${EDITOR_DIR}/win32)
  target_link_libraries(struct PRIVATE structedit structpaint langc memobj user32 gdi32)
  velmarin_warnings(struct)
  set_source_files_properties(${EDITOR_DIR}/win32/struct.rc PROPERTIES OBJECT_DEPENDS
    "${EDITOR_DIR}/editor_ids.h;${EDITOR_DIR}/settings_keys.inc;${EDITOR_DIR}/win32/art/application.bmp;${EDITOR_DIR}/win32/art/document.ico;${EDITOR_DIR}/win32/art/text.cur;${EDITOR_DIR}/win32/art/structure.cur;${EDITOR_DIR}/win32/art/refinement.cur")
endif()

if(VELMARIN_TESTS)
  set(EDITOR_TESTS ${EDITOR_DIR}/tests)
  velmarin_test(struct_editor_tests
    SOURCES ${EDITOR_TESTS}/editor_fixture.cpp ${EDITOR_TESTS}/fixture.cpp ${EDITOR_TESTS}/memory.cpp ${EDITOR_TESTS}/shape.cpp
            ${EDITOR_TESTS}/editor/cursor_test.cpp ${EDITOR_TESTS}/editor/selection_test.cpp ${EDITOR_TESTS}/editor/commands_test.cpp ${EDITOR_TESTS}/editor/navigation_test.cpp ${EDITOR_TESTS}/editor/scroll_test.cpp ${EDITOR_TESTS}/editor/mouse_test.cpp ${EDITOR_TESTS}/editor/documents_test.cpp
    LIBS structedit)
endif()

# The editor end to end under Wine: the real workbench with struct.dll and figide.dll, driven by
# the tests' driver (tests/driver.h).
if(VELMARIN_TESTS AND VELMARIN_WIN32 AND TARGET struct AND
   (NOT VELMARIN_ONLY OR ("workbench" IN_LIST VELMARIN_ONLY AND "figide" IN_LIST VELMARIN_ONLY)))
  velmarin_test(struct_e2e_tests
    SOURCES ${EDITOR_TESTS}/win32/editor_e2e_test.cpp ${VELMARIN_ROOT}/tests/driver.cpp
            ${VELMARIN_ROOT}/tests/png.cpp
    LIBS gdi32 user32)
  add_dependencies(struct_e2e_tests velmarin corvolang struct figide langc)
  target_compile_definitions(struct_e2e_tests PRIVATE
    STRUCT_FORMATS="Z:${EDITOR_TESTS}/formats")
  # One workbench runs at a time: these tests start and end it one after the other.
  set_tests_properties(struct_e2e_tests PROPERTIES RUN_SERIAL TRUE)
endif()

velmarin_bench(struct_editor_bench SOURCES ${EDITOR_DIR}/bench/editor_bench.cpp LIBS structedit)
