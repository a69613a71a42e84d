// Changing an element's text: the bytes in their fragment, the colour classes beside them, the
// rows (re-wrapped from the changed row on), the picture (the element's rows in place, or the
// whole displayed list when the rows changed in number) and the undo journal, all in step.
// Also the clipboard's form of a text.
#include <algorithm>
#include <cstring>

#include "memobj/memobj.h"
#include "struct/editor/editing.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/model/model.h"
#include "struct/view/geometry.h"
#include "struct/view/raster.h"

namespace sg {
namespace {

void dropText(StructElement* e) {
  if (e->textFragment) DELETE_FRAGMENT(e->textFragment);
  XFREE(e->rowIndex);
  XFREE(e->classes);
  e->text = nullptr;
  e->textFragment = 0;
  e->rowIndex = nullptr;
  e->classes = nullptr;
  e->textLength = 0;
  e->rowCount = 0;
}

// The element's rows after its text changed at offset by delta bytes, and the picture; oldRows:
// its row count before the change.
void rewrap(DocumentEditor& d, StructElement* e, int changedRow, int delta, int oldRows) {
  View& v = d.view;
  if (ListOfElement(e) != v.displayed.addr) {
    // Not on the screen: its rows are made when its list is laid out next.
    XFREE(e->rowIndex);
    e->rowIndex = nullptr;
    e->rowCount = 0;
    return;
  }
  const bool laidOut = e->width > 3 && v.totalHeight > 0;
  if (!laidOut) {
    RedrawFrom(d, e);
    return;
  }
  const bool incremental = e->rowIndex && e->rowCount > 0;
  const int from = std::max(1, changedRow - 1);
  if (WrapText(*v.shared, e, e->width - 3, from, incremental, delta) < 0) {
    // The old rows no longer cover the text: the layout wraps it anew.
    RedrawFrom(d, e);
    return;
  }
  if (v.settings().syntaxColouring && e->textLength) WindowColourElement(v, e);
  const CellRect a = TextArea(e);
  if (e->rowCount != oldRows || std::max<int>(1, e->rowCount) > a.height) {
    RedrawFrom(d, e);
    return;
  }
  RasteriseArea(v, a.column, a.row, a.width, a.height);
  if (d.text.active || d.structure.active) ShowSelectionHighlight(d);
}

}  // namespace

bool ReplaceText(DocumentEditor& d, StructElement* e, uint32_t from, uint32_t removed,
                 const char* inserted, uint32_t insertedLength, bool typing) {
  const uint32_t len = e->textLength;
  from = std::min(from, len);
  removed = std::min(removed, len - from);
  if (removed == 0 && insertedLength == 0) return true;
  const uint32_t n = len - removed + insertedLength;
  if (n > kMaxTextLength) {
    ShowText(*d.app, kTextTooLong);
    return false;
  }
  const int changedRow = RowOfOffset(e, from) + 1;  // 1-based
  const int oldRows = e->rowCount;
  CHANGE_NODE(e->handle);
  if (n == 0) {
    RecordTextChange(d, e, from, removed, inserted, insertedLength, typing);
    dropText(e);
  } else if (len == 0) {
    uint32_t handle = 0;
    auto* data = static_cast<char*>(CREATE_FRAGMENT(&handle, n));
    if (!data) {
      ShowText(*d.app, kTextOutOfMemory);
      return false;
    }
    RecordTextChange(d, e, from, removed, inserted, insertedLength, typing);
    std::memcpy(data, inserted, n);
    XFREE(e->classes);
    XFREE(e->rowIndex);
    e->classes = nullptr;
    e->rowIndex = nullptr;
    e->rowCount = 0;
    e->text = data;
    e->textFragment = handle;
    e->textLength = static_cast<uint16_t>(n);
  } else {
    const uint32_t tail = len - from - removed;
    if (n > len) {
      auto* grown = static_cast<char*>(RESIZE_FRAGMENT(e->textFragment, n));
      if (!grown) {
        ShowText(*d.app, kTextOutOfMemory);
        return false;
      }
      e->text = grown;
    }
    RecordTextChange(d, e, from, removed, inserted, insertedLength, typing);
    std::memmove(e->text + from + insertedLength, e->text + from + removed, tail);
    if (insertedLength) std::memcpy(e->text + from, inserted, insertedLength);
    if (n < len) {
      if (auto* kept = static_cast<char*>(RESIZE_FRAGMENT(e->textFragment, n))) e->text = kept;
    }
    CHANGE_FRAGMENT(e->textFragment);
    if (e->classes) {
      // The classes follow the bytes; the language module colours the new ones. Without room
      // for them the element goes uncoloured until it is coloured anew.
      uint8_t* c = e->classes;
      if (n > len) c = static_cast<uint8_t*>(XREALLOC(c, n));
      if (!c) {
        XFREE(e->classes);
        e->classes = nullptr;
      } else {
        std::memmove(c + from + insertedLength, c + from + removed, tail);
        std::memset(c + from, 0, insertedLength);
        if (n < len) {
          if (void* s = XREALLOC(c, n)) c = static_cast<uint8_t*>(s);
        }
        e->classes = c;
      }
    }
    e->textLength = static_cast<uint16_t>(n);
  }
  const int delta = static_cast<int>(insertedLength) - static_cast<int>(removed);
  rewrap(d, e, changedRow, delta == 1 || delta == -1 ? delta : 0, oldRows);
  return true;
}

void CursorToOffset(DocumentEditor& d, const StructElement* e, uint32_t offset) {
  int column, row;
  CellOfOffset(e, std::min<uint32_t>(offset, e->textLength), &column, &row);
  MoveCursorTo(d, column, row);
}

std::string ClipboardFromText(const char* bytes, size_t size) {
  std::string out;
  out.reserve(size + size / 16 + 1);
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] == '\n') out += '\r';
    out += bytes[i];
  }
  return out;
}

std::string TextFromClipboard(const std::string& clip) {
  std::string out = clip;
  out.resize(LineEndsAsRead(out.data(), static_cast<uint32_t>(out.size())));
  return out;
}

bool PutClipboardText(DocumentEditor& d, const char* bytes, size_t size) {
  const EditorHost& h = d.app->host;
  if (!h.writeClipboard) return false;
  const std::string clip = ClipboardFromText(bytes, size);
  return h.writeClipboard(h.context, d.page, clip.data(), clip.size());
}

}  // namespace sg
