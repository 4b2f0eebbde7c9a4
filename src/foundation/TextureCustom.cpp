/*
 * Turns image bytes, given directly or found by name in a data asset, into textures through
 * Texture2D::Load. The filter is passed on to the loader, while the format argument is accepted
 * but has no effect on the result.
 */
#include "foundation/TextureCustom.h"

namespace Zorvan {

TexturePtr TextureCustom::BytesToTexture2D(std::span<const uint8_t> bytes, TextureFormat,
                                           engine::FilterMode filter) {
  return engine::Texture2D::Load(bytes, filter);
}

TexturePtr TextureCustom::ToTexture2D(const DataAsset::BytesFile* bytesAsset, TextureFormat format,
                                      engine::FilterMode filter) {
  if (!bytesAsset) return nullptr;
  return BytesToTexture2D(bytesAsset->bytes, format, filter);
}

TexturePtr ByteCustom::ToTexture2D(std::span<const uint8_t> bytes, TextureFormat,
                                   engine::FilterMode filter) {
  return engine::Texture2D::Load(bytes, filter);
}

TexturePtr PoolTexture(const DataAsset::ObjectPool& pool, const std::string& name) {
  // Asking for TextureAsset makes the `texture` member reachable; a failed lookup becomes a null
  // texture.
  auto t = pool.GetTexture2D<TextureAsset>(name);
  return t ? t->texture : nullptr;
}

TexturePtr BytesAssetTexture(const DataAsset::BytesAsset& asset, const std::string& name) {
  // The asset looks up the name and this callback does the decoding, which keeps image loading out
  // of the asset's own code.
  return asset.GetTexture2D(name, [](const DataAsset::BytesFile& f) {
    return TextureCustom::ToTexture2D(&f, engine::FilterMode::Trilinear);
  });
}

}  // namespace Zorvan
