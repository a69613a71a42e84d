// The names the workbench derives from a document's file: its extension, the backup name, the
// automatic-save name. Extensions and file names compare without regard to case, as the file
// system does; all rules look only at the name part of a path, never at its folders.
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

// The backup name of file: the text after the last period of the name replaced by the backup
// extension of the file type with that extension, or by "BAK"; a name without a period gets
// ".BAK". Never the file itself.
std::string backup_name(const std::string& file, const std::vector<FileType>& types);

// The text after the first period of the name part ("" without one).
std::string document_extension(const std::string& file);
// A document whose own extension is "IVS" is itself an automatic-save file.
bool is_autosave_file(const std::string& file);

// Where a document is saved automatically: its earlier automatic-save name if it has one; for
// a document without a file "_new%04d.ivs" with its new-document number in folder; else its
// file name cut after the first period of the name and the automatic-save extension of the
// file type of the text after it, or "ivs" when there is no such extension. Never the
// document's own file, unless the document is itself an automatic-save file.
std::string autosave_name(const DocumentRecord& d, uint16_t newNumber, const std::string& folder,
                          const std::vector<FileType>& types);

}  // namespace wb
