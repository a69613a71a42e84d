// The converter's work, apart from its command line: reading a file as the editor would,
// writing it as structure-commented C without ever leaving a half-written target, and the
// answers it gives to the reader's question.
#pragma once

#include <string>

#include "langc/langc.h"

namespace vlstruct {

// What the program answers when the reader asks whether to restructure, and the user name
// for the header (empty: the system's login name). Set before reading.
extern bool g_restructure;
extern std::string g_user;
// Makes the answers reachable from the reader (the platform registration).
void InstallServices();

// A document in a pool of its own, released on destruction.
struct Document {
  Document();
  ~Document();
  bool ok() const { return doc.root != nullptr; }
  DocumentInfo info{};
  StructDocument doc{};
};

// Reads path into d as the structogram editor opens it: an older structogram format where the
// file is one, otherwise C. 0 success, 1 out of memory, 2 unreadable, other values PL_OPEN's.
int Read(Document& d, const std::string& path);
// Writes d to path through a fresh file beside it (the file a link names, keeping its
// permissions); SC's status (SC_WRITE_FAILED also when no fresh file could be made), -1 when
// the finished file could not be moved into place, kWriteReadOnly for a write-protected path.
// On every failure the old file is untouched.
constexpr int kWriteReadOnly = -2;
int Write(Document& d, const std::string& path);

// From now on an interruption or termination of the program (INT, TERM, HUP) removes the fresh
// file of a write under way before the program ends as the signal says.
void RemoveFreshFileOnSignals();

// The German message for a result of PL_OPEN (with the reason the document record gives) and
// for a status of SC.
std::string ReadMessage(int result, int reason, const std::string& path);
std::string WriteMessage(int status, const std::string& path);

}  // namespace vlstruct
