# The language interface of the module: PRGLANGINTERFACE, the Insert structures, the keyword
# table and the colouring, the module's texts and menus (one source for the resources of
# langc.dll and the host build's tables), and the keyword files installed beside the module.
list(APPEND LANGC_SOURCES interface.cpp insert.cpp texts.cpp keywords.cpp colour_scan.cpp
     colour_element.cpp colour_blocks.cpp)
if(VELMARIN_WIN32)
  list(APPEND LANGC_WIN32_SOURCES win32/module.cpp win32/library.cpp win32/langc.rc)
else()
  list(APPEND LANGC_SOURCES host/module.cpp)
endif()
list(APPEND LANGC_LIBS structmodel)
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/win32/langc.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/texts.inc;${CMAKE_CURRENT_SOURCE_DIR}/menu.inc;${CMAKE_CURRENT_SOURCE_DIR}/ids.h")
foreach(f PLC.LKW PLC.UKW)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${f} ${CMAKE_BINARY_DIR}/bin/${f} COPYONLY)
endforeach()
