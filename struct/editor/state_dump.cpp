// The editor's state as text, and writing it into the diagnosis file.
#include "struct/editor/state_dump.h"

#include <cstdarg>
#include <cstdio>
#include <initializer_list>

#include "struct/model/dump.h"
#include "struct/editor/editor.h"
#include "struct/model/model.h"
#include "struct/view/raster.h"

namespace sg {
namespace {

// The attribute lets the compiler check the arguments against the format: parameter 2 is the
// format, and the values start at 3.
void line(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void line(std::string& out, const char* format, ...) {
  char buf[512];
  va_list args;
  va_start(args, format);
  // Anything beyond 511 characters is cut. Grid rows and the outlines can be longer and are
  // appended to the output directly.
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  out += buf;
  out += '\n';
}

// Gives the kind, column, row, width and height, then at most the first 40 bytes of the text in
// quoted form; null gives "-".
std::string describe(const StructElement* e) {
  if (!e) return "-";
  char buf[96];
  std::snprintf(buf, sizeof buf, "%c %d %d %d %d ", e->kind, e->column, e->row, e->width, e->height);
  size_t n = e->textLength < 40 ? e->textLength : 40;
  return buf + QuoteText(e->text ? e->text : "", n);
}

// The displayed list and the structures below it (not the lists of refinements).
void outline(std::string& out, const StructElement* list, int depth) {
  for (const StructElement* e = list; e; e = e->next.addr) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += describe(e);
    out += '\n';
    if (e->child.addr && e->kind != kKindRefinement) outline(out, e->child.addr, depth + 1);
  }
}

bool isLineGlyph(uint8_t g) {
  return (g >= 0xA0 && g <= 0xBF) || (g >= 0xE0 && g <= 0xEF) || g == kFrameBottomLeft ||
         g == kFrameTopRight;
}

char cellChar(uint8_t glyph, uint8_t type) {
  // The type is tested along with the glyph because a cell of another type may hold the same code,
  // which then passes through the switch below as a character.
  if (type == kCellLine && isLineGlyph(glyph)) {
    if (glyph == kFrameBottomLeft || glyph == kFrameTopRight) return '+';
    // The low four bits tell which sides the line runs to: up and down give '|', left and down
    // give '+', left alone gives '-'. The two corner glyphs were answered above, without a look at
    // their bits.
    const int bits = glyph & 0x0F;
    const bool across = bits & (kLineLeft | kLineRight), down = bits & (kLineUp | kLineDown);
    return across && down ? '+' : down ? '|' : '-';
  }
  switch (glyph) {
    case kGlyphRefinementBar: return '#';
    case kGlyphCommentBar: return '/';
    case kGlyphLineFeed: return '<';
    // Control codes become '.', so a line feed or the like cannot break a grid row and each cell
    // stays one character wide.
    default: return glyph < 32 ? '.' : static_cast<char>(glyph);
  }
}

char typeChar(uint8_t type) {
  switch (type) {
    case kCellText: return 't';
    case kCellLine: return 'l';
    case kCellRefinementBar: return 'r';
    case kCellCommentBar: return 'k';
    case kCellOutside: return 'o';
    default: return '?';
  }
}

const char* caretName(CaretKind k) {
  return k == CaretKind::Text ? "text" : k == CaretKind::Structure ? "structure" : "none";
}

}  // namespace

// Builds the text section by section from the active document, or just a short header without one.
// Both ways out finish with the line "end", by which a reader can tell a complete dump.
std::string StateText(const EditorApp& app) {
  std::string out;
  line(out, "sequence %u", static_cast<unsigned>(app.dumpSequence));
  line(out, "active %s", app.active ? "yes" : "no");
  if (!app.active) {
    line(out, "end");
    return out;
  }
  const DocumentEditor& ed = *app.active;
  const View& v = ed.view;
  line(out, "page %llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(ed.page)));
  line(out, "cursor %d %d grid %d %d caret %s", ed.cursorColumn, ed.cursorRow,
       CursorGridColumn(ed), CursorGridRow(ed), caretName(app.caret));
  line(out, "current %s", describe(ed.current.addr).c_str());
  line(out, "position %d %d", ed.textRow, ed.textColumn);
  const ViewSelection& s = v.selection;
  if (ed.structure.active)
    line(out, "selection structure %s .. %s", describe(ed.structure.first.addr).c_str(),
         describe(ed.structure.last.addr).c_str());
  else if (ed.text.active)
    line(out, "selection text %s %d %d %d %d", s.kind == SelectionKind::TextColumn ? "column" : "stream",
         s.startRow, s.startColumn, s.endRow, s.endColumn);
  else
    line(out, "selection none");
  line(out, "modes column=%d overwrite=%d views=%d width=%d", app.columnMode, app.overwrite,
       v.settings().views, v.settings().width);
  line(out, "scroll %d %d visible %d %d grid %d %d total %d %d cell %d %d", v.scrollColumn,
       v.scrollRow, v.visibleColumns, v.visibleRows, v.gridWidth, v.gridHeight, v.totalWidth,
       v.totalHeight, v.cellWidth, v.cellHeight);
  // The displayed list is named by its owner: "top" when that is the root, else the description of
  // the element that contains it.
  const StructElement* list = v.displayed.addr;
  const StructElement* owner = list ? list->parent.addr : nullptr;
  line(out, "displayed %s", owner == ed.root() ? "top" : describe(owner).c_str());
  line(out, "list");
  outline(out, list, 1);
  // Without a glyph grid the three grid sections are left out altogether, headings included.
  if (v.grid[kGridGlyphs]) {
    // One pass per section over the same cells, so a position in "classes" or "types" matches the
    // same position in "glyphs".
    for (int g : {0, 1, 2}) {
      line(out, "%s", g == 0 ? "glyphs" : g == 1 ? "classes" : "types");
      for (int r = 0; r < v.gridHeight; ++r) {
        std::string row;
        for (int c = 0; c < v.gridWidth; ++c) {
          const uint8_t glyph = GridAt(v, kGridGlyphs, c, r), type = GridAt(v, kGridTypes, c, r);
          if (g == 0) row += cellChar(glyph, type);
          // Only the low four bits of the class are shown, as one hex digit: 0x0B prints b, and so
          // would 0x1B.
          if (g == 1) row += "0123456789abcdef"[GridAt(v, kGridClasses, c, r) & 0x0F];
          if (g == 2) row += typeChar(type);
        }
        // The bars mark both ends of the row, which keeps trailing blanks visible.
        out += '|' + row + "|\n";
      }
    }
  }
  // The refinement table: index, depth, flags and the refinement.
  line(out, "refinements");
  for (uint32_t i = 0; i < ed.refinements.count; ++i) {
    const RefinementEntry& r = ed.refinements.entries[i];
    // The table stores a node handle, which has to be resolved to an address before the element
    // can be described.
    line(out, "%u %d %d %s", unsigned(i), int(r.depth), int(r.flags),
         describe(static_cast<const StructElement*>(GET_NODE_ADDRESS(r.element))).c_str());
  }
  // The whole tree with the source lines, for comparing documents.
  line(out, "tree");
  // Starts at the root's first child, so the whole document is written whichever list is
  // displayed.
  if (ed.root()) out += TreeOutline(ed.root()->child.addr, true);
  line(out, "end");
  return out;
}

// Returns before counting when no file is named or the host cannot write.
void DumpState(EditorApp& app) {
  const EditorHost& h = app.host;
  if (!app.settings.stateDump[0] || !h.writeFile) return;
  // Raised before the text is built, as StateText prints it: after sequence 4 the next dump reads
  // 5, and a reader can tell a new dump from the last even if nothing else changed.
  ++app.dumpSequence;
  std::string text = StateText(app);
  h.writeFile(h.context, app.settings.stateDump, text.data(), text.size());
}

}  // namespace sg
