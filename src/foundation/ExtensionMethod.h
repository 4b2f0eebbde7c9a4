#pragma once
// The error-image test. An image download whose bytes are no picture gives the image loader's
// error picture (engine::Texture2D::Load), a texture like any other; these helpers tell it
// apart by its PNG bytes. A sample of the picture that a download really produced can be
// fetched once (Init) from a page that is not an image: the address is a setting
// ("error_image_url", by default a page of the stand-in server).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Texture2D.h"

namespace Zorvan {

using TexturePtr = std::shared_ptr<engine::Texture2D>;

struct ExtensionMethod {
  // True once a sample of the error picture has been obtained.
  static inline bool ready = false;
  static inline TexturePtr _bogusTexture;
  static const TexturePtr& bogusTexture() { return _bogusTexture; }
  static void bogusTexture(TexturePtr texture) { _bogusTexture = std::move(texture); }

  // The PNG encoding of the loader's error picture.
  static const std::vector<uint8_t>& ErrorImagePng();

  // Absent, or the loader's error picture.
  static bool isBogus(const TexturePtr& texture) { return isBogus(texture.get()); }
  static bool isBogus(const engine::Texture2D* texture);
  static bool Equivalent(std::span<const uint8_t> bytes1, std::span<const uint8_t> bytes2);

  static void Init();
  // Downloads the page at the error-image address as a picture, waiting up to 10 seconds; true
  // (and the sample kept in bogusTexture) when the download itself succeeded.
  static bool obtainExampleBogusTexture();
  // Whether the texture's PNG bytes are the sample's; fetches the sample first when not ready.
  static bool matchesCurrentErrorImage(const TexturePtr& texture);
  // "new byte[] {" + each PNG byte in decimal followed by "," + "};".
  static std::string asPNGDeclaration(const engine::Texture2D& texture);

  // The page that is downloaded as a picture for the sample.
  static void UseErrorImageAddress(std::string url);
  static const std::string& ErrorImageAddress();
};

}  // namespace Zorvan

namespace Velmora {
namespace Basic {
using ExtensionMethod = Zorvan::ExtensionMethod;
}  // namespace Basic
}  // namespace Velmora
