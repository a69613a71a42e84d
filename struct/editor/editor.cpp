// Showing the editor's numbered texts, and turning a document's kept element links back into
// addresses.
#include "struct/editor/editor.h"

#include <cstring>
#include <string>

#include "memobj/memobj.h"

namespace sg {

void ShowText(EditorApp& app, int number, const char* argument) {
  char text[512] = {};
  const EditorHost& h = app.host;
  if (h.text) h.text(h.context, number, text, sizeof text);
  std::string shown = text;
  // The one "%s" of a text that takes an argument; the argument is never a format.
  size_t at = shown.find("%s");
  if (at != std::string::npos) shown.replace(at, 2, argument ? argument : "");
  // A message box takes the keyboard: a held shift or control key is not seen being let go.
  app.shift = app.control = false;
  if (h.message) h.message(h.context, shown.c_str());
}

void ResolveLinks(DocumentEditor& d) {
  ForEachKeptLink(d, [](auto& addr, uint32_t& handle) {
    addr = handle ? static_cast<StructElement*>(GET_NODE_ADDRESS(handle)) : nullptr;
    if (!addr) handle = 0;  // an element that is gone: both halves say none
  });
}

}  // namespace sg
