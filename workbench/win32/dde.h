// The DDE service of the workbench (dde.cpp).
#pragma once

#include <windows.h>
#include <ddeml.h>

namespace wb {

// Posted to the frame by the service: open the file of a request that was taken (lParam: the
// request, which the frame's handling frees), or tell that one was refused.
constexpr UINT WBM_DDE_OPEN = WM_APP + 0x10;
constexpr UINT WBM_DDE_REFUSED = WM_APP + 0x11;

HDDEDATA CALLBACK VELMARINDDE(UINT type, UINT format, HCONV conversation, HSZ topic, HSZ item,
                              HDDEDATA data, ULONG_PTR data1, ULONG_PTR data2);
// Registers the service (start-up); without the DDE library the workbench runs without it.
void dde_start();
// Unregisters it and ends the DDE instance (shutdown).
void dde_stop();
// The frame's handling of the two messages above.
void dde_posted(UINT msg, LPARAM lParam);

}  // namespace wb
