// The script that runs a Linux tool for compile.exe (unix_tool.h).
#include "compile/unix_tool.h"

namespace compile {

namespace {

// $1 folder, $2 input, $3 output, $4 status file, $5 program, $6 arguments. The tool runs
// in a session of its own (setsid), so that its whole group can be ended; the watcher ends it
// when compile.exe, the script's parent, is gone. A process counts as gone when it has ended
// also if nobody has collected it yet, so the state in /proc is read (built-ins only).
constexpr const char* kScript =
    "cd \"$1\" || exit 0\n"
    "command -v \"$5\" >/dev/null 2>&1 || { echo notfound >\"$4\"; exit 0; }\n"
    "exec >>\"$3\" 2>&1\n"
    "alive() { read -r s 2>/dev/null </proc/$1/stat || return 1; "
    "case \"$s\" in *\") Z \"*|*\") X \"*) return 1;; esac; }\n"
    "parent=$PPID\n"
    "if [ -n \"$6\" ]; then setsid /bin/sh -c \"$5 $6\" <\"$2\" &\n"
    "else setsid /bin/sh -c \"$5\" <\"$2\" & fi\n"
    "tool=$!\n"
    "(while alive $parent; do sleep 0.05; done; kill -9 -$tool) >/dev/null 2>&1 </dev/null &\n"
    "watcher=$!\n"
    "wait $tool\n"
    "status=$?\n"
    "kill $watcher 2>/dev/null\n"
    "kill -9 -$tool 2>/dev/null\n"
    "alive $parent && echo $status >\"$4\"\n";

}  // namespace

std::vector<std::string> unix_tool_argv(const UnixRun& run) {
  return {"/bin/sh", "-c", kScript, "compile", run.dir, run.input, run.output, run.status,
          run.program, run.arguments};
}

int unix_tool_status(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (text == "notfound") return -1;
  if (text.empty() || text.size() > 3) return -2;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -2;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace compile
