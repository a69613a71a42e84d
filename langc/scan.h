// Skipping the bytes of a text that change nothing: the reader and the writer follow the lexical
// state of code line by line, and in code only a few bytes can change it; line ends and the ends
// of comments are searched for the same way. Sixteen bytes at a time where the processor has
// SSE2 (every x86-64 has), one at a time elsewhere.
#pragma once

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace langc {

// The first byte in [p, e) that is a, b, c or d, or e.
inline const char* FindAny(const char* p, const char* e, char a, char b, char c, char d) {
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c), vd = _mm_set1_epi8(d);
  auto hits = [&](const char* at) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb)),
                             _mm_or_si128(_mm_cmpeq_epi8(x, vc), _mm_cmpeq_epi8(x, vd)));
    return static_cast<unsigned>(_mm_movemask_epi8(m));
  };
  if (e - p >= 16) {
    while (e - p >= 16) {
      if (unsigned bits = hits(p)) return p + __builtin_ctz(bits);
      p += 16;
    }
    // The last sixteen bytes of the range hold the rest: one more look, without the bytes
    // already passed.
    if (p == e) return e;
    const char* last = e - 16;
    unsigned bits = hits(last) >> (p - last);
    return bits ? p + __builtin_ctz(bits) : e;
  }
#endif
  while (p < e && *p != a && *p != b && *p != c && *p != d) ++p;
  return p;
}

// The first byte c in [p, e), or e: memchr without the call, since the C runtime of some
// systems steps through memchr one byte at a time.
inline const char* FindByte(const char* p, const char* e, char c) { return FindAny(p, e, c, c, c, c); }

// How many bytes c lie in [p, e).
inline size_t CountByte(const char* p, const char* e, char c) {
  size_t n = 0;
#if defined(__SSE2__)
  // Each lane counts its matches (a match compares as -1) for up to 255 rounds; the lanes are
  // then summed.
  const __m128i vc = _mm_set1_epi8(c);
  while (e - p >= 16) {
    __m128i lanes = _mm_setzero_si128();
    for (int round = 0; round < 255 && e - p >= 16; ++round, p += 16)
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), vc));
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    n += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; p < e; ++p) n += *p == c;
  return n;
}

// The last byte c in [p, e), or null.
inline const char* FindLastByte(const char* p, const char* e, char c) {
#if defined(__SSE2__)
  const __m128i vc = _mm_set1_epi8(c);
  while (e - p >= 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e - 16));
    if (unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, vc))))
      return e - 16 + (31 - __builtin_clz(bits));
    e -= 16;
  }
#endif
  while (e > p)
    if (*--e == c) return e;
  return nullptr;
}

}  // namespace langc
