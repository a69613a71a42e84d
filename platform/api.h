// The platform seam is one library per process: platform.dll in the Windows build (so that
// its fault plan and its user-interface registration exist once, whichever library asks),
// a static library on the host.
#pragma once

#if defined(_WIN32) && defined(PLATFORM_BUILDING)
#define PLATFORM_API __declspec(dllexport)
#elif defined(_WIN32)
#define PLATFORM_API __declspec(dllimport)
#else
#define PLATFORM_API
#endif
