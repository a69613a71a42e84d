// The library and its documents: initialisation, opening (a file decoded into the blocks of a
// pool of its own), activation, closing, reading again, saving in the file's own format,
// resizing, the colour table and the options.
#include <algorithm>
#include <cstdio>
#include <new>

#include "langc/request.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "text/editor/encoding.h"
#include "text/editor/internal.h"

namespace te {

// Carries documents through opening, activation, reloading, saving and closing. A file is read and
// decoded in memory, then FillBuffer puts it into blocks and lays out just the first one, leaving
// the rest for the first paint. Each document's blocks live in its own pool, which must be locked
// before they are touched; the active document holds that lock, so work on another one deactivates
// it and activates it again afterwards. The variable here gives the message hook its app, as that
// hook receives just a number.
TextApp* g_hookApp = nullptr;

void ShowText(TextApp& app, int number, const char* argument) {
  if (app.host.showText) app.host.showText(app.host.context, number, argument);
}

bool IsSeparator(const TextApp& app, uint8_t c) {
  // A zero byte separates in both modes; the option chooses which of the two sets decides for the
  // other bytes.
  return c == 0 || (app.options.searchToken ? app.tokenSeparators : app.blankSeparators).Has(c);
}

void DefaultColours(ColourPair (&colours)[kColourIndexes]) {
  constexpr uint32_t white = 0xFFFFFF, black = 0;
  // Red goes into the lowest byte, so rgb(0, 0, 200) is 0xC80000.
  auto rgb = [](uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); };
  // Every index gets a pair first, so those not set below still have usable colours.
  for (ColourPair& c : colours) c = ColourPair{white, black};
  colours[1] = {white, rgb(0, 0, 200)};
  colours[4] = {rgb(0, 255, 255), black};
  colours[5] = {rgb(140, 0, 0), white};
  colours[6] = {rgb(0, 0, 255), white};
  colours[7] = {white, rgb(255, 0, 0)};
  colours[8] = {white, rgb(0, 100, 0)};
  colours[9] = {white, rgb(100, 100, 155)};
  colours[10] = {white, rgb(0, 100, 0)};
  colours[11] = {rgb(255, 255, 0), rgb(0, 0, 255)};
  colours[12] = {black, rgb(0, 255, 0)};
}

namespace {

void KeepPath(TextDocument& d, const char* path) {
  std::snprintf(d.path, sizeof d.path, "%s", path ? path : "");
}

TextDocument* DocumentOf(TextBuffer* b) {
  // Steps back from the member to the document around it. This holds only for a buffer embedded in
  // a TextDocument; a free-standing copy, such as the one ReloadDocument keeps, must never reach
  // the hooks.
  return reinterpret_cast<TextDocument*>(reinterpret_cast<char*>(b) - offsetof(TextDocument, buffer));
}

// The buffer's hooks: its messages, and the recolouring after a re-layout through the
// language module (requests 13 and 12).
void HookShowText(int number) {
  if (g_hookApp) ShowText(*g_hookApp, number);
}
int32_t HookRecolour(TextBuffer* b, int32_t row, int32_t delta, int32_t rows) {
  TextDocument* d = DocumentOf(b);
  if (!d->app->lang || !b->first.addr) return 0;
  // With a positive rows count the recolouring starts behind those rows and no shift is passed on:
  // row 10 and rows 3 ask for rows 13 to 15 with delta 0. Otherwise row and delta go through
  // unchanged.
  if (rows > 0) {
    row += rows;
    delta = 0;
  }
  return langreq::RecolourText(d->app->lang, b->first.addr, row, delta, row + 2);
}
int32_t HookRecolourRows(TextBuffer* b, int32_t firstRow, int32_t lastRow) {
  TextDocument* d = DocumentOf(b);
  if (!d->app->lang || !b->first.addr) return 0;
  return langreq::RecolourText(d->app->lang, b->first.addr, firstRow, 0, lastRow);
}

// A width out of range on either side becomes the maximum, so one that is too small gives the
// widest rows, not the narrowest.
int ClampWidth(int w) { return w < kMinTextWidth || w > kMaxTextWidth ? kMaxTextWidth : w; }

// Reads a whole file into memory. False when it cannot be read; *tooLarge when it is beyond
// what a document can hold.
bool ReadWholeFile(const char* path, ByteBuffer& bytes, bool* tooLarge) {
  *tooLarge = false;
  if (!path || !plat::file_regular(path)) return false;
  plat::OwnedFile f(plat::file_open(path, false));
  if (!f) return false;
  int64_t size = plat::file_size(f.get());
  if (size < 0) return false;
  // A document's pool holds at most this many pages of blocks.
  constexpr int64_t kMostBytes = int64_t{mo::kMaxTableEntries} * mo::kPageSize;
  // Refuses a file by its reported size before any memory is reserved for it.
  if (size > kMostBytes) {
    *tooLarge = true;
    return false;
  }
  // The size told first; a file that grows meanwhile is read to its end all the same.
  for (;;) {
    // For a reported size of 1000 the first pass asks for 1000 bytes and, once they have arrived,
    // the next asks for 65536. That further read is what detects the end, or picks up bytes added
    // since.
    size_t room = bytes.size() < static_cast<size_t>(size) ? static_cast<size_t>(size) - bytes.size() : 65536;
    if (!bytes.reserve(bytes.size() + room)) {
      *tooLarge = true;
      return false;
    }
    int64_t got = plat::file_read(f.get(), bytes.data() + bytes.size(), room);
    if (got < 0) return false;
    if (got == 0) break;
    // A read may deliver less than was asked for, so the length grows by what arrived and the loop
    // asks again.
    bytes.resize(bytes.size() + static_cast<size_t>(got));
    // The limit is tested again here because the size reported at the start does not bound a
    // growing file.
    if (static_cast<int64_t>(bytes.size()) > kMostBytes) {
      *tooLarge = true;
      return false;
    }
  }
  return true;
}

// What a file became: its text, format and read-only reason.
struct Decoded {
  ByteBuffer text;
  FileFormat format;
  ReadOnlyReason reason = ReadOnlyReason::None;
};

// Reads and decodes a file; the failure, with its message shown.
OpenFailure ReadFile(TextApp& app, const char* path, Decoded& out) {
  ByteBuffer bytes;
  bool tooLarge = false;
  // CannotRead is returned without a message here: ReloadDocument shows one itself, while
  // OpenDocument passes the code to its caller.
  if (!ReadWholeFile(path, bytes, &tooLarge)) {
    if (tooLarge) ShowText(app, TEXT_STR_TOO_LARGE, path);
    return tooLarge ? OpenFailure::TooLarge : OpenFailure::CannotRead;
  }
  if (!DecodeFile(bytes.data(), bytes.size(), out.text, out.format, out.reason)) {
    ShowText(app, TEXT_STR_TOO_LARGE, path);
    return OpenFailure::TooLarge;
  }
  return OpenFailure::None;
}

void StartProgress(TextApp& app, size_t bytes, bool colouring) {
  char caption[256] = "";
  if (app.host.text) app.host.text(app.host.context, TEXT_STR_OPENING, caption, sizeof caption);
  plat::ui_progress_start(caption);
  // The bar gets three units per byte with colouring and two without: 1000 bytes make 3000 or
  // 2000. The product is formed in 64 bits so that a large text is capped below instead of
  // wrapping.
  uint64_t range = static_cast<uint64_t>(bytes) * (colouring ? 3 : 2);
  plat::ui_progress_minmax(0, range > INT32_MAX ? INT32_MAX : static_cast<int32_t>(range));
}

// Fills the (locked, current) document's buffer from decoded text: the first block laid out
// and coloured at once, the rest when it is first painted. The failure, its message shown.
OpenFailure FillBuffer(TextDocument& d, const char* path, const Decoded* decoded) {
  TextBuffer& b = d.buffer;
  size_t n = decoded ? decoded->text.size() : 0;
  // A document without a file goes the same way with null data and length 0.
  int rc = LoadTextBytes(&b, decoded ? decoded->text.data() : nullptr, n);
  if (rc != kLoadOk) {
    b.progressRunning = false;
    plat::ui_progress_end();
    // Tells a pool that has reached its limit from a lack of memory. The path goes only with the
    // first message.
    bool full = MEMOBJ_POOL_FULL() != 0;
    ShowText(*d.app, full ? TEXT_STR_TOO_LARGE : TEXT_STR_NO_MEMORY, full ? path : nullptr);
    return full ? OpenFailure::TooLarge : OpenFailure::NoMemory;
  }
  d.length = static_cast<uint32_t>(n);
  if (n > 0) {
    // Lays out just the first block, so that a long text can be shown early.
    if (LayoutBlocks(&b, b.first.addr, 1) < 0) {
      DeleteAllBlocks(&b);
      b.progressRunning = false;
      plat::ui_progress_end();
      ShowText(*d.app, TEXT_STR_NO_MEMORY);
      return OpenFailure::NoMemory;
    }
    // Must follow the layout, which determines the block's row count.
    RecountTotals(&b);
    if (b.colouring && d.app->lang) langreq::ColourBlocks(d.app->lang, b.first.addr, true);
  }
  // A second block means that rows are still missing. Then layoutPending and the progress display
  // are left as they are, for FinishDeferredLayout to settle; a text of one block ends both right
  // here.
  d.layoutDeferred = b.first.addr && b.first.addr->next.addr;
  if (!d.layoutDeferred) {
    b.layoutPending = false;
    if (b.progressRunning) {
      b.progressRunning = false;
      plat::ui_progress_end();
    }
  }
  // Without a file the document keeps the format and the read-only state it already had.
  if (decoded) {
    d.format = decoded->format;
    d.readOnlyReason = decoded->reason;
    d.readOnly = decoded->reason != ReadOnlyReason::None;
  }
  return OpenFailure::None;
}

// Ends what belongs to the active document. The search, selection and caret are dealt with while
// the pool is still locked and app.active still names the document, so the unlock has to stay
// behind them. Without an active document nothing happens.
void Deactivate(TextApp& app) {
  TextDocument* d = app.active;
  if (!d) return;
  SettleSearch(app);
  EndSelection(*d);
  RemoveCaret(*d);
  // The remembered right-button command is the library's; the rest of the mouse state ends.
  int right = app.mouse.rightCommand;
  app.mouse = MouseState{};
  app.mouse.rightCommand = right;
  UNLOCK_MEM(d->pool);
  app.active = nullptr;
  g_hookApp = nullptr;
}

}  // namespace

void InitTextApp(TextApp& app, const TextHost& host, PrgLangInterfaceFn lang,
                 const TextOptions& options) {
  app.host = host;
  app.lang = lang;
  app.options = options;
  app.options.width = ClampWidth(options.width);
  char set[64] = {};
  int n = lang ? langreq::TokenSeparators(lang, set, 35) : 0;
  // Used when there is no language module or it supplies no separators.
  if (n <= 0) {
    static const char kTokens[] = " \n,;:.\t':+-*~'\\?=)(/&%$!^<>|[]{}@\"";
    // The count leaves out the terminating zero, though the copy below takes it along. IsSeparator
    // treats a zero byte as a separator anyway.
    n = static_cast<int>(sizeof kTokens - 1);
    std::memcpy(set, kTokens, sizeof kTokens);
  }
  app.tokenSeparators.Assign(set, static_cast<size_t>(n));
  // The layout gets the same set through a call that takes no app, so the setting is not tied to
  // this one.
  SetLayoutSeparators(set, static_cast<size_t>(n));
  char blanks[8] = {};
  int m = lang ? langreq::BlankSeparators(lang, blanks, 5) : 0;
  if (m <= 0) {
    std::memcpy(blanks, " \n", 2);
    m = 2;
  }
  app.blankSeparators.Assign(blanks, static_cast<size_t>(m));
}

TextDocument* OpenDocument(TextApp& app, void* window, const char* path, bool buildWindow,
                           int clientWidth, int clientHeight, int cellWidth, int cellHeight,
                           OpenFailure* failure) {
  OpenFailure dummy;
  OpenFailure& why = failure ? *failure : dummy;
  why = OpenFailure::None;
  bool hasPath = path && *path;
  Decoded decoded;
  if (hasPath) {
    // Reading and decoding come before the active document is touched, so a bad file returns
    // without disturbing it.
    why = ReadFile(app, path, decoded);
    if (why != OpenFailure::None) return nullptr;
  }
  TextDocument* previous = app.active;
  Deactivate(app);
  auto* d = new (std::nothrow) TextDocument;
  // The one way out after Deactivate. It undoes whatever exists by then, blocks before their pool,
  // and makes the previous document active again. Failures from here on must use it, or the app is
  // left without its active document.
  auto give_up = [&](OpenFailure f) -> TextDocument* {
    if (d) {
      if (d->pool) {
        DeleteAllBlocks(&d->buffer);
        DEL_MEM(d->pool);
      }
      FreeGrid(d->grid);
      delete d;
    }
    if (previous) ActivateDocument(app, previous);
    why = f;
    return nullptr;
  };
  if (!d) return give_up(OpenFailure::NoMemory);
  d->app = &app;
  d->window = window;
  KeepPath(*d, path);
  d->pool = CREATE_MEM();
  if (!d->pool || LOCK_MEM(d->pool) != 1) {
    ShowText(app, TEXT_STR_NO_MEMORY);
    return give_up(OpenFailure::NoMemory);
  }
  g_hookApp = &app;
  d->buildWindow = buildWindow;
  // Resets the whole buffer, so the flags and hooks have to be set after it.
  InitTextBuffer(&d->buffer, app.options.width);
  d->buffer.buildWindow = buildWindow;
  d->buffer.colouring = app.options.syntaxColouring && !buildWindow;
  d->buffer.hooks.showText = HookShowText;
  d->buffer.hooks.recolour = HookRecolour;
  d->buffer.hooks.recolourRows = HookRecolourRows;
  DefaultColours(d->colours);
  d->cellWidth = std::max(cellWidth, 1);
  d->cellHeight = std::max(cellHeight, 1);
  // The metrics set the visible rows and columns by which the grid is allocated next, so this
  // order matters.
  ComputeMetrics(*d, clientWidth, clientHeight, Width(*d));
  if (!AllocateGrid(*d)) {
    ShowText(app, TEXT_STR_NO_MEMORY);
    return give_up(OpenFailure::NoMemory);
  }
  if (hasPath) StartProgress(app, decoded.text.size(), d->buffer.colouring);
  OpenFailure f = FillBuffer(*d, path, hasPath ? &decoded : nullptr);
  if (f != OpenFailure::None) return give_up(f);
  // Later code, such as SaveDocument, needs a first block even in an empty document.
  if (!d->buffer.first.addr) return give_up(OpenFailure::NoMemory);
  // The new document is returned unlocked and inactive. The caller has to activate it; until then
  // the previous one stays in charge.
  UNLOCK_MEM(d->pool);
  g_hookApp = nullptr;
  if (d->readOnlyReason == ReadOnlyReason::ForeignUtf8) ShowText(app, TEXT_STR_UTF8_FOREIGN, path);
  else if (d->readOnlyReason == ReadOnlyReason::Binary) ShowText(app, TEXT_STR_BINARY, path);
  if (previous) ActivateDocument(app, previous);
  return d;
}

// Passing null just deactivates the current document, which ResizeDocument relies on when none was
// active before.
void ActivateDocument(TextApp& app, TextDocument* doc) {
  if (app.active == doc) return;
  Deactivate(app);
  if (!doc) return;
  // Block addresses are looked up anew from their handles after the lock, since those stored
  // earlier may no longer hold. Reversing the two steps would leave stale links.
  LOCK_MEM(doc->pool);
  RefreshTextBuffer(&doc->buffer);
  // The current block is dropped on purpose; ResolveCursor below finds it again from the cursor's
  // row.
  SetLink(doc->buffer.current, nullptr);
  TextBlockLink& searched = doc->search.steps.block;
  // The search keeps a block link of its own outside the buffer, which RefreshTextBuffer does not
  // reach.
  if (searched.handle) SetLink(searched, static_cast<TextBlock*>(GET_TEXT_NODE_ADDRESS(searched.handle)));
  app.active = doc;
  g_hookApp = &app;
  doc->scrollBars[0][0] = doc->scrollBars[1][0] = -1;
  RefillAll(*doc);
  UpdateScrollBars(*doc);
  ResolveCursor(*doc);
  PlaceCaret(*doc);
}

void CloseDocument(TextApp& app, TextDocument* doc) {
  if (!doc) return;
  // Closing the active document leaves none active; closing another one brings the active one back
  // at the end.
  TextDocument* keep = app.active == doc ? nullptr : app.active;
  Deactivate(app);
  // The pool is not locked at this point, whether or not the document was active, and its blocks
  // must be reachable to be deleted.
  LOCK_MEM(doc->pool);
  DeleteAllBlocks(&doc->buffer);
  // A document closed before its first paint may still have the progress display running.
  if (doc->buffer.progressRunning) plat::ui_progress_end();
  DEL_MEM(doc->pool);
  FreeGrid(doc->grid);
  ClearUndo(doc->undo);
  delete doc;
  if (keep) ActivateDocument(app, keep);
}

bool ReloadDocument(TextApp& app, const char* path, OpenFailure* failure) {
  OpenFailure dummy;
  OpenFailure& why = failure ? *failure : dummy;
  TextDocument* d = app.active;
  // Also the answer when there is no active document or no path.
  why = OpenFailure::CannotRead;
  if (!d || !path || !*path) return false;
  Decoded decoded;
  why = ReadFile(app, path, decoded);
  if (why == OpenFailure::CannotRead) ShowText(app, TEXT_STR_CANNOT_READ, path);
  if (why != OpenFailure::None) return false;
  // The new text goes into a pool of its own; the old one goes only when that succeeded.
  SettleSearch(app);
  uint16_t old = d->pool;
  // A plain copy of the struct, not of the blocks. It serves to restore the document on failure
  // and to delete the old chain on success.
  TextBuffer oldBuffer = d->buffer;
  FileFormat oldFormat = d->format;
  ReadOnlyReason oldReason = d->readOnlyReason;
  uint32_t oldLength = d->length;
  EndSelection(*d);
  RemoveCaret(*d);
  uint16_t pool = CREATE_MEM();
  if (!pool || LOCK_MEM(pool) != 1) {
    // The document still lives in the old pool, so that one is locked again before returning.
    LOCK_MEM(old);
    ShowText(app, TEXT_STR_NO_MEMORY);
    why = OpenFailure::NoMemory;
    return false;
  }
  d->pool = pool;
  // The links are cleared so that a failed load deletes just the new blocks; the old chain remains
  // reachable through oldBuffer.
  d->buffer.first = TextBlockLink{nullptr, 0};
  d->buffer.current = TextBlockLink{nullptr, 0};
  d->buffer.highlighted = d->buffer.searchBlock = 0;
  d->buffer.layoutPending = false;
  StartProgress(app, decoded.text.size(), d->buffer.colouring);
  why = FillBuffer(*d, path, &decoded);
  // Rolls back: the new chain and pool go, the saved fields return, and the old pool is locked
  // before its addresses are looked up again.
  if (why != OpenFailure::None || !d->buffer.first.addr) {
    DeleteAllBlocks(&d->buffer);
    DEL_MEM(pool);
    d->pool = old;
    d->buffer = oldBuffer;
    d->format = oldFormat;
    d->readOnlyReason = oldReason;
    d->length = oldLength;
    LOCK_MEM(old);
    RefreshTextBuffer(&d->buffer);
    // A load that reports success but leaves no first block must not come back as None with a
    // false result.
    if (why == OpenFailure::None) why = OpenFailure::NoMemory;
    PlaceCaret(*d);
    return false;
  }
  // The old blocks' row indexes and attributes live in pool 0: they are released first.
  TextBuffer fresh = d->buffer;
  // The old pool is locked for the deletion of its blocks, then the new one again, after which its
  // addresses are refreshed.
  LOCK_MEM(old);
  DeleteAllBlocks(&oldBuffer);
  DEL_MEM(old);
  LOCK_MEM(pool);
  d->buffer = fresh;
  RefreshTextBuffer(&d->buffer);
  // The recorded changes belong to the text just discarded and cannot be applied to the new one.
  ClearUndo(d->undo);
  d->search = DocumentSearch{};  // a search of the old text is over
  KeepPath(*d, path);
  // The new file may be read-only too, so the notice may appear once more.
  d->readOnlyTold = false;
  d->highlightOffset = -1;
  d->firstColumn = d->firstRow = 0;
  d->cursor = CellPosition{0, 0};
  Unresolve(*d);
  RefillAll(*d);
  UpdateScrollBars(*d);
  PlaceCaret(*d);
  if (d->readOnlyReason == ReadOnlyReason::ForeignUtf8) ShowText(app, TEXT_STR_UTF8_FOREIGN, path);
  else if (d->readOnlyReason == ReadOnlyReason::Binary) ShowText(app, TEXT_STR_BINARY, path);
  return true;
}

namespace {

// Writes the text in the document's format through a buffer of some 64 KB.
bool WriteText(plat::File f, TextDocument& d) {
  ByteBuffer out;
  static constexpr unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};
  // The mark goes into the same buffer as the text and so leads the first write. Other encodings
  // get none, whatever the bom flag says.
  if (d.format.encoding == Encoding::Utf8 && d.format.bom && !out.append(kBom, 3)) return false;
  for (TextBlock* b = d.buffer.first.addr; b; b = b->next.addr) {
    if (b->byteCount && !EncodeText(b->text, b->byteCount, d.format, out)) return false;
    // Small blocks gather until 65536 bytes are reached, and the last block flushes the remainder.
    // The limit is tested after a block is encoded, so the buffer can grow somewhat beyond it.
    if (out.size() >= 65536 || !b->next.addr) {
      if (out.size() && !plat::file_write(f, out.data(), out.size())) return false;
      out.clear();
    }
  }
  if (out.size() && !plat::file_write(f, out.data(), out.size())) return false;
  return true;
}

}  // namespace

bool SaveDocument(TextApp& app, const char* path) {
  TextDocument* d = app.active;
  if (!d || !path || !*path || !d->buffer.first.addr) return false;
  plat::WriteFailure failure =
      plat::write_beside(path, [d](plat::File f) { return WriteText(f, *d); });
  d->saveStatus = failure == plat::WriteFailure::None ? kSaveOk : kSaveFailed;
  // A failed save leaves the document under its former path.
  if (d->saveStatus == kSaveOk) KeepPath(*d, path);
  return d->saveStatus == kSaveOk;
}

void ResizeDocument(TextApp& app, TextDocument* doc, int clientWidth, int clientHeight,
                    int cellWidth, int cellHeight) {
  if (!doc) return;
  // The grid is refilled from the text: the document is active for the call.
  TextDocument* previous = app.active;
  if (previous != doc) ActivateDocument(app, doc);
  doc->cellWidth = std::max(cellWidth, 1);
  doc->cellHeight = std::max(cellHeight, 1);
  int oldColumns = doc->visibleColumns, oldRows = doc->visibleRows;
  // Recomputes the visible rows and columns from the new cell size, so the sizes above must be
  // stored first.
  ComputeMetrics(*doc, clientWidth, clientHeight, Width(*doc) + 1);
  // Pulls the view back when it would reach past the width: at width 100, with 80 visible columns
  // from column 40 on, the first column becomes 20.
  if (doc->visibleColumns > Width(*doc) - doc->firstColumn)
    doc->firstColumn = std::max(Width(*doc) - doc->visibleColumns, 0);
  // On failure the former counts return, because the grid's dimensions must stay one more than the
  // visible columns and rows.
  if (!AllocateGrid(*doc)) {
    doc->visibleColumns = oldColumns;
    doc->visibleRows = oldRows;
    ShowText(app, TEXT_STR_NO_MEMORY);
  } else {
    if (Host(*doc).invalidate)
      Host(*doc).invalidate(Host(*doc).context, doc->window, 0, 0, doc->grid.width, doc->grid.height);
    RefillAll(*doc);
    UpdateScrollBars(*doc);
    RemoveCaret(*doc);
    PlaceCaret(*doc);
  }
  if (previous != doc) ActivateDocument(app, previous);
}

// Only stores the values. The layout of an open document changes when ApplyOptions runs, whereas
// IsSeparator reads the options directly and follows at once.
void SetOptions(TextApp& app, const TextOptions& options) {
  app.options = options;
  app.options.width = ClampWidth(options.width);
}

void ApplyOptions(TextApp& app) {
  TextDocument* d = app.active;
  if (!d || d->buildWindow || !d->buffer.first.addr) return;
  FinishDeferredLayout(*d);
  TextBuffer& b = d->buffer;
  RowRef top;
  // The top row and the cursor are remembered as byte offsets, since a new width renumbers the
  // rows while the bytes stay put. Both must be taken before the row indexes are freed.
  uint32_t anchor = GetRow(*d, d->firstRow, &top) ? top.start : 0;
  uint32_t cursor = CursorOffset(*d);
  b.width = static_cast<uint16_t>(app.options.width);
  b.colouring = app.options.syntaxColouring;
  // Every row index goes; the blocks are laid out anew at the width.
  for (TextBlock* k = b.first.addr; k; k = k->next.addr) {
    // The pointer and both counts are cleared together, so that no block claims rows it no longer
    // has.
    if (k->rowIndex) XFREE(k->rowIndex);
    k->rowIndex = nullptr;
    k->rowCount = 0;
    k->rowExtent = 0;
    CHANGE_TEXT_NODE(k->id);
  }
  b.layoutPending = true;  // until every block has its rows again
  if (b.first.addr->byteCount && LayoutBlocks(&b, b.first.addr, 0) < 0) ShowText(app, TEXT_STR_NO_MEMORY);
  // An empty first block has nothing to lay out, so the pending flag is cleared by hand. Blocks
  // are split and merged only if the layout was completed.
  if (!b.first.addr->byteCount) b.layoutPending = false;
  else if (!b.layoutPending) NormalizeBlocks(&b);
  // Comes after the layout and the upkeep, as both can change the blocks' row counts. The lookups
  // further down depend on these sums.
  RecountTotals(&b);
  if (b.colouring && app.lang) langreq::ColourBlocks(app.lang, b.first.addr, false);
  else FreeAttributes(&b);
  // The window's columns follow the width. A grid that cannot grow keeps its columns (within
  // the old width, so within the new one).
  ComputeMetrics(*d, d->clientWidth, d->clientHeight, Width(*d) + 1);
  // When allocation fails, the visible columns are derived from the existing grid, which keeps the
  // two one apart.
  if (d->grid.width != d->visibleColumns + 1 && !AllocateGrid(*d)) {
    d->visibleColumns = d->grid.width - 1;
    ShowText(app, TEXT_STR_NO_MEMORY);
  }
  if (d->firstColumn > 0 && d->visibleColumns > Width(*d) - d->firstColumn)
    d->firstColumn = std::max(Width(*d) - d->visibleColumns, 0);
  // The saved offsets become cells again under the new layout, first for the cursor and then for
  // the top row.
  d->cursor = CellOfOffset(*d, cursor);
  int32_t row = CellOfOffset(*d, anchor).row;
  d->firstColumn = 0;
  d->firstRow = row;
  RefillAll(*d);
  // Comes last among the position changes, since it may scroll away from the restored top row to
  // show the cursor.
  MakeCursorVisible(*d);
  UpdateScrollBars(*d);
  HostUpdate(*d);
}

void SetColours(TextApp& app, TextDocument* doc, const wb::ColourEntry* table) {
  if (!doc || !table) return;
  // The workbench's colour keys in their order, and the indexes each one sets.
  static constexpr int kIndexes[wb::kColourCount][2] = {
      {0, -1}, {1, -1}, {11, -1}, {7, -1}, {9, -1}, {8, 10}, {5, -1}, {-1, -1}, {4, -1}, {12, -1}};
  // An entry of -1 sets nothing: key 5 sets the colours 8 and 10, key 7 none. Indexes missing from
  // the table keep their present colours.
  for (int i = 0; i < wb::kColourCount; ++i)
    for (int k : kIndexes[i])
      if (k >= 0) doc->colours[k] = ColourPair{table[i].background, table[i].foreground};
  if (Host(*doc).invalidate)
    Host(*doc).invalidate(Host(*doc).context, doc->window, 0, 0, doc->grid.width, doc->grid.height);
  // An inactive document is only invalidated; its new colours show when it is painted.
  if (app.active == doc) HostUpdate(*doc);
}

}  // namespace te
