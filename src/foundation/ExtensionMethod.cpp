/*
 * Recognises the image loader's error picture by comparing PNG encodings byte for byte. There are
 * two references: isBogus uses the loader's built-in picture, while matchesCurrentErrorImage uses
 * a sample downloaded from a configurable address. Init fetches that sample and records the
 * outcome in ready; the address has to be set before it runs. Flag, sample and address are shared
 * static state, cleared together by the reset hook.
 */
#include "foundation/ExtensionMethod.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Http.h"
#include "engine/ResetForTests.h"
#include "foundation/Debug.h"

namespace Zorvan {
namespace {

// Limits both the request and the waiting loop, so the loop ends even if the client has not
// finished the transfer by then.
constexpr double kSampleWaitSeconds = 10;

std::string& Address() {
  static std::string url;
  return url;
}

const char* FilterName(engine::FilterMode mode) {
  switch (mode) {
    case engine::FilterMode::Point:
      return "Point";
    case engine::FilterMode::Bilinear:
      return "Bilinear";
    case engine::FilterMode::Trilinear:
      return "Trilinear";
  }
  return "";
}

engine::ResetForTests resetErrorImage([] {
  ExtensionMethod::ready = false;
  ExtensionMethod::_bogusTexture.reset();
  Address().clear();
});

}  // namespace

// Encoded on first use and kept, so the returned reference stays valid for later calls.
const std::vector<uint8_t>& ExtensionMethod::ErrorImagePng() {
  static const std::vector<uint8_t> png = engine::Texture2D::ErrorImage()->EncodeToPNG();
  return png;
}

bool ExtensionMethod::isBogus(const engine::Texture2D* texture) {
  // The null test comes first because the encoding needs a texture. The candidate is encoded anew
  // on each call, which costs time for large pictures.
  return !texture || Equivalent(texture->EncodeToPNG(), ErrorImagePng());
}

bool ExtensionMethod::Equivalent(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  // The size test comes first, since std::equal would otherwise read past the end of a shorter b.
  // Two empty spans are equal.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

void ExtensionMethod::Init() {
  ready = obtainExampleBogusTexture();
}

bool ExtensionMethod::obtainExampleBogusTexture() {
  Debug::Log("obtaining an example bogus texture by trying to load an HTML page as a texture");
  // An empty texture stands in until the download succeeds, and remains if it fails.
  bogusTexture(std::make_shared<engine::Texture2D>(0, 0, std::vector<uint8_t>{}));
  engine::HttpRequest request;
  request.url = Address();
  request.timeLimit = kSampleWaitSeconds;
  engine::HttpClient& client = engine::HttpClient::Shared();
  auto transfer = client.Start(request);
  const double until = engine::Clock::Monotonic() + kSampleWaitSeconds;
  // Blocks the caller, so the loop itself has to drive the shared client until the transfer ends
  // or time runs out.
  while (!transfer->done() && engine::Clock::Monotonic() < until) {
    client.Wait(20);
    client.Poll();
  }
  if (!transfer->done()) transfer->Abort();
  if (!transfer->error().empty()) return false;
  auto sample = engine::Texture2D::Load(transfer->bytes());
  if (!sample) return false;
  bogusTexture(sample);
  // Our textures have no anisotropy, wrap mode or mipmap bias to report.
  Debug::Log("bogusTexture " + sample->name + "," + std::to_string(sample->height()) + "," +
             std::to_string(sample->width()) + "," + FilterName(sample->filterMode));
  return true;
}

bool ExtensionMethod::matchesCurrentErrorImage(const TexturePtr& texture) {
  if (!texture) return false;
  // Until a fetch succeeds ready stays false, so each call with a texture tries again and may
  // block for the whole wait.
  if (!ready) {
    Debug::LogWarning(
        "TextureBogusExtensions matchesCurrentErrorImage was called before the error image had "
        "been cached. To avoid this, call TextureBogusExtensions.Init() earlier in your code. If "
        "the error texture has been successfully cached, TextureBogusExtensions.ready will be "
        "true. We will now block for a moment while caching the error image.");
    Init();
  }
  const TexturePtr& sample = bogusTexture();
  return sample && Equivalent(texture->EncodeToPNG(), sample->EncodeToPNG());
}

std::string ExtensionMethod::asPNGDeclaration(const engine::Texture2D& texture) {
  std::string text = "new byte[] {";
  for (uint8_t b : texture.EncodeToPNG()) text += std::to_string(b) + ",";
  return text + "};";
}

// Changes only the next fetch; a sample already held stays as it is.
void ExtensionMethod::UseErrorImageAddress(std::string url) {
  Address() = std::move(url);
}

const std::string& ExtensionMethod::ErrorImageAddress() {
  return Address();
}

}  // namespace Zorvan
