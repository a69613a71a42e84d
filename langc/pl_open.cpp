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

bool starts_with_header(plat::File f) {
  char first[langc::kMarkerLength];
  int64_t n = plat::file_read(f, first, sizeof first);
  if (!plat::file_seek(f, 0)) throw langc::ReadError{PL_CANNOT_OPEN};
  return n == static_cast<int64_t>(sizeof first) &&
         langc::MarkerCode(first, sizeof first) == langc::kMarkHeader;
}

void discard_tree(StructElement* root) {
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

int16_t open_file(DocumentInfo* info, StructDocument* doc, int16_t flag) {
  if (!info) return PL_CANNOT_OPEN;
  plat::OwnedFile file(plat::file_open(info->fileName, false));
  if (!file) return PL_CANNOT_OPEN;
  int64_t length = plat::file_size(file.get());
  uint64_t size = length < 0 ? 0 : static_cast<uint64_t>(length);

  bool markers = starts_with_header(file.get());
  langc::SourceInput in(file.get(), size);
  if (flag == 0) {
    if (!markers) return PL_CANNOT_OPEN;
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
    int answer = plat::ui_yes_no(question);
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
    discard_tree(root);
    throw;
  }
  doc->lineCount = in.Line() - 1;
  return PL_OK;
}

}  // namespace

extern "C" {

LANGC_API int16_t PL_OPEN(DocumentInfo* info, StructDocument* doc, int16_t flag) {
  int16_t result;
  try {
    result = open_file(info, doc, flag);
  } catch (const langc::ReadError& e) {
    result = static_cast<int16_t>(e.result);
  } catch (...) {
    result = PL_NO_MEMORY;
  }
  if (doc && flag) {
    doc->formatFlag = 1;
    doc->languageStatus[kLangStatusResult] = static_cast<uint16_t>(result);
  }
  return result;
}

LANGC_API LangOptions* LANGC_OPTION_BLOCK(void) { return &g_options; }

}
