// Tests of the structogram model: the tree operations, the structure clipboard and the checker.
#include <algorithm>
#include <cstring>
#include <vector>

#include "struct/tests/support/fixture.h"

#include "platform/fault.h"

namespace {

// Collects in preorder the handles of an element, its following siblings and everything below
// them. It has to run before a deletion, since it reads the elements themselves; Live then tells
// for each number whether the element is still there.
std::vector<uint32_t> HandlesBelow(StructElement* first) {
  std::vector<uint32_t> out;
  for (StructElement* e = first; e; e = e->next.addr) {
    out.push_back(uint32_t{e->handle});
    auto sub = HandlesBelow(e->child.addr);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

// An address alone is no proof of life: the element found there must also carry the same handle.
bool Live(uint32_t handle) {
  auto* e = static_cast<StructElement*>(GET_NODE_ADDRESS(handle));
  return e && e->handle == handle;
}

// Packed fields are compared through copies.
template <typename T>
T V(T value) {
  // The test macros take their arguments by reference, which a packed, possibly misaligned field
  // does not allow; the returned copy is an ordinary value.
  return value;
}

// The length decides where the text ends, not a terminator, and a null text counts as empty.
std::string Text(const StructElement* e) { return std::string(e->text ? e->text : "", e->textLength); }

}  // namespace

TEST_F(ModelTest, NewDocumentIsARootWithOneEmptyText) {
  EXPECT_EQ(Shape(), "T");
  EXPECT_EQ(V(root->child.addr->parent.addr), root);
  EXPECT_EQ(V(root->child.addr->next.addr), nullptr);
  EXPECT_TRUE(IsEmptyText(root->child.addr));
}

TEST_F(ModelTest, ListOfElementIsTheEnclosingRefinementsList) {
  Build(R"~(T"a" A"r"{T"b" I"if (x)"{V{T"c" C"switch (y)"{V{F"case 1:"{T"d"}} T}} T}} L"for (;;)"{T"e"})~");
  struct Case { const char* path; const char* first; } cases[] = {
      {"0", "0"}, {"2", "0"}, {"2.0", "0"},                  // top level and a loop body
      {"1.0", "1.0"}, {"1.1.0.0", "1.0"}, {"1.1.1", "1.0"},  // inside refinement r
      {"1.1.0.1.0.0.0", "1.0"},                              // a case body deep inside r
  };
  for (const Case& c : cases) EXPECT_EQ(ListOfElement(At(c.path)), At(c.first)) << c.path;
  EXPECT_EQ(ListOfElement(root), nullptr);
}

TEST_F(ModelTest, LinkListPutsAChainAnywhereInAList) {
  Build(R"~(T"a" A"r"{T"c"})~");
  // In the middle of a refinement's list and in front of its first element.
  StructElement* b1 = CreateTextElement(kKindText, "b1", 2);
  // The chain is linked only within itself here. Its parents and its outer neighbours are left to
  // LinkList, and the tree check in TearDown would find a missing one.
  StructElement* b2 = CreateTextElement(kKindText, "b2", 2);
  SetLink(b1->next, b2);
  SetLink(b2->previous, b1);
  // The result is the list that now holds the chain, which the editor displays.
  EXPECT_EQ(LinkList(b1, At("1"), nullptr, At("1.0")), b1);
  EXPECT_EQ(Shape(), R"~(T"a" A"r"{T"b1" T"b2" T"c"})~");
  StructElement* z = CreateTextElement(kKindText, "z", 1);
  // With a previous element given, the chain goes behind it, so the list returned begins with the
  // old first element and not with z.
  EXPECT_EQ(LinkList(z, root, At("1"), nullptr), At("0"));
  EXPECT_EQ(Shape(), R"~(T"a" A"r"{T"b1" T"b2" T"c"} T"z")~");
}

TEST_F(ModelTest, DeleteListDeletesEveryDescendant) {
  Build(R"~(T"keep" I"if (a)"{V{A"r"{T"x" L"while (1)"{T"y"}}} T"z"} T"keep2")~");
  StructElement* i = At("1");
  StructElement* before = At("0");
  StructElement* after = At("2");
  // Starting at the child keeps the siblings of the if out: begun at the if itself, the walk would
  // also collect keep2. The handle of the if is therefore added by hand, which makes seven in all.
  std::vector<uint32_t> gone = HandlesBelow(i->child.addr);
  gone.push_back(uint32_t{i->handle});
  // Unlink the I, then delete it with all it holds.
  SetLink(before->next, after);
  SetLink(after->previous, before);
  // DeleteList follows the next links, so without this it would go on and delete keep2 too.
  SetLink(i->next, nullptr);
  DeleteList(i, &hooks);
  for (uint32_t h : gone) EXPECT_FALSE(Live(h)) << h;
  EXPECT_EQ(Shape(), R"~(T"keep" T"keep2")~");
  // The caller heard of every element before it went.
  std::sort(gone.begin(), gone.end());
  // Both lists are sorted because the test asks only that each element is reported once, not in
  // which order.
  std::sort(deleted.begin(), deleted.end());
  EXPECT_EQ(deleted, gone);
}

TEST_F(ModelTest, CheckerFindsEveryKindOfDamage) {
  const char* sound = R"~(T"a" I"if (x)"{V{T"b"} T"c"} F"f()"{T"d"})~";
  struct Case {
    const char* what;
    void (*damage)(ModelTest&);
  } cases[] = {
      {"handle half", [](ModelTest& t) { t.At("1")->child.handle += 1; }},
      {"address half", [](ModelTest& t) { t.At("0")->next.addr = t.At("2"); }},
      {"one half only", [](ModelTest& t) { t.At("2")->next.handle = t.At("0")->handle; }},
      {"wrong parent", [](ModelTest& t) { SetLink(t.At("1.0.0")->parent, t.At("1")); }},
      {"previous", [](ModelTest& t) { SetLink(t.At("2")->previous, t.At("0")); }},
      {"first has previous", [](ModelTest& t) { SetLink(t.At("0")->previous, t.At("2")); }},
      {"no V", [](ModelTest& t) { t.At("1.0")->kind = kKindText; }},
      {"V text", [](ModelTest& t) { SetElementText(t.At("1.0"), "v", 1); }},
      {"empty else", [](ModelTest& t) { SetLink(t.At("1.0")->next, nullptr); }},
      {"empty body", [](ModelTest& t) { SetLink(t.At("2")->child, nullptr); }},
      {"text with child", [](ModelTest& t) { SetLink(t.At("0")->child, t.At("2.0")); }},
      {"unknown kind", [](ModelTest& t) { t.At("0")->kind = 'Q'; }},
      {"text address", [](ModelTest& t) { t.At("0")->text += 1; }},
      {"length without text", [](ModelTest& t) { t.At("1.1")->textFragment = 0; t.At("1.1")->text = nullptr; }},
  };
  char text[256];
  // Each case damages one thing in a tree just found sound, so a nonzero result can only come from
  // that damage.
  for (const Case& c : cases) {
    // Build deletes the list that hangs on the root. That is the small fresh one from the end of
    // the previous round, so the damaged links are never followed.
    Build(sound);
    ASSERT_EQ(CheckTree(root, text, sizeof text), 0);
    c.damage(*this);
    EXPECT_NE(CheckTree(root, text, sizeof text), 0) << c.what;
    // Repair by building afresh (the damaged elements are dropped with the pool).
    SetLink(root->child, BuildShape("T", root));
  }
}

TEST_F(ModelTest, ClipboardCopiesARunIntoAnotherDocument) {
  Build(R"~(T"a" A"r"{T"b" C"switch (x)"{V{F"case 1:"{T"c" T"break;"}} T}} K"note" T"z")~");
  At("1")->sourceLine = 7;
  At("1.0")->rowCount = 1;
  At("1.0")->rowIndex = static_cast<RowEntry*>(XMALLOC(sizeof(RowEntry)));
  ASSERT_TRUE(CopyToClipboard(clipboard, At("1"), At("2"), &hooks));
  // Copying again replaces the old clipboard.
  ASSERT_TRUE(CopyToClipboard(clipboard, At("1"), At("2"), &hooks));
  EXPECT_EQ(CheckClipboard(clipboard, nullptr, 0), 0);

  // The pool locked last is the one that paste fills. The copy is deleted while this pool is still
  // locked, and the test's own pool is locked again before the end.
  uint16_t other = CREATE_MEM();
  ASSERT_EQ(LOCK_MEM(other), 1);
  StructElement* copy = PasteFromClipboard(clipboard, &hooks);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(TreeShape(copy), R"~(A"r"{T"b" C"switch (x)"{V{F"case 1:"{T"c" T"break;"}} T}} K"note")~");
  EXPECT_EQ(CheckChain(copy, false, nullptr, 0), 0);
  EXPECT_EQ(V(copy->sourceLine), 0u);
  EXPECT_EQ(V(copy->child.addr->rowIndex), nullptr);
  EXPECT_EQ(V(copy->child.addr->rowCount), 1);
  DeleteList(copy, nullptr);
  ASSERT_EQ(LOCK_MEM(pool), 1);
  EXPECT_TRUE(shown.empty());
}

TEST_F(ModelTest, ClipboardFailuresLeaveNothingBehind) {
  // Large enough that copying needs fresh pages in pool 0 and in the target pool.
  std::string shape;
  // Sixty functions with 900 characters each make about 54,000 characters of text, apart from the
  // elements themselves.
  std::string line(900, 'x');
  for (int i = 0; i < 60; ++i) shape += "F\"f\"{T\"" + line + "\" L\"for(;;)\"{T\"y\"}} ";
  Build(shape);
  StructElement* last = At("59");
  bool copied = false;
  long failures = 0;
  // Each round lets the n-th allocation fail, with n rising until the copy needs fewer than n. So
  // every allocation on the way fails once; the bound of 1000 only ends a loop that would never
  // succeed.
  for (long n = 1; !copied && n < 1000; ++n) {
    plat::fault_plan(plat::FaultOp::Alloc, n);
    shown.clear();
    copied = CopyToClipboard(clipboard, At("0"), last, &hooks);
    // The plan is cleared before the checks, so that a failure still pending cannot strike outside
    // the copy.
    plat::fault_clear();
    if (!copied) {
      ++failures;
      EXPECT_EQ(clipboard.first, 0u) << n;
      EXPECT_EQ(shown, std::vector<int>{kTextOutOfMemory}) << n;
    }
    ASSERT_TRUE(TreeSound(root, clipboard)) << n;
  }
  ASSERT_TRUE(copied);
  // Several failures show that the copy really allocated in more than one place; a smaller shape
  // could succeed too early to test anything.
  EXPECT_GT(failures, 2);
  uint16_t other = CREATE_MEM();
  ASSERT_EQ(LOCK_MEM(other), 1);
  StructElement* copy = nullptr;
  // The counter goes up before each attempt, the successful one included. Starting at -1 leaves
  // the number of failures: success at the fifth attempt gives 4.
  failures = -1;
  for (long n = 1; !copy && n < 1000; ++n) {
    ++failures;
    plat::fault_plan(plat::FaultOp::Alloc, n);
    copy = PasteFromClipboard(clipboard, &hooks);
    plat::fault_clear();
    char text[256];
    ASSERT_EQ(MEMOBJ_CHECK_POOL(other, text, sizeof text), 0) << text;
  }
  ASSERT_NE(copy, nullptr);
  EXPECT_GT(failures, 2);
  EXPECT_EQ(TreeShape(copy), Shape());
  ASSERT_EQ(LOCK_MEM(pool), 1);
}

TEST_F(ModelTest, SplitTextAtRowAndColumn) {
  // Rows and columns count from 0, and without a row index the line feeds make the rows. Row 1,
  // column 1 is offset 3 + 1 = 4, between c and d. Column 9 of row 0 is cut back to the row's end,
  // offset 3.
  struct Case {
    int row, column;
    const char* kept;
    const char* moved;  // null: the new element gets no text
  } cases[] = {
      {0, 0, "", "ab\ncd\nef\n"},      // the very start: everything moves
      {1, 1, "ab\nc", "d\nef\n"},
      {0, 9, "ab\n", "cd\nef\n"},      // behind the row's end: the next row's start
      {2, 0, "ab\ncd\n", "ef\n"},
      {3, 0, "ab\ncd\nef\n", nullptr}, // behind the text
      {2, 3, "ab\ncd\nef\n", nullptr},
  };
  for (const Case& c : cases) {
    Build(R"~(T"ab\ncd\nef\n")~");
    StructElement* e = At("0");
    e->sourceLine = 12;
    StructElement* fresh = CreateElement(kKindText);
    ASSERT_TRUE(SplitText(fresh, e, c.row, c.column));
    EXPECT_EQ(Text(e), c.kept) << c.row << "," << c.column;
    if (c.moved) {
      EXPECT_EQ(Text(fresh), c.moved);
      EXPECT_EQ(V(fresh->sourceLine), std::strlen(c.kept) ? 0u : 12u);
    } else {
      EXPECT_EQ(V(fresh->textFragment), 0u);
      EXPECT_EQ(V(fresh->sourceLine), 12u);
      EXPECT_EQ(V(e->sourceLine), 0u);
    }
    // Once linked, the new element belongs to the tree, and the next Build deletes it with the
    // rest.
    LinkList(fresh, root, e, nullptr);
    ASSERT_TRUE(TreeSound(root, clipboard));
  }
}

TEST_F(ModelTest, SplitTextFollowsTheRowIndex) {
  // Rows of a wrapped text: "abcd" "ef\n" "gh".
  Build(R"~(T"abcdef\ngh")~");
  StructElement* e = At("0");
  // Each entry holds a row's start and length. Row 1, column 1 is thus offset 4 + 1 = 5, in front
  // of f; counted by line feeds it would be 7 + 1 = 8, in front of h.
  e->rowCount = 3;
  e->rowIndex = static_cast<RowEntry*>(XMALLOC(3 * sizeof(RowEntry)));
  e->rowIndex[0] = {0, 4};
  e->rowIndex[1] = {4, 3};
  e->rowIndex[2] = {7, 2};
  e->classes = static_cast<uint8_t*>(XMALLOC(9));
  std::memset(e->classes, 7, 9);
  // There is one class byte per character. The odd value at offset 5 must turn up at index 0 of
  // the new element, which shows that the classes are split at the same place as the text.
  e->classes[5] = 11;
  StructElement* fresh = CreateElement(kKindText);
  ASSERT_TRUE(SplitText(fresh, e, 1, 1));
  EXPECT_EQ(Text(e), "abcde");
  EXPECT_EQ(Text(fresh), "f\ngh");
  EXPECT_EQ(V(e->rowCount), 2);
  EXPECT_EQ(V(fresh->rowCount), 1);
  ASSERT_NE(V(fresh->classes), nullptr);
  EXPECT_EQ(fresh->classes[0], 11);
  LinkList(fresh, root, e, nullptr);
}

TEST_F(ModelTest, JoinTextsConcatenatesOrRefuses) {
  Build(R"~(T"a;\n" T"b;\n" T"c;\n" T"d")~");
  // The arguments are the first and last element of the run and the one that receives the text.
  // The others stay in the list, emptied.
  ASSERT_TRUE(JoinTexts(At("0"), At("2"), At("0"), &hooks));
  EXPECT_EQ(Shape(), R"~(T"a;\nb;\nc;\n" T T T"d")~");
  // Only the first has text: it is handed over as it is.
  Build(R"~(T"a;\n" T T)~");
  // The same fragment number afterwards shows that the text changed its owner without being
  // copied.
  uint32_t fragment = At("0")->textFragment;
  ASSERT_TRUE(JoinTexts(At("0"), At("2"), At("2"), &hooks));
  EXPECT_EQ(Shape(), R"~(T T T"a;\n")~");
  EXPECT_EQ(V(At("2")->textFragment), fragment);
  // Too long together: nothing changes, text 105 is shown.
  std::string big(20000, 'x');
  // Either text fits alone, but the 40,000 characters together do not.
  Build("T\"" + big + "\" T\"" + big + "\"");
  std::string before = Shape();
  EXPECT_FALSE(JoinTexts(At("0"), At("1"), At("0"), &hooks));
  EXPECT_EQ(Shape(), before);
  EXPECT_EQ(shown, std::vector<int>{kTextJoinTooLong});
}

// The flag chooses how much is wrapped: false takes the one element, true also takes all that
// follow it in the list.
TEST_F(ModelTest, WrapInRefinementTakesTheElementsPlace) {
  Build(R"~(T"a" T"b" T"c")~");
  EXPECT_EQ(WrapInRefinement(At("1"), false, &hooks), kRelayout);
  EXPECT_EQ(Shape(), R"~(T"a" A{T"b"} T"c")~");
  Build(R"~(T"a" T"b" T"c")~");
  EXPECT_EQ(WrapInRefinement(At("1"), true, &hooks), kRelayout);
  EXPECT_EQ(Shape(), R"~(T"a" A{T"b" T"c"})~");
  // The first element of a list: the refinement becomes the owner's child.
  Build(R"~(L"while (x)"{T"a" T"b"})~");
  EXPECT_EQ(WrapInRefinement(At("0.0"), false, &hooks), kRelayout);
  EXPECT_EQ(Shape(), R"~(L"while (x)"{A{T"a"} T"b"})~");
  // Build does not empty this record, so it holds one entry for each of the three calls.
  ASSERT_EQ(refinements.size(), 3u);
  EXPECT_EQ(refinements[2], At("0.0"));
}

TEST_F(ModelTest, InsertTextAfterMovesTheOverflowIntoARefinement) {
  // The text is cut some rows before the given one, depending on the kind: here 2 rows for T (4 -
  // 2 = 2), 3 for K (4 - 3 = 1) and 5 for U (7 - 5 = 2). Elements behind the text move into the
  // refinement with it, but the body of the U stays, and its moved rows become a K.
  struct Case {
    const char* shape;
    int splitRow;
    const char* expected;
  } cases[] = {
      {R"~(T"0\n1\n2\n3\n4\n" T"z")~", 4, R"~(T"0\n1\n" A{T"2\n3\n4\n" T"z"})~"},
      {R"~(K"0\n1\n2\n3\n4\n")~", 4, R"~(K"0\n" A{K"1\n2\n3\n4\n"})~"},
      {R"~(U"0\n1\n2\n3\n4\n5\n6\n"{T"b"})~", 7, R"~(U"0\n1\n"{T"b"} A{K"2\n3\n4\n5\n6\n"})~"},
      {R"~(T"0\n1\n")~", 1, R"~(T A{T"0\n1\n"})~"},  // the split row lies before the text
  };
  for (const Case& c : cases) {
    Build(c.shape);
    // Emptied in each round, so that the count below is that of this one call.
    refinements.clear();
    EXPECT_EQ(InsertTextAfter(At("0"), c.splitRow, &hooks), kRelayout);
    EXPECT_EQ(Shape(), c.expected) << c.shape;
    EXPECT_EQ(refinements.size(), 1u) << c.shape;
    ASSERT_TRUE(TreeSound(root, clipboard));
  }
}
