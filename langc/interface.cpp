// PRGLANGINTERFACE: library start and end, and the dispatch of the requests; the texts, menu,
// document types, separators, command list and option block are answered here.
#include <cstring>

#include "langc/colour.h"
#include "langc/interface.h"
#include "langc/keywords.h"
#include "langc/module.h"
#include "memobj/memobj.h"

namespace langc {
namespace {

// Answers numbered requests through one exported entry, which makes sure the library is started
// and then hands the request to a switch. Small requests are answered from the module's texts
// here; insertion and colouring go to functions elsewhere, with the two untyped arguments cast or
// clamped to what those expect. The flag below is the start state: the first request sets it,
// ending the library clears it, and the next request then loads everything again.
bool g_started = false;

// The Insert commands in the order of their list.
constexpr uint16_t kCommandOrder[] = {
    LANGC_CMD_TEXT,     LANGC_CMD_BLOCK,  LANGC_CMD_WHILE,   LANGC_CMD_FOR,     LANGC_CMD_DO_WHILE,
    LANGC_CMD_FUNCTION, LANGC_CMD_BREAK,  LANGC_CMD_RETURN,  LANGC_CMD_COMMENT, LANGC_CMD_SWITCH,
    LANGC_CMD_IFDEF,    LANGC_CMD_IF,     LANGC_CMD_CASE};
constexpr size_t kCommandCount = sizeof kCommandOrder / sizeof kCommandOrder[0];

void Start(const std::string& keywordDirectory) {
  // Set before the loading, so a keyword load that fails is not repeated at each request; lookups
  // then find an empty table.
  g_started = true;
  LoadKeywords(keywordDirectory.c_str());
  char set[64];
  int n = LoadModuleText(LANGC_TEXT_TOKENS, set, sizeof set);
  SetColourSeparators(set, static_cast<size_t>(n));
}

intptr_t CopyText(int number, uintptr_t size, intptr_t buffer) {
  if (!buffer || size == 0) return 0;
  // A size above the int range would turn negative in the cast, so it is capped first.
  int limit = size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size);
  return LoadModuleText(number, reinterpret_cast<char*>(buffer), limit);
}

intptr_t DocumentTypes() {
  // Zeroed because the whole struct is copied out, including the bytes behind a short name.
  LangcDocumentTypes list{};
  list.count = 1;
  list.kind = 0;
  LoadModuleText(LANGC_TEXT_DOC_TYPE, list.name, sizeof list.name);
  list.flags = 15;
  return MakeSharedBlock(&list, sizeof list);
}

intptr_t CommandList() {
  // 13 commands and the end entry make 14 entries of 74 bytes, 1036 in all.
  auto* list = static_cast<LangcCommandEntry*>(
      XMALLOC(static_cast<uint32_t>((kCommandCount + 1) * sizeof(LangcCommandEntry))));
  if (!list) return 0;
  for (size_t i = 0; i < kCommandCount; ++i) {
    char text[256];
    LoadModuleText(kCommandOrder[i], text, sizeof text);
    // "Name|description" gives n = 4; a text without a bar is taken whole, up to 59 bytes.
    size_t n = std::strcspn(text, "|");
    if (n > sizeof list[i].name - 1) n = sizeof list[i].name - 1;
    list[i].command = kCommandOrder[i];
    std::memcpy(list[i].name, text, n);
    list[i].name[n] = '\0';
  }
  return reinterpret_cast<intptr_t>(list);  // the terminating entry is the zero-filled last one
}

int32_t Row(uintptr_t number) {
  // 0x80000000 would become a negative row; it is held at the largest one instead.
  return number > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(number);
}

intptr_t Dispatch(uint32_t request, uintptr_t number, intptr_t pointer) {
  switch (request) {
    case LANGC_REQ_INSERT:
      return InsertStructure(static_cast<int>(number), reinterpret_cast<LangcInsertRecord*>(pointer));
    case LANGC_REQ_TEXT:
      return CopyText(static_cast<int>(number), 256, pointer);
    case LANGC_REQ_MENU:
      return LoadInsertMenu();
    case LANGC_REQ_DOC_TYPES:
      return DocumentTypes();
    case LANGC_REQ_FILTER:
      CopyText(LANGC_TEXT_FILTER, 256, pointer);
      return 0;
    case LANGC_REQ_BLANKS:
      return CopyText(LANGC_TEXT_BLANKS, number, pointer);
    case LANGC_REQ_TOKENS:
      return CopyText(LANGC_TEXT_TOKENS, number, pointer);
    case LANGC_REQ_COLOUR_ELEMENT:
      return ColourElement(reinterpret_cast<StructElement*>(pointer), Row(number));
    case LANGC_REQ_ELEMENT_MODE:
      // Only the low 16 bits count, so 0x10001 also selects incremental mode.
      SetElementMode(Row(number), (pointer & 0xFFFF) == 1);
      return 0;
    case LANGC_REQ_RECOLOUR:
      return RecolourBlocks(reinterpret_cast<TextBlock*>(pointer), Row(number));
    case LANGC_REQ_CHANGE: {
      intptr_t delta = pointer;
      if (delta > 0x7FFFFFFF) delta = 0x7FFFFFFF;
      // The lower limit mirrors the upper one, so the stored delta can be negated without
      // overflow.
      if (delta < -0x7FFFFFFF) delta = -0x7FFFFFFF;
      RememberChange(Row(number), static_cast<int32_t>(delta));
      return 0;
    }
    case LANGC_REQ_COLOUR_BLOCKS:
      return ColourBlocks(reinterpret_cast<TextBlock*>(pointer), number == 1);
    case LANGC_REQ_COMMANDS:
      return CommandList();
    case LANGC_REQ_OPTIONS:
      // A null pointer leaves the options as they are; otherwise all 22 bytes must be readable.
      if (pointer) std::memcpy(LANGC_OPTION_BLOCK(), reinterpret_cast<const void*>(pointer),
                               sizeof(LangOptions));
      return 0;
    default:
      return 0;
  }
}

}  // namespace

void EnsureStarted() {
  if (!g_started) Start(ModuleDirectory());
}

void EndLibrary() {
  FreeKeywords();
  g_started = false;
}

void RestartLibrary(const char* keywordDirectory) {
  EndLibrary();
  // A std::string must not be built from null, hence the empty string, which makes LoadKeywords
  // open the bare file names.
  Start(keywordDirectory ? keywordDirectory : "");
}

}  // namespace langc

extern "C" LANGC_API intptr_t PRGLANGINTERFACE(void* window, uint32_t request, uintptr_t number,
                                               intptr_t pointer) {
  (void)window;
  // No exception may leave through the C interface; one that is caught answers 0, like an unknown
  // request.
  try {
    langc::EnsureStarted();
    return langc::Dispatch(request & 0xFFFF, number, pointer);
  } catch (...) {
    return 0;
  }
}
