// Datei -> Exportieren: the displayed structogram, or the refinements chosen as for printing
// (all of them, or those marked in the overview, one below the other), as a picture, chosen in
// the save dialog as SVG (vector lines and real text in the settings' colours and the screen's
// font, made by the portable SVG writer) or PNG (the sheet drawn into a bitmap in the screen's
// font and encoded by GDI+, which Windows carries). The file is written beside its place and
// takes it only when complete.
#include <windows.h>

#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "iface/appinterface.h"
#include "iface/struct_ids.h"
#include "platform/files.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/editor/overview.h"
#include "struct/win32/host.h"
#include "struct/win32/print.h"

namespace sg {
namespace {

// The flat interface of GDI+ (gdiplus.dll), the few calls the PNG needs.
struct GdiplusStartupInput {
  UINT32 version = 1;
  void* debugCallback = nullptr;
  BOOL suppressBackgroundThread = FALSE;
  BOOL suppressExternalCodecs = FALSE;
};
extern "C" {
int WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
void WINAPI GdiplusShutdown(ULONG_PTR token);
int WINAPI GdipCreateBitmapFromHBITMAP(HBITMAP bitmap, HPALETTE palette, void** image);
int WINAPI GdipSaveImageToFile(void* image, const WCHAR* file, const CLSID* encoder, const void* parameters);
int WINAPI GdipDisposeImage(void* image);
}
// The PNG encoder of GDI+.
constexpr CLSID kPngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

bool hasExtension(const std::string& name, const char* ext) {
  const size_t n = std::strlen(ext);
  return name.size() >= n && _stricmp(name.c_str() + name.size() - n, ext) == 0;
}

bool writePng(const Sheet& sheet, int cellWidth, int cellHeight, const SvgFont& face, const char* path) {
  const int width = std::max(1, sheet.columns * cellWidth), height = std::max(1, sheet.rows * cellHeight);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dc || !bitmap) {
    if (dc) DeleteDC(dc);
    return false;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, width, height, WHITENESS);
  PageGeometry g;
  g.cellWidth = int64_t(cellWidth) * 1000;
  g.cellHeight = int64_t(cellHeight) * 1000;
  g.right = width;
  g.bottom = height;
  g.ok = true;
  LOGFONTA lf{};
  lf.lfHeight = cellHeight;
  lf.lfWidth = cellWidth;
  lf.lfWeight = face.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = face.italic ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face.face.c_str());
  HFONT font = CreateFontIndirectA(&lf);
  DrawSheet(dc, sheet, g, 0, 0, 1, font, false);
  GdiFlush();
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  bool ok = false;
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  if (GdiplusStartup(&token, &input, nullptr) == 0) {
    void* image = nullptr;
    if (GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) == 0 && image) {
      WCHAR wide[MAX_PATH];
      if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH))
        ok = GdipSaveImageToFile(image, wide, &kPngEncoder, nullptr) == 0;
      GdipDisposeImage(image);
    }
    GdiplusShutdown(token);
  }
  DeleteObject(bitmap);
  return ok;
}

// The choice of what the picture shows: the refinements' marks as the print dialog sets them.
// Starts with the displayed refinement; ends with IDOK or IDCANCEL.
struct ExportChoice {
  EditorLibrary* library;
  DocumentEditor* d;
};

INT_PTR CALLBACK EXPORTDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* c = reinterpret_cast<ExportChoice*>(GetWindowLongPtrA(dialog, DWLP_USER));
  try {
    switch (msg) {
      case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        c = reinterpret_cast<ExportChoice*>(lParam);
        MarkShownRefinement(*c->d);
        CheckRadioButton(dialog, FIG_EXPORT_SHOWN, FIG_EXPORT_CHOSEN, FIG_EXPORT_SHOWN);
        return TRUE;
      case WM_COMMAND:
        if (!c) return FALSE;
        switch (LOWORD(wParam)) {
          case FIG_EXPORT_SHOWN:
            MarkShownRefinement(*c->d);
            return TRUE;
          case FIG_EXPORT_ALL:
            MarkAllRefinements(*c->d, true);
            return TRUE;
          case FIG_EXPORT_CHOOSE:
            CheckRadioButton(dialog, FIG_EXPORT_SHOWN, FIG_EXPORT_CHOSEN, FIG_EXPORT_CHOSEN);
            // Over this dialog, not instead of it: hiding it would take the activation from the
            // document, which then is no longer the current one.
            ShowOverview(*c->library, true, dialog);
            return TRUE;
          case IDOK:
            // The displayed refinement alone is the screen's picture, without a title row.
            if (IsDlgButtonChecked(dialog, FIG_EXPORT_SHOWN) == BST_CHECKED) MarkAllRefinements(*c->d, false);
            if (IsDlgButtonChecked(dialog, FIG_EXPORT_ALL) == BST_CHECKED) MarkAllRefinements(*c->d, true);
            EndDialog(dialog, IDOK);
            return TRUE;
          case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
          default:
            return FALSE;
        }
      default:
        return FALSE;
    }
  } catch (...) {
    return FALSE;
  }
}

// The save dialog; the chosen name, or "" when cancelled.
std::string chooseFile(EditorLibrary& library, const DocumentEditor& d) {
  char filter[256] = {};
  CopyText(library, FIG_TEXT_EXPORT_FILTER, filter, sizeof filter - 2);
  for (char& c : filter)
    if (c == '|') c = 0;
  // The document's name without its ending, as the picture's first proposal.
  char name[MAX_PATH] = {};
  char file[260] = {};
  if (SendToPage(d, wb::PR_SERVICE, wb::PS_FILE_NAME, reinterpret_cast<intptr_t>(file)) && file[0]) {
    std::snprintf(name, sizeof name, "%s", file);
    if (char* dot = std::strrchr(name, '.'); dot && !std::strchr(dot, '\\')) *dot = 0;
  }
  OPENFILENAMEA of{};
  of.lStructSize = sizeof of;
  of.hwndOwner = library.frame ? GetLastActivePopup(library.frame) : nullptr;
  of.lpstrFilter = filter;
  of.nFilterIndex = 1;
  of.lpstrFile = name;
  of.nMaxFile = sizeof name;
  of.lpstrDefExt = "svg";
  of.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameA(&of)) return "";
  std::string chosen = name;
  // The type chosen in the list decides when the name has neither ending.
  if (!hasExtension(chosen, ".svg") && !hasExtension(chosen, ".png"))
    chosen += of.nFilterIndex == 2 ? ".png" : ".svg";
  return chosen;
}

}  // namespace

intptr_t ExportPicture(EditorLibrary& library) {
  DocumentEditor* d = library.app.active;
  if (!d || !d->refinements.count) return 0;
  ExportChoice choice{&library, d};
  HWND owner = library.frame ? GetLastActivePopup(library.frame) : nullptr;
  const INT_PTR chosen = DialogBoxParamA(library.language, MAKEINTRESOURCEA(FIG_DIALOG_EXPORT), owner,
                                         EXPORTDLGPROC, reinterpret_cast<LPARAM>(&choice));
  // The marks serve this one picture, as they serve one print run.
  const std::string path = chosen == IDOK ? chooseFile(library, *d) : std::string();
  Sheet sheet;
  bool made = false;
  if (!path.empty()) {
    Transaction transaction;
    made = PictureSheet(*d, d->view.settings().width, sheet);
  }
  MarkAllRefinements(*d, false);
  if (path.empty()) return 0;
  const SvgFont font = ScreenFont(*d);
  plat::WriteFailure failure = plat::WriteFailure::Write;
  const int cw = std::max(4, d->view.cellWidth), ch = std::max(8, d->view.cellHeight);
  if (made && hasExtension(path, ".png")) {
    failure = plat::write_beside(path.c_str(), [&](const char* fresh) { return writePng(sheet, cw, ch, font, fresh); });
  } else if (made) {
    const std::string svg = SheetSvg(sheet, *d->view.shared, cw, ch, 1.5, font);
    failure = plat::write_beside(path.c_str(), [&](plat::File f) { return plat::file_write(f, svg.data(), svg.size()); });
  }
  if (failure != plat::WriteFailure::None) {
    char format[512] = {}, text[1024];
    CopyText(library, FIG_TEXT_EXPORT_FAILED, format, sizeof format);
    std::string shown = format;
    if (size_t at = shown.find("%s"); at != std::string::npos) shown.replace(at, 2, path);
    std::snprintf(text, sizeof text, "%s", shown.c_str());
    library.app.shift = library.app.control = false;
    if (library.app.host.message) library.app.host.message(library.app.host.context, text);
  }
  return 1;
}

}  // namespace sg
