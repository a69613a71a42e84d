// The search steps over the block chain: forward the candidates are the starts of a hit,
// backward its last bytes; the comparison runs on into the neighbouring block when a hit spans
// two. Once the search has gone on from the other end of the document, reaching its starting
// point ends it.
#include "text/buffer/search.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t blockEnd(const TextBlock* b) { return b->docOffset + b->byteCount; }

// The byte at a document offset, found from the block b on (either way); -1 outside the text.
// Only b's offset and those before it are read: behind b the blocks are counted by their bytes
// (while replacements are made in place, the offsets behind the last one wait).
int byteAt(const TextBlock* b, int64_t offset) {
  if (offset < 0 || !b) return -1;
  while (b && offset < b->docOffset) b = b->previous.addr;
  if (!b) return -1;
  int64_t at = offset - b->docOffset;
  while (b && at >= b->byteCount) {
    at -= b->byteCount;
    b = b->next.addr;
  }
  if (!b) return -1;
  return static_cast<uint8_t>(b->text[at]);
}

bool isSeparator(const CharClass& separators, int c) {
  return c < 0 || c == ' ' || c == '\n' || separators.Has(static_cast<uint8_t>(c));
}

// Whether the search text starts at document offset p (b holds p).
bool matchesAt(const TextSearch& s, const TextBlock* b, int64_t p, const CharClass& separators) {
  const uint32_t n = s.length;
  const uint32_t in = static_cast<uint32_t>(p - b->docOffset);
  if (in + n <= b->byteCount) {
    const char* t = b->text + in;
    for (uint32_t k = 0; k < n; ++k)
      if (t[k] != s.typed[k] && t[k] != s.other[k]) return false;
  } else {
    for (uint32_t k = 0; k < n; ++k) {
      const int c = byteAt(b, p + k);
      if (c < 0 || (static_cast<char>(c) != s.typed[k] && static_cast<char>(c) != s.other[k]))
        return false;
    }
  }
  if (!s.wholeWords) return true;
  return isSeparator(separators, byteAt(b, p - 1)) && isSeparator(separators, byteAt(b, p + n));
}

int stepForward(TextBuffer* doc, TextSearch& s, const CharClass& separators) {
  TextBlock* b = s.block.addr;
  const uint32_t end = blockEnd(b);
  const bool sameCase = s.typed[0] == s.other[0];
  for (int64_t p = std::max<int64_t>(s.at, b->docOffset); p < end; ++p) {
    if (s.wrapped && p >= s.start) return kTextStepDone;
    const char* t = b->text + (p - b->docOffset);
    if (sameCase) {
      // The first byte by memchr: most of the text is passed over at its speed.
      const void* hit = std::memchr(t, s.typed[0], static_cast<size_t>(end - p));
      if (!hit) break;
      p += static_cast<const char*>(hit) - t;
      if (s.wrapped && p >= s.start) return kTextStepDone;
    } else if (*t != s.typed[0] && *t != s.other[0]) {
      continue;
    }
    if (matchesAt(s, b, p, separators)) {
      s.lastHit = p;
      s.at = p + 1;
      return kTextStepHit;
    }
  }
  if (s.wrapped && end >= s.start) return kTextStepDone;
  if (b->next.addr) {
    TextBlock* next = LocateOffset(doc, b, end, nullptr);
    SetLink(s.block, next);
    s.at = next->docOffset;
    return kTextStepNext;
  }
  if (s.wrap && !s.wrapped) {
    s.wrapped = true;
    s.block = doc->first;
    s.at = 0;
    return kTextStepNext;
  }
  return kTextStepDone;
}

int stepBackward(TextBuffer* doc, TextSearch& s, const CharClass& separators) {
  TextBlock* b = s.block.addr;
  const int64_t n = s.length;
  for (int64_t q = std::min<int64_t>(s.at, int64_t{blockEnd(b)} - 1); q >= b->docOffset; --q) {
    const int64_t p = q - n + 1;
    if (p < 0) return kTextStepDone;
    if (s.wrapped && p < s.start) return kTextStepDone;
    const TextBlock* holder = p >= b->docOffset ? b : b->previous.addr;
    while (holder && p < holder->docOffset) holder = holder->previous.addr;
    if (holder && matchesAt(s, holder, p, separators)) {
      s.lastHit = p;
      s.at = p - 1;
      return kTextStepHit;
    }
  }
  if (s.wrapped && b->docOffset <= s.start) return kTextStepDone;
  if (TextBlock* previous = b->previous.addr) {
    SetLink(s.block, previous);
    s.at = int64_t{b->docOffset} - 1;
    return kTextStepNext;
  }
  if (s.wrap && !s.wrapped) {
    s.wrapped = true;
    // On to the last block, the offsets behind carried on.
    TextBlock* last = LocateOffset(doc, b, UINT32_MAX, nullptr);
    SetLink(s.block, last);
    s.at = int64_t{blockEnd(last)} - 1;
    return kTextStepNext;
  }
  return kTextStepDone;
}

TextBlock* plainReplace(void*, TextBuffer* doc, uint32_t offset, uint32_t removed,
                        const char* bytes, uint32_t n) {
  if (n && InsertBytes(doc, offset, bytes, n) < 0) return nullptr;
  if (removed && DeleteBytes(doc, offset + n, removed) < 0) {
    DeleteBytes(doc, offset, n);
    return nullptr;
  }
  return BlockOfOffset(doc, offset, nullptr);
}

TextBlock* inPlaceReplace(void*, TextBuffer* doc, uint32_t offset, uint32_t removed,
                          const char* bytes, uint32_t n) {
  return ReplaceInPlace(doc, offset, removed, bytes, n) ? doc->edited.addr : nullptr;
}

}  // namespace

bool TextSearchStart(const TextBuffer* doc, TextSearch* s, const wb::SearchRequest* r,
                     uint32_t cursor) {
  *s = TextSearch{};
  const uint32_t total = TextLength(doc);
  if (!r || !doc->first.addr || total == 0) return false;
  s->forward = r->forward != 0;
  s->wrap = r->wrapAround != 0;
  s->wholeWords = r->wholeWords != 0;
  s->length = static_cast<uint32_t>(strnlen(r->search, sizeof r->search - 1));
  std::memcpy(s->typed, r->search, s->length);
  std::memcpy(s->other, r->search, s->length);
  if (!r->matchCase)
    for (uint32_t i = 0; i < s->length; ++i) {
      const char c = s->other[i];
      if (c >= 'a' && c <= 'z') s->other[i] = static_cast<char>(c - 'a' + 'A');
      else if (c >= 'A' && c <= 'Z') s->other[i] = static_cast<char>(c - 'A' + 'a');
    }
  if (r->replaceMode)
    s->delta = static_cast<int32_t>(strnlen(r->replacement, sizeof r->replacement - 1)) -
               static_cast<int32_t>(s->length);
  cursor = std::min(cursor, total);
  s->start = cursor;
  // Forward from the byte at the cursor, backward from the byte before it.
  s->at = s->forward ? int64_t{cursor} : int64_t{cursor} - 1;
  SetLink(s->block, BlockOfOffset(doc, static_cast<uint32_t>(std::max<int64_t>(s->at, 0)), nullptr));
  return s->length > 0 && s->block.addr;
}

int TextSearchStep(TextBuffer* doc, TextSearch* s, const CharClass& separators) {
  if (!s->block.addr || s->length == 0) return kTextStepDone;
  return s->forward ? stepForward(doc, *s, separators) : stepBackward(doc, *s, separators);
}

bool TextSearchReplaceHit(TextBuffer* doc, TextSearch* s, const char* replacement,
                          const TextReplacer& replacer) {
  if (s->lastHit < 0 || !s->block.addr || !replacer.replace) return false;
  const uint32_t hit = static_cast<uint32_t>(s->lastHit);
  const uint32_t n = static_cast<uint32_t>(strnlen(replacement, 255));
  TextBlock* near = replacer.replace(replacer.context, doc, hit, s->length, replacement, n);
  if (!near) return false;
  const int64_t delta = int64_t{n} - int64_t{s->length};
  if (s->start > hit) s->start = static_cast<uint32_t>(std::max<int64_t>(hit, s->start + delta));
  s->at = s->forward ? int64_t{hit} + n : int64_t{hit} - 1;
  s->lastHit = -1;
  // The chain may have been split or merged: the block is found anew, near the change.
  const uint32_t at = static_cast<uint32_t>(std::max<int64_t>(s->at, 0));
  SetLink(s->block, LocateOffset(doc, near, at, nullptr));
  return true;
}

int TextSearchReplace(TextBuffer* doc, TextSearch* s, const char* replacement,
                      const TextReplacer& replacer, const CharClass& separators) {
  TextSearchReplaceHit(doc, s, replacement, replacer);
  return TextSearchStep(doc, s, separators);
}

TextReplacer PlainTextReplacer() { return TextReplacer{nullptr, plainReplace}; }
TextReplacer InPlaceTextReplacer() { return TextReplacer{nullptr, inPlaceReplace}; }
