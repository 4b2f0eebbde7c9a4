#pragma once
// Image bytes to textures, for both library generations, and the two data assets that hold named
// textures or named image files. Bytes that are absent or do not decode give no texture (and a
// log line), never an empty picture.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/TextAsset.h"
#include "engine/Texture2D.h"

namespace Zorvan {

using TexturePtr = std::shared_ptr<engine::Texture2D>;
enum class TextureFormat { RGBA32, ARGB32, RGB24 };

struct TextureCustom {
  static TexturePtr BytesToTexture2D(std::span<const uint8_t> bytes, TextureFormat format,
                                     engine::FilterMode filter);
  static TexturePtr BytesToTexture2D(std::span<const uint8_t> bytes, engine::FilterMode filter) {
    return BytesToTexture2D(bytes, TextureFormat::RGBA32, filter);
  }
  static TexturePtr ToTexture2D(const engine::TextAsset* bytesAsset, TextureFormat format,
                                engine::FilterMode filter);
  static TexturePtr ToTexture2D(const engine::TextAsset* bytesAsset, engine::FilterMode filter) {
    return ToTexture2D(bytesAsset, TextureFormat::RGBA32, filter);
  }
  static TexturePtr BytesAssetToTexture2D(const engine::TextAsset* bytesAsset,
                                          engine::FilterMode filter) {
    return ToTexture2D(bytesAsset, filter);
  }
  static TexturePtr BytesToTexture2D(const engine::TextAsset* bytesAsset,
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

namespace DataAsset {

// One element of an object pool: a named engine object, which may or may not be a texture.
struct PoolObject {
  std::string name;
  TexturePtr texture;  // none for the elements that are no texture (sounds, prefabs)
};

class ObjectPool {
 public:
  std::vector<std::shared_ptr<PoolObject>> asset;  // null entries are absent elements
  TexturePtr GetTexture2D(const std::string& name) const;
};

class BytesAsset {
 public:
  std::vector<std::shared_ptr<engine::TextAsset>> asset;
  TexturePtr GetTexture2D(const std::string& name) const;
};

}  // namespace DataAsset

// The error-image test. A picture that failed to load never becomes a texture here, so "bogus"
// means absent; there is no engine error image to compare against.
struct ExtensionMethod {
  static bool isBogus(const TexturePtr& texture) { return !texture; }
  static bool isBogus(const engine::Texture2D* texture) { return !texture; }
  static bool Equivalent(std::span<const uint8_t> bytes1, std::span<const uint8_t> bytes2);
};

}  // namespace Zorvan

namespace Velmora {
namespace Basic {
using Texture = Zorvan::TextureCustom;
using ExtensionMethod = Zorvan::ExtensionMethod;
}  // namespace Basic
}  // namespace Velmora
