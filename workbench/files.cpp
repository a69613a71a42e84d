// The parts of the file seam (files.h) common to both systems: the fault plan and paths.
#include "workbench/files.h"

namespace wb {

namespace {

struct Plan {
  long nth = 0;  // 0: no plan
  bool fromThenOn = false;
  long calls = 0;
};
Plan g_plans[static_cast<int>(FileFault::Count)];

}  // namespace

void file_fault_plan(FileFault op, long nth, bool fromThenOn) {
  g_plans[static_cast<int>(op)] = Plan{nth, fromThenOn, 0};
}

void file_fault_clear() {
  for (Plan& p : g_plans) p = Plan{};
}

long file_fault_calls(FileFault op) { return g_plans[static_cast<int>(op)].calls; }

bool file_fault_hit(FileFault op) {
  Plan& p = g_plans[static_cast<int>(op)];
  ++p.calls;
  if (p.nth == 0) return false;
  return p.fromThenOn ? p.calls >= p.nth : p.calls == p.nth;
}

std::string folder_of(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  if (cut == std::string::npos) return "";
  // A drive root keeps its separator ("C:\"), a drive alone its colon.
  if (path[cut] == ':' || (cut == 2 && path[1] == ':')) return path.substr(0, cut + 1);
  if (cut == 0) return path.substr(0, 1);
  return path.substr(0, cut);
}

}  // namespace wb
