// The editor's settings: the keys of its section (settings_keys.inc), reading them at start,
// writing the ones commands change, the language options handed to the language module, and
// applying changed settings to the active document (SETOPTION).
#pragma once

#include "langc/langc.h"

namespace sg {

struct EditorApp;
struct EditorSettings;

enum SettingsKey : int {
#define SETTINGS_KEY(number, name, text) name = number,
#include "struct/editor/settings_keys.inc"
#undef SETTINGS_KEY
};

// The key's name in the settings section.
const char* SettingsKeyName(SettingsKey key);

// Reads every setting (a value out of range takes its default) and hands the language options
// to the language module.
void ReadSettings(EditorApp& app);
void WriteBoolSetting(const EditorApp& app, SettingsKey key, bool value);

// The eleven words of the language module's option block, from the settings.
LangOptions LanguageOptions(const EditorSettings& settings);
void SendLanguageOptions(const EditorApp& app);

// Applies changed settings to the active document: its elements are coloured anew (or lose
// their colours), and it is laid out and redrawn.
void ApplySettings(EditorApp& app);

}  // namespace sg
