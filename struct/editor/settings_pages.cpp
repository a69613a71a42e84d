// The editor's settings pages (settings_pages.h).
#include "struct/editor/settings_pages.h"

#include <cstdio>
#include <cstring>
#include <functional>

#include "printfont/print_font.h"
#include "struct/editor/editor.h"

namespace sg {
namespace {

// The default print font description of the editor's string table (text 2050).
constexpr const char* kDefaultPrintFont = "Courier New,Standard,100%,0";
// Indexed by print font number, so the order must stay text, keyword, defined word, string,
// comment; reading and storing both go through it.
constexpr SettingsKey kFontKeys[kPrintFontCount] = {kKeyPrintFontText, kKeyPrintFontKeyword,
                                                    kKeyPrintFontDefined, kKeyPrintFontString,
                                                    kKeyPrintFontComment};

// A host without the callback yields the default, so the pages can be read with no settings store
// behind them.
bool getBool(const EditorApp& app, SettingsKey key, bool def) {
  const EditorHost& h = app.host;
  return h.getBool ? h.getBool(h.context, SettingsKeyName(key), def) : def;
}
// A number outside the limits is replaced by the default, not clamped: a stored print width of 300
// (limits 40 to 255) reads as 110, not 255.
int getNumber(const EditorApp& app, SettingsKey key, FieldLimits limits, int def) {
  const EditorHost& h = app.host;
  int v = h.getInt ? h.getInt(h.context, SettingsKeyName(key), def) : def;
  return limits.holds(v) ? v : def;
}
void writeBool(const EditorApp& app, SettingsKey key, bool value) { WriteBoolSetting(app, key, value); }
void writeInt(const EditorApp& app, SettingsKey key, int value) {
  const EditorHost& h = app.host;
  if (h.writeInt) h.writeInt(h.context, SettingsKeyName(key), value);
}
void writeString(const EditorApp& app, SettingsKey key, const std::string& value) {
  const EditorHost& h = app.host;
  if (h.writeString) h.writeString(h.context, SettingsKeyName(key), value.c_str());
}

}  // namespace

// Splits at the third comma. In "Courier New,Standard,100%,0" the commas are at 11, 20 and 25, so
// shown is the first 25 characters and the style is the digit at 26. With fewer than three commas
// the whole text is shown and the style stays 0.
PrintFont ParsePrintFont(const char* value) {
  std::string v = value && *value ? value : kDefaultPrintFont;
  PrintFont f;
  // A failed search is passed on as npos; searching on from npos + 1 would wrap to 0 and find the
  // first comma again.
  size_t c1 = v.find(','), c2 = c1 == std::string::npos ? c1 : v.find(',', c1 + 1);
  size_t c3 = c2 == std::string::npos ? c2 : v.find(',', c2 + 1);
  f.shown = v.substr(0, c3);
  if (c3 != std::string::npos && c3 + 1 < v.size()) {
    // Only one character is read, so "12" gives style 1; a letter falls outside 0 to 3 and gives
    // 0.
    int code = v[c3 + 1] - '0';
    f.style = code >= 0 && code <= 3 ? code : 0;
  }
  return f;
}

std::string ReadPrintFontSetting(const EditorHost& host, int i) {
  // Zeroed so that a missing callback or an index out of range hands on an empty setting.
  char value[256] = {};
  if (host.getString && i >= 0 && i < kPrintFontCount)
    host.getString(host.context, SettingsKeyName(kFontKeys[i]), value, sizeof value);
  // Stays empty when the host cannot check faces.
  std::function<bool(const std::string&)> known;
  if (host.printFaceKnown) known = [&](const std::string& face) { return host.printFaceKnown(host.context, face.c_str()); };
  return pf::UsableSetting(value, known);
}

// The inverse of ParsePrintFont: shown already holds face, style and size, so only the code is
// appended.
std::string FormatPrintFont(const PrintFont& f) {
  int code = f.style >= 0 && f.style <= 3 ? f.style : 0;
  return f.shown + "," + char('0' + code);
}

GeneralPage ReadGeneralPage(const EditorApp& app) {
  GeneralPage p;
  p.lineNumbers = app.view.settings.lineNumbers;
  p.syntaxColouring = app.view.settings.syntaxColouring;
  p.searchToken = app.settings.searchToken;
  // The width is read again: a stored value out of its range shows the default.
  p.width = getNumber(app, kKeyWidth, kWidthLimits, kDefaultWidth);
  return p;
}

// Filled by position: the order must match the fields of LanguagePage, and as all are bool the
// compiler would not notice a swap.
LanguagePage ReadLanguagePage(const EditorApp& app) {
  const EditorSettings& s = app.settings;
  return {s.considerSyntax, s.contractFunction, s.contractCase, s.singleStatement, s.condCompile,
          s.emptyLineSplit};
}

LayoutPage ReadLayoutPage(const EditorApp& app) {
  const EditorSettings& s = app.settings;
  return {s.lineLength, s.columnIndent, s.commentPosition};
}

// Print values are read from the host on each call; the defaults here must agree with those in
// StorePrintPage.
PrintSettingsPage ReadPrintPage(const EditorApp& app) {
  PrintSettingsPage p;
  p.width = getNumber(app, kKeyPrintWidth, kPrintWidthLimits, 110);
  p.height = getNumber(app, kKeyPrintHeight, kPrintHeightLimits, 100);
  p.distance = getNumber(app, kKeyPrintDistance, kPrintDistanceLimits, 2);
  p.lineWidth = getNumber(app, kKeyPrintLineWidth, kPrintLineWidthLimits, 2);
  p.singlePage = getBool(app, kKeyPrintSinglePage, false);
  p.lineNumber = getBool(app, kKeyPrintLineNumber, false);
  for (int i = 0; i < kPrintFontCount; ++i) p.fonts[size_t(i)] = ParsePrintFont(ReadPrintFontSetting(app.host, i).c_str());
  return p;
}

bool StoreGeneralPage(EditorApp& app, const GeneralPage& page) {
  ViewSettings& v = app.view.settings;
  int width = kWidthLimits.holds(page.width) ? page.width : kDefaultWidth;
  // Compared before the assignments below overwrite the old values, and with the corrected width.
  // The word boundary option does not count, as it leaves the layout alone.
  bool relayout = v.lineNumbers != page.lineNumbers || v.syntaxColouring != page.syntaxColouring ||
                  v.width != width;
  v.lineNumbers = page.lineNumbers;
  v.syntaxColouring = page.syntaxColouring;
  v.width = width;
  app.settings.searchToken = page.searchToken;
  writeBool(app, kKeyLineNumbers, page.lineNumbers);
  writeBool(app, kKeySyntaxColouring, page.syntaxColouring);
  writeBool(app, kKeySearchToken, page.searchToken);
  writeInt(app, kKeyWidth, width);
  return relayout;
}

void StoreLanguagePage(EditorApp& app, const LanguagePage& page) {
  EditorSettings& s = app.settings;
  s.considerSyntax = page.considerSyntax;
  s.contractFunction = page.contractFunction;
  s.contractCase = page.contractCase;
  s.singleStatement = page.singleStatement;
  s.condCompile = page.condCompile;
  s.emptyLineSplit = page.emptyLineSplit;
  writeBool(app, kKeyConsiderSyntax, page.considerSyntax);
  writeBool(app, kKeyContractFunction, page.contractFunction);
  writeBool(app, kKeyContractCase, page.contractCase);
  writeBool(app, kKeySingleStatement, page.singleStatement);
  writeBool(app, kKeyCondCompile, page.condCompile);
  writeBool(app, kKeyEmptyLineSplit, page.emptyLineSplit);
  // Must come after the assignments, because the option block is built from the settings.
  SendLanguageOptions(app);
}

// Unlike the other pages, a number out of range keeps the current value: a line length of 50
// (minimum 60) changes nothing, while the other two fields are still taken. No key is written.
void StoreLayoutPage(EditorApp& app, const LayoutPage& page) {
  EditorSettings& s = app.settings;
  if (kLineLengthLimits.holds(page.lineLength)) s.lineLength = page.lineLength;
  if (kColumnIndentLimits.holds(page.columnIndent)) s.columnIndent = page.columnIndent;
  if (kCommentPositionLimits.holds(page.commentPosition)) s.commentPosition = page.commentPosition;
  SendLanguageOptions(app);
}

void StorePrintPage(EditorApp& app, const PrintSettingsPage& page) {
  // Corrects before writing, so a distance of 0 is stored as 2.
  auto within = [](int v, FieldLimits l, int def) { return l.holds(v) ? v : def; };
  writeInt(app, kKeyPrintWidth, within(page.width, kPrintWidthLimits, 110));
  writeInt(app, kKeyPrintHeight, within(page.height, kPrintHeightLimits, 100));
  writeInt(app, kKeyPrintDistance, within(page.distance, kPrintDistanceLimits, 2));
  writeInt(app, kKeyPrintLineWidth, within(page.lineWidth, kPrintLineWidthLimits, 2));
  writeBool(app, kKeyPrintSinglePage, page.singlePage);
  writeBool(app, kKeyPrintLineNumber, page.lineNumber);
  for (int i = 0; i < kPrintFontCount; ++i) writeString(app, kFontKeys[i], FormatPrintFont(page.fonts[size_t(i)]));
}

}  // namespace sg
