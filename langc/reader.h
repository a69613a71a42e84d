// The two reading modes of the source reader and the header, behind PL_OPEN.
#pragma once

#include <cstdint>

#include "langc/langc.h"
#include "langc/source_input.h"
#include "iface/element.h"

namespace langc {

// Header fields as read (only those whose lines exist are set).
struct Header {
  bool hasTitle = false, hasAuthor = false, hasDate = false, hasWidth = false, hasComment = false;
  std::string title, author, date, comment;
  uint32_t width = 0;
};
void StoreHeader(const Header& h, DocumentInfo* info);

// Reads the file (which starts with the header marker) with markers into root's list; the
// header goes to header. Throws ReadError.
void ReadWithMarkers(SourceInput& in, StructElement* root, uint32_t indentWidth, Header& header);
// Reads only the header (the file starts with the header marker).
void ReadHeaderOnly(SourceInput& in, Header& header);
// Restructures the file into root's list. Throws ReadError.
void Restructure(SourceInput& in, StructElement* root, const LangOptions& options);

}  // namespace langc
