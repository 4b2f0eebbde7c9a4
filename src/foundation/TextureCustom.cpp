#include "foundation/TextureCustom.h"

#include <algorithm>

namespace Zorvan {

TexturePtr TextureCustom::BytesToTexture2D(std::span<const uint8_t> bytes, TextureFormat,
                                           engine::FilterMode filter) {
  if (bytes.empty()) return nullptr;
  return engine::Texture2D::Decode(bytes, filter);
}

TexturePtr TextureCustom::ToTexture2D(const engine::TextAsset* bytesAsset, TextureFormat format,
                                      engine::FilterMode filter) {
  if (!bytesAsset) return nullptr;
  return BytesToTexture2D(bytesAsset->bytes, format, filter);
}

TexturePtr ByteCustom::ToTexture2D(std::span<const uint8_t> bytes, TextureFormat,
                                   engine::FilterMode filter) {
  if (bytes.empty()) return nullptr;
  return engine::Texture2D::Decode(bytes, filter);
}

namespace DataAsset {

TexturePtr ObjectPool::GetTexture2D(const std::string& name) const {
  for (auto& o : asset) {
    if (o && o->name == name && o->texture) return o->texture;
  }
  return nullptr;
}

TexturePtr BytesAsset::GetTexture2D(const std::string& name) const {
  for (auto& a : asset) {
    if (a && a->name == name)
      return TextureCustom::ToTexture2D(a.get(), engine::FilterMode::Trilinear);
  }
  return nullptr;
}

}  // namespace DataAsset

bool ExtensionMethod::Equivalent(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace Zorvan
