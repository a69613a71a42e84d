// The clipboard's text under Windows: what the editor writes reaches other programs as Unicode
// with every character of code page 1252 (which the OEM set would lose), comes back unchanged,
// and Unicode, ANSI or OEM text that another program put there is read in code page 1252.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32/clipboard.h"

namespace {

// Puts one format on the clipboard as another program would.
void PutForeign(UINT format, const void* data, size_t bytes) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  std::memcpy(GlobalLock(h), data, bytes);
  GlobalUnlock(h);
  SetClipboardData(format, h);
  CloseClipboard();
}

std::wstring UnicodeOnClipboard() {
  std::wstring out;
  if (!OpenClipboard(nullptr)) return out;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    out = static_cast<const wchar_t*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return out;
}

}  // namespace

TEST(ClipboardTest, TextOfCodePage1252ReachesOtherProgramsWhole) {
  // Euro sign, low double quote, ellipsis, a-umlaut, sharp s: 0x80 0x84 0x85 0xE4 0xDF.
  const std::string text = "\x80 \x84x\x85 \xE4\xDF\r\nb";
  ASSERT_TRUE(plat::WriteClipboardText(nullptr, text.data(), text.size()));
  EXPECT_EQ(UnicodeOnClipboard(), L"\u20AC \u201Ex\u2026 \u00E4\u00DF\r\nb");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  std::string back;
  ASSERT_TRUE(plat::ReadClipboardText(nullptr, &back));
  EXPECT_EQ(back, text);
}

TEST(ClipboardTest, ForeignTextIsReadInCodePage1252) {
  const wchar_t unicode[] = L"\u20AC\u00E4 \u4E2D";  // the CJK character is not in 1252
  PutForeign(CF_UNICODETEXT, unicode, sizeof unicode);
  std::string text;
  ASSERT_TRUE(plat::ReadClipboardText(nullptr, &text));
  EXPECT_EQ(text, "\x80\xE4 ?");
  const char oem[] = "\x84";  // a-umlaut in the OEM set
  PutForeign(CF_OEMTEXT, oem, sizeof oem);
  ASSERT_TRUE(plat::ReadClipboardText(nullptr, &text));
  EXPECT_EQ(text, "\xE4");
  // An empty clipboard holds no text.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_FALSE(plat::ReadClipboardText(nullptr, &text));
}
