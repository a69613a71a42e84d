// The page window "CORVO#007" inside every document window: the application paints into it,
// receives its size, mouse and timer messages while its document is current, and sends it its
// requests 1025 to 1032.
#include <cstring>

#include "iface/corvolang_ids.h"
#include "workbench/exports.h"
#include "iface/workbench_ids.h"
#include "workbench/win32/appcalls.h"
#include "platform/win32/gdi.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

DocumentRecord* page_record(HWND page) { return record_of(GetParent(page)); }

LRESULT font_request(DocumentRecord* d, LOGFONTA* out) {
  if (!d || !d->fontFace[0] || !out) return 0;
  gdi::WindowDC screen(nullptr);
  LOGFONTA lf{};
  lf.lfHeight = -MulDiv(d->fontSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
  lf.lfWeight = d->fontWeight;
  lf.lfItalic = d->fontItalic;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::memcpy(lf.lfFaceName, d->fontFace, sizeof lf.lfFaceName - 1);
  gdi::Font font(CreateFontIndirectA(&lf));
  LOGFONTA realised = lf;
  TEXTMETRICA tm{};
  if (font) {
    GetObjectA(font.get(), sizeof realised, &realised);
    gdi::Selection selected(screen, font.get());
    GetTextMetricsA(screen, &tm);
  }
  *out = realised;
  // The first two 16-bit fields carry the cell height and width measured on the screen.
  auto* words = reinterpret_cast<int16_t*>(out);
  words[0] = int16_t(tm.tmHeight + tm.tmExternalLeading);
  words[1] = int16_t(tm.tmMaxCharWidth);
  return 1;
}

LRESULT service(HWND page, WPARAM what, LPARAM lParam) {
  DocumentRecord* d = page_record(page);
  switch (what) {
    case PS_FONT:
      return font_request(d, reinterpret_cast<LOGFONTA*>(lParam));
    case PS_FILE_NAME:
      if (!d || !lParam) return 0;
      std::memcpy(reinterpret_cast<char*>(lParam), d->fileName, sizeof d->fileName);
      return 1;
    case PS_COMMENT:
      if (!d || !lParam) return 0;
      std::memcpy(reinterpret_cast<char*>(lParam), d->comment, sizeof d->comment);
      return 1;
    case PS_CURRENT_RECORD:
      return reinterpret_cast<LRESULT>(documents().current);
    case PS_YES_NO:
      return YES_NO_DLG(reinterpret_cast<const char*>(lParam));
    case PS_COLOUR_TABLE:
      return reinterpret_cast<LRESULT>(settings().colours);
    case PS_OPTIONS:
      // Over the dialog that asks (a print dialog), which stays disabled meanwhile.
      return open_options_at(dialog_owner(), HIWORD(lParam), LOWORD(lParam)) ? 1 : 0;
    case PS_PRINT_START:
    case PS_PRINT_END:
    case PS_PAGE_END:
    case PS_PAGE_FAILED:
    case PS_PRINT_PROGRESS:
      return print_service(what, lParam);
    default:
      return 0;
  }
}

}  // namespace

LRESULT page_request(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case PR_SERVICE:
      return service(page, wParam, lParam);
    case PR_CHECK:
      check_command(int(wParam), (lParam & 0xFFFF) != 0);
      return 0;
    case PR_ENABLE:
      enable_command(int(wParam), (lParam & 0xFFFF) != 0);
      return 0;
    case PR_INFO_FIELD:
      set_field(int(wParam), reinterpret_cast<const char*>(lParam));
      return 0;
    case PR_MODIFY: {
      DocumentRecord* d = page_record(page);
      if (!d) return 0;
      search_note_change();
      switch (modify_document(*d, settings().intervalTime)) {
        case ModifyResult::Refused:
          show_message(TXT_READ_ONLY, d->fileName);
          return 0;
        case ModifyResult::BecameModified:
          enable_command(CMD_SAVE, true);
          enable_command(CMD_SAVE_ALL, true);
          return 1;
        case ModifyResult::Allowed:
          return 1;
      }
      return 0;
    }
    case PR_SEARCH_RESULT:
      // The search steps arrive with their part; a double click in the build window (from any
      // other window it is ignored).
      if ((wParam >= 1 && wParam <= 3) || wParam == kSearchStepStopped)
        search_step_result(page, int(wParam));
      if (wParam == 4) build_line_chosen(page, int32_t(lParam));
      return 0;
    default:
      return 0;
  }
}

LRESULT CALLBACK PAGEWNDPROC(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    if (msg >= PR_SERVICE && msg <= PR_MODIFY) return page_request(page, msg, wParam, lParam);
    HWND doc = GetParent(page);
    DocumentRecord* d = page_record(page);
    switch (msg) {
      case WM_SIZE: {
        if (wParam == SIZE_MINIMIZED || !d || !d->document) return 0;
        HWND previous = make_current(doc, 1);
        app::size(d, LOWORD(lParam), HIWORD(lParam));
        restore_current(previous);
        return 0;
      }
      case WM_PAINT: {
        if (!d || !d->document) break;
        HWND previous = make_current(doc, 1);
        {
          gdi::PaintDC dc(page);
          gdi::Selection font(dc, static_cast<HFONT>(d->font));
          app::paint(d, dc, dc.paint());
        }
        restore_current(previous);
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;
      case EM_GETLINECOUNT:
        // The build window tells its line count like an edit control, so that a program that
        // watches a build sees output arrive without reading the text.
        if (doc && doc == build_window()) return build_window_lines();
        break;
      case WM_MOUSEWHEEL:  // the document window scrolls (not every system hands on a tilt)
      case WM_MOUSEHWHEEL:
        return SendMessageA(doc, msg, wParam, lParam);
      default:
        if ((msg == WM_TIMER || (msg >= WM_MOUSEMOVE && msg <= WM_RBUTTONUP)) && d &&
            documents().current == d) {
          app::pass_on(d, msg, wParam, lParam);
          return 0;
        }
    }
    return DefWindowProcA(page, msg, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

}  // namespace wb
