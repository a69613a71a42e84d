// Printing structograms: settings, pages, geometry, the print layout and the sheets of pages.
#include "struct/editor/printing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "iface/page_requests.h"
#include "memobj/memobj.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/editor/overview.h"
#include "struct/editor/settings.h"
#include "struct/view/geometry.h"
#include "struct/view/raster.h"

namespace sg {
namespace {

// Turns the marked refinements of a document into numbered pages or into one tall picture.
// PreparePrintRun lays the marked lists out, lets MakePages cut their heights into slices, and
// stores the start pages in the refinement table; only then can PageSheet draw the index and the
// labels that name those pages. Positions live in the elements themselves, so each list is laid
// out again right before it is drawn, and the screen's layout must be restored afterwards, as
// EndPrintRun and PictureSheet do with Redraw. LayoutMarked may rebuild the table, so indexes
// taken before it can be stale.
int readInt(const EditorHost& h, SettingsKey key, int def) {
  return h.getInt ? h.getInt(h.context, SettingsKeyName(key), def) : def;
}
bool readBool(const EditorHost& h, SettingsKey key, bool def) {
  return h.getBool ? h.getBool(h.context, SettingsKeyName(key), def) : def;
}
// A value outside the range is replaced by the default and not moved to the nearest bound: a
// distance of 12 in 1 to 10 with default 2 gives 2.
int inRangeOr(int value, int low, int high, int def) {
  return value >= low && value <= high ? value : def;
}

// Rounds to the nearest whole number, halves away from zero, for a positive c: 7 * 1 / 2 gives 4
// and -7 * 1 / 2 gives -4. The product is formed in 64 bits, and a zero c gives 0.
int64_t mulDiv(int64_t a, int64_t b, int64_t c) { return c ? (a * b + (a * b >= 0 ? c / 2 : -c / 2)) / c : 0; }

// Pages are made one after the other; `free` rows remain on the page being filled.
struct PageMaker {
  // Both are references to the caller's objects, which must outlive the maker.
  const Pagination& p;
  std::vector<PrintPage>& pages;
  // Zero means that no page is open for more rows, so the next slice calls start; setting it to 0
  // is how MakePages closes a page.
  int free = 0;

  // The returned reference points into the vector and holds only until the next page is added.
  PrintPage& start(PageKind kind) {
    pages.push_back({int(pages.size()) + 1, kind, {}});
    free = p.pageRows;
    return pages.back();
  }
  int nextRow() const { return p.pageRows - free; }
};

StructElement* elementOf(uint32_t handle) {
  return static_cast<StructElement*>(GET_NODE_ADDRESS(handle));
}

// The refinement's title up to its first line feed.
std::string titleOf(const StructElement* e) {
  if (!e || !e->text || !e->textLength) return {};
  const char* lf = static_cast<const char*>(std::memchr(e->text, '\n', e->textLength));
  return std::string(e->text, lf ? size_t(lf - e->text) : size_t(e->textLength));
}

// A negative limit, which a narrow sheet gives for width - 6, yields an empty string instead of a
// huge size.
std::string cut(std::string s, int most) {
  if (most < 0) most = 0;
  if (s.size() > size_t(most)) s.resize(size_t(most));
  return s;
}

// Walks the laid-out list (and the lists inside its structures, not into refinements and
// comments), handing every element to f.
template <typename F>
void forEachElement(StructElement* list, F f) {
  for (StructElement* e = list; e; e = e->next.addr) {
    // A branch pair is not handed to f itself. Its second side hangs on next, so it is walked here
    // and the function returns; going on with the loop would visit that side twice.
    if (e->kind == kKindBranchPair) {
      forEachElement(e->child.addr, f);
      forEachElement(e->next.addr, f);
      return;
    }
    f(e);
    if (e->kind != kKindRefinement && e->kind != kKindComment && e->kind != kKindText)
      forEachElement(e->child.addr, f);
  }
}

// Rasterises rows first ... first + rows - 1 of a laid-out list into a view of its own and
// adds them to the sheet at page row atRow.
bool addListRows(Sheet& sheet, DocumentEditor& d, const PrintSettings& s, StructElement* list,
                 int height, int first, int rows, int atRow) {
  // A copy, so the print's line number setting does not reach the screen's view. The temporary
  // view points to it and must not outlive this function.
  ViewShared shared = *d.view.shared;
  shared.settings.lineNumbers = s.lineNumbers;
  View pv;
  pv.shared = &shared;
  // Texts never drawn on screen have no colours yet: they get them here as they would there.
  pv.window.context = d.view.window.context;
  pv.window.colourElement = d.view.window.colourElement;
  SetLink(pv.displayed, list);
  // A cell size of 1 by 1 makes the window size equal to the number of cells wanted.
  if (!SetWindowSize(pv, s.width, rows, 1, 1)) return false;
  pv.totalWidth = s.width;
  pv.totalHeight = height;
  pv.scrollColumn = 0;
  // Scrolled to the slice's first row, so that row lands in grid row 0 and AddGridRows can put it
  // at atRow.
  pv.scrollRow = first;
  ClearModelGrids(pv);
  RasteriseArea(pv, 0, first, s.width, rows);
  AddGridRows(sheet, pv, rows, atRow);
  FreeGrids(pv);
  return true;
}

// The row above a refinement's first row: its number (1-based table index) in a circle from
// column 1 to 5, its title from column 6 (the root's: the document's title).
void addTitleRow(Sheet& sheet, uint32_t entry, const StructElement* a, int row, int width,
                 const std::string& documentTitle) {
  // Circles, lines and rectangles are measured in kMilli per cell, while texts take whole columns
  // and rows.
  sheet.circles.push_back({1 * kMilli, row * kMilli, 4 * kMilli, kMilli});
  char number[16];
  std::snprintf(number, sizeof number, "%u", entry + 1);
  sheet.texts.push_back({2, row, number, kClassProgramText});
  // Entry 0 falls back to its own element's title when the document has none.
  std::string title = entry == 0 && !documentTitle.empty() ? documentTitle : titleOf(a);
  if (!title.empty()) sheet.texts.push_back({6, row, cut(title, width - 6), kClassProgramText});
}

void indexSlice(Sheet& sheet, const DocumentEditor& d, const PrintRun& run, const PageSlice& slice) {
  const RefinementTable& t = d.refinements;
  const int width = run.settings.width;
  for (int i = 0; i < slice.rows; ++i) {
    const uint32_t index = uint32_t(slice.firstRow + i);
    if (index >= t.count) break;
    const RefinementEntry& e = t.entries[index];
    const int y = (slice.pageRow + i) * kMilli;
    const int depth = e.depth;
    // Draws the lines of outer levels that pass this row, level j at column 2j + 1. At depth 3
    // that is columns 1 and 3; the entry's own branch follows below at column 5. The bound of 32
    // keeps the shift within the mask.
    for (int j = 0; j + 1 < depth && j < 32; ++j)
      if (e.treeLines & (1u << j))
        sheet.lines.push_back({(2 * j + 1) * kMilli, y, (2 * j + 1) * kMilli, y + kMilli, SheetPen::Thin});
    if (depth >= 1) {
      // The entry's branch goes down half a row and then right to column 2 x depth, where its text
      // starts.
      const int x = (2 * (depth - 1) + 1) * kMilli;
      sheet.lines.push_back({x, y, x, y + kMilli / 2, SheetPen::Thin});
      sheet.lines.push_back({x, y + kMilli / 2, 2 * depth * kMilli, y + kMilli / 2, SheetPen::Thin});
    }
    std::string line = OverviewLine(t, index, false, run.documentTitle.c_str());
    // Leaves the last four columns for the page number: with width 110 and depth 2 the text starts
    // at column 4 and has at most 102 characters, so it ends before column 106.
    sheet.texts.push_back({2 * depth, slice.pageRow + i, cut(line, width - 2 * depth - 4), kClassProgramText});
    // A start page of 0 means the refinement is not printed, and the line then shows no number.
    if (e.startPage) {
      char page[16];
      std::snprintf(page, sizeof page, "%3d", e.startPage);
      sheet.texts.push_back({width - 4, slice.pageRow + i, page, kClassProgramText});
    }
  }
}

void structogramSlice(Sheet& sheet, DocumentEditor& d, const PrintRun& run, const PageSlice& slice,
                      const std::unordered_map<const StructElement*, uint32_t>& entryOf, bool shaded) {
  const RefinementTable& t = d.refinements;
  if (slice.content < 0 || uint32_t(slice.content) >= t.count) return;
  const RefinementEntry& entry = t.entries[slice.content];
  StructElement* a = elementOf(entry.element);
  StructElement* list = a ? a->child.addr : nullptr;
  if (!list) return;
  const PrintSettings& s = run.settings;
  int height = 0;
  // The positions in the elements may come from another layout, the screen's or that of another
  // width, so they are made anew. A negative result stops the drawing only when no height came
  // with it.
  if (LayoutForPrint(d.view, list, s.width, &height) < 0 && height == 0) return;
  list = a->child.addr;  // a refinement made on the way may stand first now
  const int top = slice.pageRow * kMilli, bottom = (slice.pageRow + slice.rows) * kMilli;
  if (shaded) sheet.rects.push_back({0, top, s.width * kMilli, bottom - top, SheetFill::Shade});
  // Only the first slice gets the title row; a continued slice leaves that row blank, though
  // MakePages reserves it for both.
  if (slice.firstRow == 0 && slice.pageRow >= 1)
    addTitleRow(sheet, uint32_t(slice.content), a, slice.pageRow - 1, s.width, run.documentTitle);
  addListRows(sheet, d, s, list, height, slice.firstRow, slice.rows, slice.pageRow);
  if (slice.cut & kCutTop) AddZigzag(sheet, top, s.width, -1);
  if (slice.cut & kCutBottom) AddZigzag(sheet, bottom, s.width, -1);
  // The numbers of the refinements inside, with the page where each one is printed.
  forEachElement(list, [&](StructElement* e) {
    // Refinements narrower than 14 cells get no label.
    if (e->kind != kKindRefinement || e->width < 14) return;
    const int r = e->row + 1;
    // The label sits in the element's second row; if the page break puts that row on another page,
    // the label is drawn there.
    if (r < slice.firstRow || r >= slice.firstRow + slice.rows) return;
    auto found = entryOf.find(e);
    if (found == entryOf.end()) return;
    const RefinementEntry& inner = t.entries[found->second];
    // Refinement 5 starting on page 12 reads "5(12)", and "5(-)" when it is not printed.
    char label[32];
    if (inner.startPage)
      std::snprintf(label, sizeof label, "%u(%u)", found->second + 1, unsigned(inner.startPage));
    else
      std::snprintf(label, sizeof label, "%u(-)", found->second + 1);
    // From list row to page row: with a slice from list row 95 at page row 3, list row 130 lands
    // in page row 38.
    const int row = r - slice.firstRow + slice.pageRow;
    const int n = int(std::strlen(label));
    sheet.rects.push_back({(e->column + 2) * kMilli, row * kMilli, n * kMilli, kMilli, SheetFill::Label});
    sheet.texts.push_back({e->column + 2, row, label, kClassProgramText});
  });
}

}  // namespace

// Width, height and margins are moved to the nearest bound, while distance and line width outside
// their range go back to the default. A width of 600 becomes 500, but a distance of 12 becomes 2.
PrintSettings ReadPrintSettings(const EditorHost& h, int smallestLeft, int smallestTop) {
  PrintSettings s;
  s.width = std::clamp(readInt(h, kKeyPrintWidth, 110), 40, 500);
  s.height = std::clamp(readInt(h, kKeyPrintHeight, 100), 40, 500);
  s.distance = inRangeOr(readInt(h, kKeyPrintDistance, 2), 1, 10, 2);
  s.lineWidth = inRangeOr(readInt(h, kKeyPrintLineWidth, 2), 1, 30, 2);
  s.singlePage = readBool(h, kKeyPrintSinglePage, false);
  s.lineNumbers = readBool(h, kKeyPrintLineNumber, false);
  // Raising to the smallest margin comes last, so it wins even over the limit of 100.
  s.leftMargin = std::max(std::clamp(readInt(h, kKeyLeftMargin, smallestLeft), 0, 100), smallestLeft);
  s.topMargin = std::max(std::clamp(readInt(h, kKeyTopMargin, smallestTop), 0, 100), smallestTop);
  s.rightMargin = std::clamp(readInt(h, kKeyRightMargin, 0), 0, 100);
  s.bottomMargin = std::clamp(readInt(h, kKeyBottomMargin, 0), 0, 100);
  s.fileName = readBool(h, kKeyPrintFilename, true);
  s.date = readBool(h, kKeyPrintDate, true);
  s.pageNumber = readBool(h, kKeyPrintPageNo, true);
  return s;
}

// Fills the pages in order, index first. With 100 rows, distance 2 and heights 130 and 20, page 1
// takes 99 rows below a title row, and page 2 the other 31 from row 1 on, leaving 68. After the
// distance and a title row, the second refinement starts on page 2 at row 35 and leaves 45 rows
// free.
bool MakePages(const Pagination& p, std::span<const uint16_t> heights,
               std::span<const uint8_t> marked, std::vector<PrintPage>& pages,
               std::vector<uint16_t>& startPages) {
  pages.clear();
  startPages.assign(heights.size(), 0);
  // Each slice needs a title row and at least one row of content. With a single row per page the
  // loop below would open pages without end.
  if (p.pageRows < 2) return false;
  PageMaker m{p, pages};
  if (p.indexPages && !heights.empty()) {
    constexpr int kGap = 3;
    // The gap keeps the top rows of the first index page blank; PageSheet draws nothing for it.
    m.start(PageKind::Index).slices.push_back({0, -1, std::min(kGap, p.pageRows), kIndexGap, 0});
    m.free -= std::min(kGap, p.pageRows);
    int line = 0;
    const int lines = int(heights.size());
    while (line < lines) {
      if (m.free <= 0) m.start(PageKind::Index);
      int n = std::min(lines - line, m.free);
      pages.back().slices.push_back({m.nextRow(), line, n, kIndexLines, 0});
      m.free -= n;
      line += n;
    }
    m.free = 0;  // the structograms start on a page of their own
  }
  for (size_t i = 0; i < heights.size(); ++i) {
    // A marked list shorter than the heights counts as unmarked for the rest; skipped refinements
    // keep start page 0.
    if (i >= marked.size() || !marked[i]) continue;
    const int height = heights[i];
    int rows = height;
    while (rows > 0) {
      if (m.free <= 0) m.start(PageKind::Structogram);
      PrintPage& page = pages.back();
      // The distance separates slices on one page, so the first slice of a page goes without it.
      if (!page.slices.empty()) m.free -= p.distance;
      m.free -= 1;  // the refinement's number and title above its first slice
      // No row of content would fit, so the page is closed and the same rows are tried on a new
      // one. There no distance is taken off, so at least one row remains and the loop moves on.
      if (m.free <= 0) {
        m.free = 0;
        continue;
      }
      PageSlice slice{m.nextRow(), height - rows, 0, int(i), 0};
      // Only the slice holding row 0 sets the start page; later ones are marked as continued from
      // above.
      if (slice.firstRow == 0) startPages[i] = uint16_t(page.number);
      else slice.cut |= kCutTop;
      if (rows <= m.free) {
        slice.rows = rows;
        m.free -= rows;
        rows = 0;
        // Closes the page unless a distance, a title row and at least 10 rows of the next
        // refinement would still fit: with distance 2, fewer than 13 free rows end it. With
        // singlePage it is closed after every refinement.
        if (m.free < p.distance + 11 || p.singlePage) m.free = 0;
      } else {
        slice.rows = m.free;
        slice.cut |= kCutBottom;
        rows -= m.free;
        m.free = 0;
      }
      page.slices.push_back(slice);
    }
  }
  return true;
}

PageGeometry ComputeGeometry(const DeviceMetrics& m, const PrintSettings& s, int smallestLeft,
                             int smallestTop, bool printing) {
  PageGeometry g;
  if (m.horzSize <= 0 || m.vertSize <= 0 || s.width <= 0 || s.height <= 0) return g;
  g.sheetWidth = int(mulDiv(210, m.horzRes, m.horzSize));
  g.sheetHeight = int(mulDiv(297, m.vertRes, m.vertSize));
  // When printing, positions count from smallestLeft and smallestTop, so these are taken off: a
  // margin of 12 with a smallest one of 5 starts at 7. Otherwise the full margin counts from the
  // sheet's edge.
  const int left = printing ? s.leftMargin - smallestLeft : s.leftMargin;
  const int top = printing ? s.topMargin - smallestTop : s.topMargin;
  g.left = int(mulDiv(left, g.sheetWidth, 210));
  g.top = int(mulDiv(top, g.sheetHeight, 297));
  g.right = int(mulDiv(210 - smallestLeft - s.rightMargin, g.sheetWidth, 210));
  g.bottom = int(mulDiv(297 - smallestTop - s.bottomMargin, g.sheetHeight, 297));
  // Cell sizes are in thousandths of a device unit, so rounding does not add up across the page:
  // 1500 units over 110 columns give 13636, where whole units would lose 70 by the right edge.
  g.cellWidth = int64_t(g.right - g.left) * 1000 / s.width;
  g.cellHeight = int64_t(g.bottom - g.top) * 1000 / s.height;
  // Needs at least one whole device unit per cell in both directions.
  g.ok = g.cellWidth >= 1000 && g.cellHeight >= 1000;
  return g;
}

void MarkAllRefinements(DocumentEditor& d, bool on) {
  for (uint32_t i = 0; i < d.refinements.count; ++i) {
    uint8_t& f = d.refinements.entries[i].flags;
    // Touches only the mark; the fold and hidden flags of the overview stay.
    f = on ? uint8_t(f | kEntryMarked) : uint8_t(f & ~kEntryMarked);
  }
}

// Finds the entry whose element owns the list on screen. It gives 0 both for the first entry and
// when nothing matches, even in an empty table, so callers check the count before using it.
uint32_t ShownEntry(const DocumentEditor& d) {
  const StructElement* shown = d.view.displayed.addr;
  const StructElement* owner = shown ? shown->parent.addr : nullptr;
  for (uint32_t i = 0; i < d.refinements.count; ++i)
    if (elementOf(d.refinements.entries[i].element) == owner) return i;
  return 0;
}

void MarkShownRefinement(DocumentEditor& d) {
  MarkAllRefinements(d, false);
  if (d.refinements.count) d.refinements.entries[ShownEntry(d)].flags |= kEntryMarked;
}

// Gives every marked refinement its print height. Laying out can itself create refinements, which
// makes the table out of date, so it is rebuilt and all is laid out again, for at most kRounds
// rounds.
bool LayoutMarked(DocumentEditor& d, int width) {
  if (!d.root()) return false;
  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds; ++round) {
    bool refined = false;
    RefinementTable& t = d.refinements;
    for (uint32_t i = 0; i < t.count; ++i) {
      RefinementEntry& e = t.entries[i];
      // Cleared for unmarked entries too, so no page or height of an earlier run remains.
      e.startPage = 0;
      e.printHeight = 0;
      if (!(e.flags & kEntryMarked)) continue;
      StructElement* a = elementOf(e.element);
      if (!a || !a->child.addr) continue;
      int height = 0;
      int rc = LayoutForPrint(d.view, a->child.addr, width, &height);
      if (rc == kLayoutAgain) refined = true;
      else if (rc < 0) return false;
      // The height is stored in 16 bits; a greater one is held at 65535 instead of wrapping round.
      e.printHeight = uint16_t(std::clamp(height, 0, 65535));
    }
    if (!refined) break;
    // The layout made refinements: the table is built anew, the marks kept, and a new
    // refinement inside a marked one is marked too.
    std::unordered_set<uint32_t> marked, known;
    // The element handles are remembered, not the indexes, because the rebuilt table may number
    // its entries differently.
    for (uint32_t i = 0; i < t.count; ++i) {
      known.insert(t.entries[i].element);
      if (t.entries[i].flags & kEntryMarked) marked.insert(t.entries[i].element);
    }
    BuildRefinementTable(t, d.root());
    ComputeTree(t);
    for (uint32_t i = 0; i < t.count; ++i) {
      RefinementEntry& e = t.entries[i];
      // Only refinements missing from the old table inherit the mark; one that was there unmarked
      // stays unmarked even inside a marked one.
      bool inMarked = !known.count(e.element) && marked.count(e.enclosing);
      if (marked.count(e.element) || inMarked) {
        e.flags |= kEntryMarked;
        // Added at once, so a new refinement nested in this one is marked in the same pass if it
        // comes later in the table.
        marked.insert(e.element);
      }
    }
  }
  ComputeTree(d.refinements);
  return true;
}

bool PreparePrintRun(DocumentEditor& d, PrintRun& run) {
  run.pages.clear();
  if (!LayoutMarked(d, run.settings.width)) return false;
  RefinementTable& t = d.refinements;
  // Sized after LayoutMarked, which may have changed the number of entries; all three run parallel
  // to the table.
  std::vector<uint16_t> heights(t.count), starts;
  std::vector<uint8_t> marked(t.count);
  for (uint32_t i = 0; i < t.count; ++i) {
    heights[i] = t.entries[i].printHeight;
    marked[i] = (t.entries[i].flags & kEntryMarked) != 0;
  }
  Pagination p{run.settings.height, run.settings.distance, run.settings.singlePage, run.indexPages};
  if (!MakePages(p, heights, marked, run.pages, starts)) return false;
  // Stored before any page is drawn: the index comes first but names pages that follow it.
  for (uint32_t i = 0; i < t.count; ++i) t.entries[i].startPage = starts[i];
  return true;
}

// Needs the pages and start pages of PreparePrintRun. An index past the last page gives an empty
// sheet of the right size.
Sheet PageSheet(DocumentEditor& d, const PrintRun& run, size_t i, bool shaded) {
  Sheet sheet;
  sheet.columns = run.settings.width;
  sheet.rows = run.settings.height;
  if (i >= run.pages.size()) return sheet;
  const PrintPage& page = run.pages[i];
  // Lets the labels find an element's table number without a search per element; index pages do
  // not need it.
  std::unordered_map<const StructElement*, uint32_t> entryOf;
  if (page.kind == PageKind::Structogram)
    for (uint32_t k = 0; k < d.refinements.count; ++k)
      entryOf[elementOf(d.refinements.entries[k].element)] = k;
  for (const PageSlice& slice : page.slices) {
    if (page.kind == PageKind::Index) {
      if (slice.content == kIndexLines) indexSlice(sheet, d, run, slice);
    } else {
      structogramSlice(sheet, d, run, slice, entryOf, shaded);
    }
  }
  return sheet;
}

void EndPrintRun(DocumentEditor& d) {
  MarkAllRefinements(d, false);
  Redraw(d);
}

// Draws one refinement's list whole and without a title row. It leaves the elements with the
// layout for this width, so the caller has to redraw the screen, as PictureSheet does.
bool ListSheet(DocumentEditor& d, uint32_t entry, int width, Sheet& out) {
  out = Sheet{};
  if (entry >= d.refinements.count) return false;
  StructElement* a = elementOf(d.refinements.entries[entry].element);
  if (!a || !a->child.addr) return false;
  int height = 0;
  if (LayoutForPrint(d.view, a->child.addr, width, &height) < 0) return false;
  // addListRows reads only the width and the line number setting, so the others keep their
  // defaults.
  PrintSettings s;
  s.width = width;
  s.lineNumbers = d.view.settings().lineNumbers;
  bool ok = addListRows(out, d, s, a->child.addr, height, 0, height, 0);
  out.columns = width;
  out.rows = height;
  return ok;
}

namespace {

// The marked refinements one below the other, each under its title row.
bool markedSheet(DocumentEditor& d, int width, Sheet& out, std::vector<PictureBand>* bands) {
  if (!LayoutMarked(d, width)) return false;
  // The root's title row: the document's title, or the name of its file without the folder.
  std::string documentTitle;
  if (const wb::DocumentRecord* r = pagereq::CurrentRecord(PageSender{d})) {
    // strnlen stops at the field's size, so a title that fills the whole field needs no
    // terminator.
    documentTitle.assign(r->title, strnlen(r->title, sizeof r->title));
    if (documentTitle.empty()) {
      const std::string file(r->fileName, strnlen(r->fileName, sizeof r->fileName));
      // Also splits at a colon, so a name with only a drive before it loses the drive: "C:a.c"
      // gives "a.c".
      const size_t slash = file.find_last_of("\\/:");
      documentTitle = slash == std::string::npos ? file : file.substr(slash + 1);
    }
  }
  PrintSettings s;
  s.width = width;
  s.lineNumbers = d.view.settings().lineNumbers;
  constexpr int kGap = 2;  // blank rows between two refinements
  int row = 0;
  const RefinementTable& t = d.refinements;
  for (uint32_t i = 0; i < t.count; ++i) {
    if (!(t.entries[i].flags & kEntryMarked)) continue;
    StructElement* a = elementOf(t.entries[i].element);
    if (!a || !a->child.addr) continue;
    int height = 0;
    // Laid out again right before it is drawn, as every printed slice is: the grid is made
    // from the positions of the list's last layout.
    if (LayoutForPrint(d.view, a->child.addr, width, &height) < 0) return false;
    // Two lists of 10 and 5 rows: title in row 0, list in 1 to 10, two blank rows, title in 13,
    // list in 14 to 18, 19 rows in all.
    if (row > 0) row += kGap;
    addTitleRow(out, i, a, row, width, documentTitle);
    ++row;
    if (!addListRows(out, d, s, a->child.addr, height, 0, height, row)) return false;
    // The band starts at the list's first row, below the title row.
    if (bands) bands->push_back({i, row, height});
    row += height;
  }
  out.columns = width;
  out.rows = row;
  return true;
}

}  // namespace

// Draws the marked refinements, or without marks the shown one alone, at the screen's width if
// that is known and else at the given one.
bool PictureSheet(DocumentEditor& d, int width, Sheet& out, std::vector<PictureBand>* bands) {
  out = Sheet{};
  if (bands) bands->clear();
  bool any = false;
  for (uint32_t i = 0; i < d.refinements.count && !any; ++i)
    any = (d.refinements.entries[i].flags & kEntryMarked) != 0;
  bool made;
  if (any) {
    made = markedSheet(d, width, out, bands);
  } else {
    const uint32_t shown = ShownEntry(d);
    made = ListSheet(d, shown, d.view.totalWidth > 0 ? d.view.totalWidth : width, out);
    if (made && bands) bands->push_back({shown, 0, out.rows});
  }
  // Runs on failure as well, since a failed attempt may already have changed element positions.
  Redraw(d);  // the screen's own layout again
  return made;
}

// Without a record, or with an empty face name, the defaults of SvgFont stay. Weights from 600 on
// count as bold, so 700 does and 400 does not.
SvgFont ScreenFont(const DocumentEditor& d) {
  SvgFont font;
  if (const wb::DocumentRecord* r = pagereq::CurrentRecord(PageSender{d})) {
    const std::string face(r->fontFace, strnlen(r->fontFace, sizeof r->fontFace));
    if (!face.empty()) font.face = face;
    font.bold = r->fontWeight >= 600;
    font.italic = r->fontItalic != 0;
  }
  return font;
}

}  // namespace sg
