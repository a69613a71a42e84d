// The text editor's side of find and replace across documents: the search messages 1050 to
// 1053 for the active document. The workbench asks for one step at a time; each step scans at
// most one block (text/buffer/search.h), a regular expression one line at a time. Shown hits
// are selected and scrolled to, and each step's result is posted back to the page window. Hits
// replaced without being shown are replaced in place, all of them one undo step, and the
// document is brought up to date once, when the search ends or anything else is asked of it.
#include <algorithm>

#include "text/editor/internal.h"

namespace te {

namespace {

// Replace mode without confirm: the hits are neither shown nor reported, only answered.
bool ShowsHits(const wb::SearchRequest& r) { return !(r.replaceMode && !r.confirm); }

const CharClass& Separators(const TextApp& app) {
  return app.options.searchToken ? app.tokenSeparators : app.blankSeparators;
}

int Answer(TextDocument& d, const wb::SearchRequest& r, int result) {
  if (ShowsHits(r) && Host(d).stepResult) Host(d).stepResult(Host(d).context, d.window, result);
  return result;
}

// The position the search goes from: the cursor, or, with a stream selection (a hit shown
// before), behind it forward and before it backward, so that the same hit is not found again.
bool Seed(TextDocument& d, const wb::SearchRequest& r) {
  uint32_t at = CursorOffset(d);
  uint32_t from, to;
  if (StreamRange(d, &from, &to)) at = r.forward ? to : from;
  return TextSearchStart(&d.buffer, &d.search.steps, &r, at);
}

// A hit becomes the selection; an empty one (of a regular expression) only takes the cursor.
void ShowHit(TextDocument& d, uint32_t at, uint32_t length, bool forward) {
  EndSelection(d);
  if (d.app->columnMode) ToggleColumnMode(d);
  if (length > 0) SelectRange(d, at, at + length, !forward);
  else MoveCursorToOffset(d, at);
  HostUpdate(d);
}

// One step, after replacing the last hit when asked.
int Step(TextDocument& d, const wb::SearchRequest& r, bool replace);

TextBlock* ReplaceShown(void* context, TextBuffer*, uint32_t offset, uint32_t removed,
                        const char* bytes, uint32_t n) {
  TextDocument& d = *static_cast<TextDocument*>(context);
  const bool done = ReplaceText(d, offset, removed, bytes, n);
  return done ? FindBlockOfOffset(d, offset) : nullptr;
}

TextBlock* ReplaceUnseen(void* context, TextBuffer*, uint32_t offset, uint32_t removed,
                         const char* bytes, uint32_t n) {
  TextDocument& d = *static_cast<TextDocument*>(context);
  return ApplyInPlace(d, offset, removed, bytes, n, true) ? d.buffer.edited.addr : nullptr;
}

// Replaces the last hit (1051) through the undo journal; a replacement that fails is skipped.
void ReplaceHit(TextDocument& d, const wb::SearchRequest& r) {
  DocumentSearch& s = d.search;
  if (!s.steps.block.addr || s.steps.lastHit < 0 || d.readOnly) return;
  const bool shown = ShowsHits(r);
  if (shown) SettleInPlace(d);
  const TextReplacer replacer{&d, shown ? ReplaceShown : ReplaceUnseen};
  g_dirtyFrom = INT32_MAX;
  const uint32_t hit = static_cast<uint32_t>(s.steps.lastHit);
  const uint32_t removed = s.steps.hitLength;
  bool replaced;
  {
    Transaction t;
    if (shown) EndSelection(d);
    s.editing = true;
    replaced = TextSearchReplaceHit(&d.buffer, &s.steps, r.replacement, replacer);
    s.editing = false;
  }
  s.lastReplaced = replaced;
  if (!shown) return;  // the run's undo step stays open until the search ends
  FinishCommand(d, false);
  if (!replaced) {
    // What failed may have changed the text partly: the search goes on from the cursor.
    DropSearchPosition(d);
  }
  if (g_dirtyFrom != INT32_MAX) {
    RefillFromRow(d, g_dirtyFrom);
    g_dirtyFrom = INT32_MAX;
  }
  UpdateScrollBars(d);
  MoveCursorToOffset(d, replaced ? static_cast<uint32_t>(int64_t{hit} + removed + s.steps.lastDelta) : hit);
  HostUpdate(d);
}

int Step(TextDocument& d, const wb::SearchRequest& r, bool replace) {
  DocumentSearch& s = d.search;
  if (!s.running) {
    s = DocumentSearch{};
    s.running = true;
  }
  if (replace) ReplaceHit(d, r);
  // A position given up (the text changed under it) is taken from the cursor again.
  if (!s.steps.block.addr && !Seed(d, r)) return kTextStepDone;
  const int result = TextSearchStep(&d.buffer, &s.steps, Separators(*d.app));
  if (result == kTextStepHit) {
    s.lastHit = s.steps.lastHit;
    s.lastReplaced = false;
    if (ShowsHits(r)) {
      SettleInPlace(d);
      ShowHit(d, static_cast<uint32_t>(s.lastHit), s.steps.hitLength, s.steps.forward);
    }
  }
  return result;
}

}  // namespace

void SettleSearch(TextApp& app) {
  TextDocument* d = app.active;
  if (!d || !d->buffer.edited.addr) return;
  SettleInPlace(*d);
  FinishCommand(*d, false);  // the replacements made so far are one undo step
  PlaceCaret(*d);
  HostUpdate(*d);
}

int SearchStart(TextApp& app, const wb::SearchRequest* r) {
  TextDocument* d = app.active;
  if (!d || !r) return kTextStepDone;
  SettleSearch(app);
  d->search = DocumentSearch{};
  if (r->replaceMode && d->readOnly) {
    // Nothing is replaced in a read-only document: it is passed over, with the message.
    ShowText(app, TEXT_STR_READ_ONLY, d->path);
    return Answer(*d, *r, kTextStepDone);
  }
  FinishDeferredLayout(*d);
  d->search.running = true;
  if (!Seed(*d, *r)) {
    d->search = DocumentSearch{};
    return Answer(*d, *r, kTextStepDone);
  }
  return Answer(*d, *r, Step(*d, *r, false));
}

int SearchReplace(TextApp& app, const wb::SearchRequest* r) {
  TextDocument* d = app.active;
  if (!d || !r) return kTextStepDone;
  return Answer(*d, *r, Step(*d, *r, true));
}

int SearchNext(TextApp& app, const wb::SearchRequest* r) {
  TextDocument* d = app.active;
  if (!d || !r) return kTextStepDone;
  return Answer(*d, *r, Step(*d, *r, false));
}

int SearchEnd(TextApp& app, bool goOn, const wb::SearchRequest* r) {
  TextDocument* d = app.active;
  if (goOn) return d && r ? Answer(*d, *r, Step(*d, *r, false)) : kTextStepDone;
  if (!d) return 0;
  DocumentSearch& s = d->search;
  const bool unseen = s.running && s.lastHit >= 0 && r && !ShowsHits(*r);
  SettleSearch(app);
  if (unseen) {
    // The hits were not shown: the cursor goes to the last one, moved by the length difference.
    EndSelection(*d);
    const int64_t at = std::max<int64_t>(s.lastHit + (s.lastReplaced ? s.steps.lastDelta : 0), 0);
    if (Host(*d).invalidate)
      Host(*d).invalidate(Host(*d).context, d->window, 0, 0, d->grid.width, d->grid.height);
    MoveCursorToOffset(*d, static_cast<uint32_t>(std::min<int64_t>(at, d->length)));
    RefillAll(*d);
    HostUpdate(*d);
  }
  d->search = DocumentSearch{};
  return 0;
}

}  // namespace te
