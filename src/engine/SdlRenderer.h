#pragma once
// The SDL2 back end: draws into a window's renderer or into an offscreen software surface.
// Stand-in art is generated per sprite name and size and cached; labels keep their rasterised
// text as a texture until anything that changes the picture changes (text, size, colour).
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "engine/Renderer.h"

namespace engine {

class SdlRenderer : public Renderer {
 public:
  // Does not own the SDL renderer.
  explicit SdlRenderer(SDL_Renderer* renderer, std::string fontPath = {});
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void BeginFrame(int targetWidth, int targetHeight, ScreenRect gameArea) override;
  void ClearViewport(ScreenRect viewport, Color color) override;
  void DrawSprite(const UISprite& sprite, const WidgetDraw& d) override;
  void DrawLabel(const UILabel& label, const WidgetDraw& d) override;
  void DrawTexture(const UITexture& texture, const WidgetDraw& d) override;
  void EndFrame() override;

  bool hasFont() const { return !fontPath_.empty(); }
  size_t cachedLabels() const { return labels_.size(); }
  // Label rasterisations since start (each cache miss counts one).
  uint64_t labelRasterisations() const { return rasterised_; }

  // Releases SDL_ttf once the last renderer is gone.
  static bool InitText();

 private:
  struct LabelEntry {
    std::tuple<uint64_t, int, int, int, uint32_t, int, int> key;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t lastFrame = 0;
  };
  struct ImageEntry {
    uint64_t version = 0;
    SDL_Texture* texture = nullptr;
  };
  TTF_Font* Font(int pixelSize);
  SDL_Texture* ArtTexture(const std::string& name, int w, int h);
  SDL_Surface* RenderText(const std::string& text, int pixelSize, Color color);
  void DrawTextured(SDL_Texture* tex, int texW, int texH, const WidgetDraw& d,
                    const UISprite* sprite);
  void ApplyClip(const WidgetDraw& d);

  SDL_Renderer* renderer_;
  std::string fontPath_;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, int>, SDL_Texture*> art_;
  // Pictures without a single transparent pixel: drawn without blending when fully opaque,
  // which the software renderer copies several times faster (full-screen backgrounds).
  std::unordered_set<SDL_Texture*> opaque_;
  std::unordered_map<uint64_t, LabelEntry> labels_;
  std::unordered_map<const void*, ImageEntry> images_;
  uint64_t frame_ = 0, rasterised_ = 0;
  ScreenRect area_;
};

// An offscreen software target (screenshots, benchmarks): an ARGB surface and its renderer.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  bool ok() const { return renderer_ != nullptr; }
  // Writes the surface as PNG; false (and a log line) on failure.
  bool SavePng(const std::string& file) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

bool SaveSurfacePng(SDL_Surface* surface, const std::string& file);

}  // namespace engine
