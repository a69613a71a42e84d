// Typed calls of PRGLANGINTERFACE for its callers (the editors and the tests): one small function
// per request, so that the compiler checks the arguments and the request numbers stay here. The
// entry is passed in, as the editors bind it by ordinal when they load the module.
#pragma once

#include <cstddef>
#include <cstdint>

#include "langc/langc.h"
#include "iface/text_block.h"

namespace langreq {

inline intptr_t Call(PrgLangInterfaceFn f, uint32_t request, uintptr_t number, intptr_t pointer) {
  return f(nullptr, request, number, pointer);
}
template <typename T>
intptr_t Address(T* p) {
  return reinterpret_cast<intptr_t>(p);
}

// Request 3: true when the structure was built into the record.
inline bool InsertStructure(PrgLangInterfaceFn f, int command, LangcInsertRecord* record) {
  return Call(f, LANGC_REQ_INSERT, static_cast<uintptr_t>(command), Address(record)) == 1;
}
// Request 4: the module text of a number into a buffer of 256 bytes; its length.
inline int ModuleText(PrgLangInterfaceFn f, int number, char (&buffer)[256]) {
  return static_cast<int>(Call(f, LANGC_REQ_TEXT, static_cast<uintptr_t>(number), Address(buffer)));
}
// Request 5: the Insert menu (a menu handle; on the host the address of the menu table).
inline void* InsertMenuHandle(PrgLangInterfaceFn f) {
  return reinterpret_cast<void*>(Call(f, LANGC_REQ_MENU, 0, 0));
}
// Request 6: the handle of the document type list (a shareable global block), null on failure.
inline void* DocumentTypes(PrgLangInterfaceFn f) {
  return reinterpret_cast<void*>(Call(f, LANGC_REQ_DOC_TYPES, 0, 0));
}
// Request 7: the file dialog filter into a buffer of 256 bytes.
inline void FileFilter(PrgLangInterfaceFn f, char (&buffer)[256]) {
  Call(f, LANGC_REQ_FILTER, 0, Address(buffer));
}
// Requests 8 and 9: the blank and the token separators into a buffer of `size` bytes; the length.
inline int BlankSeparators(PrgLangInterfaceFn f, char* buffer, size_t size) {
  return static_cast<int>(Call(f, LANGC_REQ_BLANKS, size, Address(buffer)));
}
inline int TokenSeparators(PrgLangInterfaceFn f, char* buffer, size_t size) {
  return static_cast<int>(Call(f, LANGC_REQ_TOKENS, size, Address(buffer)));
}
// Requests 11 and 10: colour an element's text whole, or from firstRow (1-based) on at least to
// lastRow. Full: its row count; from a row: the rows coloured from firstRow on; 0 out of memory.
inline int32_t ColourElement(PrgLangInterfaceFn f, StructElement* e) {
  Call(f, LANGC_REQ_ELEMENT_MODE, 1, 0);
  return static_cast<int32_t>(Call(f, LANGC_REQ_COLOUR_ELEMENT, 0, Address(e)));
}
inline int32_t RecolourElement(PrgLangInterfaceFn f, StructElement* e, int32_t firstRow,
                               int32_t lastRow) {
  Call(f, LANGC_REQ_ELEMENT_MODE, static_cast<uintptr_t>(firstRow), 1);
  return static_cast<int32_t>(
      Call(f, LANGC_REQ_COLOUR_ELEMENT, static_cast<uintptr_t>(lastRow), Address(e)));
}
// Requests 13 and 12: recolour a document after a change of delta bytes at row (1-based), at
// least to lastRow; the rows whose classes changed, -1 out of memory.
inline int32_t RecolourText(PrgLangInterfaceFn f, TextBlock* first, int32_t row, int32_t delta,
                            int32_t lastRow) {
  Call(f, LANGC_REQ_CHANGE, static_cast<uintptr_t>(row), static_cast<intptr_t>(delta));
  return static_cast<int32_t>(
      Call(f, LANGC_REQ_RECOLOUR, static_cast<uintptr_t>(lastRow), Address(first)));
}
// Request 14: colour a block (onlyThis) or it and all following; 1, -1 out of memory.
inline int ColourBlocks(PrgLangInterfaceFn f, TextBlock* first, bool onlyThis) {
  return static_cast<int>(Call(f, LANGC_REQ_COLOUR_BLOCKS, onlyThis ? 1 : 0, Address(first)));
}
// Request 15: the Insert command list (general allocator, the caller frees it with XFREE).
inline LangcCommandEntry* InsertCommands(PrgLangInterfaceFn f) {
  return reinterpret_cast<LangcCommandEntry*>(Call(f, LANGC_REQ_COMMANDS, 0, 0));
}
// Request 16: hands the option block to the module.
inline void SetOptions(PrgLangInterfaceFn f, const LangOptions& options) {
  Call(f, LANGC_REQ_OPTIONS, 0, Address(&options));
}

}  // namespace langreq
