// Tests of the colouring of element texts (requests 10 and 11) with the keyword files installed
// beside the module: the classes of the state machine, comment elements, the incremental mode
// against a whole colouring, and texts that give the same classes however they are cut in blocks.
#include <random>

#include "langc/tests/interface_fixture.h"

namespace {

// One row of the table below: a text and the classes expected for it after a whole colouring. Rows
// share no state, since Colour builds a new element for each.
struct ColourCase {
  const char* what;
  std::string text;
  // One letter per byte of text, so both strings must have the same length: k keyword, s string, c
  // block comment, l line comment, a dot for the rest. Line feeds count too: in "x // if\nif" the
  // six l cover the five bytes of "// if" and the line feed that ends it.
  std::string classes;
};

// Classes from the installed "PLC.LKW" (the C keywords) and the empty "PLC.UKW".
const ColourCase kCases[] = {
    {"a keyword and the rest plain", "if (x)", "kk...."},
    {"keywords only as whole words", "ifx x.if #if", "......kk...."},
    {"a block comment with its marks", "a /* if */ b", "..cccccccc.."},
    {"a comment opener inside a string", "\"/* no */\" if", "ssssssssss.kk"},
    {"an escaped quote does not end the string", "\"a\\\"b\" int", "ssssss.kkk"},
    {"a quote after a backslash or apostrophe opens no string", "'\"' \\\" for", ".......kkk"},
    {"a line comment ends with its line feed", "x // if\nif", "..llllllkk"},
    {"a line comment continues behind a backslash", "// a \\\nb\nc", "lllllllll."},
    {"a comment mark does not end on its own opener", "/*/ if */ do", "ccccccccc.kk"},
    {"an unended comment runs to the end", "/* while", "cccccccc"},
    {"a string runs over lines", "\"a\nb\" case", "sssss.kkkk"},
    {"two strings side by side", "\"a\"\"b\"", "ssssss"},
    {"a comment closed at once", "/**/return", "cccckkkkkk"},
    {"a long word is never looked up", std::string(300, 'i') + " if",
     std::string(301, '.') + "kk"},
};

// Colours text in a fresh text element and returns its class letters. The random tests below use
// this whole colouring as their reference, so it also checks that every row was reported as
// coloured.
std::string Colour(InterfaceTest& t, const std::string& text) {
  StructElement* e = t.Element(kKindText, text);
  EXPECT_EQ(langreq::ColourElement(PRGLANGINTERFACE, e), e->rowCount);
  return t.ElementClasses(e);
}

}  // namespace

TEST_F(InterfaceTest, TextsAreColouredByTheirSyntax) {
  for (const ColourCase& c : kCases) EXPECT_EQ(Colour(*this, c.text), c.classes) << c.what;
}

// The text holds a keyword, a string and a line comment, yet each byte must come out as c: for
// these kinds the syntax is not looked at. The 2 is the number of rows, as the text has one line
// feed.
TEST_F(InterfaceTest, CommentAndRefinementElementsAreAllComment) {
  for (char kind : {kKindComment, kKindRefinement}) {
    StructElement* e = Element(kind, "if \"x\" // y\nz");
    EXPECT_EQ(langreq::ColourElement(PRGLANGINTERFACE, e), 2);
    EXPECT_EQ(ElementClasses(e), std::string(e->textLength, 'c'));
  }
}

TEST_F(InterfaceTest, AnElementWithoutTextHasNothingToColour) {
  StructElement* e = Element(kKindText, "");
  EXPECT_EQ(langreq::ColourElement(PRGLANGINTERFACE, e), 0);
  EXPECT_EQ(e->classes, nullptr);
}

TEST_F(InterfaceTest, IncrementalElementColouringAgreesWithWholeColouring) {
  std::mt19937 rng(5);
  // The modulus 12 in the two draws below is the length of this list and must change with it.
  const char* pieces[] = {"if", " ", "x", "\n", "/*", "*/", "//", "\"", "\\", "'", "while", ";"};
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += pieces[rng() % 12];
    StructElement* e = Element(kKindText, text);
    langreq::ColourElement(PRGLANGINTERFACE, e);
    // An edit: the editor moves the classes with the bytes; inserted bytes get class 0.
    size_t at = rng() % (text.size() + 1);
    std::string piece = pieces[rng() % 12];
    std::string edited = text;
    std::vector<uint8_t> classes(e->classes, e->classes + e->textLength);
    // At the end of the text nothing is left to delete, so the edit there is always an insertion.
    bool insert = at == text.size() || rng() % 3 != 0;
    if (insert) {
      edited.insert(at, piece);
      classes.insert(classes.begin() + static_cast<long>(at), piece.size(), 0);
    } else {
      size_t n = std::min<size_t>(1 + rng() % 4, text.size() - at);
      edited.erase(at, n);
      classes.erase(classes.begin() + static_cast<long>(at), classes.begin() + static_cast<long>(at + n));
      // With an empty piece the search for lastRow stops at once, so a deletion recolours up to
      // the row of the edit only.
      piece.clear();
    }
    if (edited.empty()) continue;
    StructElement* f = Element(kKindText, edited);
    f->classes = static_cast<uint8_t*>(XMALLOC(static_cast<uint32_t>(classes.size())));
    std::copy(classes.begin(), classes.end(), f->classes);
    int32_t row = 1;
    while (row < f->rowCount && f->rowIndex[row].offset <= at) ++row;
    int32_t lastRow = row;
    while (lastRow < f->rowCount && f->rowIndex[lastRow].offset < at + piece.size()) ++lastRow;
    // Rows count from 1 here. With rows at offsets 0, 5 and 9 and an edit at 6, row is 2 and
    // firstRow is 1.
    int32_t firstRow = row > 1 ? row - 1 : 1;
    int32_t coloured = langreq::RecolourElement(PRGLANGINTERFACE, f, firstRow, lastRow);
    // Colouring may run on past lastRow, because an inserted comment opener changes the rows
    // behind it, but not past the last row.
    EXPECT_GE(coloured, lastRow - firstRow + 1);
    EXPECT_LE(coloured, f->rowCount - firstRow + 1);
    ASSERT_EQ(ElementClasses(f), Colour(*this, edited))
        << "round " << round << ": '" << text << "' + '" << piece << "' at " << at;
  }
}

TEST_F(InterfaceTest, BlocksColourAsOneStream) {
  std::mt19937 rng(9);
  const std::vector<std::string> pieces = {"if", " ", "x", "\n", "/*", "*/", "//", "\"", "\\",
                                           "'", "return", ";", "whilefor", std::string(120, 'q')};
  for (int round = 0; round < 20; ++round) {
    std::string text;
    while (text.size() < 12000) text += pieces[rng() % pieces.size()];
    Document(text);
    // Without a second block no token or comment could cross a block boundary, and the test would
    // prove nothing.
    ASSERT_NE(doc.first.addr->next.addr, nullptr);
    ASSERT_EQ(langreq::ColourBlocks(PRGLANGINTERFACE, doc.first.addr, false), 1);
    // The reference is coloured from the bytes the blocks hold, joined in order, so that its
    // classes line up with theirs.
    std::string stored;
    for (TextBlock* b = doc.first.addr; b; b = b->next.addr) stored.append(b->text, b->byteCount);
    ASSERT_EQ(DocumentClasses(), Colour(*this, stored)) << round;
  }
}
