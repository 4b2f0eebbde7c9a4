// The PNG side of Texture2D: encoding to bytes in memory, and the loader's error picture.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {
namespace {

// An SDL stream that writes into a growing byte vector.
struct ByteSink {
  // Not owned: it points at EncodeToPNG's result, which has to outlive the stream.
  std::vector<uint8_t>* bytes;
  size_t position = 0;
};

ByteSink& SinkOf(SDL_RWops* rw) {
  return *static_cast<ByteSink*>(rw->hidden.unknown.data1);
}

Sint64 SinkSize(SDL_RWops* rw) {
  return static_cast<Sint64>(SinkOf(rw).bytes->size());
}

// Seeking past the end is allowed and grows nothing; the next write's resize fills the gap with
// zeros. A target before the start fails and leaves the position alone.
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  ByteSink& s = SinkOf(rw);
  Sint64 base = whence == RW_SEEK_SET   ? 0
                : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.position)
                                        : static_cast<Sint64>(s.bytes->size());
  if (base + offset < 0) return -1;
  s.position = static_cast<size_t>(base + offset);
  return static_cast<Sint64>(s.position);
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}

// Overwrites from the current position and grows only for what sticks out: with 10 bytes held and
// position 8, writing 4 resizes to 12, replacing two bytes and adding two.
size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  ByteSink& s = SinkOf(rw);
  size_t n = size * count;
  if (s.bytes->size() < s.position + n) s.bytes->resize(s.position + n);
  const auto* from = static_cast<const uint8_t*>(data);
  std::copy(from, from + n, s.bytes->begin() + static_cast<std::ptrdiff_t>(s.position));
  s.position += n;
  return count;
}

// Frees only the stream object; the sink lives on EncodeToPNG's stack.
int SinkClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<uint8_t> out;
  if (width_ <= 0 || height_ <= 0) return out;
  // The surface borrows pixels_ without copying, so the vector must hold width * height * 4 bytes
  // and stay put until the surface is freed. SDL takes a mutable pointer, hence the cast.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                         width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return out;
  ByteSink sink{&out};
  SDL_RWops* rw = SDL_AllocRW();
  if (rw) {
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    rw->hidden.unknown.data1 = &sink;
    // The 1 closes rw through SinkClose on success and failure alike. A failed save may have
    // written part of a picture, so the bytes are cleared.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
      Log::Warning(std::string("picture cannot be encoded: ") + IMG_GetError());
      out.clear();
    }
  }
  SDL_FreeSurface(surface);
  return out;
}

std::shared_ptr<Texture2D> Texture2D::ErrorImage() {
  constexpr int kSize = 8;
  std::vector<uint8_t> rgba(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Both diagonals: row 2 is black at x = 2 and x = 5.
      bool cross = x == y || x == kSize - 1 - y;
      uint8_t* p = &rgba[static_cast<size_t>(y * kSize + x) * 4];
      p[0] = cross ? 0 : 255;
      p[1] = 0;
      p[2] = cross ? 0 : 255;
      p[3] = 255;
    }
  auto texture = std::make_shared<Texture2D>(kSize, kSize, std::move(rgba));
  texture->name = "error";
  return texture;
}

std::shared_ptr<Texture2D> Texture2D::Load(std::span<const uint8_t> bytes, FilterMode filter) {
  if (bytes.empty()) return nullptr;
  // A failed Decode has already logged the reason, so the error picture is returned without a
  // second message.
  if (auto picture = Decode(bytes, filter)) return picture;
  auto error = ErrorImage();
  error->filterMode = filter;
  return error;
}

}  // namespace engine
