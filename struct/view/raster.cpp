// Rasterising elements into the model grids: line pieces composed by OR-ing half lines into
// cells, the frame of every kind, labels and bars, line numbers, texts with their classes and
// the marked source line, the structogram's borders and its outer frame.
//
// Everything is drawn in structogram cells and clipped to the clip of the run, which always
// lies inside the visible grid: a cell outside it is never touched.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "struct/view/geometry.h"
#include "struct/view/raster.h"
#include "struct/view/view.h"

namespace sg {
namespace {

struct Clip {
  int c0, r0, c1, r1;  // structogram cells, inclusive
};

Clip visibleArea(const View& v) {
  return Clip{v.scrollColumn, v.scrollRow, v.scrollColumn + v.gridWidth - 1,
              v.scrollRow + v.gridHeight - 1};
}

bool isLineGlyph(uint8_t g) { return (g & kLinePiece) == kLinePiece; }

bool haveGrids(const View& v) {
  for (auto* g : v.grid)
    if (!g) return false;
  return true;
}

// One rasterisation of a view: the clip everything is drawn within, and what it draws with,
// taken from the view once (the grids, their geometry, the settings), so that writing a cell
// never makes the view be read again.
struct Raster {
  Raster(View& view, Clip c)
      : v(view),
        clip(c),
        glyphs(view.grid[kGridGlyphs]),
        classes(view.grid[kGridClasses]),
        types(view.grid[kGridTypes]),
        scrollColumn(view.scrollColumn),
        scrollRow(view.scrollRow),
        gridWidth(static_cast<size_t>(view.gridWidth)),
        lineNumbers(view.settings().lineNumbers),
        colouring(view.settings().syntaxColouring),
        marked(view.marked.addr),
        markedLine(view.markedLine) {}

  View& v;
  Clip clip;
  uint8_t* const glyphs;
  uint8_t* const classes;
  uint8_t* const types;
  const int scrollColumn, scrollRow;
  const size_t gridWidth;
  const bool lineNumbers, colouring;
  const StructElement* const marked;  // holds the marked source line
  const uint32_t markedLine;

  bool inClip(int c, int r) const {
    return c >= clip.c0 && c <= clip.c1 && r >= clip.r0 && r <= clip.r1;
  }

  size_t at(int c, int r) const {
    return static_cast<size_t>(r - scrollRow) * gridWidth + static_cast<size_t>(c - scrollColumn);
  }

  // Adds half lines to a cell: into an existing line piece, or replacing what was there.
  void addPiece(int c, int r, uint8_t bits) {
    size_t i = at(c, r);
    uint8_t& glyph = glyphs[i];
    uint8_t& type = types[i];
    glyph = type == kCellLine && isLineGlyph(glyph) ? static_cast<uint8_t>(glyph | bits)
                                                     : static_cast<uint8_t>(kLinePiece | bits);
    type = kCellLine;
    classes[i] = kClassStructureLine;
  }

  void vertical(int c, int r0, int n) {
    if (n <= 0 || c < clip.c0 || c > clip.c1) return;
    const int r1 = r0 + n - 1;
    for (int r = std::max(r0, clip.r0); r <= std::min(r1, clip.r1); ++r) {
      uint8_t bits = 0;
      if (r > r0 || r0 < clip.r0) bits |= kLineUp;
      if (r < r1 || r1 > clip.r1) bits |= kLineDown;
      if (r == r0) bits |= kLineDown;
      if (r == r1) bits |= kLineUp;
      addPiece(c, r, bits);
    }
  }

  void horizontal(int c0, int r, int n) {
    if (n <= 0 || r < clip.r0 || r > clip.r1) return;
    const int c1 = c0 + n - 1;
    for (int c = std::max(c0, clip.c0); c <= std::min(c1, clip.c1); ++c) {
      uint8_t bits = 0;
      if (c > c0 || c0 < clip.c0) bits |= kLineLeft;
      if (c < c1 || c1 > clip.c1) bits |= kLineRight;
      if (c == c0) bits |= kLineRight;
      if (c == c1) bits |= kLineLeft;
      addPiece(c, r, bits);
    }
  }

  void putCell(int c, int r, uint8_t glyph, uint8_t cls) {
    if (!inClip(c, r)) return;
    size_t i = at(c, r);
    glyphs[i] = glyph;
    classes[i] = cls;
  }

  void label(int c, int r, const char* text) {
    for (; *text; ++text, ++c) putCell(c, r, static_cast<uint8_t>(*text), kClassKeyword);
  }

  void bar(int c, int r, int n, uint8_t glyph, uint8_t cls, uint8_t type) {
    if (r < clip.r0 || r > clip.r1) return;
    for (int x = std::max(c, clip.c0); x <= std::min(c + n - 1, clip.c1); ++x) {
      size_t i = at(x, r);
      glyphs[i] = glyph;
      classes[i] = cls;
      types[i] = type;
    }
  }

  void lineNumber(const StructElement* e) {
    if (!lineNumbers || e->width <= 10 || e->sourceLine == 0) return;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(e->sourceLine));
    if (e->kind == kKindLoopUntil) {
      // On the bottom border of the body, which the text follows.
      label(e->column + 3, TextArea(e).row - 1, digits);
    } else {
      label(e->column + 1, e->row, digits);
    }
  }

  // The text row where the marked source line starts in e, and the first row after the line;
  // false when e does not hold that line.
  bool markedRows(const StructElement* e, int& from, int& to) const {
    uint32_t n = markedLine;
    if (e != marked || e->sourceLine == 0 || n < e->sourceLine || !e->rowIndex)
      return false;
    uint32_t offset = 0;
    for (uint32_t line = e->sourceLine; line < n; ++line) {
      const void* lf = std::memchr(e->text + offset, '\n', e->textLength - offset);
      if (!lf) return false;
      offset = static_cast<uint32_t>(static_cast<const char*>(lf) - e->text) + 1;
      if (offset >= e->textLength) return false;
    }
    int r = 0;
    while (r < e->rowCount && e->rowIndex[r].offset + e->rowIndex[r].length <= offset) ++r;
    if (r >= e->rowCount) return false;
    from = r;
    while (r < e->rowCount - 1) {
      const RowEntry& row = e->rowIndex[r];
      if (row.length && e->text[row.offset + row.length - 1] == '\n') break;
      ++r;
    }
    to = r + 1;
    return true;
  }

  void drawText(StructElement* e) {
    if (!e->textLength || !e->rowIndex) return;
    const CellRect a = TextArea(e);
    // A text gets its colours when it is first drawn: most texts of a large list never are.
    if (colouring && !e->classes) WindowColourElement(v, e);
    const bool colours = colouring && e->classes;
    int markFrom = 0, markTo = 0;
    const bool marked = markedRows(e, markFrom, markTo);
    const int rows = std::min<int>(e->rowCount, a.height);
    for (int i = std::max(0, clip.r0 - a.row); i < rows; ++i) {
      const int r = a.row + i;
      if (r > clip.r1) break;
      const RowEntry& row = e->rowIndex[i];
      if (row.offset >= e->textLength) break;  // rows not yet rebuilt after a change of the text
      const int len = std::min<int>({row.length, a.width, e->textLength - row.offset});
      for (int j = 0; j < len; ++j) {
        const int c = a.column + j;
        if (c < clip.c0) continue;
        if (c > clip.c1) break;
        uint8_t glyph = static_cast<uint8_t>(e->text[row.offset + j]);
        if (glyph == '\n' && j == row.length - 1) glyph = kGlyphLineFeed;
        putCell(c, r, glyph, colours ? static_cast<uint8_t>(e->classes[row.offset + j] & 0x0F) : 0);
      }
      if (marked && i >= markFrom && i < markTo) {
        for (int c = std::max(a.column, clip.c0); c <= std::min(a.column + a.width - 1, clip.c1); ++c)
          classes[at(c, r)] = kClassMarkedLine;
      }
    }
  }

  // Frame, labels, bar, line number and text of one element.
  void element(StructElement* e) {
    const int x = e->column, y = e->row, w = e->width, h = e->height;
    StructElement* child = e->child.addr;
    switch (e->kind) {
      case kKindConditional:
      case kKindIf:
        if (child) {
          StructElement* left = child->child.addr;
          vertical(x, y, (left ? left->row : child->row) + 2 - y + 1);
          horizontal(child->column, child->row, child->width);
        }
        break;
      case kKindRefinement:
      case kKindComment:
      case kKindText:
      case kKindLoopUntil:
        vertical(x, y, h);
        horizontal(x, y + h - 1, w);
        break;
      case kKindSwitch:
      case kKindLoop:
      case kKindBlock:
        vertical(x, y, h);
        horizontal(x, y + h - 1, e->kind == kKindBlock ? w : 3);
        if (child) horizontal(child->column, child->row, child->width);
        break;
      default:
        break;
    }
    // Labels sit on the line between the condition and the branches.
    if (HasBranchPair(e->kind) && child) {
      StructElement* left = child->child.addr;
      StructElement* right = child->next.addr;
      if (e->kind == kKindIf) {
        if (left) label(left->column + (left->width - 4) / 2, child->row, "then");
        if (right) label(right->column + (right->width - 4) / 2, child->row, "else");
      } else if (e->kind == kKindConditional) {
        if (left) label(left->column + (left->width - 4) / 2, child->row, "#THEN");
        if (right) label(right->column + (right->width - 4) / 2, child->row, "#ELSE");
      } else if (right) {
        label(right->column + (right->width - 3) / 2, child->row, "def");
      }
    }
    if (e->kind == kKindRefinement)
      bar(x + 1, y + 1, w - 2, kGlyphRefinementBar, kClassRefinementBar, kCellRefinementBar);
    if (e->kind == kKindComment)
      bar(x + 1, y + 1, w - 2, kGlyphCommentBar, kClassComment, kCellCommentBar);
    if (e->kind != kKindLoopUntil) lineNumber(e);
    drawText(e);
  }

  // Elements of the list that lie in the clip, each before its own list.
  void walk(StructElement* list) {
    if (!list || list->column > clip.c1 || list->column + list->width - 1 < clip.c0) return;
    for (StructElement* e = list; e; e = e->next.addr) {
      if (e->row + e->height - 1 < clip.r0) continue;
      if (e->row > clip.r1) break;
      if (e->kind == kKindBranchPair) {
        walk(e->child.addr);
        walk(e->next.addr);
        return;
      }
      element(e);
      if (e->kind != kKindRefinement && e->kind != kKindComment && e->kind != kKindText)
        walk(e->child.addr);
      if (e->kind == kKindLoopUntil) lineNumber(e);
    }
  }

  void orInto(int c, int r, uint8_t bits) {
    if (!inClip(c, r)) return;
    size_t i = at(c, r);
    uint8_t& glyph = glyphs[i];
    if (types[i] == kCellLine && isLineGlyph(glyph)) glyph |= bits;
  }

  // The outer frame: thick sides where the structogram's edges are visible, and the cells
  // outside it.
  void outerFrame() {
    const int first = 0, lastColumn = v.totalWidth - 1, lastRow = v.totalHeight - 1;
    const bool left = v.scrollColumn <= first;
    const bool top = v.scrollRow <= first;
    const bool right = lastColumn <= v.scrollColumn + v.gridWidth - 1;
    const bool bottom = lastRow <= v.scrollRow + v.gridHeight - 1;
    const int c0 = std::max(first, v.scrollColumn), c1 = std::min(lastColumn, v.scrollColumn + v.gridWidth - 1);
    const int r0 = std::max(first, v.scrollRow), r1 = std::min(lastRow, v.scrollRow + v.gridHeight - 1);
    if (c0 <= c1 && r0 <= r1) {
      if (left)
        for (int r = r0; r <= r1; ++r) orInto(first, r, kFrameNear);
      if (top)
        for (int c = c0; c <= c1; ++c) orInto(c, first, kFrameNear);
      if (right)
        for (int r = r0; r <= r1; ++r) orInto(lastColumn, r, kFrameFar);
      if (bottom) {
        int from = c0;
        if (left) {
          if (inClip(first, lastRow)) glyphs[at(first, lastRow)] = kFrameBottomLeft;
          from = first + 1;
        }
        for (int c = from; c <= c1; ++c) orInto(c, lastRow, kFrameFar);
      }
    }
    for (int r = clip.r0; r <= clip.r1; ++r)
      for (int c = clip.c0; c <= clip.c1; ++c)
        if (c < first || c > lastColumn || r < first || r > lastRow) {
          size_t i = at(c, r);
          types[i] = kCellOutside;
          classes[i] = kClassOutside;
        }
  }

  void fill() {
    for (int r = clip.r0; r <= clip.r1; ++r) {
      size_t i = at(clip.c0, r);
      size_t n = static_cast<size_t>(clip.c1 - clip.c0 + 1);
      std::memset(glyphs + i, kGlyphBlank, n);
      std::memset(classes + i, kClassProgramText, n);
      std::memset(types + i, kCellText, n);
    }
  }
};

}  // namespace

bool IsFrameCode(uint8_t g) {
  switch (g) {
    case kFrameTopLeft: case kFrameLeft: case kFrameLeftJunction: case kFrameTop:
    case kFrameTopJunction: case kFrameRight: case kFrameBlankE7: case kFrameBottom:
    case kFrameBlankEB: case kFrameBottomRight: case kFrameRightJunction:
    case kFrameBottomJunction: case kFrameBottomLeft: case kFrameTopRight:
      return true;
    default:
      return false;
  }
}

void ClearModelGrids(View& v) {
  if (!haveGrids(v)) return;
  Raster(v, visibleArea(v)).fill();
}

void RasteriseArea(View& v, int column, int row, int width, int height) {
  if (!haveGrids(v)) return;
  const Clip visible = visibleArea(v);
  Raster r(v, Clip{std::max(column, visible.c0), std::max(row, visible.r0),
                   std::min(column + width - 1, visible.c1), std::min(row + height - 1, visible.r1)});
  if (r.clip.c0 <= r.clip.c1 && r.clip.r0 <= r.clip.r1) {
    r.fill();
    StructElement* list = v.displayed.addr;
    r.walk(list);
    r.horizontal(0, 0, v.totalWidth);
    r.vertical(v.totalWidth - 1, 0, v.totalHeight);
    r.outerFrame();
    if (list) r.lineNumber(list);
    HighlightSelection(v);
  }
  UpdateShown(v, 0, v.gridHeight - 1);
}

}  // namespace sg
