# The structogram view: geometry and rasterisation (portable static library structview, on the
# model), and in the Windows build the glyph sheet and the painting of cells (structpaint).
add_library(structview STATIC
  ${CMAKE_CURRENT_LIST_DIR}/view.cpp ${CMAKE_CURRENT_LIST_DIR}/wrap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widths.cpp ${CMAKE_CURRENT_LIST_DIR}/layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/displayed.cpp ${CMAKE_CURRENT_LIST_DIR}/locate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raster.cpp ${CMAKE_CURRENT_LIST_DIR}/highlight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shown.cpp ${CMAKE_CURRENT_LIST_DIR}/colours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture.cpp ${CMAKE_CURRENT_LIST_DIR}/layout_check.cpp)
target_include_directories(structview PUBLIC ${VELMARIN_ROOT})
target_link_libraries(structview PUBLIC structmodel platform)
set_target_properties(structview PROPERTIES POSITION_INDEPENDENT_CODE ON)
velmarin_warnings(structview)

if(VELMARIN_WIN32)
  add_library(structpaint STATIC ${CMAKE_CURRENT_LIST_DIR}/win32/glyphs.cpp
              ${CMAKE_CURRENT_LIST_DIR}/win32/paint.cpp)
  target_link_libraries(structpaint PUBLIC structview gdi32 user32)
  velmarin_warnings(structpaint)
endif()

if(VELMARIN_TESTS)
  set(VIEW_TESTS ${CMAKE_CURRENT_LIST_DIR}/tests)
  velmarin_test(struct_view_tests
    SOURCES ${VIEW_TESTS}/view_fixture.cpp ${VIEW_TESTS}/memory.cpp ${VIEW_TESTS}/shape.cpp ${VIEW_TESTS}/wrap_test.cpp
            ${VIEW_TESTS}/geometry_test.cpp ${VIEW_TESTS}/raster_test.cpp
            ${VIEW_TESTS}/golden_test.cpp ${VIEW_TESTS}/property_test.cpp
    LIBS structview)
  set(VIEW_DRIVE "")
  if(VELMARIN_WIN32)
    set(VIEW_DRIVE "Z:")  # Wine shows the Linux root as drive Z:
  endif()
  target_compile_definitions(struct_view_tests PRIVATE
    VIEW_GOLDEN_DIR="${VIEW_DRIVE}${VIEW_TESTS}/golden")
  # The converter's render command, run as a program (tools/ comes after struct/ in the build).
  if(TARGET langc AND (NOT VELMARIN_ONLY OR "tools" IN_LIST VELMARIN_ONLY))
    velmarin_test(struct_render_tests SOURCES ${VIEW_TESTS}/render_test.cpp)
    add_dependencies(struct_render_tests vlstruct)
    target_compile_definitions(struct_render_tests PRIVATE
      VLSTRUCT_PROGRAM="${VIEW_DRIVE}$<TARGET_FILE:vlstruct>"
      RENDER_EXAMPLES="${VIEW_DRIVE}${VIEW_TESTS}/examples"
      RENDER_TEMP_DIR="${VIEW_DRIVE}${CMAKE_BINARY_DIR}/test-results")
  endif()
  if(VELMARIN_WIN32)
    velmarin_test(struct_paint_tests SOURCES ${VIEW_TESTS}/view_fixture.cpp ${VIEW_TESTS}/memory.cpp ${VIEW_TESTS}/shape.cpp
                  ${VIEW_TESTS}/win32/paint_test.cpp LIBS structpaint)
    target_compile_definitions(struct_paint_tests PRIVATE
      VIEW_PICTURE_DIR="${VIEW_DRIVE}${CMAKE_BINARY_DIR}/test-results")
  endif()
endif()

if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/bench/view_bench.cpp)
  velmarin_bench(struct_view_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench/view_bench.cpp
                 LIBS structview langc)
endif()
