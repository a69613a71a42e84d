// The up-down control: the window class "UP-DOWN" that spinctl.dll registers when it loads, a
// small pair of arrow buttons beside an edit field (its buddy) that shows an integer, and the
// interface by which dialogs set and read it and the dialog editor places it.
//
// After every change of the value by the control, the parent gets WM_VSCROLL with the low word
// of wParam 0 (up) or 1 (down), its high word the new value, and lParam the control's window.
#pragma once

#define SPINCTL_CLASS "UP-DOWN"
// Dialog 512 of the library: the style dialog's controls.
#define SPINCTL_DIALOG_STYLE 512
#define SPINCTL_EDIT_TEXT 256
#define SPINCTL_EDIT_ID 257

#ifndef RC_INVOKED
#include <windows.h>

#include <cstdint>

#ifdef SPINCTL_BUILDING
#define SPINCTL_API extern "C" __declspec(dllexport)
#else
#define SPINCTL_API extern "C" __declspec(dllimport)
#endif

// The control's window words: value, minimum, maximum and state as 16-bit words, the buddy
// pointer-wide behind them.
constexpr int kSpinValue = 0, kSpinMinimum = 2, kSpinMaximum = 4, kSpinState = 6, kSpinBuddy = 8;
constexpr int kSpinExtraBytes = kSpinBuddy + int(sizeof(LONG_PTR));
// State bits: the mouse is outside the pressed button, the upper or the lower button is pressed.
constexpr uint16_t kSpinOutside = 0x04, kSpinUpPressed = 0x08, kSpinDownPressed = 0x10;
// The timers of holding a button: the first repetition after 400 ms, then every 50 ms.
constexpr UINT_PTR kSpinFirstTimer = 500, kSpinRepeatTimer = 501;

// Stores buddy, value and limits and shows the value in the buddy. 0 when either window is 0.
SPINCTL_API int UP_DOWN_CTRL_SET(HWND updown, HWND buddy, int16_t value, int16_t minimum,
                                 int16_t maximum);
// The number the buddy shows (its first nine characters read as a decimal number; text that is
// no number reads as 0); *outOfRange becomes 1 when it lies outside the limits, else 0. -1 for
// a null window (the flag untouched).
SPINCTL_API int UP_DOWN_CTRL_GET(HWND updown, int16_t* outOfRange);
SPINCTL_API LRESULT CALLBACK SPINCTLWNDPROC(HWND w, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog editor's interface: what the control library offers, the style dialog, the
// style flags' text.
#pragma pack(push, 2)
struct SpinCtlType {
  uint16_t type;
  uint16_t width, height;  // dialog units
  uint32_t style;
  char description[22];
};
struct SpinCtlInfo {
  uint16_t version;  // 100
  uint16_t types;    // 1
  char className[20];
  char title[94];
  char reserved[10];
  SpinCtlType type[1];
};
struct SpinCtlStyle {
  uint16_t x, y, cx, cy;
  uint16_t id;
  uint32_t style;
  char className[20];
  char title[94];
};
#pragma pack(pop)
// The dialog editor's conversions: the text of an id to the id (high word) with a non-zero low
// word when valid; an id to its text.
typedef DWORD(CALLBACK* SpinStrToId)(LPCSTR text);
typedef WORD(CALLBACK* SpinIdToStr)(WORD id, LPSTR text, WORD cap);

SPINCTL_API HGLOBAL SPINCTLINFO(void);
SPINCTL_API HGLOBAL SPINCTLSTYLE(HWND owner, HGLOBAL style, SpinStrToId toId, SpinIdToStr toText);
SPINCTL_API WORD SPINCTLFLAGS(DWORD style, LPSTR buffer, WORD cap);
SPINCTL_API INT_PTR CALLBACK SPINCTLDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
#endif
