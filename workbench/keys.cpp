// The workbench's own string table as data (keys.def).
#include "workbench/keys.h"

namespace wb {

const char* key_text(int id) {
  switch (id) {
#define KEY(id, name, text) \
  case id:                  \
    return text;
#include "workbench/keys.def"
#undef KEY
  }
  return "";
}

}  // namespace wb
