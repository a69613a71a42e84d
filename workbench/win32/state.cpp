// The workbench's global state and the helpers for language texts and application calls.
#include "workbench/win32/state.h"

#include <cstdarg>
#include <cstdio>

#include "workbench/apps.h"

namespace wb {

Workbench& W() {
  static Workbench w;
  return w;
}

std::string text(UINT id) {
  char buf[1024];
  int n = W().language ? LoadStringA(W().language, id, buf, sizeof buf) : 0;
  return std::string(buf, n > 0 ? size_t(n) : 0);
}

std::string format_text(UINT id, ...) {
  std::string format = text(id).substr(0, 255);
  char out[512];
  va_list args;
  va_start(args, id);
  int n = std::vsnprintf(out, sizeof out, format.c_str(), args);
  va_end(args);
  if (n < 0) return format;
  return out;
}

intptr_t app_send(int application, uintptr_t handle, uint32_t message, uintptr_t wParam,
                  intptr_t lParam) {
  const AppList& apps = applications();
  if (application < 0 || application >= apps.loaded) return 0;
  AppInterfaceFn entry = apps.records[application].entry;
  return entry ? entry(handle, message, wParam, lParam) : 0;
}

intptr_t doc_send(const DocumentRecord* d, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!d || !d->document) return 0;
  return app_send(d->application, d->document, message, wParam, lParam);
}

}  // namespace wb
