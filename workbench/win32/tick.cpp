// COMPILE_AST, a target of the memory objects library's 500 ms tick, exported by name: it
// belongs to the build pipeline (reading a running build's output), which does not exist yet,
// so it answers 0 and changes nothing. INTERVAL, the other target, is automatic saving's
// (autosave.cpp).
#include "workbench/exports.h"

extern "C" {

intptr_t COMPILE_AST(void) { return 0; }

}  // extern "C"
