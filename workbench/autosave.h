// The clock of automatic saving. INTERVAL is called every 10 seconds and counts its calls (16
// bits, from 0); every sixth call is a minute, in which, while automatic saving is on, each
// document whose automatic save is pending counts its countdown down. A document becomes due
// when its countdown reaches 0; a countdown at 0 stays there until the next change after a
// normal save restarts it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "iface/appinterface.h"

namespace wb {

// One call of INTERVAL over the open documents: the positions of those that became due.
std::vector<size_t> interval_call(uint16_t& calls, bool enabled,
                                  const std::vector<DocumentRecord*>& documents);

}  // namespace wb
