#include "engine/PictureFit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Which source pixels (and how much of each) one output pixel covers along one axis.
struct Span {
  int first = 0;
  std::vector<float> weights;
};
std::vector<Span> Spans(int from, int to) {
  std::vector<Span> out(to);
  double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    double a = i * step, b = (i + 1) * step;
    int first = static_cast<int>(std::floor(a)),
        last = std::min(from - 1, static_cast<int>(std::ceil(b)) - 1);
    out[i].first = first;
    for (int k = first; k <= last; ++k)
      out[i].weights.push_back(
          static_cast<float>((std::min<double>(b, k + 1) - std::max<double>(a, k)) / step));
  }
  return out;
}

// `src` shrunk into `out` by averaging the pixels each output pixel covers (weighted by their
// alpha, so clear pixels lend no colour): thin strokes, such as a letter's bar, fade a little
// instead of dropping out as nearest sampling drops whole rows and columns.
// The average is taken across each source row first, then down the rows: the same sums in two
// passes, which costs a few terms an output pixel instead of every covered pixel's four channels.
void ShrinkInto(SDL_Surface* src, SDL_Surface* out) {
  std::vector<Span> xs = Spans(src->w, out->w), ys = Spans(src->h, out->h);
  size_t spanRows = 1;
  for (const Span& sy : ys) spanRows = std::max(spanRows, sy.weights.size());
  const size_t rowFloats = static_cast<size_t>(out->w) * 4;
  // The source rows the current output row covers, averaged across: row k sits in slot
  // k % spanRows, which no two rows of one span share.
  std::vector<float> across(rowFloats * spanRows);
  std::vector<int> held(spanRows, -1);
  std::vector<float> acc(rowFloats);
  SDL_LockSurface(src);
  auto rowAcross = [&](int k) -> const float* {
    float* h = &across[static_cast<size_t>(k) % spanRows * rowFloats];
    int& at = held[static_cast<size_t>(k) % spanRows];
    if (at == k) return h;
    at = k;
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                        k * src->pitch);
    for (int x = 0; x < out->w; ++x) {
      const Span& sx = xs[x];
      float a0 = 0, a1 = 0, a2 = 0, a3 = 0;
      for (size_t i = 0; i < sx.weights.size(); ++i) {
        uint32_t p = row[sx.first + static_cast<int>(i)];
        float alpha = (p >> 24) * sx.weights[i];
        a0 += alpha;
        a1 += ((p >> 16) & 0xFF) * alpha;
        a2 += ((p >> 8) & 0xFF) * alpha;
        a3 += (p & 0xFF) * alpha;
      }
      float* o = &h[static_cast<size_t>(x) * 4];
      o[0] = a0, o[1] = a1, o[2] = a2, o[3] = a3;
    }
    return h;
  };
  for (int y = 0; y < out->h; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    const Span& sy = ys[y];
    for (size_t j = 0; j < sy.weights.size(); ++j) {
      const float* h = rowAcross(sy.first + static_cast<int>(j));
      const float wgt = sy.weights[j];
      for (size_t k = 0; k < rowFloats; ++k) acc[k] += h[k] * wgt;
    }
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out->w; ++x) {
      const float* a = &acc[static_cast<size_t>(x) * 4];
      if (a[0] <= 0) {
        dst[x] = 0;
        continue;
      }
      // Every sum here is at least 0, and a float plus a half is exact as a double: this rounds
      // as lround does, without a call for each channel of each pixel.
      auto channel = [](float v) {
        return std::min(static_cast<uint32_t>(static_cast<double>(v) + 0.5), uint32_t{255});
      };
      dst[x] = channel(a[0]) << 24 | channel(a[1] / a[0]) << 16 | channel(a[2] / a[0]) << 8 |
               channel(a[3] / a[0]);
    }
  }
  SDL_UnlockSurface(src);
}

}  // namespace

void TurnedSize(int w, int h, float degrees, int& outW, int& outH) {
  float a = degrees * 3.14159265358979f / 180, c = std::fabs(std::cos(a)),
        s = std::fabs(std::sin(a));
  outW = std::max(1, static_cast<int>(std::ceil(w * c + h * s - 1e-3f)));
  outH = std::max(1, static_cast<int>(std::ceil(w * s + h * c - 1e-3f)));
}

SDL_Surface* FitPicture(SDL_Surface* source, int w, int h, float degrees, bool flipX, bool flipY) {
  if (!source || w <= 0 || h <= 0) return nullptr;
  int ow = w, oh = h;
  if (degrees != 0 || flipX || flipY) TurnedSize(w, h, degrees, ow, oh);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out && !FitPictureInto(source, w, h, degrees, flipX, flipY, out)) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

bool FitPictureInto(SDL_Surface* source, int w, int h, float degrees, bool flipX, bool flipY,
                    SDL_Surface* out) {
  if (!source || !out || w <= 0 || h <= 0) return false;
  SDL_Surface* src = source->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? source
                         : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!src) return false;
  bool plain = degrees == 0 && !flipX && !flipY;
  int ow = out->w, oh = out->h;
  if (plain && src->w == w && src->h == h) {
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(src, nullptr, out, nullptr);
  } else if (plain && (w < src->w || h < src->h) && out->w == w && out->h == h) {
    ShrinkInto(src, out);
  } else if (plain) {
    SDL_SoftStretch(src, nullptr, out, nullptr);
  } else {
    // Each output pixel's centre is turned back into the picture's box and sampled there; the
    // corners outside the turned picture stay transparent.
    for (int y = 0; y < oh; ++y)
      std::memset(static_cast<uint8_t*>(out->pixels) + y * out->pitch, 0, ow * 4);
    float a = degrees * 3.14159265358979f / 180, c = std::cos(a), s = std::sin(a);
    float sx = static_cast<float>(src->w) / w, sy = static_cast<float>(src->h) / h;
    SDL_LockSurface(src);
    for (int y = 0; y < oh; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
      float dy = y + 0.5f - oh / 2.0f;
      for (int x = 0; x < ow; ++x) {
        float dx = x + 0.5f - ow / 2.0f;
        float u = dx * c + dy * s + w / 2.0f, v = -dx * s + dy * c + h / 2.0f;
        if (u < 0 || v < 0 || u >= w || v >= h) continue;
        if (flipX) u = w - u;
        if (flipY) v = h - v;
        int px = std::clamp(static_cast<int>(u * sx), 0, src->w - 1);
        int py = std::clamp(static_cast<int>(v * sy), 0, src->h - 1);
        row[x] = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                   py * src->pitch)[px];
      }
    }
    SDL_UnlockSurface(src);
  }
  if (src != source) SDL_FreeSurface(src);
  return true;
}

}  // namespace engine
