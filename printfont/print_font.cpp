// The print font entries of the editors' print settings pages (print_font.h).
#include "printfont/print_font.h"

#include <cctype>

namespace pf {

bool PercentHolds(int percent) { return percent >= kPercentMin && percent <= kPercentMax; }

const char* StyleName(int code) {
  static const char* const kNames[4] = {"Standard", "Kursiv", "Fett", "Fett Kursiv"};
  return kNames[code >= 0 && code <= 3 ? code : 0];
}

int CodeOf(int weight, bool italic) { return (weight >= 600 ? 2 : 0) + (italic ? 1 : 0); }

int WeightOf(int code) { return code >= 2 && code <= 3 ? 700 : 400; }

FontChoice StartOf(const std::string& entry, int code) {
  FontChoice c;
  const size_t c1 = entry.find(',');
  const size_t c2 = c1 == std::string::npos ? c1 : entry.find(',', c1 + 1);
  const std::string face = entry.substr(0, c1);
  if (!face.empty()) c.face = face;
  if (c1 != std::string::npos) c.style = entry.substr(c1 + 1, c2 == std::string::npos ? c2 : c2 - c1 - 1);
  if (c2 != std::string::npos) {
    int percent = 0, digits = 0;
    for (size_t i = c2 + 1; i < entry.size() && std::isdigit(static_cast<unsigned char>(entry[i])) && digits < 4;
         ++i, ++digits)
      percent = percent * 10 + (entry[i] - '0');
    if (digits > 0 && PercentHolds(percent)) c.percent = percent;
  }
  c.code = code >= 0 && code <= 3 ? code : 0;
  return c;
}

std::string EntryOf(const FontChoice& c) {
  const std::string face = c.face.empty() ? kDefaultFace : c.face;
  const std::string style = c.style.empty() ? StyleName(c.code) : c.style;
  return face + "," + style + "," + std::to_string(PercentHolds(c.percent) ? c.percent : kPercentDefault) + "%";
}

std::string UsableSetting(const std::string& stored, const std::function<bool(const std::string&)>& faceKnown) {
  if (stored.empty()) return kDefaultSetting;
  const std::string face = stored.substr(0, stored.find(','));
  if (faceKnown && !face.empty() && !faceKnown(face)) return kDefaultSetting;
  return stored;
}

}  // namespace pf
