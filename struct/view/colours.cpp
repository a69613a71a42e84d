// Taking the workbench's ten colour records into the structogram's colour classes.
#include "struct/view/raster.h"
#include "struct/view/view.h"

namespace sg {

void SetColours(ViewShared& shared, const View* window, const wb::ColourEntry* records) {
  // Which class each of the workbench's records sets, in the workbench's order; the tenth
  // (the protocol window) is not the structogram's.
  static const int kClassOf[9] = {kClassProgramText,     kClassStructureLine, kClassString,
                                  kClassKeyword,         kClassUserDefined,   kClassComment,
                                  kClassTextSelection,   kClassStructureSelection,
                                  kClassMarkedLine};
  for (int i = 0; i < 9; ++i) {
    ColourClass c{records[i].background, records[i].foreground};
    shared.colours[kClassOf[i]] = c;
    if (kClassOf[i] == kClassComment) shared.colours[kClassLineComment] = c;
    if (window) WindowInvalidateAll(*window);
  }
}

}  // namespace sg
