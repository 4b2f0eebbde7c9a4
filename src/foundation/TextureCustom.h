#pragma once
// Image bytes to textures, for both library generations, and the decoding side of the two data
// assets (foundation/DataAsset.h) that hold named textures or named image files. Absent or empty
// bytes give no texture; bytes that are no picture give the image loader's error picture
// (engine::Texture2D::Load), which ExtensionMethod::isBogus tells apart.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Texture2D.h"
#include "foundation/DataAsset.h"
#include "foundation/ExtensionMethod.h"

namespace Zorvan {

enum class TextureFormat { RGBA32, ARGB32, RGB24 };

struct TextureCustom {
  static TexturePtr BytesToTexture2D(std::span<const uint8_t> bytes, TextureFormat format,
                                     engine::FilterMode filter);
  static TexturePtr BytesToTexture2D(std::span<const uint8_t> bytes, engine::FilterMode filter) {
    return BytesToTexture2D(bytes, TextureFormat::RGBA32, filter);
  }
  static TexturePtr ToTexture2D(const DataAsset::BytesFile* bytesAsset, TextureFormat format,
                                engine::FilterMode filter);
  static TexturePtr ToTexture2D(const DataAsset::BytesFile* bytesAsset, engine::FilterMode filter) {
    return ToTexture2D(bytesAsset, TextureFormat::RGBA32, filter);
  }
  static TexturePtr BytesAssetToTexture2D(const DataAsset::BytesFile* bytesAsset,
                                          engine::FilterMode filter) {
    return ToTexture2D(bytesAsset, filter);
  }
  static TexturePtr BytesToTexture2D(const DataAsset::BytesFile* bytesAsset,
                                     engine::FilterMode filter) {
    return ToTexture2D(bytesAsset, filter);
  }
};

struct ByteCustom {
  // Every texture is decoded to 32-bit colour whatever the format asks.
  static TexturePtr ToTexture2D(std::span<const uint8_t> bytes, TextureFormat format,
                                engine::FilterMode filter);
  static TexturePtr ToTexture2D(std::span<const uint8_t> bytes) {
    return ToTexture2D(bytes, TextureFormat::ARGB32, engine::FilterMode::Trilinear);
  }
};

// A texture as an element of an object pool: pool.GetTexture2D<TextureAsset>(name)->texture.
class TextureAsset : public foundation::Asset {
 public:
  TextureAsset(std::string name_, TexturePtr texture_)
      : Asset(std::move(name_)), texture(std::move(texture_)) {}
  TexturePtr texture;
};

// The texture of a pool element of that name (elements of another kind are passed over).
TexturePtr PoolTexture(const DataAsset::ObjectPool& pool, const std::string& name);
// The named file of a bytes asset, decoded with trilinear filtering; none when missing or empty.
TexturePtr BytesAssetTexture(const DataAsset::BytesAsset& asset, const std::string& name);

}  // namespace Zorvan

namespace Velmora {
namespace Basic {
using Texture = Zorvan::TextureCustom;
}  // namespace Basic
}  // namespace Velmora
