// vlstruct render: the top-level list of a document laid out with the editor's geometry and
// rasterised into a grid of its own size, then written as lines of text (or as SVG, drawn from
// the same grid as the editor's printing and picture export draw).
#include "tools/vlstruct/render.h"

#include <cstdio>
#include <cstdlib>

#include "langc/request.h"
#include "struct/view/geometry.h"
#include "struct/model/model.h"
#include "struct/view/picture.h"
#include "struct/view/sheet.h"
#include "struct/view/view.h"

namespace vlstruct {

namespace {
sg::RenderOptions g_options;
bool g_svg = false;  // the picture as SVG instead of text
}  // namespace

bool TakeRenderFlag(const std::vector<std::string>& args, size_t& i, std::string& why) {
  const std::string& a = args[i];
  if (a == "--line-numbers") {
    g_options.lineNumbers = true;
  } else if (a == "--ascii") {
    g_options.ascii = true;
  } else if (a == "--svg") {
    g_svg = true;
  } else if (a == "--width" || a == "--views") {
    if (i + 1 >= args.size()) {
      why = a + " braucht einen Wert.";
      return true;
    }
    const std::string& v = args[++i];
    if (a == "--views") {
      if (v != "on" && v != "off") why = "--views erwartet on oder off.";
      g_options.views = v == "on";
    } else {
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end || n < sg::kMinWidthSetting || n > sg::kMaxWidthSetting)
        why = "--width erwartet eine Zahl von 40 bis 255.";
      g_options.width = static_cast<int>(n);
    }
  } else {
    return false;
  }
  return true;
}

int Render(Document& d) {
  // A view of its own; words wrap at the language module's token separators, as in the editor.
  sg::ViewShared shared;
  char separators[64] = {};
  int n = langreq::TokenSeparators(PRGLANGINTERFACE, separators, sizeof separators);
  shared.separators.Assign(separators, n > 0 ? static_cast<size_t>(n) : 0);
  shared.settings.syntaxColouring = false;
  sg::View view;
  view.shared = &shared;
  std::string picture;
  int rc = sg::RenderList(view, d.doc.root->child.addr, g_options, picture);
  if (g_svg && (rc == sg::kLayoutDone || rc == sg::kLayoutAgain)) {
    // The same grid as the text picture, drawn as lines and texts.
    sg::Sheet sheet;
    sg::AddGridRows(sheet, view, view.totalHeight, 0);
    picture = sg::SheetSvg(sheet, shared, 8, 16, 1.5);
  }
  sg::FreeGrids(view);
  if (rc != sg::kLayoutDone && rc != sg::kLayoutAgain) {
    std::fprintf(stderr, "vlstruct: Das Struktogramm kann nicht angeordnet werden (Fehler %d).\n", rc);
    return 4;
  }
  std::fwrite(picture.data(), 1, picture.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 3;
}

}  // namespace vlstruct
