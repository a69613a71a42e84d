// Reading, writing and applying the editor's settings.
#include "struct/editor/settings.h"

#include "langc/request.h"
#include "memobj/memobj.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/model/model.h"

namespace sg {
namespace {

// The texts land here in the order of the .inc lines, while SettingsKey takes the number written
// in each line. The lines must therefore be numbered 0, 1, 2 and so on in order, or a key gets
// another key's name.
const char* const kKeyNames[] = {
#define SETTINGS_KEY(number, name, text) text,
#include "struct/editor/settings_keys.inc"
#undef SETTINGS_KEY
};

// A host may leave a callback null; the default then stands.
bool getBool(const EditorHost& h, SettingsKey key, bool def) {
  return h.getBool ? h.getBool(h.context, SettingsKeyName(key), def) : def;
}
int getInt(const EditorHost& h, SettingsKey key, int def) {
  return h.getInt ? h.getInt(h.context, SettingsKeyName(key), def) : def;
}

// Colours the texts of a list and of the structures below it, not inside refinements (or
// releases their colours).
void colourList(StructElement* list, bool on) {
  for (StructElement* e = list; e; e = e->next.addr) {
    if (e->textLength) {
      if (on) {
        langreq::ColourElement(PRGLANGINTERFACE, e);
      } else if (e->classes) {
        // The node is announced as changed before its field is touched, inside the Transaction
        // that ApplySettings opens.
        CHANGE_NODE(e->handle);
        XFREE(e->classes);
        // Null marks the colours as released, so a second pass does not free them again.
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

void ReadSettings(EditorApp& app) {
  const EditorHost& h = app.host;
  ViewSettings& v = app.view.settings;
  EditorSettings& s = app.settings;
  v.views = getBool(h, kKeyViews, true);
  v.lineNumbers = getBool(h, kKeyLineNumbers, false);
  v.syntaxColouring = getBool(h, kKeySyntaxColouring, true);
  s.searchToken = getBool(h, kKeySearchToken, true);
  v.width = CheckedWidthSetting(getInt(h, kKeyWidth, kDefaultWidth));
  // Off unless the user chose it: it offers to restructure a file that carries structure
  // comments (a file Velmarin saved opens as saved); a plain C file is always restructured.
  s.considerSyntax = getBool(h, kKeyConsiderSyntax, false);
  s.contractFunction = getBool(h, kKeyContractFunction, true);
  s.contractCase = getBool(h, kKeyContractCase, true);
  s.singleStatement = getBool(h, kKeySingleStatement, false);
  s.condCompile = getBool(h, kKeyCondCompile, true);
  s.emptyLineSplit = getBool(h, kKeyEmptyLineSplit, true);
  // Emptied first, so that without a getString callback the name stays empty and DumpState writes
  // nothing.
  s.stateDump[0] = 0;
  if (h.getString)
    h.getString(h.context, SettingsKeyName(kKeyStateDump), s.stateDump, sizeof s.stateDump);
  // Comes last because it sends what was just read. The line length, column indent and comment
  // position go along with the values they already had, as they are not read here.
  SendLanguageOptions(app);
}

void WriteBoolSetting(const EditorApp& app, SettingsKey key, bool value) {
  const EditorHost& h = app.host;
  if (h.writeBool) h.writeBool(h.context, SettingsKeyName(key), value);
}

LangOptions LanguageOptions(const EditorSettings& s) {
  LangOptions o{};
  o.considerSyntax = s.considerSyntax;
  o.contractFunction = s.contractFunction;
  o.contractCase = s.contractCase;
  o.oemToAnsi = 0;
  o.ansiToOem = 0;
  o.emptyLineSplit = s.emptyLineSplit;
  o.singleStatement = s.singleStatement;
  o.condCompile = s.condCompile;
  // The three casts keep the low 16 bits only, so these settings have to lie within 0 to 65535.
  o.lineLen = static_cast<uint16_t>(s.lineLength);
  o.columnIndent = static_cast<uint16_t>(s.columnIndent);
  o.commentPos = static_cast<uint16_t>(s.commentPosition);
  return o;
}

void SendLanguageOptions(const EditorApp& app) {
  langreq::SetOptions(PRGLANGINTERFACE, LanguageOptions(app.settings));
}

// Recolours just the displayed list and the structures below it, leaving out what refinements
// contain. Does nothing without an active document that has a root.
void ApplySettings(EditorApp& app) {
  DocumentEditor* d = app.active;
  if (!d || !d->root()) return;
  if (StructElement* list = d->view.displayed.addr) {
    // The inner block closes the transaction before the layout and redraw begin.
    Transaction transaction;
    colourList(list, app.view.settings.syntaxColouring);
  }
  Redraw(*d);
  UpdatePage(*d);
}

}  // namespace sg
