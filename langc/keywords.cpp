// Reading the keyword files, sorting the table and looking words up.
#include "langc/keywords.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/platform.h"

namespace langc {
namespace {

struct Entry {
  const char* word;
  uint16_t length;
  uint8_t cls;
};

char* g_buffer = nullptr;
Entry* g_entries = nullptr;
size_t g_count = 0;

// Byte order of the words, the shorter first where one begins the other.
int CompareWords(const char* a, size_t la, const char* b, size_t lb) {
  int c = std::memcmp(a, b, std::min(la, lb));
  if (c != 0) return c;
  return la < lb ? -1 : la > lb ? 1 : 0;
}

// The order of the table: by word, and a word in both files with its language entry first.
bool Before(const Entry& a, const Entry& b) {
  int c = CompareWords(a.word, a.length, b.word, b.length);
  return c < 0 || (c == 0 && a.cls < b.cls);
}

// Reads one file's words into the buffer from `used` on: the header line is skipped when the
// first 255 bytes hold a line feed, and the data is closed with a line feed.
size_t ReadFile(const std::string& path, size_t used) {
  plat::OwnedFile f(plat::file_open(path.c_str(), false));
  if (!f) return used;
  size_t room = kKeywordBufferBytes - used;  // one byte of it stays for the closing line feed
  char head[255];
  int64_t got = plat::file_read(f.get(), head, sizeof head);
  size_t start = 0;
  if (got > 0) {
    const void* lf = std::memchr(head, '\n', static_cast<size_t>(got));
    if (lf) start = static_cast<size_t>(static_cast<const char*>(lf) - head) + 1;
  }
  size_t n = 0;
  if (got > 0 && room > 1) {
    n = static_cast<size_t>(got) - start;
    if (n > room - 1) n = room - 1;
    std::memcpy(g_buffer + used, head + start, n);
    if (n == static_cast<size_t>(got) - start && got == static_cast<int64_t>(sizeof head)) {
      int64_t more = plat::file_read(f.get(), g_buffer + used + n, room - 1 - n);
      if (more > 0) n += static_cast<size_t>(more);
    }
  }
  f.close();
  if (got < 0) return used;
  if (n > 0 && g_buffer[used + n - 1] != '\n') g_buffer[used + n++] = '\n';
  return used + n;
}

// One entry per line of buffer [from, to): blanks before the word are skipped, empty lines
// ignored, the word ends at its carriage return (or the line feed).
size_t CountOrAdd(size_t from, size_t to, int cls, bool add) {
  size_t added = 0;
  size_t p = from;
  while (p < to) {
    while (p < to && g_buffer[p] == ' ') ++p;
    size_t s = p;
    while (p < to && g_buffer[p] != '\r' && g_buffer[p] != '\n') ++p;
    size_t e = p;
    while (p < to && g_buffer[p] != '\n') ++p;
    ++p;  // behind the line feed
    if (e == s) continue;
    if (add) {
      g_buffer[e] = '\0';
      g_entries[g_count++] = Entry{g_buffer + s, static_cast<uint16_t>(e - s),
                                   static_cast<uint8_t>(cls)};
    }
    ++added;
  }
  return added;
}

}  // namespace

void FreeKeywords() {
  plat::mem_free(g_entries);
  plat::mem_free(g_buffer);
  g_entries = nullptr;
  g_buffer = nullptr;
  g_count = 0;
}

bool LoadKeywords(const char* dir) {
  FreeKeywords();
  g_buffer = static_cast<char*>(plat::mem_alloc(kKeywordBufferBytes + 1));
  if (!g_buffer) return false;
  std::string base(dir ? dir : "");
  if (!base.empty() && base.back() != '/' && base.back() != '\\')
    base += base.find('\\') != std::string::npos ? '\\' : '/';
  size_t languageEnd = ReadFile(base + "PLC.LKW", 0);
  size_t userEnd = ReadFile(base + "PLC.UKW", languageEnd);
  size_t n = CountOrAdd(0, languageEnd, kLanguageWord, false) +
             CountOrAdd(languageEnd, userEnd, kUserWord, false);
  if (n == 0) return true;
  g_entries = static_cast<Entry*>(plat::mem_alloc(n * sizeof(Entry)));
  if (!g_entries) {
    FreeKeywords();
    return false;
  }
  CountOrAdd(0, languageEnd, kLanguageWord, true);
  CountOrAdd(languageEnd, userEnd, kUserWord, true);
  std::sort(g_entries, g_entries + g_count, Before);
  return true;
}

int LookupKeyword(const char* word, size_t length) {
  // The first entry whose word is not below the given one: the word's first entry (its language
  // entry when both files have it) when the table has the word.
  auto below = [length](const Entry& e, const char* w) {
    return CompareWords(e.word, e.length, w, length) < 0;
  };
  const Entry* end = g_entries + g_count;
  const Entry* e = std::lower_bound(static_cast<const Entry*>(g_entries), end, word, below);
  if (e != end && e->length == length && std::memcmp(e->word, word, length) == 0) return e->cls;
  return 0;
}

size_t KeywordCount() { return g_count; }

}  // namespace langc
