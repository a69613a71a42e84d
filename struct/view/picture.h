// Text pictures of a structogram: the model grid written as lines of UTF-8 text, with line
// pieces and frame codes as box-drawing characters (or + - | in ASCII), for a terminal, a
// document or a review. Used by the converter's render command and by the golden tests.
#pragma once

#include <string>

#include "iface/element.h"
#include "struct/view/view.h"

namespace sg {

// The structogram cells of the view's model grid (it must show the structogram from its top
// left cell) as one line per row, trailing blanks removed.
std::string GridPicture(const View& v, bool ascii);

struct RenderOptions {
  int width = 110;        // "Width"
  bool views = true;      // compact layout
  bool lineNumbers = false;
  bool ascii = false;
};

// Lays out the list as the view's displayed list at the options' width (which go into the
// view's shared settings), rasterises it whole into grids of its own size and writes its
// picture into out. The layout's result code (kLayoutDone or kLayoutAgain when refinements were
// made on the way; out is empty on failure).
int RenderList(View& v, StructElement* list, const RenderOptions& options, std::string& out);

}  // namespace sg
