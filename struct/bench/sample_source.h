// The C source the structogram benchmarks read: functions of about 25 lines with the usual
// statements (if/else, for, switch, while, do), as varied as ordinary code.
#pragma once

#include <cstdio>
#include <string>

// About 25 lines per function, as varied as ordinary code.
inline std::string SampleSource(int lines) {
  std::string s = "#include <stdio.h>\n\nstatic int table[64];\n\n";
  for (int f = 0, made = 4; made < lines; ++f, made += 25) {
    char buf[2048];
    std::snprintf(buf, sizeof buf,
                  "/* Computes the value number %d from its inputs. */\n"
                  "int compute_%d(int a, int b, const char *name)\n"
                  "{\n"
                  "    int i, sum = 0;\n"
                  "    if (a > b && name != NULL) {\n"
                  "        sum = a - b;\n"
                  "        printf(\"%%s: %%d\\n\", name, sum);\n"
                  "    } else {\n"
                  "        sum = b - a;\n"
                  "    }\n"
                  "    for (i = 0; i < a; i++) {\n"
                  "        sum += table[i %% 64] * %d;\n"
                  "        if (sum > 100000)\n"
                  "            break;\n"
                  "    }\n"
                  "    switch (sum %% 4) {\n"
                  "    case 0: sum += 1; break;\n"
                  "    case 1: sum -= 2; break;\n"
                  "    default: sum = 0;\n"
                  "    }\n"
                  "    while (b-- > 0)\n"
                  "        sum ^= b;\n"
                  "    do { sum >>= 1; } while (sum > 1000);\n"
                  "    return sum;\n"
                  "}\n\n",
                  f, f, f % 17 + 1);
    s += buf;
  }
  return s;
}
