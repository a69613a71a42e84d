// Reading, writing and applying the editor's settings.
#include "struct/editor/settings.h"

#include "langc/request.h"
#include "memobj/memobj.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/model/model.h"

namespace {

const char* const kKeyNames[] = {
#define SETTINGS_KEY(number, name, text) text,
#include "struct/editor/settings_keys.inc"
#undef SETTINGS_KEY
};

bool getBool(SettingsKey key, bool def) {
  return g_host.getBool ? g_host.getBool(SettingsKeyName(key), def) : def;
}
int getInt(SettingsKey key, int def) {
  return g_host.getInt ? g_host.getInt(SettingsKeyName(key), def) : def;
}

// Colours the texts of a list and of the structures below it, not inside refinements (or
// releases their colours).
void colourList(StructElement* list, bool on) {
  for (StructElement* e = list; e; e = e->next.addr) {
    if (e->textLength) {
      if (on) {
        langreq::ColourElement(PRGLANGINTERFACE, e);
      } else if (e->classes) {
        CHANGE_NODE(e->handle);
        XFREE(e->classes);
        e->classes = nullptr;
      }
    }
    if (e->child.addr && e->kind != kKindRefinement) colourList(e->child.addr, on);
  }
}

}  // namespace

const char* SettingsKeyName(SettingsKey key) {
  return key >= 0 && key < static_cast<int>(sizeof kKeyNames / sizeof kKeyNames[0]) ? kKeyNames[key] : "";
}

void ReadSettings() {
  ViewSettings& v = g_view.settings;
  EditorSettings& s = g_editor.settings;
  v.views = getBool(kKeyViews, true);
  v.lineNumbers = getBool(kKeyLineNumbers, false);
  v.syntaxColouring = getBool(kKeySyntaxColouring, true);
  s.searchToken = getBool(kKeySearchToken, true);
  v.width = CheckedWidthSetting(getInt(kKeyWidth, kDefaultWidth));
  s.considerSyntax = getBool(kKeyConsiderSyntax, true);
  s.contractFunction = getBool(kKeyContractFunction, true);
  s.contractCase = getBool(kKeyContractCase, true);
  s.singleStatement = getBool(kKeySingleStatement, false);
  s.condCompile = getBool(kKeyCondCompile, true);
  s.emptyLineSplit = getBool(kKeyEmptyLineSplit, true);
  s.stateDump[0] = 0;
  if (g_host.getString) g_host.getString(SettingsKeyName(kKeyStateDump), s.stateDump, sizeof s.stateDump);
  SendLanguageOptions();
}

void WriteBoolSetting(SettingsKey key, bool value) {
  if (g_host.writeBool) g_host.writeBool(SettingsKeyName(key), value);
}

LangOptions LanguageOptions() {
  const EditorSettings& s = g_editor.settings;
  LangOptions o{};
  o.considerSyntax = s.considerSyntax;
  o.contractFunction = s.contractFunction;
  o.contractCase = s.contractCase;
  o.oemToAnsi = 0;
  o.ansiToOem = 0;
  o.emptyLineSplit = s.emptyLineSplit;
  o.singleStatement = s.singleStatement;
  o.condCompile = s.condCompile;
  o.lineLen = static_cast<uint16_t>(s.lineLength);
  o.columnIndent = static_cast<uint16_t>(s.columnIndent);
  o.commentPos = static_cast<uint16_t>(s.commentPosition);
  return o;
}

void SendLanguageOptions() { langreq::SetOptions(PRGLANGINTERFACE, LanguageOptions()); }

void ApplySettings() {
  if (!g_editor.active || !g_editor.root) return;
  if (StructElement* list = g_model.displayed.addr) {
    TRANSACTION_START();
    colourList(list, g_view.settings.syntaxColouring);
    TRANSACTION_END();
  }
  Redraw();
  if (g_host.update) g_host.update(g_editor.page);
}
