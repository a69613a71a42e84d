// The converter's render command, run as a program: the example files give the pictures that
// were checked by hand, every picture stays within the width, and bad calls are refused with a
// message and their exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Result {
  int status;
  std::string out, err;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs vlstruct with the arguments, its output and errors caught in files.
Result Vlstruct(const std::string& args) {
  const std::string out = std::string(RENDER_TEMP_DIR) + "/render_out.txt";
  const std::string err = std::string(RENDER_TEMP_DIR) + "/render_err.txt";
  std::string command = std::string("\"") + VLSTRUCT_PROGRAM + "\" " + args + " >\"" + out +
                        "\" 2>\"" + err + "\"";
#ifdef _WIN32
  command = "\"" + command + "\"";  // cmd /c takes the whole line in quotes
#endif
  // -1: the command interpreter itself could not be started (Wine under load does that now
  // and then); nothing ran, so the call is made again.
  int status = -1;
  for (int attempt = 0; attempt < 3 && status == -1; ++attempt) status = std::system(command.c_str());
#ifndef _WIN32
  if (status != -1 && WIFEXITED(status)) status = WEXITSTATUS(status);
#endif
  // A Windows console program writes its lines with CR LF.
  std::string text = Slurp(out);
  std::string lines;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
  return {status, lines, Slurp(err)};
}

std::string Example(const std::string& name) { return std::string(RENDER_EXAMPLES) + "/" + name; }

// Characters (code points) of the longest line.
size_t Widest(const std::string& picture) {
  size_t widest = 0, n = 0;
  for (unsigned char c : picture) {
    if (c == '\n') {
      widest = std::max(widest, n);
      n = 0;
    } else if ((c & 0xC0) != 0x80) {
      ++n;
    }
  }
  return std::max(widest, n);
}

TEST(RenderTest, ExamplesAsChecked) {
  struct Case {
    const char* args;
    const char* picture;
  } cases[] = {
      {"--option ContractFunction=0 kinds.c", "kinds.txt"},
      {"--option ContractFunction=0 --ascii --width 60 --views off --line-numbers wc.c",
       "wc_ascii.txt"},
      {"wc.c", "wc.txt"},
  };
  for (const Case& c : cases) {
    std::string args = c.args;
    size_t file = args.rfind(' ') == std::string::npos ? 0 : args.rfind(' ') + 1;
    args = args.substr(0, file) + "\"" + Example(args.substr(file)) + "\"";
    Result r = Vlstruct("render " + args);
    EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
    EXPECT_EQ(r.out, Slurp(Example(c.picture))) << c.args << " made:\n" << r.out;
  }
}

TEST(RenderTest, PicturesStayWithinTheWidth) {
  const char* files[] = {"kinds.c", "wc.c"};
  for (const char* f : files)
    for (const char* options : {"--width 40", "--width 40 --views off", "--width 255 --line-numbers",
                                "--width 47 --ascii --option ContractFunction=0",
                                "--width 90 --views off --option ContractFunction=0"}) {
      std::string o = options;
      Result r = Vlstruct("render " + o + " \"" + Example(f) + "\"");
      ASSERT_EQ(r.status, 0) << f << " " << o << ": " << r.err;
      ASSERT_FALSE(r.out.empty());
      int width = std::atoi(o.c_str() + o.find("--width ") + 8);
      EXPECT_LE(Widest(r.out), static_cast<size_t>(width)) << f << " " << o << "\n" << r.out;
      if (o.find("--views off") != std::string::npos) {
        EXPECT_EQ(Widest(r.out), static_cast<size_t>(width)) << f << " " << o;
      }
    }
}

// The SVG of a picture: an XML document whose vertical lines stand where the text picture of
// the same layout has its vertical strokes, whose texts are those of the picture, escaped.
TEST(RenderTest, SvgShowsThePicturesBoxesAndTexts) {
  const std::string file = "--option ContractFunction=0 \"" + Example("wc.c") + "\"";
  Result text = Vlstruct("render --ascii --width 80 " + file);
  Result svg = Vlstruct("render --svg --width 80 " + file);
  ASSERT_EQ(text.status, 0);
  ASSERT_EQ(svg.status, 0) << svg.err;
  ASSERT_EQ(svg.out.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.out.find("</svg>"), std::string::npos);
#ifndef _WIN32
  // A real XML parser reads it.
  const std::string path = std::string(RENDER_TEMP_DIR) + "/render.svg";
  std::ofstream(path, std::ios::binary) << svg.out;
  EXPECT_EQ(std::system(("python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' \"" +
                         path + "\"").c_str()), 0);
#endif
  // Vertical lines (x1 = x2) of the SVG, in cells of 8 x 16 pixels.
  struct Line {
    double x, y1, y2;
  };
  std::vector<Line> verticals;
  std::istringstream in(svg.out);
  for (std::string l; std::getline(in, l);) {
    double x1, y1, x2, y2;
    if (std::sscanf(l.c_str(), "<line x1=\"%lf\" y1=\"%lf\" x2=\"%lf\" y2=\"%lf\"", &x1, &y1, &x2, &y2) == 4 &&
        x1 == x2)
      verticals.push_back({x1, std::min(y1, y2), std::max(y1, y2)});
  }
  ASSERT_FALSE(verticals.empty());
  std::istringstream picture(text.out);
  int row = 0, strokes = 0;
  for (std::string l; std::getline(picture, l); ++row)
    for (size_t c = 0; c < l.size(); ++c) {
      // The strokes of the frame: those before the row's text and the right edge (a text may
      // hold a '|' of its own).
      const size_t text = l.find_first_not_of("|+- ");
      if (l[c] != '|' || (c > text && c + 1 != l.size())) continue;
      ++strokes;
      const double x = c * 8 + 4, y = row * 16 + 8;
      bool found = false;
      for (const Line& v : verticals) found = found || (v.x == x && v.y1 <= y && y <= v.y2);
      EXPECT_TRUE(found) << "no vertical line through row " << row << " column " << c;
    }
  EXPECT_GT(strokes, 10);
  EXPECT_NE(svg.out.find("&lt;"), std::string::npos);  // wc.c compares with <
}

TEST(RenderTest, BadCallsAreRefused) {
  struct Case {
    std::string args;
    int status;
    const char* message;
  } cases[] = {
      {"render --width 30 \"" + Example("wc.c") + "\"", 1, "--width erwartet eine Zahl von 40 bis 255"},
      {"render --width 12x \"" + Example("wc.c") + "\"", 1, "--width erwartet"},
      {"render --views maybe \"" + Example("wc.c") + "\"", 1, "--views erwartet on oder off"},
      {"render", 1, "render braucht EIN"},
      {"render \"" + Example("no_such_file.c") + "\"", 2, "kann nicht gelesen werden"},
  };
  for (const Case& c : cases) {
    Result r = Vlstruct(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.args;
  }
}

}  // namespace
