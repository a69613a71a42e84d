// Decoding files into the editor's text and encoding it back (encoding.h states the rules).
#include "text/editor/encoding.h"

#include <cstring>

#include "platform/charset.h"
#include "platform/platform.h"

namespace te {

// Turns a file's bytes into the editor's text and back, with ByteBuffer as the growing store both
// ways. DecodeFile settles the encoding first, then counts the line ends of the decoded bytes, and
// only then writes the text, because a single bare line feed changes how carriage returns are
// treated. EncodeText reverses this from the FileFormat that DecodeFile filled in.
ByteBuffer::~ByteBuffer() { plat::mem_free(data_); }

// Asks for at least double the capacity so that repeated appends seldom move the data, and falls
// back to the exact size when that fails: with capacity 100 and n 101 it tries 200, then 101. The
// members change only on success.
bool ByteBuffer::reserve(size_t n) {
  if (n <= capacity_) return true;
  size_t c = capacity_ * 2 > n ? capacity_ * 2 : n;
  char* p = static_cast<char*>(data_ ? plat::mem_realloc(data_, capacity_, c) : plat::mem_alloc(c));
  if (!p && c > n) {
    c = n;
    p = static_cast<char*>(data_ ? plat::mem_realloc(data_, capacity_, c) : plat::mem_alloc(c));
  }
  if (!p) return false;
  data_ = p;
  capacity_ = c;
  return true;
}

bool ByteBuffer::append(const void* p, size_t n) {
  if (!reserve(size_ + n)) return false;
  if (n) std::memcpy(data_ + size_, p, n);
  size_ += n;
  return true;
}

namespace {

constexpr unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};

uint32_t DecodeOne(const unsigned char* p, size_t n, size_t* length) {
  return plat::decode_utf8(p, n, length);
}

}  // namespace

uint32_t Cp1252ToUnicode(uint8_t b) { return plat::cp1252_to_unicode(b); }
int UnicodeToCp1252(uint32_t c) { return plat::unicode_to_cp1252(c); }

bool DecodeFile(const char* bytes, size_t n, ByteBuffer& text, FileFormat& format,
                ReadOnlyReason& reason) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes);
  format = FileFormat{};
  reason = ReadOnlyReason::None;
  text.clear();
  if (std::memchr(p, 0, n)) reason = ReadOnlyReason::Binary;
  // UTF-8: valid throughout, and either the mark or a character beyond ASCII.
  bool bom = n >= 3 && std::memcmp(p, kBom, 3) == 0;
  bool valid = true, beyondAscii = false, all1252 = true;
  for (size_t i = bom ? 3 : 0; i < n;) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    size_t k;
    uint32_t cp = DecodeOne(p + i, n - i, &k);
    // A length of 0 marks a malformed sequence, and one is enough to rule out UTF-8 for the whole
    // file.
    if (k == 0) {
      valid = false;
      break;
    }
    beyondAscii = true;
    if (UnicodeToCp1252(cp) < 0) all1252 = false;
    i += k;
  }
  const unsigned char* from = p;
  size_t length = n;
  // One byte is reserved even for an empty file, so that data() isn't null. This is also all the
  // room push() needs below, since a character takes at least one byte in the file and exactly one
  // in the text.
  if (!text.reserve(n ? n : 1)) return false;
  if (reason == ReadOnlyReason::None && valid && (bom || beyondAscii)) {
    if (all1252) {
      format.encoding = Encoding::Utf8;
      format.bom = bom;
      for (size_t i = bom ? 3 : 0; i < n;) {
        size_t k;
        uint32_t cp = DecodeOne(p + i, n - i, &k);
        text.push(static_cast<char>(UnicodeToCp1252(cp)));
        i += k;
      }
      from = reinterpret_cast<const unsigned char*>(text.data());
      length = text.size();
    } else {
      reason = ReadOnlyReason::ForeignUtf8;
    }
  }
  // The line ends of the (decoded) bytes.
  size_t crlf = 0, lf = 0, cr = 0;
  for (size_t i = 0; i < length; ++i) {
    if (from[i] == '\n') {
      if (i > 0 && from[i - 1] == '\r') ++crlf;
      else ++lf;
    } else if (from[i] == '\r' && (i + 1 >= length || from[i + 1] != '\n')) {
      ++cr;
    }
  }
  // lf counts only bare line feeds. "a\r\nb\n" gives crlf 1 and lf 1, hence Lf, and its carriage
  // return stays in the text.
  if (lf == 0 && crlf > 0) format.lineEnds = LineEnds::CrLf;
  else if (lf == 0 && crlf == 0 && cr > 0) format.lineEnds = LineEnds::Cr;
  else if (lf == 0 && crlf == 0) format.lineEnds = LineEnds::CrLf;
  else format.lineEnds = LineEnds::Lf;
  // Into the text, in place when it holds the decoded bytes already.
  size_t w = 0;
  char* out = text.data();
  // w never passes i, so reading and writing the same buffer can't overwrite a byte that is still
  // to be read.
  for (size_t i = 0; i < length; ++i) {
    char c = static_cast<char>(from[i]);
    if (format.lineEnds == LineEnds::CrLf && c == '\r' && i + 1 < length && from[i + 1] == '\n') continue;
    if (format.lineEnds == LineEnds::Cr && c == '\r') c = '\n';
    out[w++] = c;
  }
  text.resize(w);
  return true;
}

bool EncodeText(const char* text, size_t n, const FileFormat& format, ByteBuffer& out) {
  // At most three bytes for each (a UTF-8 character or a line feed with its carriage return).
  size_t worst = format.encoding == Encoding::Utf8 ? 3 * n : 2 * n;
  if (!out.reserve(out.size() + worst)) return false;
  // Taken after reserve(), which may move the block; bytes already in out stay in front.
  char* w = out.data() + out.size();
  for (size_t i = 0; i < n; ++i) {
    auto c = static_cast<uint8_t>(text[i]);
    if (c == '\n' && format.lineEnds != LineEnds::Lf) {
      if (format.lineEnds == LineEnds::Cr) {
        *w++ = '\r';
        continue;
      }
      *w++ = '\r';
    }
    if (c < 0x80 || format.encoding != Encoding::Utf8) {
      *w++ = static_cast<char>(c);
      continue;
    }
    uint32_t cp = Cp1252ToUnicode(c);
    // Two bytes reach up to U+07FF: 0xE9 becomes C3 A9. The euro sign, 0x80 in 1252, is U+20AC and
    // takes three: E2 82 AC.
    if (cp < 0x800) {
      *w++ = static_cast<char>(0xC0 | (cp >> 6));
    } else {
      *w++ = static_cast<char>(0xE0 | (cp >> 12));
      *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    *w++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  out.resize(static_cast<size_t>(w - out.data()));
  return true;
}

}  // namespace te
