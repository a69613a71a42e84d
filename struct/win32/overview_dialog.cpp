// The refinement overview dialog (template 118 of the language library): the refinement table
// of the active document as an owner-drawn tree list, folding, the level buttons, the filter
// for function names, and showing the chosen refinement in the editor while it is open. The
// tree, the folding and the line texts are the portable overview model's.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "iface/page_requests.h"
#include "iface/struct_ids.h"
#include "iface/services.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/editor/overview.h"
#include "struct/editor/state_dump.h"
#include "struct/win32/host.h"

namespace sg {
namespace {

// Runs a modal dialog over the active document's refinement table, which the list, the drawing and
// the clicks all read and change in place. ShowOverview prepares the table and an Overview record
// on its stack, and dialogProc and listProc reach that record through DWLP_USER. List items carry
// entry indexes as their item data, because hidden entries make item and entry numbers differ.
// Folding and level changes alter the table first and then refill the list, while a chosen entry
// is shown in the editor at once. OK keeps the marks and the filter; Cancel puts back the marks
// and the list displayed before.
constexpr int kImageWidth = 18;
constexpr int kImageHeight = 17;
constexpr int kCheckWidth = 27;
// Left edges within the single row of pictures, used as the source x of BitBlt. The three tree
// marks lie kImageWidth apart: 0, 18, 36.
constexpr int kMarkFolded = 0, kMarkUnfolded = 18, kMarkLeaf = 36, kCheckMarked = 54,
              kCheckEmpty = 78;

// Kept for the life of the process: where the dialog was, and the list's top item.
bool g_positionKept = false;
// Screen coordinates of the dialog's window, valid once g_positionKept is set.
POINT g_position{};
int g_topItem = 0;

struct Overview {
  EditorLibrary* library;
  DocumentEditor* d;
  bool printSelection;
  HBITMAP pictures = nullptr;
  std::string documentTitle;
  bool filter = false;
  StructElement* displayedBefore = nullptr;
  bool listChanged = false;
  SIZE minimum{};  // the size the template gives the dialog
};

// The pictures with their background palette entry (entry 0) in the window colour.
HBITMAP loadPictures(HINSTANCE instance) {
  HBITMAP b = static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(STRUCT_BITMAP_OVERVIEW),
                                              IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!b) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, b);
  RGBQUAD colours[16];
  // Zero when the bitmap has no colour table; the pictures then keep their own background.
  const UINT n = GetDIBColorTable(dc, 0, 16, colours);
  if (n > 0) {
    const COLORREF w = GetSysColor(COLOR_WINDOW);
    // RGBQUAD stores blue, green, red, the reverse of a COLORREF's order, hence the blue part
    // first.
    colours[0] = RGBQUAD{GetBValue(w), GetGValue(w), GetRValue(w), 0};
    SetDIBColorTable(dc, 0, n, colours);
  }
  // The bitmap is taken out of this DC because drawItem selects it into another, and a bitmap can
  // be in only one DC at a time.
  SelectObject(dc, old);
  DeleteDC(dc);
  return b;
}

// Takes the outer window size, since initialise passes the same two values to MoveWindow.
void saveSize(const Overview& o, HWND dlg) {
  RECT r;
  GetWindowRect(dlg, &r);
  EditorSettings& s = o.d->app->settings;
  s.fadeWidth = r.right - r.left;
  s.fadeHeight = r.bottom - r.top;
}

// The list anew from the entries not hidden, keeping the selected entry selected if listed.
void fill(HWND list, const RefinementTable& t, int selectEntry, int top) {
  // Redrawing is off while the list is rebuilt, so that it does not flicker; the InvalidateRect at
  // the end paints the result once.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  int selected = -1;
  for (uint32_t i = 0; i < t.count; ++i) {
    if (t.entries[i].flags & kEntryHidden) continue;
    // The entry's index goes in as the item's data. With entries 0, 1, 2 and entry 1 hidden, item
    // 1 stands for entry 2.
    const int item = int(SendMessageA(list, LB_ADDSTRING, 0, LPARAM(i)));
    if (int(i) == selectEntry) selected = item;
  }
  SendMessageA(list, LB_SETTOPINDEX, WPARAM(std::max(0, top)), 0);
  // Comes after the top index, because LB_SETCURSEL scrolls the selected item into view if the
  // restored top would leave it outside.
  if (selected >= 0) SendMessageA(list, LB_SETCURSEL, WPARAM(selected), 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// An entry index, not an item number; -1 when nothing is selected, which choose and toggle ignore.
int selectedEntry(HWND list) {
  const LRESULT item = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (item == LB_ERR) return -1;
  return int(SendMessageA(list, LB_GETITEMDATA, WPARAM(item), 0));
}

// The selection and the top item are read as arguments, before fill empties the list. An entry
// that has just become hidden loses its selection.
void refill(HWND list, const RefinementTable& t) {
  fill(list, t, selectedEntry(list), int(SendMessageA(list, LB_GETTOPINDEX, 0, 0)));
}

// Shows the refinement of an entry in the editor and writes the editor's state.
void choose(Overview& o, int entry) {
  if (entry < 0) return;
  if (ShowEntryRefinement(*o.d, uint32_t(entry))) o.listChanged = true;
  DumpState(*o.d->app);
}

// Entries without children have nothing to fold and are ignored, as is an index outside the table.
void toggle(Overview& o, HWND list, int entry) {
  RefinementTable& t = o.d->refinements;
  if (entry < 0 || uint32_t(entry) >= t.count || !t.entries[entry].childCount) return;
  ToggleFold(t, uint32_t(entry));
  refill(list, t);
}

// The controls placed for the dialog's client size.
void place(HWND dlg) {
  RECT c;
  GetClientRect(dlg, &c);
  HWND ok = GetDlgItem(dlg, IDOK);
  RECT b;
  GetWindowRect(ok, &b);
  const int buttonHeight = b.bottom - b.top;
  const int buttonsTop = c.bottom - 4 - buttonHeight;
  // Only the vertical position changes: each control keeps its left edge and its size.
  for (int id : {IDOK, IDCANCEL, 3, FIG_OVERVIEW_FILTER}) {
    HWND w = GetDlgItem(dlg, id);
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(w, nullptr, r.left, buttonsTop + (id == FIG_OVERVIEW_FILTER ? 1 : 0), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  }
  RECT level;
  GetWindowRect(GetDlgItem(dlg, FIG_OVERVIEW_LEVEL_1), &level);
  MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&level), 2);
  const int top = level.bottom + 4;
  // The list fills the space between the level buttons and the lower row. With a client height of
  // 300, buttons 23 high and level buttons ending at 30, the lower row starts at 273, the list at
  // 34, and its height is 273 - 8 - 34 = 231. In a very small window the height stops at 0.
  SetWindowPos(GetDlgItem(dlg, FIG_OVERVIEW_LIST), nullptr, c.left, top, c.right - c.left,
               std::max(0, buttonsTop - 8 - top), SWP_NOZORDER);
}

// The least size that still shows the list: three of its lines (and its scroll bar) between
// the level buttons and the row of buttons, and the template's width (the kept size starts at
// 100 by 110 pixels, where the list would show no line whole).
SIZE minimumSize(HWND dlg) {
  RECT window, client, level, button;
  GetWindowRect(dlg, &window);
  GetClientRect(dlg, &client);
  GetWindowRect(GetDlgItem(dlg, FIG_OVERVIEW_LEVEL_1), &level);
  MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&level), 2);
  GetWindowRect(GetDlgItem(dlg, IDOK), &button);
  const int line = int(SendMessageA(GetDlgItem(dlg, FIG_OVERVIEW_LIST), LB_GETITEMHEIGHT, 0, 0));
  const int frame = (window.bottom - window.top) - (client.bottom - client.top);
  const int listEdges = 2 * GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYHSCROLL);
  const int list = 3 * std::max(line, 1) + listEdges;
  return SIZE{window.right - window.left,
              frame + level.bottom + 4 + list + 8 + (button.bottom - button.top) + 4};
}

void initialise(Overview& o, HWND dlg) {
  const EditorSettings& s = o.d->app->settings;
  RECT r;
  GetWindowRect(dlg, &r);
  const POINT at = g_positionKept ? g_position : POINT{r.left, r.top};
  o.minimum = minimumSize(dlg);
  MoveWindow(dlg, at.x, at.y, std::max<int>(s.fadeWidth, o.minimum.cx),
             std::max<int>(s.fadeHeight, o.minimum.cy), FALSE);
  RefinementTable& t = o.d->refinements;
  // The displayed refinement: the entry of the displayed list's parent.
  const StructElement* shown = o.d->view.displayed.addr ? o.d->view.displayed.addr->parent.addr : nullptr;
  int current = -1;
  for (uint32_t i = 0; i < t.count && current < 0; ++i)
    if (GET_NODE_ADDRESS(t.entries[i].element) == shown) current = int(i);
  HWND list = GetDlgItem(dlg, FIG_OVERVIEW_LIST);
  fill(list, t, current, g_topItem);
  // Level buttons up to the deepest level; "all" takes the place of the first hidden one.
  const int deepest = DeepestLevel(t);
  RECT firstHidden{};
  bool anyHidden = false;
  for (int k = 1; k <= kOverviewLevels; ++k) {
    HWND b = GetDlgItem(dlg, FIG_OVERVIEW_LEVEL_1 + k - 1);
    if (k <= deepest) {
      EnableWindow(b, TRUE);
      continue;
    }
    if (!anyHidden) {
      GetWindowRect(b, &firstHidden);
      MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&firstHidden), 2);
      anyHidden = true;
    }
    ShowWindow(b, SW_HIDE);
  }
  if (anyHidden)
    SetWindowPos(GetDlgItem(dlg, FIG_OVERVIEW_ALL_LEVELS), nullptr, firstHidden.left,
                 firstHidden.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  CheckDlgButton(dlg, FIG_OVERVIEW_FILTER, o.filter ? BST_CHECKED : BST_UNCHECKED);
  place(dlg);
  SetFocus(list);
}

void drawItem(const Overview& o, const DRAWITEMSTRUCT& di) {
  // An empty list sends item -1 just for the focus; there is no entry to draw.
  if (di.itemID == UINT(-1)) return;
  const RefinementTable& t = o.d->refinements;
  const uint32_t index = uint32_t(di.itemData);
  if (index >= t.count) return;
  const RefinementEntry& e = t.entries[index];
  HDC dc = di.hDC;
  const RECT& R = di.rcItem;
  const bool selected = (di.itemState & ODS_SELECTED) != 0;
  HBRUSH back = GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  FillRect(dc, &R, back);
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // Each set bit j of treeLines draws a line through the full height in column j. The limit of 32
  // keeps the shift within the width of the mask.
  for (int j = 0; j < e.depth && j < 32; ++j)
    if (e.treeLines & (1u << j)) {
      MoveToEx(dc, R.left + kImageWidth * j + 11, R.top, nullptr);
      LineTo(dc, R.left + kImageWidth * j + 11, R.bottom);
    }
  const int middle = (R.top + R.bottom) / 2;
  // The entry's own branch: down to the middle of the row, then right to its mark. At depth 2 the
  // line stands at 18 + 11 = 29 and runs to 38, which is where the mark starts (18 * 2 + 2).
  if (e.depth >= 1) {
    const int x = R.left + kImageWidth * (e.depth - 1) + 11;
    MoveToEx(dc, x, R.top, nullptr);
    LineTo(dc, x, middle);
    LineTo(dc, x + 9, middle);
  }
  // The pen has to leave the DC before it can be deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  int x = R.left + kImageWidth * e.depth + 2;
  const int y = R.top + (R.bottom - R.top - kImageHeight) / 2;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ oldBitmap = SelectObject(mem, o.pictures);
  const int mark = !e.childCount ? kMarkLeaf : (e.flags & kEntryFolded) ? kMarkFolded : kMarkUnfolded;
  BitBlt(dc, x, y, kImageWidth, kImageHeight, mem, mark, 0, SRCCOPY);
  x += kImageWidth;
  if (o.printSelection) {
    BitBlt(dc, x, y, kCheckWidth, kImageHeight, mem,
           (e.flags & kEntryMarked) ? kCheckMarked : kCheckEmpty, 0, SRCCOPY);
    x += 24;
  }
  SelectObject(mem, oldBitmap);
  DeleteDC(mem);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const std::string line = OverviewLine(t, index, o.filter, o.documentTitle.c_str());
  RECT text{x + 2, R.top, R.right, R.bottom};
  DrawTextA(dc, line.c_str(), int(line.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (di.itemState & ODS_FOCUS) DrawFocusRect(dc, &R);
}

// What a point of the list is on: an item's tree mark, its check box or the rest of it.
enum class Part { None, Mark, Box, Line };
struct Hit {
  Part part = Part::None;
  int item = -1;
  uint32_t entry = 0;
  RECT rect{};
};

Hit hitTest(const Overview& o, HWND list, int x, int y) {
  Hit h;
  const LRESULT hit = SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
  if (HIWORD(hit)) return h;
  const int item = LOWORD(hit);
  if (SendMessageA(list, LB_GETITEMRECT, WPARAM(item), LPARAM(&h.rect)) == LB_ERR) return h;
  const RefinementTable& t = o.d->refinements;
  const uint32_t index = uint32_t(SendMessageA(list, LB_GETITEMDATA, WPARAM(item), 0));
  if (index >= t.count) return h;
  h.item = item;
  h.entry = index;
  const int markLeft = h.rect.left + kImageWidth * t.entries[index].depth + 2;
  if (x >= markLeft && x < markLeft + kImageWidth)
    h.part = Part::Mark;
  else if (o.printSelection && x >= markLeft + kImageWidth && x < markLeft + kImageWidth + kCheckWidth)
    h.part = Part::Box;
  else
    h.part = Part::Line;
  return h;
}

// A click on an item: the tree mark toggles folding, the check box the mark; then the item is
// chosen. False when the click was on no item.
bool click(Overview& o, HWND list, const Hit& h) {
  if (h.part == Part::None) return false;
  RefinementTable& t = o.d->refinements;
  SendMessageA(list, LB_SETCURSEL, WPARAM(h.item), 0);
  if (h.part == Part::Mark) {
    toggle(o, list, int(h.entry));
  } else if (h.part == Part::Box) {
    t.entries[h.entry].flags ^= kEntryMarked;
    RECT r = h.rect;
    InvalidateRect(list, &r, FALSE);
  }
  choose(o, int(h.entry));
  return true;
}

LRESULT CALLBACK listProc(HWND list, UINT message, WPARAM w, LPARAM l) {
  auto* o = reinterpret_cast<Overview*>(GetWindowLongPtrA(GetParent(list), DWLP_USER));
  WNDPROC base = reinterpret_cast<WNDPROC>(GetPropA(list, "VelmarinBase"));
  if (o && (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)) {
    const Hit h = hitTest(*o, list, GET_X_LPARAM(l), GET_Y_LPARAM(l));
    // A double click on a line confirms the dialog; on a tree mark or a check box it is a
    // second click there (a quick second tick takes the first back).
    if (message == WM_LBUTTONDBLCLK && h.part != Part::Mark && h.part != Part::Box) {
      PostMessageA(GetParent(list), WM_COMMAND, IDOK, 0);
      return 0;
    }
    SetFocus(list);
    if (click(*o, list, h)) return 0;
  }
  return CallWindowProcA(base, list, message, w, l);
}

// Ends the dialog for both answers. The top item is kept either way, so that the next opening
// starts at the same place.
void finish(Overview& o, HWND dlg, bool ok) {
  HWND list = GetDlgItem(dlg, FIG_OVERVIEW_LIST);
  g_topItem = int(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  RefinementTable& t = o.d->refinements;
  if (ok) {
    // Chooses the selected entry once more, so that the editor shows it even if it was only
    // preselected when the dialog opened.
    choose(o, selectedEntry(list));
    o.d->app->settings.filterFunctionName = o.filter;
    const EditorHost& h = o.d->app->host;
    if (h.writeBool) h.writeBool(h.context, "FilterFunctionName", o.filter);
  } else {
    // Each mark is restored from the copy ShowOverview made; the other flags, folding among them,
    // stay as they are.
    for (uint32_t i = 0; i < t.count; ++i)
      t.entries[i].flags = uint8_t((t.entries[i].flags & ~kEntryMarked) |
                                   ((t.entries[i].flags & kEntryMarkedCopy) ? kEntryMarked : 0));
    if (o.listChanged && o.displayedBefore) {
      {
        // The inner block ends the transaction before the page is updated and the state written.
        Transaction transaction;
        if (ShowList(*o.d, o.displayedBefore)) MoveCursorTo(*o.d, 1, 1);
      }
      UpdatePage(*o.d);
      DumpState(*o.d->app);
    }
  }
  EndDialog(dlg, ok ? IDOK : IDCANCEL);
}

INT_PTR CALLBACK dialogProc(HWND dlg, UINT message, WPARAM w, LPARAM l) {
  auto* o = reinterpret_cast<Overview*>(GetWindowLongPtrA(dlg, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      o = reinterpret_cast<Overview*>(l);
      SetWindowLongPtrA(dlg, DWLP_USER, LONG_PTR(o));
      HWND list = GetDlgItem(dlg, FIG_OVERVIEW_LIST);
      SetPropA(list, "VelmarinBase", reinterpret_cast<HANDLE>(GetWindowLongPtrA(list, GWLP_WNDPROC)));
      SetWindowLongPtrA(list, GWLP_WNDPROC, LONG_PTR(listProc));
      initialise(*o, dlg);
      return FALSE;  // the focus is set
    }
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
      HDC dc = GetDC(dlg);
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(dlg, WM_GETFONT, 0, 0)));
      TEXTMETRICA tm{};
      GetTextMetricsA(dc, &tm);
      SelectObject(dc, old);
      ReleaseDC(dlg, dc);
      mi->itemHeight = UINT(std::max<LONG>(kImageHeight, tm.tmHeight));
      return TRUE;
    }
    case WM_DRAWITEM:
      if (o) drawItem(*o, *reinterpret_cast<DRAWITEMSTRUCT*>(l));
      return TRUE;
    // The dialog procedure's value is the answer itself here: -2 the key was handled, -1 the
    // list handles it.
    case WM_VKEYTOITEM:
      if (o && LOWORD(w) == VK_SPACE) {
        HWND list = GetDlgItem(dlg, FIG_OVERVIEW_LIST);
        toggle(*o, list, selectedEntry(list));
        return -2;
      }
      return -1;
    // The space bar's character too: answering 0 would move the selection to the first item.
    case WM_CHARTOITEM:
      return LOWORD(w) == ' ' ? -2 : -1;
    case WM_SIZE:
      if (o) {
        place(dlg);
        saveSize(*o, dlg);
      }
      return TRUE;
    case WM_GETMINMAXINFO:
      if (o && o->minimum.cx > 0) {
        auto* mm = reinterpret_cast<MINMAXINFO*>(l);
        mm->ptMinTrackSize = POINT{o->minimum.cx, o->minimum.cy};
      }
      return TRUE;
    case WM_MOVE: {
      RECT r;
      GetWindowRect(dlg, &r);
      g_position = POINT{r.left, r.top};
      g_positionKept = true;
      return TRUE;
    }
    case WM_COMMAND: {
      if (!o) return FALSE;
      const int id = LOWORD(w);
      HWND list = GetDlgItem(dlg, FIG_OVERVIEW_LIST);
      if (id == IDOK || id == IDCANCEL) {
        finish(*o, dlg, id == IDOK);
      } else if (id == 3) {
        if (auto help = reinterpret_cast<VelmarinHelpFn>(reinterpret_cast<void*>(
                GetProcAddress(GetModuleHandleA(nullptr), "VELMARINHELP"))))
          help(dlg, 5000);
      } else if (id >= FIG_OVERVIEW_LEVEL_1 && id <= FIG_OVERVIEW_ALL_LEVELS) {
        const int level = id == FIG_OVERVIEW_ALL_LEVELS ? kOverviewLevels + 1 : id - FIG_OVERVIEW_LEVEL_1 + 1;
        ShowLevel(o->d->refinements, level);
        refill(list, o->d->refinements);
      } else if (id == FIG_OVERVIEW_FILTER && HIWORD(w) == BN_CLICKED) {
        o->filter = IsDlgButtonChecked(dlg, FIG_OVERVIEW_FILTER) == BST_CHECKED;
        InvalidateRect(list, nullptr, TRUE);
      } else if (id == FIG_OVERVIEW_LIST && HIWORD(w) == LBN_SELCHANGE) {
        choose(*o, selectedEntry(list));
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

void ShowOverview(EditorLibrary& library, bool printSelection, HWND owner) {
  DocumentEditor* d = library.app.active;
  if (!d || !d->refinements.count) return;
  Overview o{&library, d, printSelection};
  EditorSettings& s = library.app.settings;
  const EditorHost& h = library.app.host;
  if (h.getInt) {
    s.fadeHeight = h.getInt(h.context, "FadeHeight", 110);
    s.fadeWidth = h.getInt(h.context, "FadeWidth", 100);
  }
  if (h.getBool) s.filterFunctionName = h.getBool(h.context, "FilterFunctionName", false);
  o.filter = s.filterFunctionName;
  o.pictures = loadPictures(library.instance);
  if (!o.pictures) return;
  RefinementTable& t = d->refinements;
  for (uint32_t i = 0; i < t.count; ++i)
    t.entries[i].flags = uint8_t((t.entries[i].flags & ~kEntryMarkedCopy) |
                                 ((t.entries[i].flags & kEntryMarked) ? kEntryMarkedCopy : 0));
  ComputeTree(t);
  if (const wb::DocumentRecord* r = pagereq::CurrentRecord(PageSender{*d})) o.documentTitle = r->title;
  o.displayedBefore = d->view.displayed.addr;
  DialogBoxParamA(library.language, MAKEINTRESOURCEA(FIG_DIALOG_OVERVIEW), owner ? owner : library.frame,
                  dialogProc, LPARAM(&o));
  if (auto write = reinterpret_cast<IniAppWriteIntFn>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleA(nullptr), "INIAPP_WRITE_INT")))) {
    write(library.index, "FadeHeight", int16_t(s.fadeHeight));
    write(library.index, "FadeWidth", int16_t(s.fadeWidth));
  }
  DeleteObject(o.pictures);
}

}  // namespace sg
