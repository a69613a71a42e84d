// The matcher of search/pattern.h: a backtracking machine over the program of parse.cpp. Its
// choice points live on a stack of its own (a vector), never on the C++ stack, so that a long
// subject cannot overflow it; only a lookahead calls the machine again, and their nesting is
// bounded by the pattern. Every instruction and every step back counts against the budget.
#include <algorithm>
#include <cstring>

#include "search/pattern.h"
#include "search/program.h"

namespace rx {
namespace {

constexpr size_t kNone = std::string_view::npos;
// Positions are 32 bits wide inside the machine (as the offsets of the text buffer are); a
// longer subject is not searched.
constexpr uint32_t kUnset = 0xFFFFFFFFu;
constexpr size_t kMaxSubject = kUnset - 1;
// At most this many choice points (some 100 MB): a subject that needs more stops the search.
constexpr size_t kMaxFrames = size_t{1} << 23;
constexpr uint32_t kCancelPoll = 4096;

enum FrameKind : uint32_t { kBranch, kRestore, kGiveBack, kTakeMore };

struct Frame {
  uint32_t head;  // the kind (two bits) and an index: branch: where to go on; restore: the
                  // register; repeats: the instruction
  uint32_t a;     // branch: position; restore: old value; repeats: the current end
  uint32_t b;     // repeats: the end that may not be passed (giving back: the least end)
  uint32_t kind() const { return head & 3; }
  uint32_t index() const { return head >> 2; }
};

Frame Make(uint32_t kind, uint32_t index, size_t a, size_t b = 0) {
  return {kind | index << 2, static_cast<uint32_t>(a), static_cast<uint32_t>(b)};
}

bool AtLineStart(const unsigned char* t, size_t n, size_t pos) {
  if (pos == 0) return true;
  if (t[pos - 1] == '\n') return true;
  return t[pos - 1] == '\r' && (pos >= n || t[pos] != '\n');  // CR LF is one line end
}

bool AtLineEnd(const unsigned char* t, size_t n, size_t pos) {
  if (pos >= n || t[pos] == '\r') return true;
  return t[pos] == '\n' && (pos == 0 || t[pos - 1] != '\r');
}

}  // namespace

struct Pattern::Context {
  const unsigned char* text = nullptr;
  size_t n = 0;
  std::vector<uint32_t> regs;
  std::vector<Frame> stack;
  std::vector<std::vector<uint32_t>> saved;  // the registers before each lookahead, by depth
  size_t lookDepth = 0;
  uint64_t steps = 0;
  uint64_t limit = 0;
  uint32_t poll = kCancelPoll;
  const volatile bool* cancel = nullptr;
  bool stopped = false;

  bool Tick(uint64_t cost = 1) {
    steps += cost;
    if (steps > limit) stopped = true;
    if (poll <= cost) {
      poll = kCancelPoll;
      if (cancel && *cancel) stopped = true;
    } else {
      poll -= static_cast<uint32_t>(cost);
    }
    return !stopped;
  }
  bool Push(Frame f) {
    if (stack.size() >= kMaxFrames) {
      stopped = true;
      return false;
    }
    stack.push_back(f);
    return true;
  }
  bool Set(uint32_t reg, size_t value) {
    if (!Push(Make(kRestore, reg, regs[reg]))) return false;
    regs[reg] = static_cast<uint32_t>(value);
    return true;
  }
};

bool Pattern::Run(Context& c, uint32_t pc, size_t pos, size_t* end) const {
  const size_t base = c.stack.size();
  const unsigned char* t = c.text;
  const size_t n = c.n;
  auto fits = [this](const Inst& in, unsigned char byte) {
    if (!in.y) return byte == in.x;
    return ((classes_[4 * in.x + (byte >> 6)] >> (byte & 63)) & 1) != 0;
  };
  for (;;) {
    if (!c.Tick()) return false;
    const Inst& in = code_[pc];
    bool ok = true;
    switch (in.op) {
      case kChar:
        ok = pos < n && t[pos] == in.x;
        ++pos, ++pc;
        break;
      case kClass:
        ok = pos < n && ((classes_[4 * in.x + (t[pos] >> 6)] >> (t[pos] & 63)) & 1);
        ++pos, ++pc;
        break;
      case kSplit:
        if (!c.Push(Make(kBranch, in.y, pos))) return false;
        pc = in.x;
        break;
      case kJmp:
        pc = in.x;
        break;
      case kSave:
      case kMark:
        if (!c.Set(in.x, pos)) return false;
        ++pc;
        break;
      case kReset:
        for (uint32_t r = 2 * in.x; r < 2 * in.y; ++r)
          if (c.regs[r] != kUnset && !c.Set(r, kUnset)) return false;
        ++pc;
        break;
      case kBol:
        ok = AtLineStart(t, n, pos);
        ++pc;
        break;
      case kEol:
        ok = AtLineEnd(t, n, pos);
        ++pc;
        break;
      case kWordEdge: {
        const bool before = pos > 0 && IsWordByte(t[pos - 1]);
        const bool after = pos < n && IsWordByte(t[pos]);
        ok = (before != after) == (in.greedy != 0);
        ++pc;
        break;
      }
      case kBackRef: {
        const uint32_t b = c.regs[2 * in.x], e = c.regs[2 * in.x + 1];
        ++pc;
        if (b == kUnset || e == kUnset) break;  // an unset group matches the empty text
        const size_t len = e - b;
        if (!c.Tick(len)) return false;
        ok = len <= n - pos;
        for (size_t k = 0; ok && k < len; ++k) {
          const unsigned char x = t[b + k], y = t[pos + k];
          ok = x == y || (matchCase_ ? false : OtherCase(x) == y);
        }
        pos += len;
        break;
      }
      case kLook: {
        const size_t depth = c.lookDepth;
        if (c.saved.size() <= depth) c.saved.emplace_back();
        c.saved[depth] = c.regs;
        const size_t inner = c.stack.size();
        ++c.lookDepth;
        size_t ignored = 0;
        const bool hit = Run(c, pc + 1, pos, &ignored);
        --c.lookDepth;
        if (c.stopped) return false;
        c.stack.resize(inner);
        const std::vector<uint32_t>& before = c.saved[depth];
        if (hit && in.greedy) {
          // The groups of a lookahead that matched stay set; stepping back unsets them.
          for (uint32_t r = 0; r < before.size(); ++r)
            if (c.regs[r] != before[r] && !c.Push(Make(kRestore, r, before[r]))) return false;
        } else if (hit) {
          c.regs = before;
          ok = false;
        } else {
          ok = !in.greedy;
        }
        pc = in.x;
        break;
      }
      case kCheck:
        ok = c.regs[in.x] != pos;
        ++pc;
        break;
      case kRepeat: {
        const size_t room = n - pos;
        const size_t most = in.max == kUnbounded ? room : std::min<size_t>(room, in.max);
        size_t k = 0;
        const size_t take = in.greedy ? most : std::min<size_t>(most, in.min);
        while (k < take && fits(in, t[pos + k])) ++k;
        if (!c.Tick(k)) return false;
        if (k < in.min) {
          ok = false;
          break;
        }
        if (in.greedy && k > in.min) {
          if (!c.Push(Make(kGiveBack, pc, pos + k, pos + in.min))) return false;
        } else if (!in.greedy && k < most) {
          if (!c.Push(Make(kTakeMore, pc, pos + k, pos + most))) return false;
        }
        pos += k;
        ++pc;
        break;
      }
      case kMatch:
        *end = pos;
        return true;
    }
    if (ok) continue;
    for (;;) {  // back to the latest choice
      if (c.stack.size() == base) return false;
      const Frame f = c.stack.back();
      c.stack.pop_back();
      if (!c.Tick()) return false;
      if (f.kind() == kRestore) {
        c.regs[f.index()] = f.a;
        continue;
      }
      if (f.kind() == kBranch) {
        pc = f.index();
        pos = f.a;
        break;
      }
      if (f.kind() == kGiveBack) {
        pos = f.a - 1;
        if (pos > f.b && !c.Push(Make(kGiveBack, f.index(), pos, f.b))) return false;
        pc = f.index() + 1;
        break;
      }
      // kTakeMore: one more byte for a lazy repeat, when it fits
      if (!fits(code_[f.index()], t[f.a])) continue;
      pos = f.a + 1;
      if (pos < f.b && !c.Push(Make(kTakeMore, f.index(), pos, f.b))) return false;
      pc = f.index() + 1;
      break;
    }
  }
}

Outcome Pattern::MatchAt(Context& c, size_t at, Match* m) const {
  c.regs.assign(registers_, kUnset);
  c.stack.clear();
  size_t end = 0;
  if (!Run(c, 0, at, &end)) return c.stopped ? Outcome::kStopped : Outcome::kNotFound;
  if (m) {
    m->begin = at;
    m->end = end;
    m->groups = std::min(groups_, 9);
    m->groupBegin[0] = at;
    m->groupEnd[0] = end;
    for (int g = 1; g < 10; ++g) {
      const bool set = g <= m->groups && c.regs[2 * g] != kUnset && c.regs[2 * g + 1] != kUnset;
      m->groupBegin[g] = set ? c.regs[2 * g] : kNone;
      m->groupEnd[g] = set ? c.regs[2 * g + 1] : kNone;
    }
  }
  return Outcome::kFound;
}

namespace {

// Charges the steps used to the caller's budget.
struct Charge {
  Budget* budget;
  const uint64_t& steps;
  ~Charge() { budget->steps = steps >= budget->steps ? 0 : budget->steps - steps; }
};

}  // namespace

Outcome Pattern::FindForward(std::string_view text, size_t from, Match* m, Budget* b) const {
  if (!compiled_ || from > text.size()) return Outcome::kNotFound;
  if (text.size() > kMaxSubject) return Outcome::kStopped;
  Budget local;
  if (!b) b = &local;
  Context c;
  c.text = reinterpret_cast<const unsigned char*>(text.data());
  c.n = text.size();
  c.limit = b->steps;
  c.cancel = b->cancel;
  Charge charge{b, c.steps};
  size_t required = 0;  // where the byte every match holds stands next (for starts up to it)
  bool looked = false;
  for (size_t at = from; at <= c.n; ++at) {
    if (!nullable_) {  // the next position where a match can start
      if (firstByte_ >= 0) {
        const void* hit = at < c.n ? std::memchr(c.text + at, firstByte_, c.n - at) : nullptr;
        if (!hit) break;
        at = static_cast<size_t>(static_cast<const unsigned char*>(hit) - c.text);
      } else {
        while (at < c.n && !Starts(c.text[at])) ++at;
        if (at == c.n) break;
      }
    }
    if (requiredByte_ >= 0 && (at > required || !looked)) {
      const void* r = at < c.n ? std::memchr(c.text + at, requiredByte_, c.n - at) : nullptr;
      if (!r) break;
      looked = true;
      required = static_cast<size_t>(static_cast<const unsigned char*>(r) - c.text);
    }
    const Outcome o = MatchAt(c, at, m);
    if (o != Outcome::kNotFound) return o;
  }
  if (c.cancel && *c.cancel) return Outcome::kStopped;
  return Outcome::kNotFound;
}

Outcome Pattern::FindBackward(std::string_view text, size_t before, Match* m, Budget* b) const {
  if (!compiled_ || before == 0) return Outcome::kNotFound;
  if (text.size() > kMaxSubject) return Outcome::kStopped;
  Budget local;
  if (!b) b = &local;
  Context c;
  c.text = reinterpret_cast<const unsigned char*>(text.data());
  c.n = text.size();
  c.limit = b->steps;
  c.cancel = b->cancel;
  Charge charge{b, c.steps};
  size_t start = std::min(before, c.n + 1);
  if (requiredByte_ >= 0) {  // no match starts behind the last byte every match holds
    size_t last = c.n;
    while (last > 0 && c.text[last - 1] != requiredByte_) --last;
    if (last == 0) return Outcome::kNotFound;
    start = std::min(start, last);
  }
  for (size_t at = start; at-- > 0;) {
    if (!nullable_) {
      if (at == c.n) continue;
      while (at > 0 && !Starts(c.text[at])) --at;
      if (!Starts(c.text[at])) break;
    }
    const Outcome o = MatchAt(c, at, m);
    if (o != Outcome::kNotFound) return o;
  }
  if (c.cancel && *c.cancel) return Outcome::kStopped;
  return Outcome::kNotFound;
}

std::string Pattern::Expand(std::string_view text, const Match& m,
                            std::string_view replacement) const {
  std::string out;
  out.reserve(replacement.size());
  auto piece = [&](size_t b, size_t e) {
    if (b != kNone && e != kNone && b <= e && e <= text.size()) out.append(text.substr(b, e - b));
  };
  for (size_t i = 0; i < replacement.size(); ++i) {
    const char c = replacement[i];
    const char next = i + 1 < replacement.size() ? replacement[i + 1] : '\0';
    if (c != '$' || i + 1 >= replacement.size()) {
      out += c;
    } else if (next == '$') {
      out += '$', ++i;
    } else if (next == '&') {
      piece(m.begin, m.end), ++i;
    } else if (next >= '1' && next <= '9' && next - '0' <= m.groups) {
      piece(m.groupBegin[next - '0'], m.groupEnd[next - '0']), ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace rx
