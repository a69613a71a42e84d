// The names the workbench derives from a document's file: its extension, the backup name, the
// automatic-save name. Extensions and file names compare without regard to case, as the file
// system does; all rules look only at the name part of a path, never at its folders. A backup
// and an automatic-save name are the whole file name with an extension appended, so that
// distinct files (foo.c, foo.h) never share one, and neither is ever the file itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "iface/appinterface.h"
#include "workbench/lists.h"

namespace wb {

bool same_file_name(const char* a, const char* b);
// Where the name part of a path begins (after its last \, / or :).
size_t name_start(const std::string& path);
// The file type with extension ext, or null.
const FileType* find_file_type(const std::vector<FileType>& types, const std::string& ext);

// The application that opens a file handed in from outside (command line, dropped files): the
// structogram editor, except that the text editor (when it is loaded; -1 when not) takes the
// files whose file type names it and those whose extension has no file type (makefile, README).
// -1 when neither is loaded.
int application_for_file(const std::string& file, const std::vector<FileType>& types,
                         const KindList& kinds, int structogram, int text);

// The extension of a file: the text after the last period of the name part ("" without one).
std::string file_extension(const std::string& file);

// The backup name of file: the file name, a period and the backup extension of the file type
// of its extension, or "BAK" when there is no such type or it has none (foo.c: foo.c.BAK).
std::string backup_name(const std::string& file, const std::vector<FileType>& types);

// A document whose extension is "IVS" is itself an automatic-save file.
bool is_autosave_file(const std::string& file);

// Where a document is saved automatically: its earlier automatic-save name if it has one; for
// a document without a file "_new%04d.ivs" with its new-document number in folder; else its
// file name, a period and the automatic-save extension of the file type of its extension, or
// "ivs" when there is no such type or it has none (foo.c: foo.c.ivs).
std::string autosave_name(const DocumentRecord& d, uint16_t newNumber, const std::string& folder,
                          const std::vector<FileType>& types);

}  // namespace wb
