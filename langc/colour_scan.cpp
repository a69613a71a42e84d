// The colouring scan: the state machine over a chain of blocks, restart points, and the stop
// at the first agreeing restart byte behind the change (see colour.h).
#include <cstring>

#include "iface/char_class.h"
#include "langc/colour.h"
#include "langc/ids.h"
#include "langc/keywords.h"
#include "memobj/memobj.h"

namespace langc {
namespace {

// Read by both the scanner and RestartMode, so a scan and the search for its start must see the
// same set. Replacing it does not touch classes already stored.
CharClass g_separators;

// Both the size of the word buffer and the longest run that is looked up.
constexpr uint32_t kMaxWord = 255;

// The state behind a byte of the given class, when the byte is a restart byte; -1 otherwise.
int RestartMode(uint8_t c, uint8_t cls, uint8_t before) {
  switch (cls) {
    case LANGC_CLASS_PLAIN:
      return g_separators.Has(c) && c != '/' ? kPlain : -1;
    case LANGC_CLASS_BLOCK_COMMENT:
      return c != '/' && c != '*' ? kBlockComment : -1;
    case LANGC_CLASS_LINE_COMMENT:
      if (c == '/') return -1;
      return c == '\n' && before != '\\' ? kPlain : kLineComment;
    case LANGC_CLASS_STRING:
      return c != '\\' && c != '"' ? kString : -1;
    default:
      return -1;
  }
}

// A stale array holds classes that no finished scan vouches for, so it can neither supply a
// restart point nor stop a scan by agreeing.
bool Trusted(const TextBlock* b) { return b->attributes && !(b->flags & kBlockClassesStale); }

// The byte behind position (b, i), looking into the following blocks; -1 at the end.
int NextByte(const TextBlock* b, uint32_t i) {
  // Lets a two-byte mark straddle blocks: "/" as last byte and "*" as first byte of the next
  // non-empty block still open a comment.
  if (i + 1 < b->byteCount) return static_cast<uint8_t>(b->text[i + 1]);
  for (const TextBlock* n = b->next.addr; n; n = n->next.addr)
    if (n->byteCount > 0) return static_cast<uint8_t>(n->text[0]);
  return -1;
}

// The last byte before block b, or 0.
uint8_t ByteBefore(const TextBlock* b) {
  for (const TextBlock* p = b->previous.addr; p; p = p->previous.addr)
    if (p->byteCount > 0) return static_cast<uint8_t>(p->text[p->byteCount - 1]);
  return 0;
}

class Scanner {
 public:
  explicit Scanner(ScanRequest& r) : req_(r), mode_(r.start.mode), before_(r.start.before) {}

  bool Run();

 private:
  // A class for byte i of block b; false when the scan is to stop behind it.
  bool Put(TextBlock* b, uint32_t i, uint8_t cls);
  // Records only real changes. Since a word is flushed before the separator behind it is written,
  // writes run in document order and lastChange ends up at the highest changed position.
  void Write(TextBlock* b, uint32_t i, uint8_t cls, bool beyond) {
    if (beyond || !b->attributes) return;
    uint8_t& slot = b->attributes[i];
    if (slot == cls) return;
    slot = cls;
    if (!req_.firstChange.block) req_.firstChange = ScanPosition{b, i};
    req_.lastChange = ScanPosition{b, i};
  }
  void FlushWord();
  bool Enter(TextBlock* b);

  ScanRequest& req_;
  ScanMode mode_;
  uint8_t before_;
  bool skip_ = false;        // the next byte belongs to a two-byte mark or an escape
  uint8_t skipClass_ = 0;
  bool beyond_ = false;      // behind the last block that is written
  // The word being collected.
  TextBlock* wordBlock_ = nullptr;
  uint32_t wordAt_ = 0;
  uint32_t wordLength_ = 0;
  bool wordBeyond_ = false;
  char word_[kMaxWord];
};

// Writes the class of the collected word, which is known only once its end is reached. Runs of one
// byte or of more than 255 skip the lookup and become plain.
void Scanner::FlushWord() {
  if (wordLength_ == 0) return;
  uint8_t cls = LANGC_CLASS_PLAIN;
  if (wordLength_ >= 2 && wordLength_ <= kMaxWord) {
    int k = LookupKeyword(word_, wordLength_);
    cls = k == 1 ? LANGC_CLASS_KEYWORD : k == 2 ? LANGC_CLASS_USER_WORD : LANGC_CLASS_PLAIN;
  }
  TextBlock* b = wordBlock_;
  uint32_t i = wordAt_;
  bool beyond = wordBeyond_;
  for (uint32_t n = 0; n < wordLength_; ++n, ++i) {
    // Follows the word over block ends: with 5 bytes starting at 8 in a block of 10, two are
    // written there and three from 0 in the next. Once past lastBlock, the remaining bytes are
    // only counted.
    while (i >= b->byteCount) {
      if (b == req_.lastBlock) beyond = true;
      b = b->next.addr;
      i = 0;
    }
    Write(b, i, cls, beyond);
  }
  wordLength_ = 0;
}

bool Scanner::Put(TextBlock* b, uint32_t i, uint8_t cls) {
  uint8_t c = static_cast<uint8_t>(b->text[i]);
  // Must be taken before Write, which would make the two classes equal.
  bool agrees = !beyond_ && b->attributes && b->attributes[i] == cls;
  Write(b, i, cls, beyond_);
  // With skip_ set the next byte is already claimed by this one, so the state here is not settled.
  if (!req_.settle || !agrees || skip_ || !Trusted(b)) return true;
  // With settleFrom 100, the byte at offset 99 is the first that may end the scan.
  if (b->docOffset + i + 1 < req_.settleFrom) return true;
  return RestartMode(c, cls, before_) < 0;
}

// Prepares block b for writing. False when its attribute array cannot be made.
bool Scanner::Enter(TextBlock* b) {
  if (beyond_ || b->attributes || b->byteCount == 0 || !req_.allocate) return true;
  auto* a = static_cast<uint8_t*>(XMALLOC(b->byteCount));
  if (!a) return false;
  CHANGE_TEXT_NODE(b->id);
  b->attributes = a;
  b->flags |= kBlockClassesStale;  // nothing stored yet to agree with
  return true;
}

bool Scanner::Run() {
  TextBlock* b = req_.start.at.block;
  uint32_t i = req_.start.at.at;
  for (; b; b = b->next.addr, i = 0) {
    if (beyond_ && wordLength_ == 0 && !skip_) break;
    if (!Enter(b)) {
      req_.noMemory = true;
      // The pending word lies wholly in blocks already entered, so it can still be written.
      FlushWord();
      for (TextBlock* n = b->next.addr; n; n = n->next.addr)
        if (n->attributes) n->flags |= kBlockClassesStale;
      req_.end = ScanPosition{b, 0};
      return false;
    }
    const auto* t = reinterpret_cast<const uint8_t*>(b->text);
    for (; i < b->byteCount; ++i) {
      uint8_t c = t[i];
      if (skip_) {
        skip_ = false;
        Write(b, i, skipClass_, beyond_);
        before_ = c;
        continue;
      }
      if (beyond_ && wordLength_ == 0) goto done;
      uint8_t cls;
      switch (mode_) {
        case kPlain:
          if (!g_separators.Has(c)) {
            if (wordLength_ == 0) {
              wordBlock_ = b;
              wordAt_ = i;
              wordBeyond_ = beyond_;
            }
            // Storing stops at 255 bytes but counting goes on, so FlushWord still gives every byte
            // of an overlong run its class.
            if (wordLength_ < kMaxWord) word_[wordLength_] = static_cast<char>(c);
            ++wordLength_;
            before_ = c;
            continue;
          }
          FlushWord();
          if (beyond_) goto done;
          if (c == '/') {
            int n = NextByte(b, i);
            if (n == '*' || n == '/') {
              cls = n == '*' ? LANGC_CLASS_BLOCK_COMMENT : LANGC_CLASS_LINE_COMMENT;
              mode_ = n == '*' ? kBlockComment : kLineComment;
              skip_ = true;
              skipClass_ = cls;
              break;
            }
          }
          // A quote behind a backslash or an apostrophe, as in the character literal '"', opens no
          // string.
          if (c == '"' && before_ != '\\' && before_ != '\'') {
            cls = LANGC_CLASS_STRING;
            mode_ = kString;
            break;
          }
          cls = LANGC_CLASS_PLAIN;
          break;
        case kBlockComment:
          cls = LANGC_CLASS_BLOCK_COMMENT;
          // The mode turns plain already at the star; skip_ carries the comment class over to the
          // slash.
          if (c == '*' && NextByte(b, i) == '/') {
            mode_ = kPlain;
            skip_ = true;
            skipClass_ = cls;
          }
          break;
        case kLineComment:
          cls = LANGC_CLASS_LINE_COMMENT;
          // The line feed itself keeps the line comment class, which is why RestartMode answers
          // plain for it.
          if (c == '\n' && before_ != '\\') mode_ = kPlain;
          break;
        default:  // kString
          cls = LANGC_CLASS_STRING;
          if (c == '\\') {
            skip_ = true;
            skipClass_ = cls;
          } else if (c == '"') {
            mode_ = kPlain;
          }
          break;
      }
      if (!Put(b, i, cls)) {
        req_.end = ScanPosition{b, i + 1};
        return true;
      }
      before_ = c;
    }
    if (!beyond_) {
      // This vouches for the whole block even if the scan began inside it: RestartBefore gives a
      // position behind a block's start only when that block is trusted.
      b->flags &= static_cast<uint8_t>(~kBlockClassesStale);
      if (req_.blockDone) req_.blockDone(b);
    }
    if (b == req_.lastBlock) beyond_ = true;
  }
done:
  FlushWord();
  // b is null when the chain ran out; otherwise i is the first byte not consumed.
  req_.end = ScanPosition{b, b ? i : 0};
  return true;
}

}  // namespace

void SetColourSeparators(const char* set, size_t length) { g_separators.Assign(set, length); }

// Walks back byte by byte. With blank a separator, a start at 5 in plain "a = b;" rejects "b" and
// returns 4, behind the blank. An untrusted block is skipped whole, and the document start serves
// as plain.
ScanStart RestartBefore(ScanPosition from) {
  TextBlock* b = from.block;
  int64_t i = static_cast<int64_t>(from.at) - 1;  // the byte in front of the candidate
  for (;;) {
    if (i < 0 || !Trusted(b)) {
      if (!b->previous.addr) return ScanStart{ScanPosition{b, 0}, kPlain, 0};
      b = b->previous.addr;
      i = static_cast<int64_t>(b->byteCount) - 1;
      continue;
    }
    auto k = static_cast<uint32_t>(i);
    uint8_t c = static_cast<uint8_t>(b->text[k]);
    uint8_t before = k > 0 ? static_cast<uint8_t>(b->text[k - 1]) : ByteBefore(b);
    int mode = RestartMode(c, b->attributes[k], before);
    if (mode >= 0) return ScanStart{ScanPosition{b, k + 1}, static_cast<ScanMode>(mode), c};
    --i;
  }
}

bool Scan(ScanRequest& request) {
  Scanner s(request);
  return s.Run();
}

void ColourAsComment(uint8_t* classes, uint32_t length) {
  std::memset(classes, LANGC_CLASS_BLOCK_COMMENT, length);
}

}  // namespace langc
