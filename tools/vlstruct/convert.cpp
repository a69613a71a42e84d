// Reading and writing documents for the converter.
#include "tools/vlstruct/convert.h"

#include <csignal>
#include <cstring>

#include "memobj/memobj.h"
#include "platform/files.h"
#include "struct/docs/document_io.h"
#include "struct/model/model.h"

namespace vlstruct {

bool g_restructure = false;
std::string g_user;

// Each early return leaves root null, which ok() reports; the destructor still releases a pool
// that was created.
Document::Document() {
  doc.pool = CREATE_MEM();
  if (!doc.pool || !LOCK_MEM(doc.pool)) return;
  // CreateElement is given no pool, so the document's pool must be locked before this call.
  StructElement* root = sg::CreateElement(kKindRefinement);
  if (!root) return;
  doc.root = root;
  doc.rootHandle = root->handle;
  doc.formatFlag = 1;
  doc.languageWords[kLangIndentWidth] = kDefaultIndentWidth;
  doc.languageWords[kLangWord1] = kDefaultLanguageWord1;
  doc.languageWords[kLangWord2] = kDefaultLanguageWord2;
  doc.languageWords[kLangLineLength] = kDefaultLineLength;
}

Document::~Document() {
  if (doc.pool) {
    UNLOCK_MEM(doc.pool);
    DEL_MEM(doc.pool);
  }
}

namespace {
void set_name(DocumentInfo& info, const std::string& path) {
  // strncpy writes no terminator when the name fills the field, so the last byte is set by hand.
  // Callers compare lengths first, so no name is cut short here.
  std::strncpy(info.fileName, path.c_str(), sizeof info.fileName - 1);
  info.fileName[sizeof info.fileName - 1] = 0;
}
}  // namespace

int Read(Document& d, const std::string& path) {
  // The comparison keeps one byte for the terminator. A longer path is refused, since a shortened
  // one could name a different file.
  if (path.size() >= sizeof d.info.fileName) return PL_CANNOT_OPEN;
  set_name(d.info, path);
  return sg::OpenDocument(&d.doc, &d.info, nullptr);
}

int Write(Document& d, const std::string& path) {
  // SC writes a fresh file beside the target, named in a copy of the document's record.
  int status = SC_WRITE_FAILED;
  // write_beside hands the lambda the name of the fresh file and reports the stage that failed.
  // SC's own answer comes out through status, which is captured by reference.
  plat::WriteFailure failure = plat::write_beside(path.c_str(), [&](const char* fresh) {
    // The copy keeps the name of the source in d.info while SC sees the fresh file's name.
    DocumentInfo info = d.info;
    // Status still holds SC_WRITE_FAILED here, so a name that is too long is reported as a failed
    // write.
    if (std::strlen(fresh) >= sizeof info.fileName) return false;
    set_name(info, fresh);
    status = SC(&info, &d.doc, 1);
    return status == SC_OK;
  });
  switch (failure) {
    case plat::WriteFailure::None: return SC_OK;
    case plat::WriteFailure::Reserve: return SC_WRITE_FAILED;
    case plat::WriteFailure::Write: return status;
    case plat::WriteFailure::Replace: return -1;
    case plat::WriteFailure::ReadOnly: return kWriteReadOnly;
  }
  // Reached only for a value outside the cases above; it counts as a file not moved into place.
  return -1;
}

namespace {
void on_ending_signal(int signal) {
  plat::remove_file_in_writing();
  // With the default action back, the raised signal ends the program, and its parent sees the
  // signal as the cause. Without this line the raise would lead back into this handler.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
}  // namespace

void RemoveFreshFileOnSignals() {
  std::signal(SIGINT, on_ending_signal);
  std::signal(SIGTERM, on_ending_signal);
#ifdef SIGHUP
  // Not every platform defines this signal, nor the next one, hence the conditions.
  std::signal(SIGHUP, on_ending_signal);
#endif
#ifdef SIGBREAK
  std::signal(SIGBREAK, on_ending_signal);  // Ctrl+Break in a Windows console
#endif
}

std::string ReadMessage(int result, int reason, const std::string& path) {
  const std::string file = "\"" + path + "\"";
  // The reason comes before the result because it is more precise; a reason without a case here
  // falls through to the general messages below.
  switch (reason) {
    case kLangReasonLineTooLong:
      // Umlauts are spelled as their UTF-8 bytes, so the text does not depend on the encoding of
      // the source: C3 A4 is a lower-case a umlaut.
      return file + " enth\xC3\xA4lt eine Zeile (oder einen Text), die l\xC3\xA4nger ist, als ein "
             "Element fassen kann, und sich nicht teilen l\xC3\xA4sst.";
    case kLangReasonTooDeep:
      return file + " ist tiefer geschachtelt, als der Leser folgen kann.";
    case kLangReasonPoolFull:
      return file + " ergibt mehr Elemente, als ein Dokument fassen kann.";
    case kLangReasonNotText:
      return file + " ist keine C-Quelle in Bytes (UTF-16 oder bin\xC3\xA4r).";
    case kLangReasonNotFile:
      return file + " ist keine gew\xC3\xB6hnliche Datei.";
    default: break;
  }
  switch (result) {
    case PL_OK: return "";
    case PL_NO_MEMORY: return "Nicht genug Speicher, um " + file + " zu lesen.";
    case PL_CANNOT_OPEN: return file + " kann nicht gelesen werden.";
    case PL_CANCELLED: return "Das Lesen von " + file + " wurde abgebrochen.";
    default: return "Fehler " + std::to_string(result) + " beim Lesen von " + file + ".";
  }
}

std::string WriteMessage(int status, const std::string& path) {
  switch (status) {
    case SC_OK: return "";
    case SC_NO_MEMORY: return "Nicht genug Speicher, um \"" + path + "\" zu schreiben.";
    case SC_WRITE_FAILED:
      return "\"" + path + "\" kann nicht geschrieben werden; die Datei bleibt, wie sie war.";
    // Here SC had finished, and only putting the new file in place failed.
    case -1:
      return "Die neue Fassung von \"" + path + "\" kann nicht an ihren Platz gebracht werden; "
             "die Datei bleibt, wie sie war.";
    case SC_OPEN_COMMENT:
      return "\"" + path + "\" wird nicht geschrieben: ein Text endet in einem Kommentar, der mit /* "
             "beginnt und nicht mit */ schlie\xC3\x9Ft; die folgenden Strukturen st\xC3\xBCnden in ihm.";
    case kWriteReadOnly:
      return "\"" + path + "\" ist schreibgesch\xC3\xBCtzt; die Datei bleibt, wie sie war.";
    // Statuses without a text of their own still show their number.
    default: return "Fehler " + std::to_string(status) + " beim Schreiben von \"" + path + "\".";
  }
}

}  // namespace vlstruct
