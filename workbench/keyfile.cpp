// Reading and writing key assignment files. Reading goes into copies of the maps, so that a
// damaged file changes nothing; the caller then falls back to the standard file.
#include "workbench/keyfile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/files.h"
#include "workbench/keys.h"

namespace wb {

namespace {

// The bytes of a file, read field by field; running past the end means the file is damaged.
class Reader {
 public:
  // Only the pointer is kept: the bytes must outlive the reader and the fields it hands out.
  Reader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
  const uint8_t* field() {
    // at_ never passes size_, so the difference cannot wrap; at_ + kKasField is not formed before
    // it is known to fit.
    if (size_ - at_ < kKasField) return nullptr;
    const uint8_t* f = bytes_ + at_;
    at_ += kKasField;
    return f;
  }
  bool skip(size_t n) {
    if (size_ - at_ < n) return false;
    at_ += n;
    return true;
  }

 private:
  const uint8_t* bytes_;
  size_t size_;
  size_t at_ = 0;
};

// Low byte first: 34 12 (hex) gives 0x1234. The result is never negative, so a stored -1 reads as
// 0xFFFF.
int word(const uint8_t* p, int i) { return p[2 * i] | p[2 * i + 1] << 8; }

std::string field_text(const uint8_t* f) {
  const char* s = reinterpret_cast<const char*>(f);
  // A name of twelve characters fills its field and has no ending zero.
  return std::string(s, strnlen(s, kKasField));
}

// The records of one section up to its zero record, into map (null: skipped).
KeyFileError read_records(Reader& r, uint16_t* map) {
  for (;;) {
    const uint8_t* rec = r.field();
    if (!rec) return KeyFileError::Foreign;
    int command = word(rec, 0);
    // Only the command decides; the other five words of the ending record are not looked at.
    if (command == 0) return KeyFileError::None;
    for (int i = 1; i <= 5; ++i) {
      int key = word(rec, i);
      if (key == 0xFFFF) continue;
      // The key becomes an index into the map, so it is checked first. This also holds for a
      // skipped section: one bad key there rejects the whole file.
      if (key >= kKeyCount) return KeyFileError::BadKey;
      // When a key occurs twice in a section, the later record wins.
      if (map) map[key] = uint16_t(command);
    }
  }
}

using Map = std::unique_ptr<uint16_t[]>;
// The map starts with all keys free; a failed allocation gives null, which the caller reports as
// NoMemory.
Map new_map() { return Map(new (std::nothrow) uint16_t[kKeyCount]()); }

void put_field(std::vector<uint8_t>& out, const std::string& text) {
  // A longer text is cut to twelve bytes without an ending zero, the form the reading side
  // accepts.
  size_t n = text.size() < kKasField ? text.size() : kKasField;
  out.insert(out.end(), text.begin(), text.begin() + std::ptrdiff_t(n));
  out.insert(out.end(), kKasField - n, 0);
}

void put_records(std::vector<uint8_t>& out, const std::vector<KeyRecord>& records) {
  // A key of -1 is written as FF FF, which read_records takes for "none".
  auto put = [&out](int v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
  };
  for (const KeyRecord& r : records) {
    put(r.command);
    for (int k : r.keys) put(k);
  }
  out.insert(out.end(), kKasField, 0);
}

}  // namespace

KeyFileError parse_key_file(const uint8_t* bytes, size_t size, const KeyFileTarget& target) {
  if (!bytes || !target.workbench) return KeyFileError::Foreign;
  Reader r(bytes, size);
  const uint8_t* magic = r.field();
  if (!magic || std::strncmp(reinterpret_cast<const char*>(magic), key_text(kKeyVelmarinKey), kKasField) != 0)
    return KeyFileError::Foreign;
  if (!r.skip(kKasDescription)) return KeyFileError::Foreign;
  const uint8_t* name = r.field();
  if (!name || std::strncmp(reinterpret_cast<const char*>(name), key_text(kAppTitle), kKasField) != 0)
    return KeyFileError::Foreign;
  Map workbench = new_map();
  if (!workbench) return KeyFileError::NoMemory;
  // Sections are read into fresh maps, so an error return here or below leaves the target as it
  // was.
  if (KeyFileError e = read_records(r, workbench.get()); e != KeyFileError::None) return e;
  // The maps of the applications the file has a section for, filled from zero.
  std::vector<Map> apps(target.apps.size());
  for (;;) {
    const uint8_t* section = r.field();
    if (!section) return KeyFileError::Foreign;
    std::string s = field_text(section);
    if (s.empty()) break;
    // Stays null for a section that no loaded application owns; its records are still read, to
    // reach the next section.
    uint16_t* into = nullptr;
    for (size_t i = 0; i < target.apps.size(); ++i) {
      // The file holds only the first twelve characters of a name, so the application's name is
      // cut alike before comparing.
      if (target.apps[i].first.substr(0, kKasField) != s) continue;
      // A second section of the same name starts again from an empty map and replaces the first.
      apps[i] = new_map();
      if (!apps[i]) return KeyFileError::NoMemory;
      into = apps[i].get();
      break;
    }
    if (KeyFileError e = read_records(r, into); e != KeyFileError::None) return e;
  }
  // Nothing from here on can fail, which is what makes the change all or nothing: the target maps
  // are written only after the whole file was read.
  std::memcpy(target.workbench, workbench.get(), sizeof(uint16_t) * kKeyCount);
  for (size_t i = 0; i < target.apps.size(); ++i) {
    uint16_t* map = target.apps[i].second;
    if (!map) continue;
    // An application without a section keeps its own bindings, apart from those the merge
    // overwrites.
    if (apps[i]) std::memcpy(map, apps[i].get(), sizeof(uint16_t) * kKeyCount);
    // Merging comes after the copy, so that on a conflict the workbench's command wins over the
    // section's.
    merge_workbench_keys(target.workbench, map);
  }
  return KeyFileError::None;
}

KeyFileError read_key_file(const std::string& path, const KeyFileTarget& target) {
  if (!plat::file_regular(path.c_str())) return KeyFileError::Missing;
  plat::OwnedFile f(plat::file_open(path.c_str(), false));
  if (!f) return KeyFileError::Missing;
  int64_t size = plat::file_size(f.get());
  if (size < 0) return KeyFileError::Missing;
  // Checked before the buffer is sized, so that a huge file is refused without allocating for it.
  if (size_t(size) > kKasMaxSize) return KeyFileError::Foreign;
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(size_t(size));
  } catch (const std::bad_alloc&) {
    return KeyFileError::NoMemory;
  }
  if (plat::file_read(f.get(), bytes.data(), bytes.size()) != size) return KeyFileError::Missing;
  return parse_key_file(bytes.data(), bytes.size(), target);
}

std::vector<KeyRecord> records_of(const uint16_t* map, const uint16_t* shared) {
  std::vector<std::pair<uint16_t, int>> bound;  // (command, key), keys increasing
  // Command 0 marks a free key and yields no record.
  for (int k = 0; k < kKeyCount; ++k)
    if (map[k] && !(shared && shared[k] == map[k])) bound.emplace_back(map[k], k);
  // The sort must be stable: keys were collected in increasing order and have to stay so within
  // each command.
  std::stable_sort(bound.begin(), bound.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<KeyRecord> out;
  // The inner loop moves at forward, five keys at most per record: a command on the keys 1 to 7
  // gives one record with 1 to 5 and a second with 6, 7 and three times -1.
  for (size_t at = 0; at < bound.size();) {
    KeyRecord r{bound[at].first, {-1, -1, -1, -1, -1}};
    for (size_t i = 0; i < 5 && at < bound.size() && bound[at].first == r.command; ++i, ++at)
      r.keys[i] = bound[at].second;
    out.push_back(r);
  }
  return out;
}

std::vector<uint8_t> format_key_file(const std::vector<KeyRecord>& workbench,
                                     const std::vector<KeyFileSection>& apps) {
  // The order of the parts must match parse_key_file, which reads them by position.
  std::vector<uint8_t> out;
  put_field(out, key_text(kKeyVelmarinKey));
  out.insert(out.end(), kKasDescription, 0);
  put_field(out, key_text(kAppTitle));
  put_records(out, workbench);
  for (const KeyFileSection& s : apps) {
    if (s.name.empty()) continue;  // an empty name would end the file
    put_field(out, s.name);
    put_records(out, s.records);
  }
  // This empty name is what ends the loop over the sections when the file is read.
  out.insert(out.end(), kKasField, 0);
  return out;
}

bool write_key_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  return plat::write_beside(path.c_str(), [&bytes](plat::File f) {
           return plat::file_write(f, bytes.data(), bytes.size());
         }) == plat::WriteFailure::None;
}

}  // namespace wb
