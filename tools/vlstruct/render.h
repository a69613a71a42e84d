// The converter's render command: a document's top-level list laid out as the structogram
// editor shows it, printed as text with box-drawing lines.
#pragma once

#include <string>
#include <vector>

#include "tools/vlstruct/convert.h"

namespace vlstruct {

// Takes a flag of the render command at args[i] (with its value, moving i past it). False when
// args[i] is not one; why is set when it is one with a bad value.
bool TakeRenderFlag(const std::vector<std::string>& args, size_t& i, std::string& why);

// Lays out d's top-level list and prints its picture on standard output. The program's exit
// status: 0, 3 when standard output fails, 4 when the structogram cannot be laid out.
int Render(Document& d);

}  // namespace vlstruct
