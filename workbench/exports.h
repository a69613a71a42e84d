// The services velmarin.exe exports by name with C linkage (see services.h for the types that
// libraries use to find them at run time).
#pragma once

#include <stdint.h>

#if defined(_WIN32)
#define WB_EXPORT __declspec(dllexport)
#else
#define WB_EXPORT
#endif

extern "C" {
/* Settings of one application (its section); application is the index it was given at load.
 * All return 0 and do nothing for an index that is not a loaded application. */
WB_EXPORT int INIAPP_GET_STRING(uint16_t application, const char* key, char* buffer);
WB_EXPORT int INIAPP_WRITE_STRING(uint16_t application, const char* key, const char* value);
WB_EXPORT int INIAPP_GET_INT(uint16_t application, const char* key, int16_t def);
WB_EXPORT int INIAPP_WRITE_INT(uint16_t application, const char* key, int16_t value);
WB_EXPORT int INIAPP_GET_BOOL(uint16_t application, const char* key, int def);
WB_EXPORT int INIAPP_WRITE_BOOL(uint16_t application, const char* key, int value);

/* Progress bar, messages, the yes/no dialog, the wait cursor and help (Win32 build). */
WB_EXPORT int ACTIONBARSTART(const char* caption);
WB_EXPORT int32_t ACTIONBARMINMAX(int32_t minimum, int32_t maximum);
WB_EXPORT int ACTIONBARLEVEL(int32_t value);
WB_EXPORT int ACTIONBAREND(void);
WB_EXPORT int32_t ACTIONBARACT(void);
WB_EXPORT void MESSAGE(const char* text);
WB_EXPORT int YES_NO_DLG(const char* text);
/* The same question with the answer Return gives (6, 7 or 2); YES_NO_DLG gives Cancel. */
WB_EXPORT int YES_NO_DLG_DEFAULT(const char* text, int defaultAnswer);
WB_EXPORT void WAITING(int flag);
WB_EXPORT int VELMARINHELP(void* ownerWindow, uint32_t context);

/* The memory objects library's tick calls these (memobj.h, MemobjTickTarget). */
WB_EXPORT intptr_t COMPILE_AST(void);
WB_EXPORT intptr_t INTERVAL(void);
}
