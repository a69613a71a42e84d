// Tests of request 3: the structure every Insert command builds, alone and around an enclosed
// run, the cursor it names, and that a failure leaves nothing behind.
#include <cstring>

#include "langc/tests/interface_fixture.h"
#include "struct/model/dump.h"

#include "platform/fault.h"

namespace {

// The elements of the pool that are in use.
int LiveNodes() {
  int n = 0;
  // Handles are probed from 1 to 3999, and those without an address are passed over. Elements
  // beyond that range are not counted, so a test must keep its pool smaller for two counts to be
  // comparable.
  for (uint32_t h = 1; h < 4000; ++h) {
    auto* r = static_cast<const uint8_t*>(GET_NODE_ADDRESS(h));
    if (!r) continue;
    uint16_t marker;
    // The marker is the 16-bit value at offset 2 of the element; copying it out avoids a
    // misaligned read through a cast pointer.
    std::memcpy(&marker, r + 2, sizeof marker);
    if (marker != mo::kFreeMarker) ++n;
  }
  return n;
}

// A chain of two text elements without parent, as the editor cuts a selection out.
StructElement* TwoTexts(InterfaceTest& t) {
  StructElement* a = t.Element(kKindText, "a");
  StructElement* b = t.Element(kKindText, "b");
  // Both directions are linked, since the chain is later walked forward and checked as a whole by
  // sg::CheckChain.
  SetLink(a->next, b);
  SetLink(b->previous, a);
  return a;
}

// The shapes are written as sg::TreeShape prints them: the kind letter, the text in quotes unless
// it is empty, then the children in braces, with siblings separated by blanks. So I"if ()"{V{T} T}
// is an element with the text "if ()" whose children are a V holding one empty T, and a second
// empty T.
struct InsertCase {
  int command;
  const char* alone;      // the new subtree with nothing enclosed
  const char* around;     // around the run T"a" T"b"
  char cursorKind;
  // Counted from 1, as the position before a character: in "if ()" position 5 is before the
  // closing parenthesis, an empty text gives 1, and in "break;" position 7 is behind the last
  // character.
  uint16_t cursor;
};

// Up to 510 the run goes inside the new structure: it takes the place of the first empty T, except
// for 509, where it is put in front of the first case. From 511 on it stays at the top level and
// the new element follows it.
const InsertCase kCases[] = {
    {501, "F{T}", "F{T\"a\" T\"b\"}", 'F', 1},
    {503, "F\"()\"{T}", "F\"()\"{T\"a\" T\"b\"}", 'F', 1},
    {504, "#\"#ifdef \"{V{T} T}", "#\"#ifdef \"{V{T\"a\" T\"b\"} T}", '#', 8},
    {505, "I\"if ()\"{V{T} T}", "I\"if ()\"{V{T\"a\" T\"b\"} T}", 'I', 5},
    {506, "L\"for ()\"{T}", "L\"for ()\"{T\"a\" T\"b\"}", 'L', 6},
    {507, "U\"while ();\"{T}", "U\"while ();\"{T\"a\" T\"b\"}", 'U', 8},
    {508, "L\"while ()\"{T}", "L\"while ()\"{T\"a\" T\"b\"}", 'L', 8},
    {509,
     "C\"switch ()\"{V{F\"case :\"{T T\"break;\"} F\"case :\"{T T\"break;\"} "
     "F\"case :\"{T T\"break;\"}} T}",
     "C\"switch ()\"{V{T\"a\" T\"b\" F\"case :\"{T T\"break;\"} F\"case :\"{T T\"break;\"} "
     "F\"case :\"{T T\"break;\"}} T}",
     'C', 9},
    {510, "F\"case :\"{T T\"break;\"}", "F\"case :\"{T\"a\" T\"b\" T\"break;\"}", 'F', 6},
    {511, "T\"break;\"", "T\"a\" T\"b\" T\"break;\"", 'T', 7},
    {512, "T\"return ;\"", "T\"a\" T\"b\" T\"return ;\"", 'T', 8},
    {513, "T", "T\"a\" T\"b\" T", 'T', 1},
    {514, "K", "T\"a\" T\"b\" K", 'K', 1},
};

}  // namespace

TEST_F(InterfaceTest, EveryInsertCommandBuildsItsStructure) {
  for (const InsertCase& c : kCases) {
    for (bool enclose : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.command << (enclose ? " around a run" : " alone"));
      LangcInsertRecord record{};
      // A new run is needed in each round, because the request links it into the result and the
      // deletion at the end of the round releases it together with the new elements.
      StructElement* run = enclose ? TwoTexts(*this) : nullptr;
      record.enclosed = run;
      ASSERT_TRUE(langreq::InsertStructure(PRGLANGINTERFACE, c.command, &record));
      EXPECT_EQ(sg::TreeShape(record.subtree), enclose ? c.around : c.alone);
      ASSERT_NE(record.cursorElement, nullptr);
      EXPECT_EQ(record.cursorElement->kind, c.cursorKind);
      EXPECT_EQ(record.cursorPosition, c.cursor);
      char text[256];
      EXPECT_EQ(sg::CheckChain(record.subtree, false, text, sizeof text), 0) << text;
      // The new structure's own texts have exactly their length, and an empty one no fragment.
      StructElement* e = record.cursorElement;
      EXPECT_EQ(e->textFragment != 0, e->textLength != 0);
      // Around a run: the run itself is the body (511 to 514: the new element follows it).
      if (enclose && c.command < 511) {
        EXPECT_NE(run->parent.addr, nullptr);
      } else if (enclose) {
        // The run keeps its place at the head of the chain, so the subtree handed back is the run
        // and the cursor element comes later in it.
        EXPECT_EQ(record.subtree, run);
      } else if (c.command >= 511) {
        EXPECT_EQ(record.subtree, record.cursorElement);
      }
      sg::DeleteList(record.subtree, nullptr);
    }
  }
}

TEST_F(InterfaceTest, TheSwitchHoldsThreeCasesAndAnEmptyDefault) {
  LangcInsertRecord record{};
  ASSERT_TRUE(langreq::InsertStructure(PRGLANGINTERFACE, 509, &record));
  // The first child of the switch is the branch pair, whose children are the cases; the default
  // branch is not among them but is the sibling after the pair.
  StructElement* pair = record.subtree->child.addr;
  ASSERT_EQ(pair->kind, kKindBranchPair);
  int cases = 0;
  for (StructElement* c = pair->child.addr; c; c = c->next.addr, ++cases) {
    EXPECT_EQ(c->parent.addr, pair);
    ASSERT_NE(c->child.addr, nullptr);
    EXPECT_TRUE(IsEmptyText(c->child.addr));
    // Six bytes are compared by count, so the text needs no terminating zero.
    EXPECT_EQ(std::string(c->child.addr->next.addr->text, 6), "break;");
    EXPECT_EQ(c->child.addr->next.addr->next.addr, nullptr);
  }
  EXPECT_EQ(cases, 3);
  StructElement* dflt = pair->next.addr;
  ASSERT_NE(dflt, nullptr);
  EXPECT_TRUE(IsEmptyText(dflt));
  EXPECT_EQ(dflt->next.addr, nullptr);
  EXPECT_EQ(dflt->parent.addr, record.subtree);
  sg::DeleteList(record.subtree, nullptr);
}

TEST_F(InterfaceTest, UnknownCommandsBuildNothing) {
  int before = LiveNodes();
  // 502 lies within the range of the insert commands but has no structure, so a plain range check
  // in the module would not be enough; 500 and 515 are the neighbours just outside.
  for (int command : {500, 502, 515, 0, -1}) {
    LangcInsertRecord record{};
    EXPECT_FALSE(langreq::InsertStructure(PRGLANGINTERFACE, command, &record)) << command;
    EXPECT_EQ(record.subtree, nullptr);
  }
  // A null record must be answered with 0 even when the command is a known one.
  EXPECT_EQ(PRGLANGINTERFACE(nullptr, LANGC_REQ_INSERT, 501, 0), 0);
  EXPECT_EQ(LiveNodes(), before);
}

TEST_F(InterfaceTest, AnInsertThatRunsOutOfMemoryLeavesNothingBehind) {
  for (const InsertCase& c : kCases) {
    SCOPED_TRACE(c.command);
    // Fails the first allocation, then the second and so on, until the request gets by with fewer
    // allocations than nth. With three allocations, rounds 1 to 3 hit a failure and round 4 counts
    // three calls, must succeed and ends the loop.
    for (long nth = 1;; ++nth) {
      // The library is started anew in each round, so that nothing left by the round before
      // changes the number of allocations. The new pool goes into the fixture's member, which
      // TearDown deletes.
      WEP(0);
      LIBMAIN();
      pool = CREATE_MEM();
      ASSERT_EQ(LOCK_MEM(pool), 1);
      StructElement* run = TwoTexts(*this);
      std::string shape = sg::TreeShape(run);
      int before = LiveNodes();
      LangcInsertRecord record{};
      record.enclosed = run;
      // The plan is set only after the run, its shape and the count have been made, so the
      // allocations counted are those of the request alone.
      plat::fault_plan(plat::FaultOp::Alloc, nth);
      bool ok = langreq::InsertStructure(PRGLANGINTERFACE, c.command, &record);
      long calls = plat::fault_calls(plat::FaultOp::Alloc);
      plat::fault_clear();
      if (calls < nth) {
        ASSERT_TRUE(ok);
        break;
      }
      if (ok) continue;  // the failing allocation was not needed by the structure
      // After a failure the pool holds as many elements as before, and the caller's run is again a
      // free chain of two without parent, so the caller can still use it.
      EXPECT_EQ(LiveNodes(), before) << nth;
      EXPECT_EQ(sg::TreeShape(run), shape) << nth;
      EXPECT_EQ(run->parent.addr, nullptr);
      EXPECT_EQ(run->next.addr->next.addr, nullptr);
    }
  }
}
