// The language interface test fixture.
#include "langc/tests/interface_fixture.h"

#include <cstring>

// WEP comes before LIBMAIN so that a library still running from an earlier test is ended first;
// the pool must exist and be locked before a test makes elements.
void InterfaceTest::SetUp() {
  WEP(0);
  LIBMAIN();
  MEMOBJ_FORCE_LOW_MEMORY(0);
  pool = CREATE_MEM();
  ASSERT_NE(pool, 0);
  ASSERT_EQ(LOCK_MEM(pool), 1);
  // The layout works with the separators the module itself answers. 35 is the size asked for,
  // terminating zero included, while n counts the characters without it.
  char set[64];
  int n = langreq::TokenSeparators(PRGLANGINTERFACE, set, 35);
  SetLayoutSeparators(set, static_cast<size_t>(n));
  InitTextBuffer(&doc, 40);
}

void InterfaceTest::TearDown() {
  // Only a test that called Document has a first block to check. The checks run before DEL_MEM,
  // while the pool still exists.
  if (doc.first.addr) {
    char text[256];
    EXPECT_EQ(CheckTextBuffer(&doc, 0, text, sizeof text), 0) << text;
  }
  for (uint16_t p = 0; p < mo::kMaxPools; ++p) {
    char text[256];
    EXPECT_EQ(MEMOBJ_CHECK_POOL(p, text, sizeof text), 0) << text;
  }
  DEL_MEM(pool);
}

StructElement* InterfaceTest::Element(char kind, const std::string& text) {
  StructElement* e = sg::CreateTextElement(kind, text.data(), static_cast<uint32_t>(text.size()));
  EXPECT_NE(e, nullptr);
  if (!e || text.empty()) return e;
  // Rows: the hard lines.
  std::vector<RowEntry> rows;
  // A row takes its line feed with it: "a\nbc" gives the rows (0, 2) and (2, 2). The length is
  // stored in one byte, so a line with its line feed may have at most 255 bytes.
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    size_t end = lf == std::string::npos ? text.size() : lf + 1;
    rows.push_back(RowEntry{static_cast<uint16_t>(start), static_cast<uint8_t>(end - start)});
    start = end;
  }
  e->rowIndex = static_cast<RowEntry*>(XMALLOC(static_cast<uint32_t>(rows.size() * sizeof(RowEntry))));
  std::memcpy(e->rowIndex, rows.data(), rows.size() * sizeof(RowEntry));
  e->rowCount = static_cast<int16_t>(rows.size());
  return e;
}

char ClassLetter(uint8_t cls) {
  switch (cls) {
    case LANGC_CLASS_PLAIN: return '.';
    case LANGC_CLASS_KEYWORD: return 'k';
    case LANGC_CLASS_BLOCK_COMMENT: return 'c';
    case LANGC_CLASS_USER_WORD: return 'u';
    case LANGC_CLASS_LINE_COMMENT: return 'l';
    case LANGC_CLASS_STRING: return 's';
    default: return '?';
  }
}

std::string InterfaceTest::Classes(const uint8_t* classes, size_t n) {
  std::string s;
  // Without a class array each position gives '-', so that missing classes can be told from plain
  // text, which gives '.'.
  for (size_t i = 0; i < n; ++i) s += classes ? ClassLetter(classes[i]) : '-';
  return s;
}

std::string InterfaceTest::ElementClasses(const StructElement* e) const {
  return Classes(e->classes, e->textLength);
}

void InterfaceTest::Document(const std::string& bytes) {
  DeleteAllBlocks(&doc);
  ASSERT_TRUE(CreateEmptyText(&doc));
  // Colouring is switched on before the bytes go in, so that the insertion already runs with it.
  doc.colouring = true;
  if (!bytes.empty()) {
    ASSERT_GE(InsertBytes(&doc, 0, bytes.data(), static_cast<uint32_t>(bytes.size())), 0);
  }
}

std::string InterfaceTest::DocumentClasses() const {
  std::string s;
  // The blocks are joined in chain order, so the result does not show where one block ends.
  for (TextBlock* b = doc.first.addr; b; b = b->next.addr) s += Classes(b->attributes, b->byteCount);
  return s;
}
