// Go to source line, and the search steps the workbench's find and replace drives. A search
// walks the element texts in preorder (backward: in reverse preorder) from the cursor or over a
// structure selection; each step scans one element's text and either finds a hit, moves on to
// the next element (1) or ends (3). A hit is shown as a stream selection in the refinement that
// draws it, unless the request replaces without confirming. Positions are 1-based as the
// element texts are counted here: position p is byte p - 1 of the text. A regular expression
// matches within one element's text (^ and $ at its line starts and ends); a hit may be empty,
// and the search then goes on one byte further.
#include "struct/editor/search.h"

#include <algorithm>
#include <cstring>

#include "memobj/memobj.h"
#include "struct/editor/editing.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/model/model.h"
#include "struct/view/raster.h"

namespace sg {
namespace {

// ---- Go to source line ----

struct LineWalk {
  uint32_t line;
  StructElement* candidate = nullptr;
  bool stop = false;
};

void consider(LineWalk& w, StructElement* e) {
  if (e->kind != kKindBranchPair && e->sourceLine > w.line) {
    w.stop = true;
  } else if (e->sourceLine != 0 && e->sourceLine <= w.line) {
    w.candidate = e;
  }
}

// Preorder as the C file has it: the text of a loop with its test last follows its body.
void walkLines(LineWalk& w, StructElement* e) {
  for (; e && !w.stop; e = e->next.addr) {
    if (e->kind == kKindLoopUntil) {
      walkLines(w, e->child.addr);
      if (!w.stop) consider(w, e);
    } else {
      consider(w, e);
      if (!w.stop) walkLines(w, e->child.addr);
    }
  }
}

// ---- Search ----

// The deepest last element below e: the last of its child list, repeatedly.
StructElement* deepestLast(StructElement* e) {
  while (e && e->child.addr) {
    StructElement* c = e->child.addr;
    while (c->next.addr) c = c->next.addr;
    e = c;
  }
  return e;
}

// The next element in preorder; null on arriving at the root.
StructElement* preorderNext(StructElement* e) {
  if (e->child.addr) return e->child.addr;
  for (; e; e = e->parent.addr)
    if (e->next.addr) return e->next.addr;
  return nullptr;
}

// The previous element in preorder; null on arriving at the root.
StructElement* preorderPrevious(StructElement* e) {
  if (e->previous.addr) return deepestLast(e->previous.addr);
  StructElement* p = e->parent.addr;
  return p && p->parent.addr ? p : nullptr;
}

bool isSeparator(const DocumentEditor& d, char c) {
  if (c == ' ' || c == '\n') return true;
  const EditorApp& app = *d.app;
  return (app.settings.searchToken ? app.view.separators : app.blankSeparators).Has(c);
}

// Whether the search text stands at position p of e's text (it fits there).
bool matchesAt(const DocumentEditor& d, const StructElement* e, uint32_t p, bool wholeWords) {
  const SearchState& s = d.search;
  const char* t = e->text + p - 1;
  for (uint32_t k = 0; k < s.length; ++k)
    if (t[k] != s.typed[k] && t[k] != s.other[k]) return false;
  if (!wholeWords) return true;
  // The text's edges count as separators.
  if (p > 1 && !isSeparator(d, e->text[p - 2])) return false;
  const uint32_t after = p - 1 + s.length;
  return after >= e->textLength || isSeparator(d, e->text[after]);
}

void post(DocumentEditor& d, int result) {
  if (d.search.shown) PostToPage(d, wb::PR_SEARCH_RESULT, static_cast<uintptr_t>(result), 0);
}

// Selects bytes [from, to) of e's text as a stream selection; forward with the anchor at the
// first byte and the cursor behind the last, backward the other way round.
void selectHit(DocumentEditor& d, StructElement* e, uint32_t from, uint32_t to, bool forward) {
  int fc, fr, lc, lr;
  CellOfOffset(e, from, &fc, &fr);
  CellOfOffset(e, to - 1, &lc, &lr);
  ++lc;  // behind the last byte, in its row (rows leave a column spare)
  d.text.active = true;
  SetLink(d.text.element, e);
  d.text.anchorColumn = forward ? fc : lc;
  d.text.anchorRow = forward ? fr : lr;
  MoveCursorTo(d, forward ? lc : fc, forward ? lr : fr);
}

int hit(DocumentEditor& d, StructElement* e, uint32_t p, uint32_t length) {
  SearchState& s = d.search;
  SetLink(s.hit, e);
  s.hitOffset = p;
  s.hitEnd = p - 1 + length;
  if (s.shown) {
    EndSelection(d);
    if (ShowElement(d, e)) {
      if (length > 0) {
        selectHit(d, e, p - 1, p - 1 + length, s.forward);
      } else {
        CursorToOffset(d, e, p - 1);
      }
    }
  }
  return kStepHit;
}

// Whole words: separators (or the text's edges) on both sides of bytes [b, e).
bool wordAt(const DocumentEditor& d, const StructElement* el, size_t b, size_t e) {
  if (b > 0 && !isSeparator(d, el->text[b - 1])) return false;
  return e >= el->textLength || isSeparator(d, el->text[e]);
}

// The regular expression in the current element: forward from byte s.offset - 1 on, backward
// ending at or before byte s.offset (and starting before it). 2 for a hit, 1 for none, 4 when
// the expression took more than a step may.
int regexInElement(DocumentEditor& d, StructElement* e, bool whole) {
  SearchState& s = d.search;
  const std::string_view text(e->text ? e->text : "", e->text ? e->textLength : 0);
  rx::Budget budget;
  rx::Match& m = s.match;
  if (s.forward) {
    // At the end element only hits that start before the end offset's byte count.
    const size_t limit = s.atEnd ? (s.endOffset >= 1 ? s.endOffset - 1 : 0) : text.size() + 1;
    for (size_t from = s.offset >= 1 ? s.offset - 1 : 0; from < limit;) {
      const rx::Outcome o = s.pattern.FindForward(text, from, &m, &budget);
      if (o == rx::Outcome::kStopped) return wb::kSearchStepStopped;
      if (o == rx::Outcome::kNotFound || m.begin >= limit) break;
      if (!whole || wordAt(d, e, m.begin, m.end)) {
        s.offset = static_cast<uint32_t>(m.end > m.begin ? m.end : m.begin + 1);
        return hit(d, e, static_cast<uint32_t>(m.begin) + 1, static_cast<uint32_t>(m.end - m.begin));
      }
      from = m.begin + 1;
    }
    return kStepNext;
  }
  const size_t lowest = s.atEnd && s.endOffset >= 1 ? s.endOffset - 1 : 0;
  const size_t limit = std::min<size_t>(s.offset, text.size());
  for (size_t before = limit; before > lowest;) {
    const rx::Outcome o = s.pattern.FindBackward(text, before, &m, &budget);
    if (o == rx::Outcome::kStopped) return wb::kSearchStepStopped;
    if (o == rx::Outcome::kNotFound || m.begin < lowest) break;
    if (m.end <= limit && (!whole || wordAt(d, e, m.begin, m.end))) {
      s.offset = static_cast<uint32_t>(m.begin);
      return hit(d, e, static_cast<uint32_t>(m.begin) + 1, static_cast<uint32_t>(m.end - m.begin));
    }
    before = m.begin;
  }
  return kStepNext;
}

// One step from where the search stands.
int step(DocumentEditor& d, const wb::SearchRequest& r) {
  SearchState& s = d.search;
  StructElement* e = s.current.addr;
  if (!s.running || !e) return kStepDone;
  const bool whole = r.wholeWords != 0;
  const uint32_t len = e->textLength, n = s.length;
  if (s.regex) {
    if (s.forward) ++s.offset;
    const int found = regexInElement(d, e, whole);
    if (found != kStepNext) return found;
  } else if (s.forward) {
    ++s.offset;
    if (n && len >= n) {
      uint32_t last = len - n + 1;
      if (s.atEnd) last = std::min(last, s.endOffset - 1);
      for (uint32_t p = std::max<uint32_t>(s.offset, 1); p <= last; ++p) {
        if (matchesAt(d, e, p, whole)) {
          s.offset = p + n - 1;
          return hit(d, e, p, n);
        }
      }
    }
  } else if (n && len >= n && s.offset >= n) {
    const uint32_t lowest = s.atEnd ? std::max<uint32_t>(s.endOffset, 1) : 1;
    for (uint32_t p = std::min(s.offset, len) - n + 1; p >= lowest; --p) {
      if (matchesAt(d, e, p, whole)) {
        s.offset = p - 1;
        return hit(d, e, p, n);
      }
    }
  }
  if (s.atEnd) return kStepDone;
  StructElement* next = s.forward ? preorderNext(e) : preorderPrevious(e);
  if (!next) {
    // At the root: once more from the document's other end, when asked for.
    StructElement* first = d.root()->child.addr;
    if (!r.wrapAround || s.wrapped || !first) return kStepDone;
    s.wrapped = true;
    if (s.forward) {
      next = first;
    } else {
      while (first->next.addr) first = first->next.addr;
      next = deepestLast(first);
    }
  }
  SetLink(s.current, next);
  s.offset = s.forward ? 0 : next->textLength;
  if (next == s.end.addr) s.atEnd = true;
  return kStepNext;
}

int finish(DocumentEditor& d, int result) {
  post(d, result);
  return result;
}

void swapCase(char* text) {
  for (; *text; ++text) {
    const char c = *text;
    if (c >= 'a' && c <= 'z') *text = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z') *text = static_cast<char>(c - 'A' + 'a');
  }
}

}  // namespace

StructElement* ElementOfLine(StructElement* root, uint32_t line, uint32_t* offset) {
  *offset = 0;
  if (!root || !root->child.addr) return nullptr;
  LineWalk w{line};
  walkLines(w, root->child.addr);
  StructElement* e = w.candidate;
  if (!e) return root->child.addr;
  uint32_t at = 0;
  for (uint32_t l = e->sourceLine; l < line && e->text; ++l) {
    const void* lf = std::memchr(e->text + at, '\n', e->textLength - at);
    if (!lf) break;
    at = static_cast<uint32_t>(static_cast<const char*>(lf) - e->text) + 1;
  }
  *offset = std::min<uint32_t>(at, e->textLength);
  return e;
}

bool GoToLine(DocumentEditor& d, uint32_t line) {
  uint32_t offset = 0;
  StructElement* e = ElementOfLine(d.root(), line, &offset);
  if (!e) return false;
  View& v = d.view;
  EndSelection(d);
  SetLink(v.marked, e);
  v.markedLine = line;
  if (!ShowElement(d, e)) return false;
  CursorToOffset(d, e, offset);
  // The old mark's rows get their classes back, the new one's the marked class.
  if (v.grid[kGridClasses] && d.app->active == &d && !d.layoutFailed) {
    ClearModelGrids(v);
    RasteriseArea(v, v.scrollColumn, v.scrollRow, v.gridWidth, v.gridHeight);
    WindowInvalidateAll(v);
  }
  return true;
}

uint32_t LineOfText(const char* text) {
  if (!text) return 0;
  uint64_t n = 0;
  for (int i = 0; i < 10 && text[i] >= '0' && text[i] <= '9'; ++i)
    n = n * 10 + static_cast<uint64_t>(text[i] - '0');
  return n > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(n);
}

int SearchStart(EditorApp& app, const wb::SearchRequest* r) {
  DocumentEditor* dp = app.active;
  if (!dp || !r || !dp->root()->child.addr) return kStepDone;
  DocumentEditor& d = *dp;
  SearchState& s = d.search;
  s = SearchState{};
  s.running = true;
  s.forward = r->forward != 0;
  s.shown = !(r->replaceMode && !r->confirm);
  s.length = static_cast<uint32_t>(strnlen(r->search, sizeof r->search - 1));
  std::memcpy(s.typed, r->search, s.length);
  std::memcpy(s.other, r->search, s.length);
  if (!r->matchCase) swapCase(s.other);
  if (r->replaceMode)
    s.delta = static_cast<int>(strnlen(r->replacement, sizeof r->replacement - 1)) -
              static_cast<int>(s.length);
  if (r->regularExpression) {
    // The workbench refuses a pattern that does not compile before it asks.
    s.regex = true;
    std::string error;
    if (!s.pattern.Compile(std::string_view(r->search, s.length), r->matchCase != 0, &error)) {
      s = SearchState{};
      return finish(d, kStepDone);
    }
  }
  if (d.structure.active && d.structure.first.addr && d.structure.last.addr) {
    // The search covers the selected structures.
    StructElement* first = d.structure.first.addr;
    StructElement* deepest = deepestLast(d.structure.last.addr);
    if (s.forward) {
      SetLink(s.start, first);
      SetLink(s.end, deepest);
      s.offset = 0;
      s.endOffset = deepest->textLength + 1u;
    } else {
      SetLink(s.start, deepest);
      SetLink(s.end, first);
      s.offset = deepest->textLength;
      s.endOffset = 1;
    }
    s.current = s.start;
    s.atEnd = s.start.addr == s.end.addr;
  } else {
    // From the cursor; after wrapping the search ends in this element where it began.
    StructElement* e = CurrentElement(d);
    if (!e) e = d.view.displayed.addr;
    if (!e) return kStepDone;
    const uint32_t at = ComputeTextPosition(d) ? OffsetOf(e, d.textRow, d.textColumn) : 0;
    SetLink(s.start, e);
    s.end = s.start;
    s.current = s.start;
    s.endOffset = at + 1;
    // Forward the first step begins at the cursor's byte, backward at the byte before it.
    s.offset = at;
  }
  return finish(d, step(d, *r));
}

int SearchNext(EditorApp& app, const wb::SearchRequest* r) {
  if (!app.active || !r) return kStepDone;
  return finish(*app.active, step(*app.active, *r));
}

int SearchReplace(EditorApp& app, const wb::SearchRequest* r) {
  DocumentEditor* dp = app.active;
  if (!dp || !r) return kStepDone;
  DocumentEditor& d = *dp;
  SearchState& s = d.search;
  StructElement* e = s.hit.addr;
  const uint32_t length = s.hitOffset >= 1 ? s.hitEnd - (s.hitOffset - 1) : 0;
  if (s.running && e && s.hitOffset >= 1 && s.hitOffset - 1 + length <= e->textLength) {
    const uint32_t from = s.hitOffset - 1;
    // A regular expression's replacement takes the hit's groups for $1 to $9.
    std::string expanded;
    if (s.regex)
      expanded = s.pattern.Expand(std::string_view(e->text, e->textLength), s.match,
                                  std::string_view(r->replacement, strnlen(r->replacement, sizeof r->replacement - 1)));
    const char* replacement = s.regex ? expanded.c_str() : r->replacement;
    const uint32_t rlen = s.regex ? static_cast<uint32_t>(expanded.size())
                                  : static_cast<uint32_t>(strnlen(r->replacement, sizeof r->replacement - 1));
    bool replaced;
    {
      Transaction transaction;
      if (s.shown) EndSelection(d);
      replaced = ReplaceText(d, e, from, length, replacement, rlen);
      FinishCommand(d, false);
    }
    if (replaced) {
      const int delta = static_cast<int>(rlen) - static_cast<int>(length);
      // The end of the search moves with the text in front of it.
      if (e == s.end.addr && s.hitOffset < s.endOffset)
        s.endOffset = static_cast<uint32_t>(static_cast<int>(s.endOffset) + delta);
      // The next step begins behind the replacement (behind one byte more after an empty hit,
      // which would be found again).
      if (s.forward) s.offset = from + rlen + (length == 0 ? 1 : 0);
      s.hitOffset = 0;  // replaced: not to be replaced again
      s.hitEnd = from + rlen;
      if (s.shown) {
        CursorToOffset(d, e, from + rlen);
        UpdatePage(d);
      }
    }
  }
  return finish(d, step(d, *r));
}

int SearchEnd(EditorApp& app, bool goOn, const wb::SearchRequest* r) {
  DocumentEditor* dp = app.active;
  if (goOn) {
    if (!dp || !r) return kStepDone;
    return finish(*dp, step(*dp, *r));
  }
  if (!dp) return 0;
  DocumentEditor& d = *dp;
  SearchState& s = d.search;
  StructElement* e = s.hit.addr;
  if (s.running && !s.shown && e) {
    // The hits were not shown: the cursor goes behind the last one (or its replacement).
    const uint32_t at = s.hitEnd;
    EndSelection(d);
    if (ShowElement(d, e)) {
      Redraw(d);
      CursorToOffset(d, e, std::min<uint32_t>(at, e->textLength));
    }
  }
  s = SearchState{};
  return 0;
}

}  // namespace sg
