// Reading a text file into blocks and writing the blocks back with CR LF line ends.
#include <cstring>

#include "memobj/memobj.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "text/buffer/internal.h"

using namespace textbuf;

namespace {

// Reading counts each byte once and LayoutBlocks counts it again, so the range is twice the file
// size, or three times with colouring. 50 MB with colouring gives 157286400; 800 MB would give
// 2516582400, which does not fit and becomes INT32_MAX. An unknown size gives 0.
int32_t ProgressRange(plat::File f, bool colouring) {
  int64_t size = plat::file_size(f);
  if (size < 0) return 0;
  uint64_t range = static_cast<uint64_t>(size) * (colouring ? 3 : 2);
  return range > INT32_MAX ? INT32_MAX : static_cast<int32_t>(range);
}

}  // namespace

// The old blocks go before the file is opened, so a failed open leaves no text. On success the
// rows are still missing: layoutPending stays set for LayoutBlocks, and progressRunning stays set
// so that the layout counts on from the value reached here.
int LoadTextFile(const char* path, TextBuffer* doc) {
  DeleteAllBlocks(doc);
  plat::OwnedFile file(plat::file_open(path, false));
  if (!file) return kLoadCannotRead;
  plat::ui_progress_minmax(0, ProgressRange(file.get(), doc->colouring && !doc->buildWindow));
  doc->progressRunning = true;
  doc->progressValue = 0;
  doc->layoutPending = true;
  auto fail = [doc, &file](int code) {
    file.close();
    DeleteAllBlocks(doc);
    doc->progressRunning = false;
    return code;
  };
  TextBlock* prev = nullptr;
  uint32_t offset = 0;
  for (;;) {
    auto* b = static_cast<TextBlock*>(CREATE_TEXT_NODE());
    if (!b) return fail(kLoadNoMemory);
    // The memset clears the whole node, yet the node macros find it by its id, which therefore has
    // to survive.
    uint32_t id = b->id;
    std::memset(b, 0, sizeof *b);
    b->id = id;
    // The block joins the chain before it gets its bytes, so that DeleteAllBlocks in fail reaches
    // it too.
    if (prev) {
      SetLink(prev->next, b);
      SetLink(b->previous, prev);
    } else {
      SetLink(doc->first, b);
    }
    uint32_t frag = 0;
    void* bytes = CREATE_FRAGMENT(&frag, kReadChunk);
    b->textFragment = frag;
    if (!bytes) return fail(kLoadNoMemory);
    b->text = static_cast<char*>(bytes);
    int64_t got = plat::file_read(file.get(), b->text, kReadChunk);
    if (got < 0) return fail(kLoadCannotRead);
    // Every CR LF pair becomes a line feed, also one whose halves lie in two chunks.
    if (got > 0 && b->text[0] == '\n' && prev && prev->byteCount > 0 &&
        prev->text[prev->byteCount - 1] == '\r') {
      // DropCarriageReturns saw no byte behind this carriage return and kept it. Only the count
      // shrinks; offset steps back with it, so that this block starts right behind the shortened
      // one.
      --prev->byteCount;
      --offset;
    }
    uint32_t n = DropCarriageReturns(b->text, static_cast<uint32_t>(got));
    // Happens when the file is empty or its size is an exact multiple of kReadChunk, where the
    // last read returns 0 bytes.
    if (n == 0) {
      DELETE_FRAGMENT(b->textFragment);
      b->text = nullptr;
      b->textFragment = 0;
    } else if (n < kReadChunk) {
      if (void* p = RESIZE_FRAGMENT(b->textFragment, n)) b->text = static_cast<char*>(p);
    }
    // The count is cut to 16 bits, so kReadChunk has to stay below 65536.
    b->byteCount = static_cast<uint16_t>(n);
    b->docOffset = offset;
    offset += n;
    // Counts the bytes read, not those kept, because the range comes from the file size.
    doc->progressValue += static_cast<int32_t>(got);
    plat::ui_progress_level(doc->progressValue);
    prev = b;
    if (got < static_cast<int64_t>(kReadChunk)) break;
  }
  file.close();
  // The last read may have left an empty block behind full ones.
  if (prev->byteCount == 0 && prev->previous.addr) RemoveBlock(doc, prev);
  SetLink(doc->current, doc->first.addr);
  doc->totalRows = 0;
  doc->totalRowsPlusOne = 1;
  return kLoadOk;
}

// Unlike LoadTextFile, this keeps carriage returns as they come. Offsets are 32 bits wide, which
// bounds n.
int LoadTextBytes(TextBuffer* doc, const char* bytes, size_t n) {
  DeleteAllBlocks(doc);
  if (n == 0) return CreateEmptyText(doc) ? kLoadOk : kLoadNoMemory;
  if (n > UINT32_MAX) return kLoadNoMemory;
  doc->progressRunning = true;
  doc->progressValue = 0;
  doc->layoutPending = true;
  TextBlock* prev = nullptr;
  for (size_t done = 0; done < n;) {
    uint32_t piece = static_cast<uint32_t>(n - done < kReadChunk ? n - done : kReadChunk);
    auto* b = static_cast<TextBlock*>(CREATE_TEXT_NODE());
    uint32_t frag = 0;
    void* data = b ? CREATE_FRAGMENT(&frag, piece) : nullptr;
    if (!data) {
      // This node is not linked yet, so DeleteAllBlocks would miss it.
      if (b) DELETE_TEXT_NODE(b->id);
      DeleteAllBlocks(doc);
      doc->progressRunning = false;
      return kLoadNoMemory;
    }
    uint32_t id = b->id;
    std::memset(b, 0, sizeof *b);
    b->id = id;
    b->textFragment = frag;
    b->text = static_cast<char*>(data);
    std::memcpy(b->text, bytes + done, piece);
    b->byteCount = static_cast<uint16_t>(piece);
    b->docOffset = static_cast<uint32_t>(done);
    if (prev) {
      SetLink(prev->next, b);
      SetLink(b->previous, prev);
    } else {
      SetLink(doc->first, b);
    }
    prev = b;
    done += piece;
    doc->progressValue += static_cast<int32_t>(piece);
    plat::ui_progress_level(doc->progressValue);
  }
  SetLink(doc->current, doc->first.addr);
  doc->totalRows = 0;
  doc->totalRowsPlusOne = 1;
  return kLoadOk;
}

namespace {

// Output through a buffer, so that a document of many short lines costs few writes.
class Writer {
 public:
  // Without memory for the large buffer, the 512 bytes inside the object serve, at the cost of
  // more writes.
  explicit Writer(plat::File f) : f_(f) {
    buf_ = static_cast<char*>(plat::mem_alloc(kSize));
    cap_ = buf_ ? kSize : sizeof small_;
    if (!buf_) buf_ = small_;
  }
  // Does not flush: bytes still buffered are lost unless flush was called, and only its result
  // shows whether the last write worked.
  ~Writer() {
    if (buf_ != small_) plat::mem_free(buf_);
  }
  // A copy would free the same buffer twice or point into another object's small_.
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Writes only when the buffer is full. With 65535 bytes held, a CR LF is split: the CR fills the
  // buffer, it is flushed, and the LF becomes byte 0.
  bool put(const char* p, size_t n) {
    while (n > 0) {
      if (used_ == cap_ && !flush()) return false;
      size_t k = cap_ - used_ < n ? cap_ - used_ : n;
      std::memcpy(buf_ + used_, p, k);
      used_ += k;
      p += k;
      n -= k;
    }
    return true;
  }
  bool flush() {
    if (used_ > 0 && !plat::file_write(f_, buf_, used_)) return false;
    used_ = 0;
    return true;
  }

 private:
  static constexpr size_t kSize = 65536;
  plat::File f_;
  char* buf_;
  size_t cap_;
  size_t used_ = 0;
  char small_[512];
};

// A block without a final line feed gets no line end, since its line may go on in the next block:
// "ab\ncd" becomes "ab\r\ncd". An empty block has p equal to end and is passed over.
bool WriteBlocks(plat::File f, const TextBuffer* doc) {
  Writer out(f);
  for (TextBlock* b = doc->first.addr; b; b = b->next.addr) {
    const char* p = b->text;
    const char* end = p + b->byteCount;
    while (p < end) {
      const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
      const char* stop = lf ? static_cast<const char*>(lf) : end;
      if (!out.put(p, static_cast<size_t>(stop - p))) return false;
      if (!lf) break;
      if (!out.put("\r\n", 2)) return false;
      p = stop + 1;
    }
  }
  return out.flush();
}

}  // namespace

int SaveTextFile(const char* path, TextBuffer* doc) {
  // The text goes to a fresh file beside the old one, which it replaces only when complete.
  plat::WriteFailure failure =
      plat::write_beside(path, [doc](plat::File f) { return WriteBlocks(f, doc); });
  return failure == plat::WriteFailure::None ? kSaveOk : kSaveFailed;
}
