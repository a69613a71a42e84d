// A print font as the editors' print settings pages hold it: the field's entry "face,style,
// size%" with its style code 0 ... 3 beside it. What the print font dialog starts from, the
// size in percent of normal it accepts, and the entry it gives back. Shared by the structogram
// editor and the text editor.
#pragma once

#include <functional>
#include <string>

namespace pf {

constexpr int kPercentMin = 33, kPercentMax = 100, kPercentDefault = 100;
constexpr const char* kDefaultFace = "Courier New";
// The setting of a print font the settings file lacks: "face,style,size%,code".
constexpr const char* kDefaultSetting = "Courier New,Standard,100%,0";

// The style codes: 0 normal, 1 italic, 2 bold, 3 bold italic.
struct FontChoice {
  std::string face = kDefaultFace;
  std::string style;  // the style name; empty: the one of the code
  int code = 0;
  int percent = kPercentDefault;
};

bool PercentHolds(int percent);
// The name the settings use for a style code ("Standard", "Kursiv", "Fett", "Fett Kursiv").
const char* StyleName(int code);
// The style code of a chosen weight and italic flag: bold from semi-bold up.
int CodeOf(int weight, bool italic);
// The weight a style code asks for.
int WeightOf(int code);

// What the dialog starts with for a field: the face before the first comma (else the default
// face), the style between the first and second comma, the percent from the digits of the third
// field (default, and outside its limits, 100), the style code (outside 0 ... 3: 0).
FontChoice StartOf(const std::string& entry, int code);
// The field's entry after the dialog: "face,style,NN%"; an empty style is the code's name, so
// the entry keeps its three fields.
std::string EntryOf(const FontChoice& choice);

// A print font setting as the settings file holds it, made usable: an empty one, or one naming a
// face that faceKnown does not know (a face changed by hand to one the machine lacks), is the
// default setting; any other stays as it is (its percent and code are limited where they are
// read). Without faceKnown the face is not looked at.
std::string UsableSetting(const std::string& stored, const std::function<bool(const std::string&)>& faceKnown);

}  // namespace pf
