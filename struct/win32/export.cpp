// Datei -> Exportieren: the displayed structogram as a picture, chosen in the save dialog as
// SVG (vector lines and real text in the settings' colours, made by the portable SVG writer)
// or PNG (the sheet drawn into a bitmap and encoded by GDI+, which Windows carries). The file
// is written beside its place and takes it only when complete.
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

bool writePng(const Sheet& sheet, int cellWidth, int cellHeight, const char* path) {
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
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::strcpy(lf.lfFaceName, "Courier New");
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
  const std::string path = chooseFile(library, *d);
  if (path.empty()) return 0;
  Sheet sheet;
  bool made;
  const int width = d->view.totalWidth > 0 ? d->view.totalWidth : d->view.settings().width;
  {
    Transaction transaction;
    made = ListSheet(*d, ShownEntry(*d), width, sheet);
    Redraw(*d);  // the screen's own layout again
  }
  plat::WriteFailure failure = plat::WriteFailure::Write;
  const int cw = std::max(4, d->view.cellWidth), ch = std::max(8, d->view.cellHeight);
  if (made && hasExtension(path, ".png")) {
    failure = plat::write_beside(path.c_str(), [&](const char* fresh) { return writePng(sheet, cw, ch, fresh); });
  } else if (made) {
    const std::string svg = SheetSvg(sheet, *d->view.shared, cw, ch, 1.5);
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
