// Fault seam: counters and plans per kind of platform call.
#include "platform/fault.h"

#include <cstddef>

namespace plat {
namespace {

struct Plan {
  long nth = 0;          // 0: no plan
  bool fromThenOn = false;
  long calls = 0;
};

// Indexed by FaultOp, so Count must stay the last enumerator.
Plan g_plans[static_cast<int>(FaultOp::Count)];
long g_shortReadAt = 0;
long g_reads = 0;

}  // namespace

void fault_plan(FaultOp op, long nth, bool fromThenOn) {
  Plan& p = g_plans[static_cast<int>(op)];
  p.nth = nth;
  p.fromThenOn = fromThenOn;
  p.calls = 0;
}

void fault_clear() {
  for (Plan& p : g_plans) p = Plan{};
  g_shortReadAt = 0;
  g_reads = 0;
}

long fault_calls(FaultOp op) { return g_plans[static_cast<int>(op)].calls; }

bool fault_hit(FaultOp op) {
  Plan& p = g_plans[static_cast<int>(op)];
  // Counted even without a plan, so fault_calls after an undisturbed run tells how many calls
  // there are to fail.
  ++p.calls;
  if (p.nth == 0) return false;
  // With nth = 3, calls 1 and 2 pass and call 3 fails; call 4 fails only with fromThenOn.
  return p.fromThenOn ? p.calls >= p.nth : p.calls == p.nth;
}

void fault_plan_short_read(long nth) {
  g_shortReadAt = nth;
  g_reads = 0;
}

size_t fault_read_limit(size_t wanted) {
  if (g_shortReadAt == 0) return wanted;
  ++g_reads;
  // Halving rounds down: a 1-byte request becomes 0, which looks like end of file.
  return g_reads == g_shortReadAt ? wanted / 2 : wanted;
}

}  // namespace plat
