// PL_OPEN: opens a source file, chooses between reading with markers and restructuring (asking
// the user where the options say so), reads the header or the whole tree, and reports the
// result in the document record.
#include <cstring>

#include "langc/format.h"
#include "langc/langc.h"
#include "langc/module.h"
#include "langc/reader.h"
#include "memobj/memobj.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "struct/model/model.h"

namespace {

LangOptions g_options = kDefaultLangOptions;

// What the first bytes of a file say: a UTF-8 byte-order mark (which the file keeps in front
// of everything), the header marker behind it, or a text in UTF-16, which is no C text in
// bytes.
struct FileStart {
  bool bom = false;
  bool header = false;
  bool utf16 = false;
};

FileStart LookAtStart(plat::File f) {
  unsigned char b[3 + langc::kMarkerLength] = {};
  int64_t n = plat::file_read(f, b, sizeof b);
  if (!plat::file_seek(f, 0)) throw langc::ReadError{PL_CANNOT_OPEN};
  FileStart s;
  s.bom = n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
  size_t at = s.bom ? 3 : 0;
  s.header = n >= static_cast<int64_t>(at + langc::kMarkerLength) &&
             langc::MarkerCode(reinterpret_cast<const char*>(b + at), langc::kMarkerLength) == langc::kMarkHeader;
  bool bom16 = n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF));
  bool zeros16 = n >= 4 && ((b[0] && !b[1] && b[2] && !b[3]) || (!b[0] && b[1] && !b[2] && b[3]));
  s.utf16 = bom16 || zeros16;
  return s;
}

void DiscardTree(StructElement* root) {
  if (StructElement* old = root->child.addr) {
    CHANGE_NODE(root->handle);
    SetLink(root->child, nullptr);
    sg::DeleteList(old, nullptr);
  }
  if (StructElement* t = sg::CreateElement(kKindText)) {
    SetLink(t->parent, root);
    SetLink(root->child, t);
  }
}

int16_t OpenSource(DocumentInfo* info, StructDocument* doc, int16_t flag) {
  if (!info) return PL_CANNOT_OPEN;
  // Only a regular file has an end: a device or a pipe could be read for ever.
  if (!plat::file_exists(info->fileName)) return PL_CANNOT_OPEN;
  if (!plat::file_regular(info->fileName)) throw langc::ReadError{PL_CANNOT_OPEN, kLangReasonNotFile};
  plat::OwnedFile file(plat::file_open(info->fileName, false));
  if (!file) return PL_CANNOT_OPEN;
  int64_t length = plat::file_size(file.get());
  uint64_t size = length < 0 ? 0 : static_cast<uint64_t>(length);

  FileStart start = LookAtStart(file.get());
  if (start.utf16) throw langc::ReadError{PL_CANNOT_OPEN, kLangReasonNotText};
  bool markers = start.header;
  langc::SourceInput in(file.get(), size);
  if (doc && flag) doc->languageStatus[kLangStatusFile] = start.bom ? kLangFileByteOrderMark : 0;
  if (flag == 0) {
    if (!markers) return PL_CANNOT_OPEN;
    in.SkipByteOrderMark();
    langc::Header header;
    langc::ReadHeaderOnly(in, header);
    langc::StoreHeader(header, info);
    return PL_OK;
  }
  if (!doc || !doc->root) return PL_NO_MEMORY;
  // The options as they stand for this read; the module's block stays as it was.
  LangOptions options = g_options;
  if (markers && options.considerSyntax) {
    char question[512];
    langc::LoadModuleText(LANGC_TEXT_RESTRUCTURE, question, sizeof question);
    // No is the answer that loses nothing: the file opens as it was saved.
    int answer = plat::ui_yes_no(question, plat::kNo);
    if (answer == plat::kCancel) return PL_CANCELLED;
    markers = answer != plat::kYes;
  }
  StructElement* root = doc->root;
  if (root->child.addr) {
    StructElement* old = root->child.addr;
    CHANGE_NODE(root->handle);
    SetLink(root->child, nullptr);
    sg::DeleteList(old, nullptr);
  }
  plat::ui_progress_minmax(0, static_cast<int32_t>(size > INT32_MAX ? INT32_MAX : size));
  doc->formatFlag = 1;
  try {
    in.SkipByteOrderMark();
    if (markers) {
      langc::Header header;
      langc::ReadWithMarkers(in, root, options.columnIndent, header);
      langc::StoreHeader(header, info);
    } else {
      langc::Restructure(in, root, options);
    }
  } catch (...) {
    // A failed read leaves the document as a new one (the caller discards it): no half tree
    // whose lists break the shape rules.
    DiscardTree(root);
    throw;
  }
  doc->lineCount = in.LinesRead() - 1;
  return PL_OK;
}

}  // namespace

extern "C" {

LANGC_API int16_t PL_OPEN(DocumentInfo* info, StructDocument* doc, int16_t flag) {
  int16_t result;
  uint16_t reason = kLangReasonNone;
  try {
    result = OpenSource(info, doc, flag);
  } catch (const langc::ReadError& e) {
    result = static_cast<int16_t>(e.result);
    reason = e.reason;
  } catch (...) {
    result = PL_NO_MEMORY;
    reason = kLangReasonMemory;
  }
  if (doc && flag) {
    doc->formatFlag = 1;
    doc->languageStatus[kLangStatusResult] = static_cast<uint16_t>(result);
    doc->languageStatus[kLangStatusReason] = reason;
  }
  return result;
}

LANGC_API LangOptions* LANGC_OPTION_BLOCK(void) { return &g_options; }

}
