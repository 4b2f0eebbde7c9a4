#include "engine/SoftBlit.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define FIZZMELT_AVX2 1
#endif

namespace engine {
namespace {

constexpr uint32_t kRgb = 0x00FFFFFF;

inline uint32_t Div255(uint32_t v) {
  return v / 255;
}

inline uint32_t Channel(uint32_t p, int shift) {
  return (p >> shift) & 0xFF;
}

// An untinted blended copy: SDL's routine for a pixel-alpha copy between 32-bit formats of the
// same order, which weighs both sides in 256ths (the alpha as a whole against the one there) and
// keeps whole pixels whole.
inline uint32_t BlendPlain(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const uint32_t keep = 255 - a;
  uint32_t out = (((255 * a) >> 8) + ((Channel(d, 24) * keep) >> 8)) << 24;
  for (int shift = 0; shift < 24; shift += 8)
    out |= (((Channel(s, shift) * a) >> 8) + ((Channel(d, shift) * keep) >> 8)) << shift;
  return out;
}

// SDL's general routine: the tint, then the colour weighed by its alpha, then over what is there;
// a target without alpha gets a zero top byte.
inline uint32_t BlendTinted(uint32_t s, uint32_t d, const BlitTint& t, bool alpha) {
  uint32_t sa = Div255((s >> 24) * t.a);
  uint32_t sr = Div255(Channel(s, 16) * t.r), sg = Div255(Channel(s, 8) * t.g),
           sb = Div255(Channel(s, 0) * t.b);
  // Weighing by a whole alpha changes nothing, so every pixel is weighed.
  sr = Div255(sr * sa), sg = Div255(sg * sa), sb = Div255(sb * sa);
  const uint32_t keep = 255 - sa;
  uint32_t out = (sr + Div255(keep * Channel(d, 16))) << 16 |
                 (sg + Div255(keep * Channel(d, 8))) << 8 | (sb + Div255(keep * Channel(d, 0)));
  if (alpha) out |= (sa + Div255(keep * Channel(d, 24))) << 24;
  return out;
}

// SDL's general routine without blending: the tint, and the alpha kept where the target has one.
inline uint32_t CopyTinted(uint32_t s, const BlitTint& t, bool alpha) {
  uint32_t out = Div255(Channel(s, 16) * t.r) << 16 | Div255(Channel(s, 8) * t.g) << 8 |
                 Div255(Channel(s, 0) * t.b);
  if (alpha) out |= Div255((s >> 24) * t.a) << 24;
  return out;
}

// A blended fill: the colour weighed by its alpha (`over`, alpha included), plus what is there
// weighed by the rest.
inline uint32_t FillOver(uint32_t d, const uint32_t (&over)[4], uint32_t keep, bool alpha) {
  uint32_t out = (over[2] + Div255(Channel(d, 16) * keep)) << 16 |
                 (over[1] + Div255(Channel(d, 8) * keep)) << 8 |
                 (over[0] + Div255(Channel(d, 0) * keep));
  if (alpha) out |= (over[3] + Div255(Channel(d, 24) * keep)) << 24;
  return out;
}

#if defined(__SSE2__)
// Four pixels at a time, with the arithmetic above: each pixel's channels as 16-bit lanes (blue,
// green, red, alpha), two pixels a register.
inline __m128i Div255x(__m128i v) {
  // Exact for every product of two channel values.
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)),
                        8);
}

inline __m128i AlphaLanes(__m128i v) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
}

inline __m128i Load(const uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void Store(uint32_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

inline __m128i BlendPlain4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i alpha = _mm_srli_epi32(s, 24);
  const __m128i none = _mm_cmpeq_epi32(alpha, zero),
                whole = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
  if (_mm_movemask_epi8(none) == 0xFFFF) return d;
  if (_mm_movemask_epi8(whole) == 0xFFFF) return s;
  // Weighed by the pixel's alpha, with a whole alpha as its own alpha channel.
  const __m128i sw = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  auto half = [&](__m128i s16, __m128i sw16, __m128i d16) {
    const __m128i a = AlphaLanes(s16);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sw16, a), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a)), 8));
  };
  const __m128i mixed = _mm_packus_epi16(
      half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(sw, zero), _mm_unpacklo_epi8(d, zero)),
      half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(sw, zero), _mm_unpackhi_epi8(d, zero)));
  const __m128i kept = _mm_or_si128(none, whole);
  return _mm_or_si128(_mm_or_si128(_mm_and_si128(none, d), _mm_and_si128(whole, s)),
                      _mm_andnot_si128(kept, mixed));
}

inline __m128i BlendTinted4(__m128i s, __m128i d, __m128i tint, __m128i keepMask) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  // The alpha lane is weighed by a whole: it stays the tinted alpha.
  const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i wholeAlpha = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  auto half = [&](__m128i s16, __m128i d16) {
    const __m128i t = Div255x(_mm_mullo_epi16(s16, tint));
    const __m128i a = AlphaLanes(t);
    const __m128i weighed =
        Div255x(_mm_mullo_epi16(t, _mm_or_si128(_mm_and_si128(a, colour), wholeAlpha)));
    return _mm_add_epi16(weighed, Div255x(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a))));
  };
  return _mm_and_si128(
      _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                       half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero))),
      keepMask);
}

inline __m128i CopyTinted4(__m128i s, __m128i tint, __m128i keepMask) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_and_si128(_mm_packus_epi16(Div255x(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint)),
                                        Div255x(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint))),
                       keepMask);
}

inline __m128i FillOver4(__m128i d, __m128i over, __m128i keep, __m128i keepMask) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = Div255x(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep));
  const __m128i hi = Div255x(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep));
  return _mm_and_si128(_mm_add_epi8(_mm_packus_epi16(lo, hi), over), keepMask);
}
#endif

#if defined(FIZZMELT_AVX2)
// The same, eight pixels at a time where the processor has AVX2 (each 128-bit half as above).
#define AVX2_FN __attribute__((target("avx2"), always_inline)) inline
AVX2_FN __m256i Div255y(__m256i v) {
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(v, _mm256_set1_epi16(1)), _mm256_srli_epi16(v, 8)), 8);
}

AVX2_FN __m256i AlphaLanesY(__m256i v) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xFF), 0xFF);
}

AVX2_FN __m256i LoadY(const uint32_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

AVX2_FN void StoreY(uint32_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Eight pixels that are neither all opaque nor all clear (the caller settles those).
AVX2_FN __m256i BlendPlain8(__m256i s, __m256i d) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
  const __m256i alpha = _mm256_srli_epi32(s, 24);
  const __m256i none = _mm256_cmpeq_epi32(alpha, zero),
                whole = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
  const __m256i sw = _mm256_or_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
  auto half = [&](__m256i s16, __m256i sw16, __m256i d16) __attribute__((target("avx2"))) {
    const __m256i a = AlphaLanesY(s16);
    return _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(sw16, a), 8),
        _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(full, a)), 8));
  };
  const __m256i mixed =
      _mm256_packus_epi16(half(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(sw, zero),
                               _mm256_unpacklo_epi8(d, zero)),
                          half(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(sw, zero),
                               _mm256_unpackhi_epi8(d, zero)));
  const __m256i kept = _mm256_or_si256(none, whole);
  return _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(none, d), _mm256_and_si256(whole, s)),
                         _mm256_andnot_si256(kept, mixed));
}

AVX2_FN __m256i BlendTinted8(__m256i s, __m256i d, __m256i tint, __m256i keepMask) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
  const __m256i colour =
      _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
  const __m256i wholeAlpha =
      _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  auto half = [&](__m256i s16, __m256i d16) __attribute__((target("avx2"))) {
    const __m256i t = Div255y(_mm256_mullo_epi16(s16, tint));
    const __m256i a = AlphaLanesY(t);
    const __m256i weighed =
        Div255y(_mm256_mullo_epi16(t, _mm256_or_si256(_mm256_and_si256(a, colour), wholeAlpha)));
    return _mm256_add_epi16(weighed, Div255y(_mm256_mullo_epi16(d16, _mm256_sub_epi16(full, a))));
  };
  return _mm256_and_si256(
      _mm256_packus_epi16(half(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                          half(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero))),
      keepMask);
}

AVX2_FN __m256i CopyTinted8(__m256i s, __m256i tint, __m256i keepMask) {
  const __m256i zero = _mm256_setzero_si256();
  return _mm256_and_si256(
      _mm256_packus_epi16(Div255y(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), tint)),
                          Div255y(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), tint))),
      keepMask);
}

AVX2_FN __m256i FillOver8(__m256i d, __m256i over, __m256i keep, __m256i keepMask) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = Div255y(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keep));
  const __m256i hi = Div255y(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keep));
  return _mm256_and_si256(_mm256_add_epi8(_mm256_packus_epi16(lo, hi), over), keepMask);
}

// Eight pixels of a row, or the last few of it (`kTail`: only the lanes of `m` are read and
// written, so a row never needs a narrower loop after its eights).
template <bool kTail>
AVX2_FN __m256i LoadLanes(const uint32_t* p, __m256i m) {
  if constexpr (kTail) return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), m);
  return LoadY(p);
}

template <bool kTail>
AVX2_FN void StoreLanes(uint32_t* p, __m256i m, __m256i v) {
  if constexpr (kTail) {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), m, v);
  } else {
    StoreY(p, v);
  }
}

// Most of what is blended is wholly opaque (the inside of a picture) or wholly clear (around a
// round one): those are settled by the alpha bits (`bits`, of the lanes done) alone, without
// reading the target.
template <bool kTail>
AVX2_FN void BlendPlainLanes(const uint32_t* s, uint32_t* d, __m256i m, __m256i bits) {
  const __m256i sv = LoadLanes<kTail>(s, m);
  if (_mm256_testc_si256(sv, bits)) {
    StoreLanes<kTail>(d, m, sv);
  } else if (!_mm256_testz_si256(sv, bits)) {
    StoreLanes<kTail>(d, m, BlendPlain8(sv, LoadLanes<kTail>(d, m)));
  }
}

// Opaque pixels under a tint of whole alpha cover what is there: the blend comes to the tinted
// copy (a locked icon's black silhouette is most of what is tinted).
template <bool kTail>
AVX2_FN void BlendTintedLanes(const uint32_t* s, uint32_t* d, __m256i m, __m256i bits,
                              __m256i tint8, __m256i keepMask, bool wholeTint, bool alpha) {
  const __m256i sv = LoadLanes<kTail>(s, m);
  if (wholeTint && _mm256_testc_si256(sv, bits)) {
    StoreLanes<kTail>(d, m, CopyTinted8(sv, tint8, keepMask));
  } else if (_mm256_testz_si256(sv, bits)) {
    if (!alpha) StoreLanes<kTail>(d, m, _mm256_and_si256(LoadLanes<kTail>(d, m), keepMask));
  } else {
    StoreLanes<kTail>(d, m, BlendTinted8(sv, LoadLanes<kTail>(d, m), tint8, keepMask));
  }
}

AVX2_FN __m256i FirstLanes(int count) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The blended copies of a row, eight pixels at a time and the rest together; how many pixels
// were done (all of them).
__attribute__((target("avx2"))) int CopyRowAvx2(const uint32_t* s, uint32_t* d, int n,
                                                const BlitTint& tint, bool plain, bool alpha) {
  int i = 0;
  const __m256i all = _mm256_set1_epi32(-1);
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i rest = FirstLanes(n % 8), restBits = _mm256_and_si256(alphaBits, rest);
  if (plain) {
    for (; i + 8 <= n; i += 8) BlendPlainLanes<false>(s + i, d + i, all, alphaBits);
    if (i < n) BlendPlainLanes<true>(s + i, d + i, rest, restBits);
    return n;
  }
  const __m256i keepMask = _mm256_set1_epi32(alpha ? -1 : static_cast<int>(kRgb));
  const __m256i tint8 =
      _mm256_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a,
                       tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
  const bool wholeTint = tint.a == 255;
  for (; i + 8 <= n; i += 8)
    BlendTintedLanes<false>(s + i, d + i, all, alphaBits, tint8, keepMask, wholeTint, alpha);
  if (i < n)
    BlendTintedLanes<true>(s + i, d + i, rest, restBits, tint8, keepMask, wholeTint, alpha);
  return n;
}

__attribute__((target("avx2"))) int FillRowAvx2(uint32_t* d, int n, uint32_t over, uint32_t keep,
                                                bool alpha) {
  const __m256i keepMask = _mm256_set1_epi32(alpha ? -1 : static_cast<int>(kRgb));
  const __m256i keep8 = _mm256_set1_epi16(static_cast<short>(keep));
  const __m256i over8 = _mm256_set1_epi32(static_cast<int>(over));
  int i = 0;
  for (; i + 8 <= n; i += 8) StoreY(d + i, FillOver8(LoadY(d + i), over8, keep8, keepMask));
  return i;
}

// Whole pixels, eight at a time: an untinted copy without blending (the top byte masked for a
// target without alpha), and a fill.
__attribute__((target("avx2"))) int CopyOpaqueRowAvx2(const uint32_t* s, uint32_t* d, int n,
                                                      bool alpha) {
  const __m256i keepMask = _mm256_set1_epi32(alpha ? -1 : static_cast<int>(kRgb));
  int i = 0;
  for (; i + 8 <= n; i += 8) StoreY(d + i, _mm256_and_si256(LoadY(s + i), keepMask));
  return i;
}

__attribute__((target("avx2"))) int FillSolidRowAvx2(uint32_t* d, int n, uint32_t pixel) {
  const __m256i v = _mm256_set1_epi32(static_cast<int>(pixel));
  int i = 0;
  for (; i + 8 <= n; i += 8) StoreY(d + i, v);
  return i;
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

// One row of a copy, `n` pixels.
void CopyRow(const uint32_t* s, uint32_t* d, int n, const BlitTint& tint, bool plain, bool alpha) {
  int i = 0;
#if defined(__SSE2__)
  // What a target without alpha keeps of each pixel: a zero top byte, as SDL writes it.
  const __m128i keepMask = _mm_set1_epi32(alpha ? -1 : static_cast<int>(kRgb));
  const __m128i tint4 =
      _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
  if (!tint.blend) {
    if (plain) {
#if defined(FIZZMELT_AVX2)
      if (kHasAvx2) i = CopyOpaqueRowAvx2(s, d, n, alpha);
#endif
      for (; i + 4 <= n; i += 4) Store(d + i, _mm_and_si128(Load(s + i), keepMask));
    } else {
      for (; i + 4 <= n; i += 4) Store(d + i, CopyTinted4(Load(s + i), tint4, keepMask));
    }
  } else if (plain) {
#if defined(FIZZMELT_AVX2)
    if (kHasAvx2) i = CopyRowAvx2(s, d, n, tint, true, alpha);
#endif
    for (; i + 4 <= n; i += 4) Store(d + i, BlendPlain4(Load(s + i), Load(d + i)));
  } else {
#if defined(FIZZMELT_AVX2)
    if (kHasAvx2) i = CopyRowAvx2(s, d, n, tint, false, alpha);
#endif
    for (; i + 4 <= n; i += 4) {
      const __m128i sv = Load(s + i);
      // Wholly transparent: nothing is added, and the pixel stays as it was (its top byte as a
      // target without alpha has it).
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(sv, 24), _mm_setzero_si128())) ==
          0xFFFF) {
        if (!alpha) Store(d + i, _mm_and_si128(Load(d + i), keepMask));
        continue;
      }
      Store(d + i, BlendTinted4(sv, Load(d + i), tint4, keepMask));
    }
  }
#endif
  for (; i < n; ++i) {
    if (!tint.blend) {
      d[i] = plain ? (alpha ? s[i] : s[i] & kRgb) : CopyTinted(s[i], tint, alpha);
    } else {
      d[i] = plain ? BlendPlain(s[i], d[i]) : BlendTinted(s[i], d[i], tint, alpha);
    }
  }
}

}  // namespace

void BlitCopy(const BlitTarget& to, const BlitSource& from, int x, int y, ScreenRect clip,
              BlitTint tint) {
  // Where the source lands, cut by the clip and the target.
  int x0 = std::max({x, clip.x, 0}), y0 = std::max({y, clip.y, 0});
  int x1 = std::min({x + from.src.w, clip.x + clip.w, to.w}),
      y1 = std::min({y + from.src.h, clip.y + clip.h, to.h});
  if (x1 <= x0 || y1 <= y0) return;
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  for (int row = y0; row < y1; ++row) {
    const uint32_t* s = from.pixels + static_cast<ptrdiff_t>(from.src.y + row - y) * from.pitch +
                        (from.src.x + x0 - x);
    uint32_t* d = to.pixels + static_cast<ptrdiff_t>(row) * to.pitch + x0;
    CopyRow(s, d, x1 - x0, tint, plain, to.alpha);
  }
}

void BlitFill(const BlitTarget& to, ScreenRect rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  int x1 = std::min(rect.x + rect.w, to.w), y1 = std::min(rect.y + rect.h, to.h);
  if (x1 <= x0 || y1 <= y0) return;
  // The colour as the target's format holds it: no alpha in a target without one.
  const uint32_t pixel =
      (to.alpha ? uint32_t{a} << 24 : 0) | uint32_t{r} << 16 | uint32_t{g} << 8 | b;
  // The compiler leaves std::fill_n a pixel a store; a large flat background is most of what a
  // scrolled frame fills.
  for (int row = y0; row < y1; ++row) {
    uint32_t* d = to.pixels + static_cast<ptrdiff_t>(row) * to.pitch + x0;
    const int n = x1 - x0;
    int i = 0;
#if defined(FIZZMELT_AVX2)
    if (kHasAvx2) i = FillSolidRowAvx2(d, n, pixel);
#endif
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(pixel));
    for (; i + 4 <= n; i += 4) Store(d + i, v);
#endif
    for (; i < n; ++i) d[i] = pixel;
  }
}

void BlitBlendFill(const BlitTarget& to, ScreenRect rect, uint8_t r, uint8_t g, uint8_t b,
                   uint8_t a) {
  int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  int x1 = std::min(rect.x + rect.w, to.w), y1 = std::min(rect.y + rect.h, to.h);
  if (x1 <= x0 || y1 <= y0) return;
  const uint32_t keep = 255 - a;
  const uint32_t over[4] = {Div255(uint32_t{b} * a), Div255(uint32_t{g} * a),
                            Div255(uint32_t{r} * a), a};
  [[maybe_unused]] const uint32_t overPixel =
      over[3] << 24 | over[2] << 16 | over[1] << 8 | over[0];
#if defined(__SSE2__)
  const __m128i keepMask = _mm_set1_epi32(to.alpha ? -1 : static_cast<int>(kRgb));
  const __m128i keep4 = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i over4 = _mm_set1_epi32(static_cast<int>(overPixel));
#endif
  for (int row = y0; row < y1; ++row) {
    uint32_t* d = to.pixels + static_cast<ptrdiff_t>(row) * to.pitch;
    int i = x0;
#if defined(FIZZMELT_AVX2)
    if (kHasAvx2) i += FillRowAvx2(d + x0, x1 - x0, overPixel, keep, to.alpha);
#endif
#if defined(__SSE2__)
    for (; i + 4 <= x1; i += 4) Store(d + i, FillOver4(Load(d + i), over4, keep4, keepMask));
#endif
    for (; i < x1; ++i) d[i] = FillOver(d[i], over, keep, to.alpha);
  }
}

}  // namespace engine
