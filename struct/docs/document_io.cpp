// New, opened, reloaded and saved documents: the choice between the three readers, the
// progress bar and the messages around reading, and the safe replacement of a saved file.
#include "struct/docs/document_io.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "langc/line_lex.h"
#include "memobj/memobj.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "struct/docs/import.h"

namespace sg {
namespace {

// The document's pool current and its root's address fresh (the pool may have been written
// out and read back while the document was inactive). The record's root is written because the
// language module reads the tree from it.
bool use(StructDocument* doc) {
  if (!doc || !LOCK_MEM(doc->pool)) return false;
  doc->root = static_cast<StructElement*>(GET_NODE_ADDRESS(doc->rootHandle));
  return doc->root != nullptr;
}

const ModelHooks* model_hooks(const DocumentIoHooks* hooks) { return hooks ? hooks->model : nullptr; }

void replace_list(StructElement* root, StructElement* list, const ModelHooks* hooks) {
  CHANGE_NODE(root->handle);
  StructElement* old = root->child.addr;
  SetLink(root->child, nullptr);
  DeleteList(old, hooks);
  if (list) {
    CHANGE_NODE(list->handle);
    SetLink(list->parent, root);
    SetLink(root->child, list);
  }
}

// The readers. Each fills root's empty list.
int read_old_format(StructDocument* doc, DocumentInfo* record, bool formatA, uint32_t dataStart) {
  doc->formatFlag = 0;
  try {
    if (formatA) import::ReadFormatA(record->fileName, doc->root);
    else import::ReadFormatB(record->fileName, dataStart, doc->root);
  } catch (const import::Failure& f) {
    return f.code;
  }
  return kOpenOk;
}

// Reads the file into the root's list (steps 1, 2, 4 and 5 of opening). The old list gives way
// to a spare empty text, made before anything else and kept aside while the file is read, so
// that a failed read always leaves a sound tree. imported tells whether an older format was
// read.
//
// Format A is told by its whole header and records, not by its signature alone: a file with
// the signature whose records do not read as format A (C whose text happens to put the
// signature at its place) is read as C. Running out of memory is no such sign.
int read_document(StructDocument* doc, DocumentInfo* record, const DocumentIoHooks* hooks,
                  bool& imported) {
  char caption[256] = "";
  if (hooks && hooks->loadText) hooks->loadText(hooks->context, kTextReading, caption, sizeof caption);
  plat::ui_progress_start(caption);
  StructElement* root = doc->root;
  int result = kOpenNoMemory;
  uint16_t reason = kLangReasonMemory;  // why a C read failed, as the language module tells it
  if (StructElement* spare = CreateElement(kKindText)) {
    replace_list(root, nullptr, model_hooks(hooks));
    uint32_t dataStart = 0;
    bool formatA = IsFormatA(record->fileName);
    bool formatB = !formatA && IsFormatB(record->fileName, &dataStart);
    try {
      if (formatA || formatB) result = read_old_format(doc, record, formatA, dataStart);
      if (formatA && result == kOpenFileError) formatA = false;
      imported = formatA || formatB;
      // PL_OPEN replaces whatever a format A reading left under the root.
      if (!imported) {
        result = PL_OPEN(record, doc, 1);
        reason = doc->languageStatus[kLangStatusReason];
      }
    } catch (...) {  // nothing that is thrown below passes this point
      result = kOpenNoMemory;
    }
    // A failed read's partial tree gives way to the spare: nothing outside the reading ever
    // saw one of its elements.
    if (result == kOpenOk) DELETE_NODE(spare->handle);
    else replace_list(root, spare, nullptr);
  }
  plat::ui_progress_end();
  if (hooks && hooks->showText) {
    if (result == kOpenNoMemory) {
      int text = reason == kLangReasonLineTooLong ? kTextLineTooLong
                 : reason == kLangReasonTooDeep   ? kTextTooDeep
                 : reason == kLangReasonPoolFull  ? kTextPoolFull
                                                  : kTextOutOfMemory;
      hooks->showText(hooks->context, text, text == kTextOutOfMemory ? nullptr : record->fileName);
    } else if (result == kOpenFileError) {
      hooks->showText(hooks->context, kTextCannotRead, record->fileName);
    }
  }
  return result;
}

// The first line of the element's text that holds more than blanks, without its leading
// blanks, cut to a length that a message can show.
std::string FirstLine(const StructElement* e) {
  constexpr size_t kShown = 60;
  std::string_view t(e->text, e->textLength);
  size_t at = 0;
  while (at < t.size()) {
    size_t eol = std::min(t.find('\n', at), t.size());
    size_t b = t.find_first_not_of(" \t", at);
    if (b < eol) {
      std::string line(t.substr(b, eol - b));
      if (line.size() > kShown) line = line.substr(0, kShown) + "...";
      return line;
    }
    at = eol + 1;
  }
  return {};
}

}  // namespace

bool NewDocument(StructDocument* doc, const DocumentIoHooks* hooks) {
  if (!doc || !LOCK_MEM(doc->pool)) return false;
  if (!doc->root) {
    doc->root = CreateElement(kKindRefinement);
    if (!doc->root) return false;
    doc->rootHandle = doc->root->handle;
  } else if (!use(doc)) {
    return false;
  }
  StructElement* t = CreateElement(kKindText);
  if (!t) return false;
  replace_list(doc->root, t, model_hooks(hooks));
  doc->formatFlag = 1;
  return true;
}

int OpenDocument(StructDocument* doc, DocumentInfo* record, const DocumentIoHooks* hooks) {
  if (!record || !use(doc)) return kOpenNoMemory;
  bool imported = false;
  int result = read_document(doc, record, hooks, imported);
  // An import can only be saved as C: the document differs from its file from the start. A C
  // file, restructured or not, is what its file holds until the user changes it; it gets its
  // structure comments when the user saves it.
  if (result == kOpenOk && imported && hooks && hooks->markModified)
    hooks->markModified(hooks->context);
  return result;
}

int ReloadDocument(StructDocument* doc, DocumentInfo* record, const DocumentIoHooks* hooks) {
  if (!record || !record->fileName[0]) return kOpenOk;
  if (!use(doc)) return kOpenNoMemory;
  bool imported = false;
  return read_document(doc, record, hooks, imported);
}

int SaveDocument(StructDocument* doc, DocumentInfo* record, bool updateLines,
                 const DocumentIoHooks* hooks) {
  if (!record || !use(doc)) return 0;
  // A text that ends inside a block comment cannot be saved without changing the program and
  // the tree (SC refuses it as well); the user is told which text it is.
  if (const StructElement* open = langc::FirstTextInComment(doc->root->child.addr)) {
    if (hooks && hooks->showText) hooks->showText(hooks->context, kTextOpenComment, FirstLine(open).c_str());
    return 0;
  }
  // SC writes a copy of the record that names a fresh file beside the target; only a complete
  // file takes the target's place.
  plat::WriteFailure failure = plat::write_beside(record->fileName, [&](const char* fresh) {
    DocumentInfo copy = *record;
    if (std::strlen(fresh) >= sizeof copy.fileName) return false;
    std::strcpy(copy.fileName, fresh);
    return SC(&copy, doc, updateLines ? 1 : 0) == SC_OK;
  });
  return failure == plat::WriteFailure::None ? 1 : 0;
}

}  // namespace sg
