// Document bookkeeping: new-document numbers, fresh records, the modify request.
#include <gtest/gtest.h>

#include <cstring>

#include "workbench/documents.h"

namespace {

// Giving back 2 and then 1 leaves 1 on top, so 1 comes out first, then 2. The next is 4, because 3
// is still in use.
TEST(NewNumbers, FreedNumbersAreReusedLastFreedFirst) {
  wb::NewNumbers n;
  EXPECT_EQ(wb::take_new_number(n), 1);
  EXPECT_EQ(wb::take_new_number(n), 2);
  EXPECT_EQ(wb::take_new_number(n), 3);
  wb::give_back_new_number(n, 2);
  wb::give_back_new_number(n, 1);
  ASSERT_TRUE(wb::check_new_numbers(n));
  EXPECT_EQ(wb::take_new_number(n), 1);
  EXPECT_EQ(wb::take_new_number(n), 2);
  EXPECT_EQ(wb::take_new_number(n), 4);
  ASSERT_TRUE(wb::check_new_numbers(n));
}

// More numbers come back than the stack can hold. Its depth must stop at kStack, and the numbers
// handed out afterwards must still be distinct.
TEST(NewNumbers, NumbersStayUniqueBeyondTheStack) {
  wb::NewNumbers n;
  for (int i = 0; i < 150; ++i) wb::take_new_number(n);
  for (uint16_t i = 1; i <= 150; ++i) wb::give_back_new_number(n, i);
  // The loop has already returned 100, so accepting it again could hand the same number to two
  // documents.
  wb::give_back_new_number(n, 100);  // a second give-back
  wb::give_back_new_number(n, 0);    // a document that had no number
  wb::give_back_new_number(n, 999);  // never handed out
  ASSERT_TRUE(wb::check_new_numbers(n));
  EXPECT_EQ(n.depth, wb::NewNumbers::kStack);
  std::vector<int> seen;
  for (int i = 0; i < 110; ++i) seen.push_back(wb::take_new_number(n));
  // Sorting brings equal numbers together, as adjacent_find only compares neighbours; it also puts
  // the smallest in front.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(seen.front(), 1);
  ASSERT_TRUE(wb::check_new_numbers(n));
}

// A null value is no valid font, so this is the workbench's default font.
wb::FontSpec Courier() { return wb::font_or_default(nullptr); }

TEST(DocumentRecord, AFreshRecordCarriesTheWorkbenchFont) {
  wb::DocumentRecord d;
  // The record is filled with a pattern that is not zero, so the checks for 0 below pass only if
  // init_document really writes those fields.
  std::memset(&d, 0x55, sizeof d);
  // The arguments after the name are application 2, kind 3 and read-only, and they come back in
  // the checks below.
  wb::init_document(d, "C:\\x.c", 2, 3, true, Courier());
  EXPECT_STREQ(d.fileName, "C:\\x.c");
  EXPECT_EQ(d.hasFile, 1);
  EXPECT_EQ(d.view, 2);
  EXPECT_EQ(d.viewOption, 1);
  EXPECT_EQ(d.zoom, 1000u);
  EXPECT_EQ(d.application, 2);
  EXPECT_EQ(d.kind, 3);
  EXPECT_EQ(d.readOnly, 1);
  EXPECT_STREQ(d.fontFace, "Courier New");
  EXPECT_EQ(d.fontSize, 10);
  EXPECT_EQ(d.modified, 0);
  EXPECT_EQ(d.comment[0], 0);
  // The build window has a name but no file; a file whose fourth character is '~' is a file.
  wb::init_document(d, "Erstellen", 0, wb::kBuildWindowKind, true, Courier());
  EXPECT_EQ(d.hasFile, 0);
  EXPECT_TRUE(wb::is_build_window(d));
  wb::init_document(d, "C:\\~w\\prog.c", 0, 0, false, Courier());
  EXPECT_EQ(d.hasFile, 1);
  EXPECT_FALSE(wb::is_build_window(d));
  wb::init_document(d, nullptr, 0, 0, false, Courier());
  EXPECT_EQ(d.fileName[0], 0);
  EXPECT_EQ(d.hasFile, 0);
  // 10 points at 96 pixels per inch: 13 pixels; at zoom 2000 twice that.
  EXPECT_EQ(wb::document_font_height(d, 96), -13);
  // Zoom 1000 is the natural size. 10 points are 10 * 96 / 72 = 13.33 pixels and at double zoom
  // 26.67, yet 26 is expected, so the result is not rounded up. The minus sign is the Windows
  // convention for a character height without internal leading.
  d.zoom = 2000;
  EXPECT_EQ(wb::document_font_height(d, 96), -26);
}

TEST(ModifyRequest, ReadOnlyRefusesAndTheCountdownStartsOnce) {
  wb::DocumentRecord d;
  wb::init_document(d, "C:\\r.c", 0, 0, true, Courier());
  // A refusal must leave no trace: neither the modified mark nor a pending automatic save.
  EXPECT_EQ(wb::modify_document(d, 10), wb::ModifyResult::Refused);
  EXPECT_EQ(d.modified, 0);
  EXPECT_EQ(d.autoSavePending, 0);

  wb::init_document(d, "C:\\w.c", 0, 0, false, Courier());
  EXPECT_EQ(wb::modify_document(d, 10), wb::ModifyResult::BecameModified);
  EXPECT_EQ(d.modified, 1);
  EXPECT_EQ(d.autoSavePending, 1);
  EXPECT_EQ(d.autoSaveCountdown, 10);
  // A value other than the 10 passed in makes a restarted countdown visible: it would show 10
  // again instead of 4.
  d.autoSaveCountdown = 4;  // time passes
  EXPECT_EQ(wb::modify_document(d, 10), wb::ModifyResult::Allowed);
  EXPECT_EQ(d.autoSaveCountdown, 4);
}

}  // namespace
