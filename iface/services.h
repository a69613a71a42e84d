/* The workbench's services to the applications and the C language module: progress bar,
 * messages, the yes/no dialog, the wait cursor and help. velmarin.exe exports them by these
 * names with C linkage. Libraries reach them at run time through the main program
 * (GetProcAddress on the main module), so that other programs (the converter, tests) can answer
 * them instead. */
#pragma once

#include <stdint.h>

#define VELMARIN_YES 6
#define VELMARIN_NO 7
#define VELMARIN_CANCEL 2

extern "C" {
typedef int (*ActionBarStartFn)(const char* caption);            /* 0: a bar already runs */
typedef int32_t (*ActionBarMinMaxFn)(int32_t minimum, int32_t maximum); /* the minimum */
typedef int (*ActionBarLevelFn)(int32_t value);                  /* 1 shown, 0 not */
typedef int (*ActionBarEndFn)(void);                             /* 0: no bar was running */
typedef int32_t (*ActionBarActFn)(void);                         /* the current value */
typedef void (*MessageFn)(const char* text);
typedef int (*YesNoDlgFn)(const char* text);                     /* 6, 7 or 2 */
typedef int (*YesNoDlgDefaultFn)(const char* text, int defaultAnswer); /* Return gives it */
typedef void (*WaitingFn)(int flag);
typedef int (*VelmarinHelpFn)(void* ownerWindow, uint32_t context);

/* Settings of one application, by the index it was given at load (0 for an index that is not
 * a loaded application). GET_STRING reads at most 255 characters into a buffer of 256. */
typedef int (*IniAppGetStringFn)(uint16_t application, const char* key, char* buffer);
typedef int (*IniAppWriteStringFn)(uint16_t application, const char* key, const char* value);
typedef int (*IniAppGetIntFn)(uint16_t application, const char* key, int16_t def);
typedef int (*IniAppWriteIntFn)(uint16_t application, const char* key, int16_t value);
typedef int (*IniAppGetBoolFn)(uint16_t application, const char* key, int def);
typedef int (*IniAppWriteBoolFn)(uint16_t application, const char* key, int value);
}
