// Reading a structure-commented file: the markers at the start of lines give the tree, the
// lines between them the texts; the file header gives the document information.
#include <algorithm>
#include <cstring>
#include <string>

#include "langc/format.h"
#include "langc/line_lex.h"
#include "langc/reader.h"
#include "langc/scan.h"
#include "langc/tree_build.h"

namespace langc {

namespace {

// The first byte of s that is neither a blank nor a tab (npos for none). Lines are mostly
// indentation: a byte test each, where find_first_not_of searches its set for every byte.
size_t FirstNonBlank(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return i < s.size() ? i : std::string_view::npos;
}

// Lists nested deeper than this are refused (they cannot come from the editor): the nesting
// of lists, not the indentation level, which the default part of a switch raises by two. It
// is twice the deepest tree that the importer of the older formats builds (1000 levels, a V
// below each if) and more.
constexpr uint32_t kMaxNesting = 2048;

class MarkerReader {
 public:
  MarkerReader(SourceInput& in, uint32_t width, Header& header) : in_(in), width_(width), header_(header) {}

  // The root's list.
  void Top(StructElement* root) {
    root_ = root;
    List list{root, nullptr};
    ReadList(list, 0);
  }

  void HeaderOnly() {
    if (Next() == kMarkHeader) ReadHeader();
  }

 private:
  // The next line into line_; its marker code, kMarkNone for a text line, -1 at the end.
  // A marker counts only where a compiler sees a comment that begins a line: behind blanks
  // and tabs, outside comments and literals, and not on a line that a backslash joins to the
  // one before. What follows a marker on its line is kept in rest_: the owner takes the part
  // the writer puts there (Tail); anything else is read as the next line of text.
  int Next() {
    if (pushed_) {
      pushed_ = false;
      return code_;
    }
    if (FirstNonBlank(rest_) != std::string_view::npos) {
      line_ = rest_;
      rest_ = {};
      carried_ = true;
    } else {
      rest_ = {};
      lineNo_ = in_.Line();
      carried_ = false;
      // The texts are copied as their lines come, so only the line itself must stay.
      if (!in_.NextLine(in_.LinePos(), line_, hadLF_)) {
        line_ = {};
        hadLF_ = false;
        return code_ = -1;
      }
    }
    code_ = kMarkNone;
    size_t b = FirstNonBlank(line_);
    if (lex_ == LineLex::Code && !joined_ && b != std::string::npos &&
        (code_ = MarkerCode(line_.data() + b, line_.size() - b)) != kMarkNone) {
      rest_ = line_.substr(b + kMarkerLength);
      line_ = line_.substr(0, b + kMarkerLength);
      return code_;
    }
    Scan(line_);
    return code_;
  }
  void PushBack() { pushed_ = true; }
  // Takes what the writer puts behind the current marker on its line (blanks do not count);
  // what stands there besides is read as text.
  void Tail(const char* expected) {
    size_t i = 0;
    for (const char* e = expected; *e; ++e) {
      while (i < rest_.size() && (rest_[i] == ' ' || rest_[i] == '\t')) ++i;
      if (i >= rest_.size() || rest_[i] != *e) return;  // not the writer's: all of it is text
      ++i;
    }
    rest_.remove_prefix(i);
  }
  // The lexical state at the end of a line of text, for the next line's start.
  void Scan(std::string_view l) { lex_ = ScanLine(l, lex_, joined_); }
  // The current line as text (with its line feed when it had one); a marker kept as text
  // with all that follows it on its line.
  void AppendLine(std::string& to) {
    if (code_ != kMarkNone) {
      // The marker and what is left behind it on its line.
      if (rest_.data() == line_.data() + line_.size()) {
        line_ = std::string_view(line_.data(), line_.size() + rest_.size());
      } else {
        spill_.assign(line_);
        spill_.append(rest_);
        line_ = spill_;
      }
      rest_ = {};
      Scan(line_);
    }
    to += line_;
    if (hadLF_) to += '\n';
  }

  uint32_t Strip(uint32_t depth) const { return IndentFor(depth, width_); }

  void Finish(List& list, StructElement* e, std::string& text, uint32_t depth, bool code = true) {
    if (code) DropJoinLine(text);
    StripIndent(text, Strip(depth));
    try {
      GiveText(list, e, text);
    } catch (const TooLong&) {
      LineTooLong();
    }
    text.clear();
  }

  // The empty line the writer put behind a text that ends joined (see EndsJoined).
  static void DropJoinLine(std::string& text) {
    size_t n = text.size();
    if (n >= 2 && text[n - 1] == '\n' && text[n - 2] == '\n' && EndsJoined(text.data(), n)) text.pop_back();
  }

  // Text lines up to a line with the marker stop (taken) or another structural marker (left
  // for the caller).
  void ReadText(int stop, const char* tail, std::string& out) {
    for (;;) {
      int code = Next();
      if (code == stop) Tail(tail);
      if (code < 0 || code == stop) return;
      if (code == kMarkNone || code == kMarkUnused || code == kMarkThen) {
        AppendLine(out);
        continue;
      }
      PushBack();
      return;
    }
  }

  // Comment lines after a K or A marker: the "/*" line is skipped, the text runs up to the
  // line that holds "*/" (whose content in front of it is kept when it is more than blanks).
  void ReadComment(std::string& out) {
    if (Next() < 0) return;
    size_t b = FirstNonBlank(line_);
    if (b == std::string::npos || line_.compare(b, 2, "/*") != 0) PushBack();
    for (;;) {
      if (pushed_) pushed_ = false;
      else if (NextRaw() < 0) return;
      size_t end = line_.find("*/");
      if (end == std::string::npos) {
        AppendLine(out);
        continue;
      }
      if (FirstNonBlank(line_) < end) {
        out.append(line_, 0, end);
        out += '\n';
      }
      return;
    }
  }
  // A line without marker recognition (inside a comment every line is text).
  int NextRaw() {
    int code = Next();
    return code < 0 ? -1 : kMarkNone;
  }

  void ReadHeader() {
    std::string body;
    ReadComment(body);
    size_t at = 0;
    int field = 0;
    while (at < body.size() && field < 5) {
      size_t eol = body.find('\n', at);
      if (eol == std::string::npos) eol = body.size();
      std::string line = body.substr(at, eol - at);
      switch (field) {
        case 1: header_.title = line.substr(0, kTitleMax); header_.hasTitle = true; break;
        case 2: header_.author = line.substr(0, kAuthorMax); header_.hasAuthor = true; break;
        case 3: header_.date = line.substr(0, kDateMax); header_.hasDate = true; break;
        case 4: {
          uint32_t w = 0;
          for (char c : line) {
            if (c < '0' || c > '9') break;
            w = std::min<uint32_t>(w * 10 + static_cast<uint32_t>(c - '0'), 1000);
          }
          header_.width = w;
          header_.hasWidth = true;
          break;
        }
        default: break;
      }
      ++field;
      at = eol + 1;
    }
    if (field == 5 && at < body.size()) {
      // The writer ends the comment with a line break of its own.
      std::string comment = body.substr(at);
      if (!comment.empty() && comment.back() == '\n') comment.pop_back();
      header_.comment = comment.substr(0, kCommentMax);
      header_.hasComment = true;
    }
    if (header_.hasWidth) width_ = header_.width;
  }

  // Reads one list; the result is the marker that ended it (-1 at the end of the file). The
  // owner takes the tail of that marker's line. With keepEmpty, a list that ends before any
  // element stays empty (a continuation of one read before).
  int ReadList(List& list, uint32_t depth, bool keepEmpty = false) {
    struct Nesting {
      uint32_t& n;
      explicit Nesting(uint32_t& count) : n(count) {
        if (++n > kMaxNesting) TooDeep();
      }
      ~Nesting() { --n; }
    } nesting(nesting_);
    StructElement* const start = list.last;  // a continuation list starts behind its V
    StructElement* text = nullptr;  // the T receiving text lines
    std::string pending;
    auto finish = [&] {
      if (text && !pending.empty()) Finish(list, text, pending, depth);
      text = nullptr;
    };
    for (;;) {
      int code = Next();
      // A closing marker where nothing is open (a hand edit leaves one behind) is text.
      bool stray = list.owner == root_ && (code == kMarkClose || code == kMarkDefault ||
                                           code == kMarkDoEnd || code == kMarkElse);
      if (stray) code = kMarkNone;
      switch (code) {
        case kMarkNone:
        case kMarkUnused:
        case kMarkThen:
          if (!text) text = Append(list, kKindText, lineNo_);
          AppendLine(pending);
          break;
        case kMarkSeparator:
          Tail("");
          if (text && pending.empty()) break;
          finish();
          text = Append(list, kKindText, in_.Line());
          break;
        case kMarkBlock:
        case kMarkLoop:
        case kMarkSwitch:
        case kMarkOpen: {
          finish();
          char kind = code == kMarkLoop ? kKindLoop : code == kMarkSwitch ? kKindSwitch : kKindBlock;
          StructElement* e = Append(list, kind, in_.Line());
          if (code != kMarkOpen) {
            Tail("");
            std::string head;
            ReadText(kMarkOpen, "{", head);
            Finish(list, e, head, depth);
          } else {
            Tail("{");
          }
          if (kind == kKindSwitch) {
            ReadSwitch(e, depth);
          } else if (Body(e, depth + 1) == kMarkClose) {
            Tail("}");
          }
          break;
        }
        case kMarkIf:
        case kMarkConditional: {
          finish();
          Tail("");
          bool cond = code == kMarkConditional;
          StructElement* e = Append(list, cond ? kKindConditional : kKindIf, in_.Line());
          std::string head;
          ReadText(kMarkThen, cond ? "" : "{", head);
          Finish(list, e, head, depth);
          uint32_t branch = cond ? depth : depth + 1;
          List own{e, nullptr};
          StructElement* v = Append(own, kKindBranchPair, 0);
          List left{v, nullptr};
          int end = ReadList(left, branch);
          if (end == kMarkElse) {
            if (cond) {
              Tail("");
              SkipDirectiveLine();
            } else {
              Tail("}else{");
            }
            end = ReadList(own, branch);
          } else {
            // The empty second branch stands on the closing marker's line, as the writer
            // records it.
            Append(own, kKindText, lineNo_);
          }
          if (end == kMarkClose) Tail(cond ? "" : "}");
          if (cond && end != -1) SkipDirectiveLine();
          break;
        }
        case kMarkDo: {
          finish();
          Tail("do{");
          StructElement* e = Append(list, kKindLoopUntil, in_.Line());
          if (Body(e, depth + 1) == kMarkDoEnd) Tail("}");
          e->sourceLine = in_.Line();
          std::string tail;
          ReadText(kMarkClose, "", tail);
          Finish(list, e, tail, depth);
          break;
        }
        case kMarkR: {
          finish();
          Tail("");
          StructElement* e = Append(list, kKindR, in_.Line());
          std::string t;
          ReadText(kMarkClose, "", t);
          Finish(list, e, t, depth);
          break;
        }
        case kMarkComment:
        case kMarkRefinement: {
          finish();
          Tail("");
          StructElement* e = Append(list, code == kMarkComment ? kKindComment : kKindRefinement, 0);
          std::string t;
          ReadComment(t);
          e->sourceLine = in_.Line() - static_cast<uint32_t>(std::count(t.begin(), t.end(), '\n')) - 1;
          Finish(list, e, t, depth, false);
          if (code == kMarkRefinement && Body(e, depth + 1) == kMarkClose) Tail("");
          break;
        }
        case kMarkHeader:
          finish();
          Tail("");
          ReadHeader();
          break;
        case kMarkClose:
        case kMarkDefault:
        case kMarkDoEnd:
        case kMarkElse:
        default:  // -1: the end of the file ends every open list
          finish();
          if (list.last == start && !keepEmpty) Append(list, kKindText, in_.Line());
          return code;
      }
    }
  }

  int Body(StructElement* e, uint32_t depth) {
    List body{e, nullptr};
    return ReadList(body, depth);
  }

  void ReadSwitch(StructElement* c, uint32_t depth) {
    List own{c, nullptr};
    StructElement* v = Append(own, kKindBranchPair, 0);
    List cases{v, nullptr};
    int end = ReadList(cases, depth + 1);
    if (end == kMarkDefault) {
      Tail("default:{");
      end = ReadList(own, depth + 2);
      if (end == kMarkClose) {
        Tail("}");
        // Up to the switch's own closing marker; what stands in between runs behind the
        // default part, so it joins it.
        end = ReadList(own, depth + 2, true);
      }
      if (end == kMarkClose) Tail("}");
    } else {
      if (end == kMarkClose) Tail("}");
      Append(own, kKindText, lineNo_);  // the closing marker's line, as for an if
    }
  }

  // Skips the "#else" or "#endif" line that the writer puts behind a marker of a conditional.
  void SkipDirectiveLine() {
    if (Next() < 0) return;
    size_t b = FirstNonBlank(line_);
    if (b == std::string::npos || line_[b] != '#' || code_ != kMarkNone) PushBack();
  }

  SourceInput& in_;
  uint32_t width_;
  Header& header_;
  std::string_view line_;  // the current line, in the source window
  std::string_view rest_;  // what follows the current marker on its line, not yet taken
  std::string spill_;      // a marker line put together again
  uint32_t lineNo_ = 1;
  bool hadLF_ = false;
  bool carried_ = false;   // line_ is the rest of a marker's line
  bool pushed_ = false;
  int code_ = kMarkNone;
  LineLex lex_ = LineLex::Code;
  bool joined_ = false;    // the last line ended with a backslash: the next one continues it
  StructElement* root_ = nullptr;
  uint32_t nesting_ = 0;    // lists being read, one inside the other
};

}  // namespace

void ReadWithMarkers(SourceInput& in, StructElement* root, uint32_t indentWidth, Header& header) {
  MarkerReader r(in, indentWidth, header);
  r.Top(root);
}

void ReadHeaderOnly(SourceInput& in, Header& header) {
  MarkerReader r(in, 0, header);
  r.HeaderOnly();
}

void StoreHeader(const Header& h, DocumentInfo* info) {
  auto put = [](char* field, size_t cap, const std::string& v) {
    size_t n = std::min(v.size(), cap - 1);
    std::memcpy(field, v.data(), n);
    field[n] = 0;
  };
  if (h.hasTitle) put(info->title, sizeof info->title, h.title);
  if (h.hasAuthor) put(info->author, sizeof info->author, h.author);
  if (h.hasDate) put(info->date, sizeof info->date, h.date);
  if (h.hasComment) put(info->comment, sizeof info->comment, h.comment);
}

}  // namespace langc
