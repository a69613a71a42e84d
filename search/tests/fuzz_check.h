// The check of one fuzz input of the regular expressions: aborts when the matcher disagrees
// with std::regex or misbehaves on a long subject.
#pragma once

#include <cstddef>
#include <cstdint>

void CheckPatternInput(const uint8_t* data, size_t size);
