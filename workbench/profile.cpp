// The settings file format (profile.h): parsing, lookup, changes and writing through the
// platform's file seam, so that tests can make reading and writing fail.
#include "workbench/profile.h"

#include <cstring>

#include "platform/files.h"

namespace wb {

namespace {

// Keeps a settings file as sections of lines, so that values can be looked up and changed while
// comments and unknown lines stay in place. profile_load reads the bytes and hands them to
// profile_parse; the get functions copy values out of the Profile, and profile_write_string
// changes it in memory. Nothing reaches the disk until profile_save writes the text profile_text
// builds. The file functions at the end do this whole round for a single value. The first section
// stands for the lines before any header and has no name, which hides it from lookups.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Only A to Z are folded: "Path" equals "PATH", but letters outside ASCII must agree byte for
// byte.
bool same_name(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// The result points into p.sections, so adding or erasing a section makes it invalid.
ProfileSection* find_section(Profile& p, const char* name) {
  for (auto& s : p.sections)
    if (!s.name.empty() && same_name(s.name, name)) return &s;
  return nullptr;
}

const ProfileSection* find_section(const Profile& p, const char* name) {
  // The cast only lets both forms share one search; nothing is changed, and the result is const
  // again.
  return find_section(const_cast<Profile&>(p), name);
}

ProfileLine* find_entry(ProfileSection& s, const char* key) {
  for (auto& l : s.lines)
    if (l.entry && same_name(l.key, key)) return &l;
  return nullptr;
}

// Copies a list of zero-ended names into buf as GetPrivateProfileString does.
size_t copy_list(const std::vector<const std::string*>& names, char* buf, size_t size) {
  if (size == 0) return 0;
  // A cut list is closed with two zeros, for which one byte has no room.
  if (size == 1) {
    buf[0] = 0;
    return 0;
  }
  // With size 6, "ab" and "cd" become a b 0 c 0 0 and the result is 4: the last name is cut so
  // that both closing zeros fit.
  size_t at = 0;
  for (const std::string* n : names) {
    for (char c : *n) {
      if (at + 2 >= size) {  // room for the two closing zeros only
        buf[at] = 0;
        buf[at + 1] = 0;
        return size - 2;
      }
      buf[at++] = c;
    }
    if (at + 2 >= size) {
      buf[at] = 0;
      buf[at + 1] = 0;
      return size - 2;
    }
    buf[at++] = 0;
  }
  // This closing zero is not counted: "ab" alone returns 3. Without names it is the one byte
  // written, and the result is 0.
  buf[at] = 0;
  return at;
}

size_t copy_text(const std::string& v, char* buf, size_t size) {
  if (size == 0) return 0;
  size_t n = v.size() < size - 1 ? v.size() : size - 1;
  std::memcpy(buf, v.data(), n);
  buf[n] = 0;
  return n;
}

// The size test keeps a lone quote, which would be its own partner. Blanks inside the quotes
// survive, as the result is not trimmed again. Only lookups unquote; the stored value keeps its
// quotes for the rewrite.
std::string unquote(const std::string& v) {
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
    return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

Profile profile_parse(const std::string& text) {
  Profile p;
  // Must come before any line is read: cur starts at 0, and lines ahead of the first header go
  // there.
  p.sections.push_back(ProfileSection{});
  size_t cur = 0;  // the section that takes the lines read
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = trim(line);
    if (!t.empty() && t[0] == '[') {
      // Text after the bracket is ignored, and without a closing bracket the rest of the line is
      // the name: "[ a ] x" and "[a" both give "a".
      size_t close = t.find(']');
      std::string name =
          trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      // A header without a name opens no section; its line is handled like any other line of the
      // current one.
      if (!name.empty()) {
        // A repeated header continues the first section of that name, which lookups find.
        cur = p.sections.size();
        // cur equal to the size means not found. The search starts at 1 because element 0 is the
        // unnamed part.
        for (size_t i = 1; i < p.sections.size(); ++i)
          if (same_name(p.sections[i].name, name.c_str())) cur = i;
        if (cur == p.sections.size()) p.sections.push_back(ProfileSection{name, {}});
        continue;
      }
    }
    ProfileLine l;
    size_t eq = t.find('=');
    // The first = divides the line: "a=b=c" has key "a" and value "b=c". Lines before the first
    // header, lines starting with = and comments after ; are kept as text.
    l.entry = cur != 0 && eq != std::string::npos && eq > 0 && t[0] != ';';
    if (l.entry) {
      l.key = trim(t.substr(0, eq));
      l.value = trim(t.substr(eq + 1));
      // Of two equal keys the first wins, as in lookups; the second is kept as plain text.
      if (find_entry(p.sections[cur], l.key.c_str())) l.entry = false;
    }
    if (!l.entry) {
      l.key.clear();
      l.value.clear();
      // The untrimmed line, so that indentation and trailing blanks come back unchanged.
      l.raw = line;
    }
    p.sections[cur].lines.push_back(std::move(l));
  }
  return p;
}

std::string profile_text(const Profile& p) {
  std::string out;
  for (const auto& s : p.sections) {
    if (!s.name.empty()) out += "[" + s.name + "]\r\n";
    for (const auto& l : s.lines) {
      // Entries are rebuilt from their trimmed parts, so "a = 1" is written as "a=1"; other lines
      // come back as read.
      out += l.entry ? l.key + "=" + l.value : l.raw;
      out += "\r\n";
    }
  }
  return out;
}

bool profile_load(const char* path, Profile& p) {
  p = Profile{};
  // p is a valid empty profile before anything can fail. It is replaced only after the last chunk,
  // so a read error halfway leaves no partial contents.
  p.sections.push_back(ProfileSection{});
  plat::OwnedFile f(plat::file_open(path, false));
  if (!f) return !plat::file_exists(path);
  std::string text;
  char chunk[4096];
  for (;;) {
    int64_t n = plat::file_read(f.get(), chunk, sizeof chunk);
    if (n < 0) return false;
    if (n == 0) break;
    text.append(chunk, size_t(n));
  }
  f.close();
  p = profile_parse(text);
  return true;
}

bool profile_save(const char* path, const Profile& p) {
  std::string text = profile_text(p);
  return plat::write_beside(path, [&](plat::File f) {
           return plat::file_write(f, text.data(), text.size());
         }) == plat::WriteFailure::None;
}

size_t profile_get_string(const Profile& p, const char* section, const char* key,
                          const char* def, char* buf, size_t size) {
  if (!buf || size == 0) return 0;
  if (!section) {
    std::vector<const std::string*> names;
    for (const auto& s : p.sections)
      if (!s.name.empty()) names.push_back(&s.name);
    return copy_list(names, buf, size);
  }
  // A missing section is no error: listing its keys gives an empty list, and a value lookup gives
  // the default.
  const ProfileSection* s = find_section(p, section);
  if (!key) {
    std::vector<const std::string*> names;
    if (s)
      for (const auto& l : s->lines)
        if (l.entry) names.push_back(&l.key);
    return copy_list(names, buf, size);
  }
  if (s)
    for (const auto& l : s->lines)
      if (l.entry && same_name(l.key, key)) return copy_text(unquote(l.value), buf, size);
  // Reached only when the key is missing; a key with an empty value has already returned "". The
  // default is trimmed but not unquoted.
  return copy_text(trim(def ? def : ""), buf, size);
}

int profile_atoi(const char* s) {
  while (*s == ' ' || *s == '\t') ++s;
  bool negative = false;
  if (*s == '-' || *s == '+') negative = *s++ == '-';
  // The limit is one above the largest int because its negative is the smallest: "-9999999999"
  // gives -2147483648, while "9999999999" is lowered to 2147483647 at the end. Resetting v after
  // each digit keeps long inputs within long long.
  long long v = 0;
  while (*s >= '0' && *s <= '9') {
    v = v * 10 + (*s++ - '0');
    if (v > 0x7fffffffLL) v = 0x80000000LL;  // saturate instead of overflowing
  }
  if (negative) v = -v;
  if (v > 0x7fffffffLL) v = 0x7fffffffLL;
  return int(v);
}

int profile_get_int(const Profile& p, const char* section, const char* key, int def) {
  char buf[256];
  if (profile_get_string(p, section, key, "", buf, sizeof buf) == 0) return def;
  return profile_atoi(buf);
}

void profile_write_string(Profile& p, const char* section, const char* key, const char* value) {
  if (!section) return;
  ProfileSection* s = find_section(p, section);
  if (!key) {
    if (!s) return;
    for (auto it = p.sections.begin(); it != p.sections.end(); ++it)
      if (&*it == s) {
        p.sections.erase(it);
        break;
      }
    return;
  }
  std::string k = trim(key);
  // A key "a=b" would be read back as key "a", and an empty key as no entry at all, so neither is
  // stored.
  if (k.empty() || k.find('=') != std::string::npos) return;
  if (!s) {
    // Removing a key from a missing section must not create that section.
    if (!value) return;
    p.sections.push_back(ProfileSection{trim(section), {}});
    s = &p.sections.back();
  }
  ProfileLine* l = find_entry(*s, k.c_str());
  if (!value) {
    // erase needs an iterator, so the line is found again by its address. If the key is missing, l
    // is null and nothing matches.
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it)
      if (&*it == l) {
        s->lines.erase(it);
        break;
      }
    return;
  }
  // Line breaks would start new lines in the file: a value is one line.
  std::string v(value);
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  // Trimmed after the replacement, since a line break at either end has just become a blank.
  v = trim(v);
  if (l) {
    // The key keeps the spelling and place it already has in the file.
    l->value = v;
    return;
  }
  // After the last entry (or, in a section without entries, before the blank lines that end
  // it), so that blank lines separating sections stay where they are.
  size_t at = s->lines.size();
  while (at > 0 && !s->lines[at - 1].entry) --at;
  // With the lines "a=1", "; note" and a blank, at is 1 and the new key goes before the note.
  // Without "a=1" it would be 0; it is then counted again from the end, and the key lands between
  // the note and the blank line.
  if (at == 0) {
    at = s->lines.size();
    while (at > 0 && trim(s->lines[at - 1].raw).empty()) --at;
  }
  ProfileLine fresh;
  fresh.entry = true;
  fresh.key = k;
  fresh.value = v;
  s->lines.insert(s->lines.begin() + long(at), std::move(fresh));
}

size_t file_get_string(const char* path, const char* section, const char* key, const char* def,
                       char* buf, size_t size) {
  Profile p;
  // The result is ignored: an unreadable file acts as an empty one and yields the default. Each
  // call reads the whole file, so several values are better taken from one loaded Profile.
  profile_load(path, p);
  return profile_get_string(p, section, key, def, buf, size);
}

int file_get_int(const char* path, const char* section, const char* key, int def) {
  Profile p;
  profile_load(path, p);
  return profile_get_int(p, section, key, def);
}

bool file_write_string(const char* path, const char* section, const char* key,
                       const char* value) {
  Profile p;
  // A file that exists but cannot be read is not overwritten: that would lose its contents.
  if (!profile_load(path, p)) return false;
  // A key this call ignores still leads to a save, so true means the file was written, not that a
  // value changed.
  profile_write_string(p, section, key, value);
  return profile_save(path, p);
}

// Returns the first violation found. The test for an empty list comes first because the next ones
// use sections[0].
std::string check_profile(const Profile& p) {
  if (p.sections.empty()) return "no unnamed part";
  if (!p.sections[0].name.empty()) return "the unnamed part has a name";
  for (const auto& l : p.sections[0].lines)
    if (l.entry) return "entry before the first section";
  for (size_t i = 1; i < p.sections.size(); ++i) {
    const auto& s = p.sections[i];
    if (s.name.empty()) return "unnamed section after the first";
    for (size_t j = i + 1; j < p.sections.size(); ++j)
      if (same_name(p.sections[j].name, s.name.c_str())) return "section twice: " + s.name;
    for (size_t a = 0; a < s.lines.size(); ++a) {
      const auto& l = s.lines[a];
      // Text lines are passed over, so a repeated key that profile_parse kept as text does not
      // count as a duplicate.
      if (!l.entry) continue;
      if (l.key.empty()) return "empty key in " + s.name;
      if (trim(l.key) != l.key || trim(l.value) != l.value) return "blanks around " + l.key;
      for (size_t b = a + 1; b < s.lines.size(); ++b)
        if (s.lines[b].entry && same_name(s.lines[b].key, l.key.c_str()))
          return "key twice: " + l.key;
    }
  }
  return "";
}

}  // namespace wb
