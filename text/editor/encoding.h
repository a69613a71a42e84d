// The file formats of text documents: how a file's bytes become the text the editor edits
// (code page 1252 with line feeds) and how the text goes back, so that a file read and written
// unchanged is byte-identical.
//
//  - Encoding: a file that is valid UTF-8 and holds a character beyond ASCII (or begins with
//    the byte-order mark) and whose characters all exist in code page 1252 is decoded to 1252
//    and written back as UTF-8 (with its byte-order mark if it had one). Any other file is
//    taken as code page 1252 bytes as they are. The five bytes that code page 1252 leaves
//    undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for U+0081 and so on, as the system's
//    conversion has it, so that decoding and encoding are inverse.
//  - Line ends: a file in which every line feed follows a carriage return (CR LF) holds line
//    feeds in the text and gets CR LF for each when written; a file with carriage returns and
//    no line feed (CR) holds line feeds for them and gets them back as CR; any other file
//    (LF, mixed ends) is held as its bytes, a carriage return before a line feed included.
//    Lone carriage returns in a CR LF file stay bytes of the text. A file without any line end
//    counts as CR LF, the convention new lines get there.
//  - A file with a 0 byte, or UTF-8 with characters code page 1252 lacks, is opened read-only
//    (its bytes kept as they are, so that even writing it back changes nothing).
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/editor/textedit.h"

namespace te {

// Bytes in memory of the platform (the allocation seam), growing as needed.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  ~ByteBuffer();
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;
  bool reserve(size_t n);  // room for n bytes in all
  bool append(const void* p, size_t n);
  void push(char c) { data_[size_++] = c; }  // within what was reserved
  void clear() { size_ = 0; }
  char* data() { return data_; }
  const char* data() const { return data_; }
  size_t size() const { return size_; }
  void resize(size_t n) { size_ = n; }  // within what was reserved

 private:
  char* data_ = nullptr;
  size_t size_ = 0, capacity_ = 0;
};

// The text of a file's bytes, its format and whether it is to be read-only. False when memory
// runs out.
bool DecodeFile(const char* bytes, size_t n, ByteBuffer& text, FileFormat& format,
                ReadOnlyReason& reason);
// Appends the file bytes of text bytes in a format (without the byte-order mark). False when
// memory runs out.
bool EncodeText(const char* text, size_t n, const FileFormat& format, ByteBuffer& out);

// The code point of a code page 1252 byte; the byte of a code point (-1 when 1252 lacks it).
uint32_t Cp1252ToUnicode(uint8_t b);
int UnicodeToCp1252(uint32_t c);

}  // namespace te
