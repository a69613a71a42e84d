// Walking an operation through its failure points, for the tests of every layer: one clean run
// counts the calls of each kind that the operation makes, and each of those calls is then made
// to fail in turn (alone, or together with every later call of its kind).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/fault.h"

namespace plat::walk {

inline const char* op_name(FaultOp op) {
  static const char* const names[] = {
      "alloc",     "create",  "open",   "seek",   "read",    "write",       "size", "exists",
      "read-only", "time",    "rename", "replace", "delete", "reserve",     "make-folder",
      "regular"};
  static_assert(sizeof names / sizeof names[0] == static_cast<size_t>(FaultOp::Count));
  return names[static_cast<int>(op)];
}

struct Point {
  FaultOp op;
  long nth;
  bool fromThenOn;
  void plan() const { fault_plan(op, nth, fromThenOn); }
  std::string name() const {
    return std::string(op_name(op)) + " call " + std::to_string(nth) + (fromThenOn ? " and later" : "");
  }
};

// Every kind of file call (all but memory).
inline std::vector<FaultOp> file_ops() {
  std::vector<FaultOp> ops;
  for (int op = static_cast<int>(FaultOp::FileCreate); op < static_cast<int>(FaultOp::Count); ++op)
    ops.push_back(static_cast<FaultOp>(op));
  return ops;
}

// Runs operation once without a plan and gives its failure points: every call it made of the
// kinds in ops.
inline std::vector<Point> points(const std::function<void()>& operation, bool fromThenOn = false,
                                 const std::vector<FaultOp>& ops = file_ops()) {
  fault_clear();
  operation();
  std::vector<Point> out;
  for (FaultOp op : ops)
    for (long n = 1, calls = fault_calls(op); n <= calls; ++n) out.push_back({op, n, fromThenOn});
  fault_clear();
  return out;
}

}  // namespace plat::walk
