// Writing a 24-bit picture as PNG (zlib stored blocks: no compression library needed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// rgb: width * height * 3 bytes, top row first.
bool write_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace e2e
