// The workbench's settings names by string id (keys.def): the same table that velmarin.rc
// compiles into the program's string table, for code that runs without resources.
#pragma once

namespace wb {

enum KeyId : int {
#define KEY(id, name, text) name = id,
#include "workbench/keys.def"
#undef KEY
};

// The text of one of the workbench's own strings; "" for an id not in the table.
const char* key_text(int id);

}  // namespace wb
