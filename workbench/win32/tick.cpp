// The targets of the memory objects library's 500 ms tick, exported by name: COMPILE_AST on
// every tick, INTERVAL on every 20th before it. Their work belongs to the build pipeline
// (reading a running build's output) and to automatic saving; neither exists yet, so both
// answer 0 and change nothing.
#include "workbench/exports.h"

extern "C" {

intptr_t COMPILE_AST(void) { return 0; }

intptr_t INTERVAL(void) { return 0; }

}  // extern "C"
