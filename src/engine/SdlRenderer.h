#pragma once
// The SDL2 back end: draws into a window's renderer or into an offscreen software surface.
//
// Every picture is kept at the size (and turn and flip) it is drawn at and copied 1 : 1 to whole
// pixels, so the pixels of a widget do not depend on the clip it is drawn with; the scene
// renderer relies on that when it repaints only a changed region. Stand-in art is painted per
// sprite name at a size rounded up to a step and fitted from there; labels keep their rasterised
// text until anything that changes it changes (text, size, colour). Pictures not drawn for a
// while are let go once they take more than a budget, and when a screen is left (a single scene
// load), whatever the new screen does not draw in its first frame goes with it; a large picture
// goes as soon as its sprite is drawn at another size (a panel scaling in), a smaller one two
// frames later; a large painted picture goes right after its first fit unless its name is
// scaling, and a smaller one once no fit was made of it for half a second. Particles are
// copies of one small picture each (their material's art, or a soft dot), kept as sprites are.
// Given the surface it draws into, it moves painted pixels for a scroll.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/SoftBlit.h"
#include "engine/UILabel.h"

namespace engine {

class Engine;

class SdlRenderer : public Renderer {
 public:
  // Does not own the SDL renderer. `keepsPicture`: the target holds its pixels from one frame
  // to the next (software surfaces and window surfaces do; a GPU back buffer does not).
  explicit SdlRenderer(SDL_Renderer* renderer, std::string fontPath = {}, bool keepsPicture = true);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool keepsPicture() const override { return keepsPicture_; }
  ScreenRect LabelExtent(const UILabel& label, const WidgetDraw& d) override;
  void BeginFrame(int targetWidth, int targetHeight, ScreenRect gameArea) override;
  void ClearViewport(ScreenRect viewport, Color color) override;
  void DrawSprite(const UISprite& sprite, const WidgetDraw& d) override;
  void DrawLabel(const UILabel& label, const WidgetDraw& d) override;
  void DrawTexture(const UITexture& texture, const WidgetDraw& d) override;
  void DrawMesh(const MeshDraw& mesh, const WidgetDraw& d) override;
  void DrawParticles(const ParticlesDraw& particles, const WidgetDraw& d) override;
  void EndFrame(const std::vector<ScreenRect>& changed) override;
  bool canMovePixels() const override { return keepsPicture_ && surface_ != nullptr; }
  bool PaintsMoved(const DrawItem& before, const DrawItem& after, int dx, int dy) override;
  void MovePixels(ScreenRect area, int dx, int dy) override;
  bool canKeepPixels() const override;
  void ReadPixels(ScreenRect area, uint32_t* out, int stride) override;
  void WritePixels(ScreenRect to, const uint32_t* from, int stride) override;
  ScreenRect OpaqueArea(const DrawItem& item) override;
  std::array<ScreenRect, 2> OpaqueAreas(const DrawItem& item) override;

  // The surface the SDL renderer draws into (asked again each time: a window's surface is made
  // anew when the window resizes), for moving its pixels; without it every change is painted.
  void SetSurface(std::function<SDL_Surface*()> surface) { surface_ = std::move(surface); }

  bool hasFont() const { return !fontPath_.empty(); }
  size_t cachedLabels() const { return labels_.size(); }
  // Label rasterisations since start (each cache miss counts one).
  uint64_t labelRasterisations() const { return rasterised_; }
  // Sprite pictures made since start (painted or fitted), and the bytes kept now.
  uint64_t picturesMade() const { return picturesMade_; }
  size_t pictureBytes() const { return pictureBytes_; }
  static constexpr size_t kPictureBudget = size_t{8} << 20;
  // Painted pictures this large go as soon as their first fit is made (a screen's first frame
  // would otherwise hold every large source beside its copy), and a name painted again right
  // after (a panel scaling in) keeps its source until the end of a frame that made no fit of it.
  static constexpr size_t kKeptSourceBytes = size_t{256} << 10;
  // Frames a smaller picture of a name drawn at another size since stays, and a small one: a
  // pulse paced at a few pictures a second comes back to its sizes within about a second.
  static constexpr uint64_t kPassedSizeFrames = 2;
  static constexpr size_t kSmallPictureBytes = size_t{20} << 10;
  static constexpr uint64_t kPassedSmallSizeFrames = 30;
  // Frames a size under kOtherWidgetSizeBytes stays unseen when another widget drew the name's
  // latest size: the map's road pieces share a name at many angles, each drawn only when a
  // region to repaint reaches it.
  static constexpr uint64_t kOtherWidgetSizeFrames = 600;
  static constexpr size_t kOtherWidgetSizeBytes = size_t{64} << 10;
  // Frames a painted picture stays once no fit of it was made: half a second, so the sources of a
  // screen's still pictures are gone before the window that opens over it scales in, and a pulse
  // that comes back to a size it let go paints its source again at most twice a second.
  static constexpr uint64_t kUnusedSourceFrames = 30;
  // Names of the sprite pictures kept now (painted and fitted), in order, for tests.
  std::vector<std::string> cachedPictureNames() const;
  // From now on every single load of `engine` lets go of the pictures and labels that the new
  // screen's first frame does not draw: a screen left behind keeps nothing here.
  void FollowScenes(Engine& engine);

  // Releases SDL_ttf once the last renderer is gone.
  static bool InitText();

 private:
  struct PictureKey {
    std::string name;
    int w = 0, h = 0, turn = 0, flip = 0;
  };
  struct PictureKeyView {
    std::string_view name;
    int w = 0, h = 0, turn = 0, flip = 0;
  };
  struct PictureLess {
    using is_transparent = void;
    static auto Tie(const PictureKey& k) {
      return std::tuple(std::string_view(k.name), k.w, k.h, k.turn, k.flip);
    }
    static auto Tie(const PictureKeyView& k) {
      return std::tuple(k.name, k.w, k.h, k.turn, k.flip);
    }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return Tie(a) < Tie(b);
    }
  };
  struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;  // painted stand-ins keep theirs to fit copies from
    int w = 0, h = 0;
    // Without a single transparent pixel: copied without blending when fully opaque, which the
    // software renderer does several times faster (full-screen backgrounds).
    bool opaque = false;
    // The longest run of rows without a transparent pixel, and of columns.
    int solidTop = 0, solidRows = 0;
    int solidLeft = 0, solidColumns = 0;
    // The widget that last asked for it (none for particles); only ever compared.
    const void* askedBy = nullptr;
    uint64_t lastFrame = 0;
    size_t bytes = 0;
  };
  using PictureCache = std::map<PictureKey, Picture, PictureLess>;
  struct LabelEntry {
    std::tuple<uint64_t, int, int, int, uint32_t, int, int> key;
    SDL_Surface* block = nullptr;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    SDL_Texture* scaled = nullptr;  // shrunk to fit its box
    int sw = 0, sh = 0;
    uint64_t lastFrame = 0;
    bool tried = false;  // rasterised for this key (a font may be missing)
  };
  struct ImageEntry {
    uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    SDL_Texture* fitted = nullptr;
    int fw = 0, fh = 0;
  };
  TTF_Font* Font(int pixelSize);
  // The bold face of the pictures' lettering, at a size (null when there is none).
  TTF_Font* HeavyFont(int pixelSize);
  // `fresh`: painted in this call rather than found.
  SDL_Surface* Painted(std::string_view name, int w, int h, bool& fresh);
  // After the first fit of a picture painted at w × h: a large one goes now, unless its name
  // was let go so in this frame or the one before.
  void LetGoAfterFirstFit(std::string_view name, int w, int h);
  const Picture* SpritePicture(std::string_view name, int w, int h, int turn, int flip,
                               const void* askedBy = nullptr);
  // A soft round white dot `px` across, tinted as it is drawn (a particle without art).
  const Picture* DotPicture(int px);
  LabelEntry* Label(const UILabel& label, const WidgetDraw& d);
  // The lines of a label set at `px`, one above the other (a new surface, or null).
  SDL_Surface* TextBlock(const std::vector<char32_t>& plain, const std::vector<Color>& colors,
                         const std::vector<UILabel::LineRange>& lines, int px, int spacing,
                         UILabel::Alignment align);
  SDL_Rect LabelRect(const UILabel& label, const WidgetDraw& d, LabelEntry& e);
  // A sprite's picture size and whether a move by whole pixels moves its pixels alike.
  bool SpriteMovesWhole(const UISprite& sprite, const WidgetDraw& d, int& w, int& h) const;
  SDL_Surface* RenderText(const std::string& text, int pixelSize, Color color);
  void Modulate(SDL_Texture* tex, const WidgetDraw& d, bool opaque);
  void DrawFilled(const Picture& p, const WidgetDraw& d, const UISprite& sprite);
  void ApplyClip(const WidgetDraw& d);
  // The software surface drawn into, when its pixels can be written here (32 bits a pixel).
  bool DirectTarget(BlitTarget& target);
  // Copies `src` of a picture (its ARGB8888 pixels, when known) 1 : 1 to `at` inside the draw's
  // clip: straight into the surface where it can, through SDL otherwise (the texture's
  // modulation and blend mode set).
  void Copy(SDL_Texture* texture, const SDL_Surface* pixels, SDL_Rect src, SDL_Rect at,
            const ScreenRect& clip, BlitTint tint);
  // How a widget's colour tints a picture copied for it (`opaque`: without a transparent pixel).
  static BlitTint TintOf(const WidgetDraw& d, bool opaque);
  static ScreenRect ClipOf(const WidgetDraw& d);
  void Forget(Picture& p);
  // A panel scaling in or out is fitted at every size it passes through and shown at each once:
  // the sizes of a name drawn at another size since go (large ones at once), and painted
  // pictures no fit was made of for a while.
  void ForgetPassedSizes();
  // The large pictures of a name not drawn in this frame, before another size of it is made.
  void ForgetLargeSizesOf(PictureCache& cache, std::string_view name);
  void KeepWithinBudget();
  void ForgetUndrawn();
  // Labels last drawn more than this many frames ago (0: any not drawn in this frame).
  void ForgetLabelsUnseenFor(uint64_t frames);

  SDL_Renderer* renderer_;
  std::function<SDL_Surface*()> surface_;
  // SDL drawing queued since the last flush: the surface is written directly only after it.
  bool queued_ = false;
  std::string fontPath_;
  bool keepsPicture_;
  TTF_Font* font_ = nullptr;  // the one face, at the size last asked for
  int fontPx_ = 0;
  std::string heavyPath_;
  TTF_Font* heavy_ = nullptr;
  int heavyPx_ = 0;
  PictureCache painted_, pictures_;
  // Large painted pictures let go after their first fit, and the frame: a name painted again in
  // the next frame is scaling, and keeps its source while it does.
  std::vector<std::pair<std::string, uint64_t>> letGoAfterFit_;
  // The widgets that drew a name and the last frame each did (kept for its memory).
  std::vector<std::pair<const void*, uint64_t>> owners_;
  // The pictures last found, by where the name asked for is kept and the size: a frame asks for
  // the same few many times over (in each region painted, for each cover), and the cache is a
  // tree keyed by name. An entry holds while no picture was forgotten since (the generation).
  struct Recent {
    const char* at = nullptr;
    int w = 0, h = 0, turn = 0, flip = 0;
    uint64_t generation = 0;
    const PictureKey* key = nullptr;
    Picture* picture = nullptr;
  };
  std::array<Recent, 256> recent_{};
  uint64_t pictureGeneration_ = 1;
  std::unordered_map<uint64_t, LabelEntry> labels_;
  std::unordered_map<const void*, ImageEntry> images_;
  uint64_t frame_ = 0, rasterised_ = 0, picturesMade_ = 0;
  unsigned artGeneration_ = 0;
  size_t pictureBytes_ = 0;
  ScreenRect area_;
  Engine* followed_ = nullptr;
  uint64_t loadHook_ = 0;
  bool screenLeft_ = false;  // a single load since the last frame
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
