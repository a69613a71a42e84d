/* The C language module: the source reader PL_OPEN, the source writer SC, the option block
 * and the language interface PRGLANGINTERFACE. langc.dll exports them with their fixed
 * ordinals (langc.def); the host build links the same sources as a static library. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "iface/struct_document.h"

#if defined(_WIN32) && defined(LANGC_BUILDING)
#define LANGC_API __declspec(dllexport)
#elif defined(_WIN32)
#define LANGC_API __declspec(dllimport)
#else
#define LANGC_API
#endif

/* The option block: eleven 16-bit words, handed over as a whole by the structogram editor. */
struct LangOptions {
  uint16_t considerSyntax;    /* 1: a structure-commented file is offered for restructuring */
  uint16_t contractFunction;  /* restructuring: each function becomes a refinement */
  uint16_t contractCase;      /* restructuring: each case becomes a refinement */
  uint16_t oemToAnsi;         /* no effect in this module */
  uint16_t ansiToOem;         /* no effect in this module */
  uint16_t emptyLineSplit;    /* restructuring: texts are split at empty lines */
  uint16_t singleStatement;   /* restructuring: every statement is an element of its own */
  uint16_t condCompile;       /* restructuring: #if/#ifdef/#ifndef sections become elements */
  uint16_t lineLen;           /* no effect in this module */
  uint16_t columnIndent;      /* indentation width with markers, replaced by the header's */
  uint16_t commentPos;        /* no effect in this module */
};
static_assert(sizeof(LangOptions) == 22, "the option block is eleven words");

/* The defaults of the option block. */
constexpr LangOptions kDefaultLangOptions = {0, 1, 1, 0, 0, 1, 0, 1, 132, 2, 0};

/* The beginning of the workbench's document record: the document information that the reader
 * fills from a file header and the writer puts into it. Fields in this order. */
struct DocumentInfo {
  char fileName[260];
  char comment[520];
  char autoSaveName[260];
  char author[41];
  char title[101];
  char date[31];
};
static_assert(offsetof(DocumentInfo, comment) == 260, "document record layout");
static_assert(offsetof(DocumentInfo, author) == 1040, "document record layout");
static_assert(offsetof(DocumentInfo, title) == 1081, "document record layout");
static_assert(offsetof(DocumentInfo, date) == 1182, "document record layout");

/* Results of PL_OPEN. */
#define PL_OK 0
#define PL_NO_MEMORY 1
#define PL_CANNOT_OPEN 2
#define PL_CANCELLED (-2)

/* Status of SC. */
#define SC_OK 0
#define SC_NO_MEMORY 1
#define SC_WRITE_FAILED 3
#define SC_NO_DOCUMENT 4
/* A code text ends inside a block comment; nothing was written. */
#define SC_OPEN_COMMENT 5

extern "C" {

/* Reads the file named by info->fileName. flag 1: into doc's root (line count and format flag
 * set); flag 0: only the header into info (doc unused, may be null). */
LANGC_API int16_t PL_OPEN(DocumentInfo* info, StructDocument* doc, int16_t flag);

/* Writes doc's tree as structure-commented C to info->fileName; with updateLines the elements'
 * source lines and doc's line count are set. */
LANGC_API int16_t SC(DocumentInfo* info, StructDocument* doc, int16_t updateLines);

/* The module's option block (request 16 of PRGLANGINTERFACE copies into it). */
LANGC_API LangOptions* LANGC_OPTION_BLOCK(void);

/* ---- The language interface (PRGLANGINTERFACE and what belongs to it) goes here. ---- */
#include "langc/ids.h" /* plain defines */

/* PRGLANGINTERFACE: the request entry of the language interface, shaped like a window
 * procedure. The numbers of the requests, commands, texts and classes are in langc/ids.h; the
 * typed calls of langc/request.h wrap it for the callers. Requests not listed answer 0. */
LANGC_API intptr_t PRGLANGINTERFACE(void* window, uint32_t request, uintptr_t number,
                                    intptr_t pointer);
typedef intptr_t (*PrgLangInterfaceFn)(void* window, uint32_t request, uintptr_t number,
                                       intptr_t pointer);

/* The insert record of request 3, owned by the caller; further fields of the caller's record
 * may follow. */
struct LangcInsertRecord {
  StructElement* enclosed;       /* in: first element of a run to enclose (a chain), or null */
  StructElement* subtree;        /* out: first element of the new subtree */
  StructElement* cursorElement;  /* out: the element that receives the cursor */
  uint16_t cursorPosition;       /* out: cursor position in its text, 1-based */
};

/* One entry of the Insert command list (request 15); the list ends with command 0. */
struct LangcCommandEntry {
  uint16_t command;
  uint8_t keys[12];              /* key codes, filled in by the workbench */
  char name[60];                 /* the command's name: its text up to the "|" */
};

/* The document type list (request 6), a shareable global block. */
struct LangcDocumentTypes {
  uint16_t count;                /* 1 */
  uint16_t kind;                 /* 0 */
  char name[256];                /* text 515 */
  uint16_t flags;                /* 15 */
};

static_assert(offsetof(LangcInsertRecord, subtree) == sizeof(void*) &&
                  offsetof(LangcInsertRecord, cursorElement) == 2 * sizeof(void*) &&
                  offsetof(LangcInsertRecord, cursorPosition) == 3 * sizeof(void*),
              "insert record layout");
static_assert(sizeof(LangcCommandEntry) == 74, "command list entries are 74 bytes");
static_assert(sizeof(LangcDocumentTypes) == 262 && offsetof(LangcDocumentTypes, name) == 4 &&
                  offsetof(LangcDocumentTypes, flags) == 260,
              "document type list layout");

/* ---- End of the language interface. ---- */
}
