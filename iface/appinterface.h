// The contract between the workbench and its application libraries: the records both sides
// see, the messages the workbench sends to APPINTERFACE and the requests an application sends
// to its page window. Handles of the window system are carried as pointer-wide values, so the
// header serves both sides without <windows.h>.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/files.h"

// The entry every application library exports by name and as ordinal 2.
extern "C" typedef intptr_t (*AppInterfaceFn)(uintptr_t handle, uint32_t message,
                                              uintptr_t wParam, intptr_t lParam);

namespace wb {

// Messages from the workbench to APPINTERFACE.
enum AppMessage : uint32_t {
  AM_INIT = 1025,             // handle frame, lParam AppShared*; non-zero: ready
  AM_CREATE = 1027,           // wParam page window, lParam DocumentRecord*; the doc handle
  AM_DESTROY = 1028,          // the document window is gone
  AM_CURRENT = 1029,          // wParam 1: becomes current, 0: stops being current
  AM_PAINT = 1030,            // wParam device context, lParam PAINTSTRUCT*
  AM_MENU = 1031,             // wParam library; the menu, 0 is a load error
  AM_ICON = 1032,             // wParam library; the icon, 0 is a load error
  AM_COMMAND = 1033,          // wParam command number below 1000
  AM_SIZE = 1035,             // lParam client width (low 16 bits) and height (high 16 bits)
  AM_FONT = 1036,             // lParam LOGFONT*
  AM_KEYDOWN = 1037,
  AM_CHAR = 1038,
  AM_KEYUP = 1039,            // also 16 (shift) with 0: forget a held shift key
  AM_SAVE = 1040,             // lParam DocumentRecord*; non-zero: saved
  AM_DEFAULT_SYMBOLS = 1041,  // wParam 256, lParam buffer
  AM_SAVE_IN_PLACE = 1042,    // 0: do not simply write back in place
  AM_GOTO = 1043,             // lParam text
  AM_COMMAND_TEXT = 1046,     // wParam command, lParam buffer of 256: "name|description"
  AM_KINDS = 1047,            // the document-kind block (global memory) or 0
  AM_SEARCH_START = 1050,
  AM_SEARCH_REPLACE = 1051,
  AM_SEARCH_SKIP = 1052,
  AM_SEARCH_STEP = 1053,
  AM_SELECTED_TEXT = 1054,
  AM_SYMBOL_TABLE = 1055,
  AM_COMMAND_STATE = 1056,    // wParam command; bit 15 enabled, bit 14 checked
  AM_OPTIONS = 1057,
  AM_COMMAND_NAMES = 1058,
  AM_PAGE_VIEW = 1060,
  AM_PRINT = 1061,
  AM_COLOURS = 1062,
  AM_AUTOSAVE = 1063,
  AM_RELOAD = 1064,
};

// The steps of AM_OPTIONS (wParam); the handle is the options dialog.
enum OptionsStep : uint32_t {
  OPTIONS_STORE = 1,          // OK: check and keep the values; 1 when all are valid
  OPTIONS_DISCARD = 2,        // the dialog was cancelled
  OPTIONS_CHECK = 3,          // OK, first: check the values, store nothing; 0 when one is not
                              // valid (the application has shown why), then no one stores
  OPTIONS_CREATE_ALL = 4,     // lParam RECT*: create every page inside it
  OPTIONS_SHOW = 5,           // lParam 1: show the pages, 0: hide them
  OPTIONS_CREATE_PAGE_0 = 7,  // 7 to 10: create only page 0 to 3 inside the RECT* of lParam
};

// Requests from an application to its page window.
enum PageRequest : uint32_t {
  PR_SERVICE = 1025,        // wParam one of PageService
  PR_SEARCH_RESULT = 1026,  // wParam 1, 2 or 3; 4 with a line number: build window double-click
  PR_CHECK = 1028,          // wParam command, lParam low 16 bits flag
  PR_ENABLE = 1029,         // wParam command, lParam low 16 bits flag
  PR_INFO_FIELD = 1031,     // wParam field, lParam text
  PR_MODIFY = 1032,         // may the document change now? 1 yes (now modified), 0 no
};

enum PageService : uint32_t {
  PS_FONT = 1,           // lParam LOGFONT buffer
  PS_FILE_NAME = 2,      // lParam buffer of 260
  PS_COMMENT = 3,        // lParam buffer of 520
  PS_CURRENT_RECORD = 5,
  PS_PRINT_START = 6,    // lParam low 16 bits printer context
  PS_PRINT_END = 7,
  PS_PAGE_END = 8,
  PS_OPTIONS = 9,        // lParam page (low) and application index (high)
  PS_YES_NO = 10,        // lParam text; 6, 7 or 2
  PS_PRINT_PROGRESS = 11,
  PS_COLOUR_TABLE = 12,
  PS_PAGE_FAILED = 8450,  // lParam printer context: its page could not be started, the job stops
};

constexpr uint16_t kStateEnabled = 0x8000;
constexpr uint16_t kStateChecked = 0x4000;
constexpr int kKeyMapSize = 2336;

// The part of the application record that the application receives with AM_INIT.
struct AppShared {
  uint16_t index;
  char languageLibrary[14];  // the file of the application's language library
  char section[14];          // its settings section; the application may rename it in AM_INIT
  char displayName[40];
  char description[101];
  char newLabel[101];        // shown beside the bitmap in the New dialog
  void* bitmap;              // 29 x 22; the workbench deletes it at unload
  void* language;            // the loaded language library; the workbench frees it at unload
  uint16_t keyMap[kKeyMapSize];
};
static_assert(offsetof(AppShared, languageLibrary) == 2);
static_assert(offsetof(AppShared, section) == 16);
static_assert(offsetof(AppShared, displayName) == 30);
static_assert(offsetof(AppShared, description) == 70);
static_assert(offsetof(AppShared, newLabel) == 171);
static_assert(offsetof(AppShared, bitmap) == 272);
static_assert(offsetof(AppShared, language) == 280);
static_assert(offsetof(AppShared, keyMap) == 288);

// The workbench's record of one loaded application.
struct AppRecord {
  AppInterfaceFn entry;
  char className[8];   // "APP#%03d" with the index
  void* library;
  void* menu;          // the answer to AM_MENU with the window popup inserted
  void* symbolBar;     // the application's symbol bar, once symbol bars exist
  AppShared shared;
};

// One document window's record. It begins with the file name, so a pointer to the record is
// a pointer to the file name; applications read the first six fields.
struct DocumentRecord {
  char fileName[260];   // empty for a new document; the build window's title for that one
  char comment[520];
  char autoSaveName[260];
  char author[41];
  char title[101];
  char date[31];
  int16_t kind;         // 0 new, -2 the build window, else the kind chosen when opening
  uint16_t view;        // 2
  uint16_t viewOption;  // 1
  uint32_t zoom;        // per mille
  uint32_t fileTime;
  uint16_t application;
  char fontFace[32];
  char fontStyle[32];
  uint16_t fontWeight;
  uint8_t fontItalic;
  uint16_t fontSize;
  void* font;
  uint16_t hasFile;
  uint16_t modified;
  uint16_t readOnly;
  uint16_t autoSavePending;
  uint16_t autoSaveCountdown;
  uintptr_t document;   // the application's handle (answer to AM_CREATE)
  // The workbench's own, after the fields of the protocol: the version of the file it last
  // read or wrote (fileTime above keeps its DOS date), and whether the application once said
  // that the document is not simply to be written back in place (AM_SAVE_IN_PLACE answering
  // 0): an automatic save may make the application forget it, only a save the user chose
  // clears it.
  plat::FileStamp fileStamp;
  uint16_t notInPlace;
};
static_assert(offsetof(DocumentRecord, comment) == 260);
static_assert(offsetof(DocumentRecord, autoSaveName) == 780);
static_assert(offsetof(DocumentRecord, author) == 1040);
static_assert(offsetof(DocumentRecord, title) == 1081);
static_assert(offsetof(DocumentRecord, date) == 1182);
static_assert(offsetof(DocumentRecord, kind) == 1214);
static_assert(offsetof(DocumentRecord, zoom) == 1220);
static_assert(offsetof(DocumentRecord, application) == 1228);
static_assert(offsetof(DocumentRecord, fontFace) == 1230);
static_assert(offsetof(DocumentRecord, font) == 1304);
static_assert(offsetof(DocumentRecord, document) == 1328);
static_assert(offsetof(DocumentRecord, fileStamp) == 1336);

// Given with AM_PAGE_VIEW and AM_PRINT, zero-filled before use.
struct PrintInfo {
  void* printer;         // printer context (AM_PRINT only)
  char area[142];        // driver (20), device (100), port (20), zeros
  uint16_t leftMargin;   // 0 ... 50
  uint16_t topMargin;
  DocumentRecord* document;
  char date[20];
};
constexpr size_t kPrintDriver = 0, kPrintDevice = 20, kPrintPort = 120;
static_assert(offsetof(PrintInfo, leftMargin) == 150);
static_assert(offsetof(PrintInfo, document) == 160);

// One of the ten colours shared by all applications, in the order of the colour keys.
struct ColourEntry {
  uint16_t index;
  char name[40];
  char key[42];
  uint32_t foreground;  // RGB
  uint32_t background;
  uint16_t foregroundNumber;  // palette numbers 0 ... 15
  uint16_t backgroundNumber;
};
static_assert(sizeof(ColourEntry) == 96);
constexpr int kColourCount = 10;

struct SearchRequest {
  char search[256];
  char replacement[256];
  uint16_t replaceMode;
  uint16_t wholeWords;
  uint16_t matchCase;
  uint16_t wrapAround;
  uint16_t regularExpression;  // the search text is a regular expression (search/pattern.h)
  uint16_t forward;
  uint16_t confirm;
};
static_assert(sizeof(SearchRequest) == 526);
// A step result beside 1 (go on), 2 (a hit) and 3 (done): the regular expression needed more
// work than a search may take (or the search was cancelled); the search ends. (Request 1026
// with 4 is the build window's double click.)
constexpr int kSearchStepStopped = 5;

// The answer to AM_KINDS: a movable global block, freed by the workbench.
struct KindEntry {
  uint16_t kind;
  char name[256];
  uint16_t flags;  // bit 1: options before opening, bit 2: before saving
};
struct KindBlock {
  uint16_t count;
  KindEntry entries[1];  // count entries
};
static_assert(sizeof(KindEntry) == 260);
static_assert(offsetof(KindBlock, entries) == 2);

// Given with AM_SYMBOL_TABLE.
struct SymbolTableRecord {
  void* block;         // global block of count cells of 4 bytes
  void* cells;
  uint16_t count;
  void* commandNames;
};

// One entry of the answer to AM_COMMAND_NAMES (an XMALLOC block ended by number 0).
#pragma pack(push, 1)
struct CommandNameEntry {
  uint16_t command;
  uint8_t keys[12];
  char name[60];
};
#pragma pack(pop)
static_assert(sizeof(CommandNameEntry) == 74);

}  // namespace wb
