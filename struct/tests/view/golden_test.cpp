// Golden renderings: small programs, one of every kind and the usual combinations, laid out and
// rasterised whole, compared with text pictures that were checked by hand against the drawing
// rules. A fixture file holds the tree's shape, the options and the picture:
//
//   shape: <the tree in TreeShape form>
//   lines: <source lines of the elements in preorder, V skipped> (optional)
//   options: width=110 views=on line-numbers=off ascii=off
//   ----
//   <the picture>
//
// With VIEW_GOLDEN_OUT set to a folder, the pictures made are written there as well (to make
// a new fixture, look at it, and copy it into the fixture folder).
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "struct/view/picture.h"
#include "struct/tests/support/view_fixture.h"

namespace {

struct Fixture {
  std::string shape;
  std::vector<uint32_t> lines;
  RenderOptions options;
  std::string picture;
};

bool ReadFixture(const std::string& path, Fixture& f) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line) && line != "----") {
    if (line.rfind("shape: ", 0) == 0) f.shape = line.substr(7);
    if (line.rfind("lines: ", 0) == 0) {
      std::istringstream numbers(line.substr(7));
      uint32_t n;
      while (numbers >> n) f.lines.push_back(n);
    }
    if (line.rfind("options: ", 0) == 0) {
      std::istringstream words(line.substr(9));
      std::string w;
      while (words >> w) {
        size_t eq = w.find('=');
        std::string key = w.substr(0, eq), value = w.substr(eq + 1);
        if (key == "width") f.options.width = std::atoi(value.c_str());
        if (key == "views") f.options.views = value == "on";
        if (key == "line-numbers") f.options.lineNumbers = value == "on";
        if (key == "ascii") f.options.ascii = value == "on";
      }
    }
  }
  std::ostringstream rest;
  rest << in.rdbuf();
  f.picture = rest.str();
  return true;
}

// Gives the elements in preorder (a do-while's body before itself, as in the file) the lines.
void SetLines(StructElement* list, const std::vector<uint32_t>& lines, size_t& next) {
  for (StructElement* e = list; e; e = e->next.addr) {
    if (e->kind == kKindBranchPair) {
      SetLines(e->child.addr, lines, next);
      continue;
    }
    if (e->kind != kKindLoopUntil && next < lines.size()) e->sourceLine = lines[next++];
    if (e->child.addr) SetLines(e->child.addr, lines, next);
    if (e->kind == kKindLoopUntil && next < lines.size()) e->sourceLine = lines[next++];
  }
}

class GoldenTest : public ViewTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GoldenTest, PictureAsChecked) {
  Fixture f;
  const std::string path = std::string(VIEW_GOLDEN_DIR) + "/" + GetParam() + ".txt";
  ASSERT_TRUE(ReadFixture(path, f)) << path;
  Build(f.shape);
  size_t next = 0;
  SetLines(root->child.addr, f.lines, next);
  std::string picture;
  int rc = RenderList(view, root->child.addr, f.options, picture);
  ASSERT_TRUE(rc == kLayoutDone || rc == kLayoutAgain) << rc;
  EXPECT_TRUE(LayoutSound(view.displayed.addr, view.totalWidth));
  if (const char* out = std::getenv("VIEW_GOLDEN_OUT")) {
    std::ofstream o(std::string(out) + "/" + GetParam() + ".txt", std::ios::binary);
    o << picture;
  }
  EXPECT_EQ(picture, f.picture) << "made:\n" << picture;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, GoldenTest,
    ::testing::Values("text", "comment", "refinement", "block", "function", "for_loop",
                      "while_loop", "do_while", "if_else", "nested_if_else", "switch_default",
                      "ifdef_else", "function_with_refinements", "line_numbers", "ascii",
                      "full_width", "squeezed_branches"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
