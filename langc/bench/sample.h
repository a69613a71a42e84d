// Sample C source for the benchmarks: a reproducible mix of declarations, statements, comments
// and strings in lines of typical length, as many bytes as asked for.
#pragma once

#include <cstddef>
#include <random>
#include <string>

inline std::string SampleSource(size_t bytes, bool crlf = true) {
  static const char* lines[] = {
      "/* The table of all entries, sorted by name. */",
      "static int count_entries(const struct entry *table, size_t n)",
      "{",
      "    int total = 0;",
      "    for (size_t i = 0; i < n; ++i) {",
      "        if (table[i].flags & ENTRY_USED) total += table[i].weight; // used ones",
      "        else if (table[i].name[0] == '\\0') continue;",
      "    }",
      "    printf(\"%d entries of \\\"%s\\\"\\n\", total, table->name);",
      "    return total;",
      "}",
      "",
      "#define ENTRY_USED 0x0001",
      "    while (p != NULL && p->next != NULL) p = p->next;",
      "    switch (kind) { case 'a': result = alpha(x, y); break; default: break; }",
      "    do { n = read_block(file, buffer, sizeof buffer); } while (n > 0);",
      "    unsigned long long checksum = compute_checksum(buffer, length, seed ^ 0x5bd1e995u);",
  };
  std::mt19937 rng(1234);
  std::string s;
  s.reserve(bytes + 128);
  while (s.size() < bytes) {
    s += lines[rng() % (sizeof lines / sizeof lines[0])];
    s += crlf ? "\r\n" : "\n";
  }
  s.resize(bytes);
  return s;
}
