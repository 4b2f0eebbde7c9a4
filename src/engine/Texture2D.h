#pragma once
// Decoded pictures: 32-bit RGBA pixels (row 0 at the top) with a sampling mode. Bytes that do not
// decode give no texture and a log line, never an empty or garbage picture.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };

class Texture2D {
 public:
  Texture2D(int width, int height, std::vector<uint8_t> rgba);

  // PNG or JPEG bytes; none (and a log line) when absent, empty or not a picture.
  static std::shared_ptr<Texture2D> Decode(std::span<const uint8_t> bytes,
                                           FilterMode filter = FilterMode::Bilinear);
  // What an image download gives: the picture, or the loader's error picture (ErrorImage) when
  // the bytes are not one, as a web page is. Absent or empty bytes give none.
  static std::shared_ptr<Texture2D> Load(std::span<const uint8_t> bytes,
                                         FilterMode filter = FilterMode::Bilinear);
  // The loader's 8 x 8 error picture: magenta with a black cross, a new texture each call.
  static std::shared_ptr<Texture2D> ErrorImage();
  // The picture as PNG bytes (the same pixels always give the same bytes); empty on failure.
  std::vector<uint8_t> EncodeToPNG() const;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  FilterMode filterMode = FilterMode::Bilinear;
  std::string name;
  // Changes each time the pixels change, so renderers know to upload again.
  uint64_t version() const { return version_; }

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_;
};

}  // namespace engine
