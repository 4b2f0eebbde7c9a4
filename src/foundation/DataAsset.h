#pragma once
// Data assets edited outside the code: a list of named engine assets, and a list of named byte
// files (image files). Decoding the bytes belongs to the texture helpers, which the caller hands
// in.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ResourceFolder.h"

namespace Zorvan::DataAsset {

class ObjectPool {
 public:
  std::vector<std::shared_ptr<foundation::Asset>> asset;

  // The first present element of that name that is a Texture; same-named elements of another
  // kind are passed over. Textures are found as GetTexture2D<Texture2D>(name).
  template <class Texture>
  std::shared_ptr<Texture> GetTexture2D(const std::string& name) const {
    for (auto& a : asset) {
      if (!a || a->name != name) continue;
      if (auto t = std::dynamic_pointer_cast<Texture>(a)) return t;
    }
    return nullptr;
  }
};

// An engine bytes asset: a name and its bytes.
class BytesFile : public foundation::Asset {
 public:
  BytesFile(std::string name_, std::vector<uint8_t> bytes_)
      : Asset(std::move(name_)), bytes(std::move(bytes_)) {}
  std::vector<uint8_t> bytes;
};

class BytesAsset {
 public:
  std::vector<std::shared_ptr<BytesFile>> asset;

  // The first present file of that name, or none.
  const BytesFile* Find(const std::string& name) const {
    for (auto& a : asset) {
      if (a && a->name == name) return a.get();
    }
    return nullptr;
  }
  // The file decoded by `decode` (the texture helper's trilinear decode); none when there is no
  // such file or its bytes are empty.
  template <class Decode>
  auto GetTexture2D(const std::string& name, Decode decode) const -> decltype(decode(*Find(name))) {
    const BytesFile* file = Find(name);
    if (!file || file->bytes.empty()) return {};
    return decode(*file);
  }
};

}  // namespace Zorvan::DataAsset
