// New, opened, reloaded and saved documents: the fixture files of both older formats and their
// way to C and back, the results and messages of failed reads, the progress bar, the modified
// notice, saving with and without updating the source lines, a failed save that keeps the old
// file, reloading after an outside change, and running out of memory or failing reads at every
// point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "memobj/memobj.h"
#include "struct/model/dump.h"
#include "struct/tests/support/docio_fixture.h"
#include "struct/tests/support/shape.h"

#include "platform/fault.h"
#include "platform/tests/fault_walk.h"

namespace docio {
namespace {

const std::string kFormats = STRUCTDOCS_FORMATS;
const std::string kSampleA = kFormats + "/sample_a.stg";
const std::string kSampleB = kFormats + "/sample_b.stg";
// The length of a folder's path that leaves no room in a record's file name for the usual
// fresh name beside a target in it: a separator and "~vl", five digits, ".tmp" make 13 more.
constexpr size_t kDeepFolder = sizeof(DocumentInfo::fileName) - 13;

const char kShapeA[] =
    "F\"int main(void)\"{T\"int x = 0;\" I\"if (x > 0)\"{V{T\"x--;\"} T\"x++;\" T\"x = 2;\"} "
    "T\"a();\" T\"b();\" T\"c();\" #\"#ifdef DEBUG\"{V{T\"trace();\"} T\"quiet();\"} "
    "C\"switch (x)\"{V{F\"case 1:\"{T\"one();\" T\"break;\"}} T\"other();\"} "
    "L\"while (x < 10)\"{T\"x++;\"} U\"while (x);\"{T\"x--;\"} "
    "A\"Gr\xF6\xDF" "e pr\xFC" "fen\"{T\"/* \xE4\xF6\xFC \xC4\xD6\xDC */\"} T\"return x;\"}";

std::string shape_b() {
  std::string lines;
  for (int k = 0; k < 60; ++k) {
    char line[16];
    std::snprintf(line, sizeof line, "line %03d;\\n", k);
    lines += line;
  }
  return "F\"void f(void)\"{K\"Kommentar \xE4\" I\"if (a)\"{V{T\"yes();\"} T\"no();\"} "
         "A\"Verfeinerung\"{T\"" + lines + "\"} #\"#if X\"{V{T\"x();\"} T} "
         "L\"for (;;)\"{T\"break;\"}}";
}

const char kProgram[] =
    "int f(int a)\n{\n  if (a) {\n    return 1;\n  }\n  return 0;\n}\n\nint g;\n";

// Kind and source line of every element, in preorder.
std::string lines_of(const StructElement* e) {
  std::string out;
  for (; e; e = e->next.addr) {
    out += e->kind + std::to_string(e->sourceLine) + " ";
    out += lines_of(e->child.addr);
  }
  return out;
}

int save(StructDocument& d, const std::string& path, bool updateLines) {
  DocumentInfo record{};
  std::snprintf(record.fileName, sizeof record.fileName, "%s", path.c_str());
  return SaveDocument(&d, &record, updateLines);
}

// The names of the files in a folder.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  return names;
}

int open_into(StructDocument& d, const std::string& path, const DocumentIoHooks* hooks) {
  DocumentInfo record{};
  std::snprintf(record.fileName, sizeof record.fileName, "%s", path.c_str());
  return OpenDocument(&d, &record, hooks);
}

// The handles of every element of the list and below, in ascending order.
std::vector<uint32_t> handles_below(const StructElement* e) {
  std::vector<uint32_t> out;
  for (; e; e = e->next.addr) {
    out.push_back(e->handle);
    std::vector<uint32_t> sub = handles_below(e->child.addr);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<uint32_t> sorted(std::vector<uint32_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(DocIoTest, NewDocumentIsARootWithOneEmptyText) {
  EXPECT_EQ(Shape(), "T");
  EXPECT_EQ(doc.formatFlag, 1);
  // A document that had a tree gets a new one; the hooks hear of every old element.
  ASSERT_EQ(Open(kProgram), kOpenOk);
  std::vector<uint32_t> old = handles_below(doc.root->child.addr);
  deleted.clear();
  ASSERT_TRUE(NewDocument(&doc, &hooks));
  EXPECT_EQ(Shape(), "T");
  EXPECT_EQ(sorted(deleted), old);
}

TEST_F(DocIoTest, FixtureFilesOfBothFormatsOpen) {
  struct {
    const std::string& path;
    std::string shape;
  } files[] = {{kSampleA, kShapeA}, {kSampleB, shape_b()}};
  for (auto& f : files) {
    modified = 0;
    doc.formatFlag = 1;
    ASSERT_EQ(OpenPath(f.path), kOpenOk) << f.path;
    EXPECT_EQ(Shape(), f.shape) << f.path;
    // Imported: to be saved as C, and the workbench asks before saving in place.
    EXPECT_EQ(doc.formatFlag, 0) << f.path;
    EXPECT_EQ(modified, 1) << f.path;
    EXPECT_TRUE(shown.empty());
  }
  EXPECT_EQ(caption, "Text 117");
  EXPECT_EQ(started, 2);
}

// An imported document saved as C reads back as the same tree, with the source lines the save
// recorded; saving made it a C document.
TEST_F(DocIoTest, ImportsSavedAsCReadBackTheSame) {
  for (const std::string* path : {&kSampleA, &kSampleB}) {
    ASSERT_EQ(OpenPath(*path), kOpenOk);
    std::string c = TempFile("");
    ASSERT_EQ(save(doc, c, true), 1) << *path;
    EXPECT_EQ(doc.formatFlag, 1);
    std::string shape = CanonicalShape(doc.root->child.addr);
    std::string lines = lines_of(doc.root->child.addr);

    StructDocument back;
    MakeDocument(back);
    ASSERT_EQ(open_into(back, c, &hooks), kOpenOk) << *path;
    EXPECT_EQ(CanonicalShape(back.root->child.addr), shape) << *path;
    EXPECT_EQ(lines_of(back.root->child.addr), lines) << *path;
    EXPECT_EQ(back.formatFlag, 1);
    DEL_MEM(back.pool);
    LOCK_MEM(doc.pool);
  }
}

// Saving with update-lines records the written lines, and the file reads back with exactly
// those; writing a copy (the automatic save) leaves the lines alone.
TEST_F(DocIoTest, UpdateLinesAndReopen) {
  ASSERT_EQ(Open(kProgram), kOpenOk);
  std::string before = lines_of(doc.root->child.addr);
  std::string saved = TempFile("");
  ASSERT_EQ(save(doc, saved, true), 1);
  std::string after = lines_of(doc.root->child.addr);
  EXPECT_NE(after, before) << "the markers move the lines";
  uint32_t lineCount = doc.lineCount;

  std::string copy = TempFile("");
  doc.lineCount = 0;
  ASSERT_EQ(save(doc, copy, false), 1);
  EXPECT_EQ(lines_of(doc.root->child.addr), after);
  EXPECT_EQ(ReadBytes(copy), ReadBytes(saved));

  StructDocument back;
  MakeDocument(back);
  ASSERT_EQ(open_into(back, saved, &hooks), kOpenOk);
  EXPECT_EQ(TreeShape(back.root->child.addr), TreeShape(doc.root->child.addr));
  EXPECT_EQ(lines_of(back.root->child.addr), after);
  EXPECT_EQ(back.lineCount, lineCount);
  DEL_MEM(back.pool);
  LOCK_MEM(doc.pool);
}

TEST_F(DocIoTest, SaveReplacesAnExistingFile) {
  ASSERT_EQ(Open(kProgram), kOpenOk);
  const std::filesystem::path folder = TempFolder();
  const std::string target = (folder / "x.c").string();
  ASSERT_TRUE(WriteBytes(target, "old contents"));
  ASSERT_EQ(save(doc, target, true), 1);
  std::string bytes = ReadBytes(target);
  EXPECT_EQ(bytes.find("old contents"), std::string::npos);
  EXPECT_NE(bytes.find("return 0;"), std::string::npos);
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"x.c"}) << "the file beside is left";
}

// A save that fails, at any file call once or from then on, or because no fresh file can be
// made beside the target: the old file stays and nothing is left beside it. (A folder too long
// for the usual fresh name is no reason to fail.)
TEST_F(DocIoTest, FailedSaveKeepsTheOldFile) {
  namespace fs = std::filesystem;
  ASSERT_EQ(Open(kProgram), kOpenOk);
  EXPECT_EQ(save(doc, "/no/such/folder/x.c", true), 0);
  const fs::path folder = TempFolder();
  const std::string target = (folder / "x.c").string();
  auto save_target = [&] { return save(doc, target, true); };
  for (bool fromThenOn : {false, true}) {
    auto points = plat::walk::points([&] { WriteBytes(target, "old contents"), save_target(); }, fromThenOn);
    ASSERT_FALSE(points.empty());
    for (const plat::walk::Point& p : points) {
      SCOPED_TRACE(p.name());
      ASSERT_TRUE(WriteBytes(target, "old contents"));
      p.plan();
      EXPECT_EQ(save_target(), 0);
      plat::fault_clear();
      EXPECT_EQ(ReadBytes(target), "old contents");
      EXPECT_EQ(names_in(folder), std::vector<std::string>{"x.c"});
    }
  }
  // A folder whose name leaves room in the record for the target's name, not for the usual
  // fresh name: the fresh file's name is shorter there, and the file is saved.
  const std::string deepName = folder.string() + std::string(1, fs::path::preferred_separator);
  const fs::path deep = deepName + std::string(kDeepFolder - deepName.size(), 'd');
  ASSERT_TRUE(fs::create_directory(deep));
  const std::string inDeep = (deep / "x.c").string();
  ASSERT_LT(inDeep.size(), sizeof info.fileName);
  ASSERT_TRUE(WriteBytes(inDeep, "old contents"));
  EXPECT_EQ(save(doc, inDeep, true), 1);
  EXPECT_NE(ReadBytes(inDeep).find("return 0;"), std::string::npos);
  EXPECT_EQ(names_in(deep), std::vector<std::string>{"x.c"});
}

// Texts that leave something open at their end. Only one that ends inside a block comment
// would pull the markers behind it into the comment (for the reader and for a compiler): the
// save is refused, nothing is written and the old file stays, and the user is told the text's
// first line. Everything else reads back as the same tree: a literal ends with its line, a
// text that ends with a backslash gets an empty line that keeps the next marker apart, and the
// file's last text has no marker behind it.
TEST_F(DocIoTest, ATextEndingInsideACommentIsNotSaved) {
  namespace fs = std::filesystem;
  const struct {
    const char* shape;  // the document; the text under test has markers behind it
    bool refused;
    const char* firstLine;  // told when refused
  } cases[] = {
      {"F\"void f(void)\"{T\"x = 1; /* note\" T\"y();\"} T\"z();\"", true, "x = 1; /* note"},
      {"T\"a();\" T\"\\n  /* two\\n lines\" T\"b();\"", true, "/* two"},
      {"I\"if (a) /* open\"{V{T\"yes();\"} T\"no();\"}", true, "if (a) /* open"},
      {"L\"while (a)\"{T\"/* ok */ x();\" I\"if (b)\"{V{T\"/*\"} T}}", true, "/*"},
      // Found behind a body the walk has come back out of, and at the end of the last body.
      {"F\"void f(void)\"{L\"while (a)\"{T\"x();\"}} T\"b(); /* open\" T\"c();\"", true, "b(); /* open"},
      {"T\"a();\" F\"void f(void)\"{T\"x();\" T\"y(); /* open\"}", true, "y(); /* open"},
      {"F\"void f(void)\"{T\"puts(\\\"abc\" T\"y();\"}", false, ""},
      {"F\"void f(void)\"{T\"c = 'x\" T\"y();\"}", false, ""},
      {"F\"void f(void)\"{T\"a = 1; \\\\\" T\"y();\"}", false, ""},
      {"F\"void f(void)\"{T\"x(); // note \\\\\" T\"y();\"}", false, ""},
      {"F\"void f(void)\"{T\"#define M(a) \\\\\\n  (a) \\\\\" T\"y();\"}", false, ""},
      {"F\"void f(void)\"{T\"x = 1; /* note */\" T\"y();\"}", false, ""},
      {"F\"void f(void)\"{T\"/* a\\n   b */ c();\" T\"y();\"}", false, ""},
      {"F\"void f(void)\"{T\"puts(\\\"/*\\\");\" T\"c = '\\\\'';\" T\"y();\"}", false, ""},
      {"F\"void f(void)\"{T\"x++; // /* not open\" T\"y();\"}", false, ""},
      {"F\"void f(void)\"{T\"/* see\\n/*~2*/ and /*~1*/ */\" T\"y();\"}", false, ""},
      {"K\"a comment /* left open\" T\"y();\"", false, ""},
      // Nothing follows the file's last text (a C file that ends inside a comment reads so).
      {"T\"a();\" T\"/* to the end\"", false, ""},
  };
  const fs::path folder = TempFolder();
  const std::string target = (folder / "x.c").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    DeleteList(doc.root->child.addr, nullptr);
    SetLink(doc.root->child, BuildShape(c.shape, doc.root));
    ASSERT_TRUE(WriteBytes(target, "old contents"));
    shown.clear();
    if (c.refused) {
      DocumentInfo record{};
      std::snprintf(record.fileName, sizeof record.fileName, "%s", target.c_str());
      EXPECT_EQ(SaveDocument(&doc, &record, true, &hooks), 0);
      EXPECT_EQ(ReadBytes(target), "old contents");
      EXPECT_EQ(names_in(folder), std::vector<std::string>{"x.c"});
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].first, kTextOpenComment);
      EXPECT_EQ(shown[0].second, c.firstLine);
      // The writer itself refuses such a tree, before any file exists.
      const std::string fresh = (folder / "fresh.c").string();
      std::snprintf(record.fileName, sizeof record.fileName, "%s", fresh.c_str());
      EXPECT_EQ(SC(&record, &doc, 1), SC_OPEN_COMMENT);
      EXPECT_FALSE(fs::exists(fresh));
      continue;
    }
    ASSERT_EQ(save(doc, target, true), 1);
    EXPECT_TRUE(shown.empty());
    // (The writer defuses the delimiters of a comment text in the tree as it writes it.)
    std::string shape = CanonicalShape(doc.root->child.addr);
    StructDocument back;
    MakeDocument(back);
    ASSERT_EQ(open_into(back, target, &hooks), kOpenOk);
    EXPECT_EQ(CanonicalShape(back.root->child.addr), shape);
    DEL_MEM(back.pool);
    LOCK_MEM(doc.pool);
  }
}

TEST_F(DocIoTest, ReadingCAndItsResults) {
  // A plain C file is restructured; the workbench is not told of a change, with ConsiderSyntax
  // off or on: the user has changed nothing yet.
  ASSERT_EQ(Open(kProgram), kOpenOk);
  EXPECT_EQ(modified, 0);
  EXPECT_EQ(doc.formatFlag, 1);
  LANGC_OPTION_BLOCK()->considerSyntax = 1;
  ASSERT_EQ(Open(kProgram), kOpenOk);
  EXPECT_EQ(modified, 0);

  // A structure-commented file with ConsiderSyntax on asks; nobody answers here, so the read
  // is cancelled: nothing is shown, and the root holds one empty text.
  std::string commented = TempFile("");
  ASSERT_EQ(save(doc, commented, true), 1);
  shown.clear();
  EXPECT_EQ(OpenPath(commented), PL_CANCELLED);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Shape(), "T");
  EXPECT_EQ(modified, 0);

  // A file that is not there: text 121 with its name.
  EXPECT_EQ(OpenPath("/no/such/file.c"), kOpenFileError);
  EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{kTextCannotRead, "/no/such/file.c"}}));
  EXPECT_EQ(Shape(), "T");
  EXPECT_EQ(started, ended);
}

std::string soundness_of(StructDocument& d) {
  char text[256];
  LOCK_MEM(d.pool);
  if (int rc = CheckTree(d.root, text, sizeof text))
    return "tree check " + std::to_string(rc) + ": " + text;
  for (uint16_t p = 0; p < 512; ++p)
    if (int rc = MEMOBJ_CHECK_POOL(p, text, sizeof text))
      return "pool " + std::to_string(p) + " check " + std::to_string(rc) + ": " + text;
  return "";
}

// A C file that fails for a cause other than memory running out says which, with its name
// (memory itself shows text 112 alone: EveryFailurePointLeavesASoundTree).
TEST_F(DocIoTest, AFailedCReadTellsItsCause) {
  std::string deep = "/*~~*/\n/*\nu\nT\nA\nD\n3\n*/\n";
  for (int i = 0; i < 2100; ++i) deep += "/*~4*/\nf()\n/*~1*/{\n";
  const struct {
    const char* what;
    std::string bytes;
    bool fillPool;
    int text;
  } cases[] = {
      {"nested deeper than the reader follows", deep, false, kTextTooDeep},
      {"a head longer than an element holds", "int f(void) { if (" + std::string(70000, 'a') + ") g(); }\n",
       false, kTextLineTooLong},
      {"more than the pool can hold", kProgram, true, kTextPoolFull},
  };
  for (const auto& c : cases) {
    StructDocument d;
    MakeDocument(d);
    if (c.fillPool) {
      MEMOBJ_SET_PAGE_LIMIT(3000);  // a full pool without filling memory
      uint32_t h = 0;
      while (CREATE_FRAGMENT(&h, 2000)) {
      }
      if (h) DELETE_FRAGMENT(h);
      GET_ERROR_CODE();
    }
    std::string path = TempFile(c.bytes);
    shown.clear();
    EXPECT_EQ(open_into(d, path, &hooks), kOpenNoMemory) << c.what;
    MEMOBJ_SET_PAGE_LIMIT(0);
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{c.text, path}})) << c.what;
    EXPECT_EQ(TreeShape(d.root->child.addr), "T") << c.what;
    EXPECT_EQ(soundness_of(d), "") << c.what;
    DEL_MEM(d.pool);
  }
  LOCK_MEM(doc.pool);
}

TEST_F(DocIoTest, OpenIntoARootWithoutList) {
  // The editor creates the root and opens the file at once.
  CHANGE_NODE(doc.root->handle);
  DeleteList(doc.root->child.addr, nullptr);
  SetLink(doc.root->child, nullptr);
  ASSERT_EQ(OpenPath(kSampleA), kOpenOk);
  EXPECT_EQ(Shape(), kShapeA);
}

TEST_F(DocIoTest, ReloadAfterAnOutsideChange) {
  LANGC_OPTION_BLOCK()->considerSyntax = 1;
  std::string path = TempFile("int a;\n");
  ASSERT_EQ(OpenPath(path), kOpenOk);
  modified = 0;
  // Every element of the old tree goes, and the document hears of each: whatever it kept of
  // one (the current element, the marked line, a search) it forgets.
  std::vector<uint32_t> old = handles_below(doc.root->child.addr);
  deleted.clear();

  ASSERT_TRUE(WriteBytes(path, FormatA(Parse(R"~(T"b;" L"for (;;)"{T"c;"})~"))));
  ASSERT_EQ(ReloadDocument(&doc, &info, &hooks), kOpenOk);
  EXPECT_EQ(Shape(), R"~(T"b;" L"for (;;)"{T"c;"})~");
  EXPECT_EQ(sorted(deleted), old);
  EXPECT_EQ(modified, 0) << "a reload does not make the document modified";

  ASSERT_TRUE(WriteBytes(path, "int d;\nint e;\n"));
  ASSERT_EQ(ReloadDocument(&doc, &info, &hooks), kOpenOk);
  EXPECT_EQ(Shape(), "T\"int d;\\nint e;\\n\"");
  EXPECT_EQ(doc.formatFlag, 1);
  EXPECT_EQ(modified, 0);
}

TEST_F(DocIoTest, ReloadWithoutNameOrFile) {
  ASSERT_EQ(Open(kProgram), kOpenOk);
  std::string shape = Shape();
  DocumentInfo unnamed{};
  deleted.clear();
  EXPECT_EQ(ReloadDocument(&doc, &unnamed, &hooks), kOpenOk);
  EXPECT_EQ(Shape(), shape);
  EXPECT_TRUE(deleted.empty());

  std::remove(info.fileName);
  shown.clear();
  EXPECT_EQ(ReloadDocument(&doc, &info, &hooks), kOpenFileError);
  EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{kTextCannotRead, info.fileName}}));
  EXPECT_EQ(Shape(), "T");
}

// Running out of memory at any allocation (once, or from then on) ends the read with result 1
// and text 112, never with a file error, and leaves a sound tree; so does a failing file call
// (open, seek, read, size ...) with result 2, or the file is read as something else.
TEST_F(DocIoTest, EveryFailurePointLeavesASoundTree) {
  const std::string c = TempFile(kProgram);
  // Files of many pages, so that failures also strike in the middle of a tree.
  std::string many;
  for (int k = 0; k < 60; ++k) many += R"~(L"for (;;)"{T"x;" S{T"a" T"b"}} I"if (a)"{T"c" T"d"} )~";
  const std::string bigA = TempFile(FormatA(Parse(many)));
  many.clear();
  for (int k = 0; k < 60; ++k) many += R"~(L"for (;;)"{T"x;" K"a" T"b"} I"if (a)"{V{T"c"} T"d"} )~";
  const std::string bigB = TempFile(FormatB(Parse(many)));
  struct Walk {
    plat::FaultOp op;
    int failure;
  };
  std::vector<Walk> walks{{plat::FaultOp::Alloc, kOpenNoMemory}};
  for (plat::FaultOp op : plat::walk::file_ops()) walks.push_back({op, kOpenFileError});
  for (const Walk& w : walks) {
    for (bool fromThenOn : {false, true}) {
      for (const std::string* path : {&kSampleA, &kSampleB, &c, &bigA, &bigB}) {
        for (long n = 1;; ++n) {
          StructDocument d;
          MakeDocument(d);
          shown.clear();
          plat::fault_plan(w.op, n, fromThenOn);
          int r = open_into(d, *path, &hooks);
          bool reached = plat::fault_calls(w.op) >= n;
          plat::fault_clear();
          std::string where = *path + " failing at " + std::to_string(n);
          ASSERT_EQ(soundness_of(d), "") << where;
          if (r != kOpenOk) {
            ASSERT_EQ(r, w.failure) << where;
            ASSERT_EQ(TreeShape(d.root->child.addr), "T") << where;
            int text = w.failure == kOpenNoMemory ? kTextOutOfMemory : kTextCannotRead;
            ASSERT_EQ(shown.size(), 1u) << where;
            ASSERT_EQ(shown[0].first, text) << where;
          }
          DEL_MEM(d.pool);
          if (!reached) {
            ASSERT_EQ(r, kOpenOk) << where;
            break;
          }
        }
      }
    }
  }
  LOCK_MEM(doc.pool);
}

// A file size the system cannot tell leaves only the progress bar without its range: every
// reader reads the same tree.
TEST_F(DocIoTest, AnUntoldFileSizeReadsTheSameTree) {
  const std::string c = TempFile(kProgram);
  for (const std::string* path : {&kSampleA, &kSampleB, &c}) {
    SCOPED_TRACE(*path);
    ASSERT_EQ(OpenPath(*path), kOpenOk);
    const std::string shape = Shape();
    plat::fault_plan(plat::FaultOp::FileSize, 1, true);
    ASSERT_EQ(OpenPath(*path), kOpenOk);
    EXPECT_GE(plat::fault_calls(plat::FaultOp::FileSize), 1);
    plat::fault_clear();
    EXPECT_EQ(Shape(), shape);
  }
}

TEST_F(DocIoTest, SaveFailingAtEveryAllocationKeepsTheOldFile) {
  ASSERT_EQ(OpenPath(kSampleA), kOpenOk);
  std::string target = TempFile("old contents");
  std::string reference = TempFile("");
  ASSERT_EQ(save(doc, reference, false), 1);
  for (long n = 1;; ++n) {
    ASSERT_TRUE(WriteBytes(target, "old contents"));
    plat::fault_plan(plat::FaultOp::Alloc, n, true);
    int r = save(doc, target, false);
    bool reached = plat::fault_calls(plat::FaultOp::Alloc) >= n;
    plat::fault_clear();
    EXPECT_EQ(ReadBytes(target), r ? ReadBytes(reference) : "old contents") << n;
    if (!reached) break;
  }
}

}  // namespace
}  // namespace docio
