// SC: writes a structogram document as structure-commented C: the header from the document
// information, then the root's list.
#include <cstring>
#include <string>

#include "langc/format.h"
#include "langc/langc.h"
#include "langc/line_lex.h"
#include "langc/writer.h"
#include "memobj/memobj.h"
#include "platform/files.h"
#include "platform/ui.h"

namespace {

// A header value as one line inside the header comment: its comment delimiters defused as in
// comment texts, and for one-line fields every line end turned into a blank.
std::string HeaderValue(const char* field, size_t cap, bool multiLine) {
  std::string v(field, strnlen(field, cap));
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '\r' && multiLine) v.erase(i--, 1);
    else if ((v[i] == '\n' || v[i] == '\r') && !multiLine) v[i] = ' ';
    else if (v[i] == '/' && i + 1 < v.size() && v[i + 1] == '*') v[i] = '#';
    else if (v[i] == '*' && i + 1 < v.size() && v[i + 1] == '/') v[i + 1] = '#';
  }
  return v;
}

int16_t WriteSource(DocumentInfo* info, StructDocument* doc, int16_t updateLines) {
  if (!info || !doc) return SC_NO_DOCUMENT;
  // A text that ends inside a block comment would take the markers behind it into the
  // comment: the file would no longer hold the tree. Refused before the file exists.
  if (doc->root && langc::FirstTextInComment(doc->root->child.addr)) return SC_OPEN_COMMENT;
  doc->formatFlag = 1;
  uint32_t counter = 1;
  plat::OwnedFile f(plat::file_create(info->fileName));
  if (!f) return SC_WRITE_FAILED;
  // The output buffer comes from the general allocator, so that a shortage shows as status 1.
  struct Buffer {
    char* p = static_cast<char*>(XMALLOC(langc::Writer::kBuffer + 2));
    ~Buffer() { XFREE(p); }
  } buffer;
  if (!buffer.p) return SC_NO_MEMORY;
  uint32_t width = doc->languageWords[kLangIndentWidth];
  uint32_t length = doc->languageWords[kLangLineLength];
  langc::Writer w(f.get(), buffer.p, {width, length ? length : 255}, updateLines ? &counter : nullptr);
  // A file that began with a byte-order mark keeps it first.
  if (doc->languageStatus[kLangStatusFile] & kLangFileByteOrderMark) w.Prefix("\xEF\xBB\xBF", 3);
  w.Line(langc::MarkerText(langc::kMarkHeader), langc::kMarkerLength);
  w.Line("/*", 2);
  const std::string fields[] = {
      HeaderValue(plat::ui_user_name(), 256, false),
      HeaderValue(info->title, sizeof info->title, false),
      HeaderValue(info->author, sizeof info->author, false),
      HeaderValue(info->date, sizeof info->date, false),
      std::to_string(width),
  };
  for (const std::string& v : fields) w.Line(v.data(), v.size());
  std::string comment = HeaderValue(info->comment, sizeof info->comment, true);
  if (!comment.empty()) {
    size_t at = 0;
    while (at <= comment.size()) {
      size_t eol = comment.find('\n', at);
      if (eol == std::string::npos) eol = comment.size();
      w.Line(comment.data() + at, eol - at);
      at = eol + 1;
    }
  }
  w.Line("*/", 2);
  if (doc->root) w.List(doc->root->child.addr, 0);
  w.Flush();
  f.close();
  // The counter stands on the line behind the last one written.
  if (updateLines) doc->lineCount = counter - 1;
  return static_cast<int16_t>(w.Status());
}

}  // namespace

extern "C" LANGC_API int16_t SC(DocumentInfo* info, StructDocument* doc, int16_t updateLines) {
  int16_t status;
  try {
    status = WriteSource(info, doc, updateLines);
  } catch (...) {
    status = SC_NO_MEMORY;
  }
  if (doc) doc->languageStatus[kLangStatusResult] = static_cast<uint16_t>(status);
  return status;
}
