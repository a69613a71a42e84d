// The converter's messages are UTF-8; the console is told so where it has to be.
#pragma once

namespace vlstruct {
void PrepareConsole();
}
