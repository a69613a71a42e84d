// The search steps over the block chain: forward the candidates are the starts of a hit,
// backward its last bytes; the comparison runs on into the neighbouring block when a hit spans
// two. Once the search has gone on from the other end of the document, reaching its starting
// point ends it.
#include "text/buffer/search.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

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

// The block is searched forward: on to the next one (the search going on at `next`, a start
// that may lie further on), or from the document's start after wrapping.
int forwardBlockDone(TextBuffer* doc, TextSearch& s, int64_t next) {
  TextBlock* b = s.block.addr;
  const uint32_t end = blockEnd(b);
  if (s.wrapped && end >= s.start) return kTextStepDone;
  if (b->next.addr) {
    TextBlock* following = LocateOffset(doc, b, end, nullptr);
    SetLink(s.block, following);
    s.at = std::max<int64_t>(next, following->docOffset);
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

// The mirror image backward: the search goes on at the last byte `next`.
int backwardBlockDone(TextBuffer* doc, TextSearch& s, int64_t next) {
  TextBlock* b = s.block.addr;
  if (s.wrapped && b->docOffset <= s.start) return kTextStepDone;
  if (TextBlock* previous = b->previous.addr) {
    SetLink(s.block, previous);
    s.at = std::min<int64_t>(next, int64_t{b->docOffset} - 1);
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

// ---- Regular expressions ----

// Gathers the line that holds document offset p (in block b) into s.line, without its line
// feed; its start in s.lineStart. The blocks before b are found by their offsets, those
// behind by their byte counts. A line gathered before is kept.
void gatherLine(TextSearch& s, TextBlock* b, int64_t p) {
  // The start: behind the line feed before p.
  TextBlock* k = b;
  int64_t at = p - k->docOffset;
  int64_t start = 0;
  for (;;) {
    const char* lf = nullptr;
    for (int64_t i = at - 1; i >= 0; --i)
      if (k->text[i] == '\n') {
        lf = k->text + i;
        break;
      }
    if (lf) {
      start = k->docOffset + (lf - k->text) + 1;
      break;
    }
    if (!k->previous.addr) break;
    k = k->previous.addr;
    at = k->byteCount;
  }
  if (s.lineStart == start) return;
  s.lineStart = start;
  s.line.clear();
  // From the start to the next line feed or the document's end.
  k = b;
  while (k->previous.addr && start < k->docOffset) k = k->previous.addr;
  int64_t in = start - k->docOffset;
  for (; k; k = k->next.addr, in = 0) {
    const char* from = k->text + in;
    const size_t n = k->byteCount - static_cast<size_t>(in);
    if (const void* lf = std::memchr(from, '\n', n)) {
      s.line.append(from, static_cast<size_t>(static_cast<const char*>(lf) - from));
      return;
    }
    s.line.append(from, n);
  }
}

bool wholeWord(const TextBlock* b, int64_t from, int64_t to, const CharClass& separators) {
  return isSeparator(separators, byteAt(b, from - 1)) && isSeparator(separators, byteAt(b, to));
}

int regexHit(TextSearch& s, const rx::Match& m) {
  s.match = m;
  s.lastHit = s.lineStart + static_cast<int64_t>(m.begin);
  s.hitLength = static_cast<uint32_t>(m.end - m.begin);
  return kTextStepHit;
}

// Forward: the hits that start in the block from s.at on, line by line.
int regexForward(TextBuffer* doc, TextSearch& s, const CharClass& separators) {
  TextBlock* b = s.block.addr;
  const uint32_t end = blockEnd(b);
  rx::Budget budget;
  rx::Match m;
  int64_t p = std::max<int64_t>(s.at, b->docOffset);
  while (p < end) {
    if (s.wrapped && p >= s.start) return kTextStepDone;
    gatherLine(s, b, p);
    const rx::Outcome o = s.pattern.FindForward(s.line, static_cast<size_t>(p - s.lineStart), &m, &budget);
    if (o == rx::Outcome::kStopped) return kTextStepStopped;
    if (o == rx::Outcome::kNotFound) {
      p = s.lineStart + static_cast<int64_t>(s.line.size()) + 1;  // the next line
      continue;
    }
    const int64_t at = s.lineStart + static_cast<int64_t>(m.begin);
    if (s.wrapped && at >= s.start) return kTextStepDone;
    if (s.wholeWords && !wholeWord(b, at, s.lineStart + static_cast<int64_t>(m.end), separators)) {
      p = at + 1;
      continue;
    }
    // On behind the hit (one byte further behind an empty one).
    s.at = m.end > m.begin ? s.lineStart + static_cast<int64_t>(m.end) : at + 1;
    return regexHit(s, m);
  }
  return forwardBlockDone(doc, s, p);
}

// Backward: the hits that end at or before the byte s.at, line by line towards the start. The
// hits of a line are those a forward search finds in it, taken from the last: so both ways find
// the same hits.
int regexBackward(TextBuffer* doc, TextSearch& s, const CharClass& separators) {
  TextBlock* b = s.block.addr;
  rx::Budget budget;
  rx::Match m, last;
  int64_t q = std::min<int64_t>(s.at, int64_t{blockEnd(b)} - 1);
  while (q >= b->docOffset) {
    gatherLine(s, b, q);
    // Hits end at q + 1 at the latest (a line feed at q ends the line before it) and start
    // before that.
    const size_t limit = static_cast<size_t>(std::min<int64_t>(q + 1 - s.lineStart,
                                                                 static_cast<int64_t>(s.line.size())));
    bool found = false;
    for (size_t from = 0; from < limit;) {
      const rx::Outcome o = s.pattern.FindForward(s.line, from, &m, &budget);
      if (o == rx::Outcome::kStopped) return kTextStepStopped;
      if (o == rx::Outcome::kNotFound || m.begin >= limit || m.end > limit) break;
      const int64_t at = s.lineStart + static_cast<int64_t>(m.begin);
      if (s.wholeWords && !wholeWord(b, at, s.lineStart + static_cast<int64_t>(m.end), separators)) {
        from = m.begin + 1;
        continue;
      }
      last = m;
      found = true;
      from = m.end > m.begin ? m.end : m.begin + 1;
    }
    if (found) {
      const int64_t at = s.lineStart + static_cast<int64_t>(last.begin);
      if (s.wrapped && at < s.start) return kTextStepDone;
      s.at = at - 1;
      return regexHit(s, last);
    }
    q = s.lineStart - 1;  // the line feed that ends the line before
  }
  return backwardBlockDone(doc, s, q);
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
      s.hitLength = s.length;
      s.at = p + 1;
      return kTextStepHit;
    }
  }
  return forwardBlockDone(doc, s, end);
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
      s.hitLength = s.length;
      s.at = p - 1;
      return kTextStepHit;
    }
  }
  return backwardBlockDone(doc, s, int64_t{b->docOffset} - 1);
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
  if (r->regularExpression) {
    s->regex = true;
    std::string error;
    if (!s->pattern.Compile(std::string_view(r->search, s->length), r->matchCase != 0, &error))
      return false;
  }
  cursor = std::min(cursor, total);
  s->start = cursor;
  // Forward from the byte at the cursor, backward from the byte before it.
  s->at = s->forward ? int64_t{cursor} : int64_t{cursor} - 1;
  SetLink(s->block, BlockOfOffset(doc, static_cast<uint32_t>(std::max<int64_t>(s->at, 0)), nullptr));
  return s->length > 0 && s->block.addr;
}

int TextSearchStep(TextBuffer* doc, TextSearch* s, const CharClass& separators) {
  if (!s->block.addr || s->length == 0) return kTextStepDone;
  if (s->regex)
    return s->forward ? regexForward(doc, *s, separators) : regexBackward(doc, *s, separators);
  return s->forward ? stepForward(doc, *s, separators) : stepBackward(doc, *s, separators);
}

bool TextSearchReplaceHit(TextBuffer* doc, TextSearch* s, const char* replacement,
                          const TextReplacer& replacer) {
  if (s->lastHit < 0 || !s->block.addr || !replacer.replace) return false;
  const uint32_t hit = static_cast<uint32_t>(s->lastHit);
  const std::string_view given(replacement, strnlen(replacement, 255));
  // A regular expression's replacement takes the hit's groups.
  const std::string expanded = s->regex ? s->pattern.Expand(s->line, s->match, given) : std::string();
  const std::string_view bytes = s->regex ? std::string_view(expanded) : given;
  const uint32_t n = static_cast<uint32_t>(bytes.size());
  TextBlock* near = replacer.replace(replacer.context, doc, hit, s->hitLength, bytes.data(), n);
  if (!near) return false;
  const int64_t delta = int64_t{n} - int64_t{s->hitLength};
  s->lastDelta = static_cast<int32_t>(delta);
  if (s->start > hit) s->start = static_cast<uint32_t>(std::max<int64_t>(hit, s->start + delta));
  // Behind the replacement (one byte further behind an empty hit, which is there again).
  s->at = s->forward ? int64_t{hit} + n + (s->hitLength == 0 ? 1 : 0) : int64_t{hit} - 1;
  s->lastHit = -1;
  s->lineStart = -1;  // the line changed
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
