#include "engine/SdlRenderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/ArtRules.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/LabelMarkup.h"
#include "engine/Log.h"
#include "engine/PictureFit.h"
#include "engine/StandInArt.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "engine/UITexture.h"

namespace engine {

namespace {

constexpr int kFlatFillPixels = 256 * 256;
constexpr uint64_t kLabelKeepFrames = 120;
constexpr int kMaxArtSize = 1024;
constexpr int kMaxPictureSize = 4096;
// Turns are kept in whole degrees: a spinning sprite or the aiming arrow reuses its pictures.
constexpr int kTurnSteps = 360;

Uint8 To8(float v) {
  return static_cast<Uint8>(RoundToInt(std::clamp(v, 0.0f, 1.0f) * 255));
}
uint32_t PackRgb(Color c) {
  return (uint32_t{To8(c.r)} << 16) | (uint32_t{To8(c.g)} << 8) | To8(c.b);
}

// Art is generated at sizes rounded up to a step, so a scale tween does not repaint every frame.
int ArtBucket(int px) {
  int v = std::clamp(px, 1, kMaxArtSize);
  int step = v <= 64 ? 8 : v <= 256 ? 32 : 64;
  return std::min(kMaxArtSize, (v + step - 1) / step * step);
}

// The drawn size in whole pixels.
int Pixels(float size) {
  return std::clamp(RoundToInt(size), 1, kMaxPictureSize);
}

// A picture of w × h whole pixels centred on the widget's centre.
SDL_Rect Placed(const WidgetDraw& d, int w, int h) {
  return {RoundToInt(d.cx - w / 2.0f), RoundToInt(d.cy - h / 2.0f), w, h};
}

// A turn in whole degrees, 0 to 359.
int TurnOf(float angle) {
  int turn = RoundToInt(angle * kTurnSteps / 360.0f);
  return ((turn % kTurnSteps) + kTurnSteps) % kTurnSteps;
}

// The box a clamped label's text is cut to.
SDL_Rect ClampBox(const WidgetDraw& d) {
  return {static_cast<int>(d.cx - d.w / 2), static_cast<int>(d.cy - d.h / 2),
          static_cast<int>(std::ceil(d.w)), static_cast<int>(std::ceil(d.h))};
}

// The longest run of rows without a single transparent pixel: `top` and `rows` (0 if none).
void OpaqueRows(SDL_Surface* s, int& top, int& rows) {
  top = rows = 0;
  if (!s || !s->format || s->format->BytesPerPixel != 4 || !s->format->Amask) return;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  for (int y = 0, run = 0; y < s->h; ++y) {
    auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    bool opaque = true;
    for (int x = 0; x < s->w && opaque; ++x)
      opaque = (row[x] & s->format->Amask) == s->format->Amask;
    run = opaque ? run + 1 : 0;
    if (run > rows) top = y + 1 - run, rows = run;
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

// The longest run of columns without a single transparent pixel: `left` and `columns`.
void OpaqueColumns(SDL_Surface* s, int& left, int& columns) {
  left = columns = 0;
  if (!s || !s->format || s->format->BytesPerPixel != 4 || !s->format->Amask) return;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  std::vector<bool> opaque(static_cast<size_t>(s->w), true);
  for (int y = 0; y < s->h; ++y) {
    auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & s->format->Amask) != s->format->Amask) opaque[static_cast<size_t>(x)] = false;
    }
  }
  for (int x = 0, run = 0; x < s->w; ++x) {
    run = opaque[static_cast<size_t>(x)] ? run + 1 : 0;
    if (run > columns) left = x + 1 - run, columns = run;
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

size_t BytesOf(const SDL_Surface* s) {
  return s ? static_cast<size_t>(s->pitch) * s->h : 0;
}

// The surface under each offscreen target's renderer, so drawing can write it directly.
std::unordered_map<const SDL_Renderer*, SDL_Surface*>& OffscreenSurfaces() {
  static std::unordered_map<const SDL_Renderer*, SDL_Surface*> surfaces;
  return surfaces;
}

// The font's own hinting snaps a thin flat stroke to the pixel grid and, at many sizes (18 and
// 30 among them), to no height at all: an underscore vanished from "#drimmoss_game". Light
// hinting keeps every stroke at least a pixel high.
void KeepThinStrokes(TTF_Font* font) {
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
}

}  // namespace

bool SdlRenderer::InitText() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("text rendering is not available: ") + TTF_GetError());
    return false;
  }
  return true;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontPath, bool keepsPicture)
    : renderer_(renderer), fontPath_(std::move(fontPath)), keepsPicture_(keepsPicture) {
  if (!InitText()) fontPath_.clear();
  if (fontPath_.empty()) Log::Warning("no font with Japanese glyphs found; labels are not drawn");
  if (!fontPath_.empty()) heavyPath_ = FindHeavyFont();
}

void SdlRenderer::Forget(Picture& p) {
  if (p.texture) SDL_DestroyTexture(p.texture);
  if (p.surface) SDL_FreeSurface(p.surface);
  pictureBytes_ -= p.bytes;
  p = {};
  ++pictureGeneration_;
}

SdlRenderer::~SdlRenderer() {
  if (followed_) followed_->RemoveSceneLoadedHook(loadHook_);
  for (auto& [k, p] : painted_) Forget(p);
  for (auto& [k, p] : pictures_) Forget(p);
  for (auto& [k, e] : labels_) {
    SDL_DestroyTexture(e.texture);
    SDL_DestroyTexture(e.scaled);
    SDL_FreeSurface(e.block);
  }
  for (auto& [k, e] : images_) {
    SDL_DestroyTexture(e.texture);
    SDL_DestroyTexture(e.fitted);
  }
  if (font_) TTF_CloseFont(font_);
  if (heavy_) TTF_CloseFont(heavy_);
}

TTF_Font* SdlRenderer::HeavyFont(int px) {
  if (heavyPath_.empty()) return nullptr;
  px = std::clamp(px, 4, 256);
  if (heavy_ && px == heavyPx_) return heavy_;
  if (heavy_ && TTF_SetFontSize(heavy_, px) == 0) {
    heavyPx_ = px;
    return heavy_;
  }
  if (heavy_) TTF_CloseFont(heavy_);
  FILE* file = std::fopen(heavyPath_.c_str(), "rbe");
  SDL_RWops* rw = file ? SDL_RWFromFP(file, SDL_TRUE) : nullptr;
  if (file && !rw) std::fclose(file);
  heavy_ = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  if (!heavy_) {
    // Lettering falls back to the one face.
    heavyPath_.clear();
    return nullptr;
  }
  KeepThinStrokes(heavy_);
  heavyPx_ = px;
  return heavy_;
}

TTF_Font* SdlRenderer::Font(int px) {
  if (fontPath_.empty()) return nullptr;
  px = std::clamp(px, 4, 256);
  if (font_ && px == fontPx_) return font_;
  // One face set to each size in turn: a face per size would hold its own copy of the font's
  // tables (a few hundred KiB each for a font with Japanese glyphs). Setting a size is what
  // opening at that size does, so the glyphs come out the same.
  if (font_ && TTF_SetFontSize(font_, px) == 0) {
    fontPx_ = px;
    return font_;
  }
  if (font_) TTF_CloseFont(font_);
  // Opened close-on-exec: a program the game starts never holds the font.
  FILE* file = std::fopen(fontPath_.c_str(), "rbe");
  SDL_RWops* rw = file ? SDL_RWFromFP(file, SDL_TRUE) : nullptr;
  if (file && !rw) std::fclose(file);
  font_ = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  if (!font_) {
    Log::Error("cannot open the font " + fontPath_ + ": " + TTF_GetError());
    fontPath_.clear();
    return nullptr;
  }
  KeepThinStrokes(font_);
  fontPx_ = px;
  return font_;
}

void SdlRenderer::BeginFrame(int, int, ScreenRect gameArea) {
  ++frame_;
  // Pictures with words were painted in the language before; they go when it changes.
  if (unsigned g = ArtRules::Shared().languageGeneration(); g != artGeneration_) {
    artGeneration_ = g;
    for (auto* cache : {&painted_, &pictures_}) {
      for (auto& [k, p] : *cache) Forget(p);
      cache->clear();
    }
  }
  area_ = gameArea;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::ClearViewport(ScreenRect v, Color color) {
  if (BlitTarget target; DirectTarget(target)) {
    if (queued_) SDL_RenderFlush(renderer_), queued_ = false;
    BlitFill(target, v, To8(color.r), To8(color.g), To8(color.b), 255);
    return;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, To8(color.r), To8(color.g), To8(color.b), 255);
  SDL_Rect r{v.x, v.y, v.w, v.h};
  SDL_RenderFillRect(renderer_, &r);
  queued_ = true;
}

void SdlRenderer::ApplyClip(const WidgetDraw& d) {
  if (d.clip) {
    SDL_Rect r{d.clip->x, d.clip->y, d.clip->w, d.clip->h};
    SDL_RenderSetClipRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

void SdlRenderer::ForgetLargeSizesOf(PictureCache& cache, std::string_view name) {
  for (auto at = cache.lower_bound(PictureKeyView{name, 0, 0, 0, 0});
       at != cache.end() && at->first.name == name;) {
    if (at->second.lastFrame != frame_ && at->second.bytes >= kKeptSourceBytes) {
      Forget(at->second);
      at = cache.erase(at);
    } else {
      ++at;
    }
  }
}

SDL_Surface* SdlRenderer::Painted(std::string_view name, int w, int h, bool& fresh) {
  auto it = painted_.find(PictureKeyView{name, w, h, 0, 0});
  fresh = it == painted_.end();
  if (!fresh) {
    it->second.lastFrame = frame_;
    return it->second.surface;
  }
  ForgetLargeSizesOf(painted_, name);
  std::string owned(name);
  const ArtStyle& style = ArtRules::Shared().Resolve(owned);
  Picture p;
  p.surface = PaintStandIn(
      style, owned, w, h, [this](int px) { return Font(px); },
      heavyPath_.empty() ? FontAt{} : FontAt{[this](int px) { return HeavyFont(px); }});
  p.w = w;
  p.h = h;
  p.bytes = BytesOf(p.surface);
  p.lastFrame = frame_;
  pictureBytes_ += p.bytes;
  ++picturesMade_;
  SDL_Surface* out = p.surface;
  painted_.emplace(PictureKey{std::move(owned), w, h, 0, 0}, p);
  return out;
}

const SdlRenderer::Picture* SdlRenderer::SpritePicture(std::string_view name, int w, int h,
                                                       int turn, int flip, const void* askedBy) {
  const auto at = reinterpret_cast<uintptr_t>(name.data());
  Recent& recent = recent_[((at >> 3) ^ (at >> 11) ^ static_cast<uintptr_t>(w) * 7919u ^
                            static_cast<uintptr_t>(h) * 104729u ^
                            static_cast<uintptr_t>(turn * 4 + flip) * 31u) %
                           recent_.size()];
  // The same place may hold another name by now: the name is compared too.
  Picture* found = nullptr;
  if (recent.generation == pictureGeneration_ && recent.at == name.data() && recent.w == w &&
      recent.h == h && recent.turn == turn && recent.flip == flip && recent.key->name == name) {
    found = recent.picture;
  } else if (auto it = pictures_.find(PictureKeyView{name, w, h, turn, flip});
             it != pictures_.end()) {
    found = &it->second;
    recent = {name.data(), w, h, turn, flip, pictureGeneration_, &it->first, found};
  }
  if (found) {
    found->lastFrame = frame_;
    found->askedBy = askedBy;
    return found;
  }
  // A panel scaling in: the size it passed goes before the next is made, not beside it.
  ForgetLargeSizesOf(pictures_, name);
  const int paintedW = ArtBucket(w), paintedH = ArtBucket(h);
  bool fresh = false;
  SDL_Surface* painted = Painted(name, paintedW, paintedH, fresh);
  float degrees = turn * 360.0f / kTurnSteps;
  int tw = w, th = h;
  if (turn || flip) TurnedSize(w, h, degrees, tw, th);
  Picture p;
  // Fitted straight into the texture's pixels: a picture made on the side and copied in would
  // hold a second full-size copy for a moment, which for a full-screen background is megabytes.
  p.texture = painted ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, tw, th)
                      : nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (p.texture && SDL_LockTexture(p.texture, nullptr, &pixels, &pitch) == 0) {
    SDL_Surface* into =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, tw, th, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    bool fitted = into && FitPictureInto(painted, w, h, degrees, flip & 1, flip & 2, into);
    if (fitted) {
      p.w = tw;
      p.h = th;
      OpaqueRows(into, p.solidTop, p.solidRows);
      OpaqueColumns(into, p.solidLeft, p.solidColumns);
      p.opaque = p.solidRows == th;
      p.bytes = BytesOf(into);
    }
    if (into) SDL_FreeSurface(into);
    SDL_UnlockTexture(p.texture);
    if (!fitted) {
      SDL_DestroyTexture(p.texture);
      p.texture = nullptr;
    }
  } else if (p.texture) {
    SDL_DestroyTexture(p.texture);
    p.texture = nullptr;
  }
  if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  if (fresh) LetGoAfterFirstFit(name, paintedW, paintedH);
  p.lastFrame = frame_;
  p.askedBy = askedBy;
  pictureBytes_ += p.bytes;
  ++picturesMade_;
  auto placed = pictures_.emplace(PictureKey{std::string(name), w, h, turn, flip}, p);
  return &placed.first->second;
}

void SdlRenderer::LetGoAfterFirstFit(std::string_view name, int w, int h) {
  auto it = painted_.find(PictureKeyView{name, w, h, 0, 0});
  if (it == painted_.end() || it->second.bytes < kKeptSourceBytes) return;
  auto scaling = std::find_if(letGoAfterFit_.begin(), letGoAfterFit_.end(),
                              [&](const auto& g) { return g.first == name; });
  if (scaling != letGoAfterFit_.end()) return;
  letGoAfterFit_.emplace_back(std::string(name), frame_);
  Forget(it->second);
  painted_.erase(it);
}

void SdlRenderer::FollowScenes(Engine& engine) {
  if (followed_) followed_->RemoveSceneLoadedHook(loadHook_);
  followed_ = &engine;
  loadHook_ = engine.AddSceneLoadedHook([this](const std::string& name) {
    // An additive load keeps the screen under it, parts of which the next frame need not draw.
    if (followed_->activeSceneName() == name) screenLeft_ = true;
  });
}

std::vector<std::string> SdlRenderer::cachedPictureNames() const {
  std::vector<std::string> out;
  for (auto* cache : {&painted_, &pictures_}) {
    for (auto& [k, p] : *cache) out.push_back(k.name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

void SdlRenderer::ForgetUndrawn() {
  for (auto* cache : {&painted_, &pictures_}) {
    for (auto& [k, p] : *cache) {
      if (p.lastFrame != frame_) Forget(p);
    }
    std::erase_if(*cache, [](const auto& kv) { return !kv.second.texture && !kv.second.surface; });
  }
  ForgetLabelsUnseenFor(0);
}

void SdlRenderer::ForgetLabelsUnseenFor(uint64_t frames) {
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (frame_ - it->second.lastFrame > frames) {
      SDL_DestroyTexture(it->second.texture);
      SDL_DestroyTexture(it->second.scaled);
      SDL_FreeSurface(it->second.block);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::ForgetPassedSizes() {
  // The sizes of one name lie together in each map. A size drawn (or, painted, fitted from)
  // before another size of its name was last goes: at once when it is large, after
  // kPassedSizeFrames when it is not, and after kPassedSmallSizeFrames when it is small
  // (particles and pulses come back to their sizes within a moment). A painted picture serves only
  // to fit copies from: once none has been made for a while, the copies drawn are all that stays.
  for (auto* cache : {&painted_, &pictures_}) {
    const uint64_t unused = cache == &painted_ ? kUnusedSourceFrames : ~uint64_t{0};
    for (auto first = cache->begin(); first != cache->end();) {
      auto last = first;
      uint64_t latest = 0;
      const void* latestBy = nullptr;
      owners_.clear();
      auto ownerOf = [&](const Picture& p) {
        return std::find_if(owners_.begin(), owners_.end(),
                            [&](const auto& o) { return o.first == p.askedBy; });
      };
      for (; last != cache->end() && last->first.name == first->first.name; ++last) {
        const Picture& p = last->second;
        if (p.lastFrame >= latest) latest = p.lastFrame, latestBy = p.askedBy;
        if (auto own = ownerOf(p); own == owners_.end())
          owners_.push_back({p.askedBy, p.lastFrame});
        else
          own->second = std::max(own->second, p.lastFrame);
      }
      for (auto it = first; it != last;) {
        const Picture& p = it->second;
        const uint64_t unseen = frame_ - p.lastFrame;
        // A picture of another widget's than the one that drew the latest size, not large, is
        // still that widget's while it drew no other size since, and is left alone while no
        // region reaches it. One its own widget has passed goes as any passed size: the cells of
        // a window scaling in share their names, and each leaves a size behind every frame.
        const bool anothers = p.askedBy && latestBy && p.askedBy != latestBy &&
                              p.bytes < kOtherWidgetSizeBytes && ownerOf(p)->second == p.lastFrame;
        const uint64_t passed = anothers                       ? kOtherWidgetSizeFrames
                                : p.bytes < kSmallPictureBytes ? kPassedSmallSizeFrames
                                                               : kPassedSizeFrames;
        if ((p.lastFrame < latest && (p.bytes >= kKeptSourceBytes || unseen > passed)) ||
            unseen > unused) {
          Forget(it->second);
          it = cache->erase(it);
        } else {
          ++it;
        }
      }
      first = last;
    }
  }
}

void SdlRenderer::KeepWithinBudget() {
  if (pictureBytes_ <= kPictureBudget) return;
  // The least recently drawn go first, down to three quarters of the budget; nothing drawn in
  // this frame goes.
  std::vector<std::pair<uint64_t, Picture*>> order;
  for (auto* cache : {&painted_, &pictures_}) {
    for (auto& [k, p] : *cache) {
      if (p.lastFrame != frame_) order.push_back({p.lastFrame, &p});
    }
  }
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [frame, p] : order) {
    if (pictureBytes_ <= kPictureBudget / 4 * 3) break;
    Forget(*p);
  }
  for (auto* cache : {&painted_, &pictures_}) {
    std::erase_if(*cache, [](const auto& kv) { return !kv.second.texture && !kv.second.surface; });
  }
}

BlitTint SdlRenderer::TintOf(const WidgetDraw& d, bool opaque) {
  return {To8(d.color.r), To8(d.color.g), To8(d.color.b), To8(d.color.a),
          !(d.color.a >= 1.0f && opaque)};
}

ScreenRect SdlRenderer::ClipOf(const WidgetDraw& d) {
  return d.clip ? *d.clip : ScreenRect{0, 0, 1 << 20, 1 << 20};
}

bool SdlRenderer::DirectTarget(BlitTarget& target) {
  SDL_Surface* s = surface_ ? surface_() : nullptr;
  if (!s && keepsPicture_) {
    auto it = OffscreenSurfaces().find(renderer_);
    if (it != OffscreenSurfaces().end()) s = it->second;
  }
  if (!s || !s->format || SDL_MUSTLOCK(s) || s->pitch % 4 != 0) return false;
  const Uint32 f = s->format->format;
  if (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) return false;
  target = {static_cast<uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h,
            f == SDL_PIXELFORMAT_ARGB8888};
  return true;
}

void SdlRenderer::Copy(SDL_Texture* tex, const SDL_Surface* pixels, SDL_Rect src, SDL_Rect at,
                       const ScreenRect& clip, BlitTint tint) {
  if (BlitTarget target; DirectTarget(target)) {
    BlitSource from;
    bool locked = false;
    Uint32 format = 0;
    int access = 0;
    if (pixels) {
      if (pixels->format->format == SDL_PIXELFORMAT_ARGB8888 && pixels->pitch % 4 == 0)
        from = {static_cast<const uint32_t*>(pixels->pixels), pixels->pitch / 4, {}};
    } else if (SDL_QueryTexture(tex, &format, &access, nullptr, nullptr) == 0 &&
               format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STREAMING) {
      // A software texture hands out its own pixels.
      void* at0 = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(tex, nullptr, &at0, &pitch) == 0) {
        locked = true;
        from = {static_cast<const uint32_t*>(at0), pitch / 4, {}};
      }
    }
    if (from.pixels) {
      if (queued_) SDL_RenderFlush(renderer_), queued_ = false;
      from.src = {src.x, src.y, src.w, src.h};
      BlitCopy(target, from, at.x, at.y, clip, tint);
      if (locked) SDL_UnlockTexture(tex);
      return;
    }
  }
  SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(tex, tint.a);
  SDL_SetTextureBlendMode(tex, tint.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, tex, &src, &at);
  queued_ = true;
}

void SdlRenderer::Modulate(SDL_Texture* tex, const WidgetDraw& d, bool opaque) {
  SDL_SetTextureColorMod(tex, To8(d.color.r), To8(d.color.g), To8(d.color.b));
  SDL_SetTextureAlphaMod(tex, To8(d.color.a));
  bool copyOnly = d.color.a >= 1.0f && opaque;
  SDL_SetTextureBlendMode(tex, copyOnly ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawFilled(const Picture& p, const WidgetDraw& d, const UISprite& sprite) {
  float f = std::clamp(sprite.fillAmount, 0.0f, 1.0f);
  if (f <= 0) return;
  Modulate(p.texture, d, p.opaque);
  SDL_Rect box = Placed(d, p.w, p.h);
  if (sprite.fillDirection == FillDirection::Horizontal ||
      sprite.fillDirection == FillDirection::Vertical) {
    SDL_Rect src{0, 0, p.w, p.h};
    if (sprite.fillDirection == FillDirection::Horizontal) {
      src.w = std::max(1, static_cast<int>(std::lround(p.w * f)));
      if (sprite.invert) src.x = p.w - src.w;
    } else {
      // Vertical fills grow from the bottom (from the top when inverted).
      src.h = std::max(1, static_cast<int>(std::lround(p.h * f)));
      if (!sprite.invert) src.y = p.h - src.h;
    }
    SDL_Rect dst{box.x + src.x, box.y + src.y, src.w, src.h};
    if (d.angle == 0) {
      Copy(p.texture, nullptr, src, dst, ClipOf(d), TintOf(d, p.opaque));
    } else {
      SDL_RenderCopyEx(renderer_, p.texture, &src, &dst, d.angle, nullptr, SDL_FLIP_NONE);
      queued_ = true;
    }
    return;
  }
  // Radial fills: a fan of triangles from the centre (360), the bottom middle (180) or the
  // bottom-left corner (90), sweeping clockwise.
  float ox = 0.5f, oy = 0.5f, start = -90, range = 360;
  if (sprite.fillDirection == FillDirection::Radial180) oy = 1, start = 180, range = 180;
  if (sprite.fillDirection == FillDirection::Radial90) ox = 0, oy = 1, start = -90, range = 90;
  float sweep = range * f;
  if (sprite.invert) start += range - sweep;
  start += sprite.fillStart;
  SDL_Color col{To8(d.color.r), To8(d.color.g), To8(d.color.b), To8(d.color.a)};
  float left = static_cast<float>(box.x), top = static_cast<float>(box.y);
  // A turned fill turns about the middle of its box, as the whole picture would.
  const float cx = left + p.w / 2.0f, cy = top + p.h / 2.0f;
  const float turn = static_cast<float>(d.angle) * 3.14159265f / 180;
  const float cs = std::cos(turn), sn = std::sin(turn);
  auto vertexAt = [&](float u, float v) {
    float x = left + u * p.w - cx, y = top + v * p.h - cy;
    return SDL_Vertex{{cx + x * cs - y * sn, cy + x * sn + y * cs}, col, {u, v}};
  };
  auto edgePoint = [&](float deg) {
    float a = deg * 3.14159265f / 180, dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - ox) / dx);
    if (dx < -1e-6f) t = std::min(t, -ox / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - oy) / dy);
    if (dy < -1e-6f) t = std::min(t, -oy / dy);
    return std::pair{ox + dx * t, oy + dy * t};
  };
  constexpr int kMaxSteps = 90;
  std::array<SDL_Vertex, 3 * kMaxSteps> verts;
  int steps = std::clamp(static_cast<int>(sweep / 4), 2, kMaxSteps);
  for (int i = 0; i < steps; ++i) {
    auto [u0, v0] = edgePoint(start + sweep * i / steps);
    auto [u1, v1] = edgePoint(start + sweep * (i + 1) / steps);
    verts[3 * i] = vertexAt(ox, oy);
    verts[3 * i + 1] = vertexAt(u0, v0);
    verts[3 * i + 2] = vertexAt(u1, v1);
  }
  SDL_RenderGeometry(renderer_, p.texture, verts.data(), 3 * steps, nullptr, 0);
  queued_ = true;
}

void SdlRenderer::DrawSprite(const UISprite& sprite, const WidgetDraw& d) {
  // A sprite with no picture chosen yet (a map tile whose image is still loading) shows nothing;
  // painting a stand-in for it would make a screen-sized picture for one frame.
  if (sprite.spriteName.empty()) return;
  int w = Pixels(d.w), h = Pixels(d.h);
  // Large flat pictures (backgrounds, map tiles) are one colour: a filled rectangle draws the
  // same pixels without blending a screen-sized texture.
  if (w * h >= kFlatFillPixels && d.angle == 0 && sprite.type != UISprite::Type::Filled) {
    const ArtStyle& style = ArtRules::Shared().Resolve(sprite.spriteName);
    if (style.shape == ArtShape::Fill) {
      ApplyClip(d);
      Color c{style.color.r * d.color.r, style.color.g * d.color.g, style.color.b * d.color.b,
              style.color.a * d.color.a};
      SDL_Rect r = Placed(d, w, h);
      // Filled here: SDL blends a see-through fill (a screen dimmed under a popup) a pixel at a
      // time through its general routine.
      if (BlitTarget target; DirectTarget(target)) {
        if (queued_) SDL_RenderFlush(renderer_), queued_ = false;
        const ScreenRect at = Intersect({r.x, r.y, r.w, r.h}, ClipOf(d));
        if (c.a >= 1) {
          BlitFill(target, at, To8(c.r), To8(c.g), To8(c.b), To8(c.a));
        } else {
          BlitBlendFill(target, at, To8(c.r), To8(c.g), To8(c.b), To8(c.a));
        }
        return;
      }
      SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, To8(c.r), To8(c.g), To8(c.b), To8(c.a));
      SDL_RenderFillRect(renderer_, &r);
      queued_ = true;
      return;
    }
  }
  bool filled = sprite.type == UISprite::Type::Filled && sprite.fillAmount < 1;
  int flip = (sprite.mirroredX() ? 1 : 0) | (sprite.mirroredY() ? 2 : 0);
  // A turned fill keeps the upright picture and is turned as it is drawn.
  int turn = filled ? 0 : TurnOf(d.angle);
  const Picture* p = SpritePicture(sprite.spriteName, w, h, turn, filled ? 0 : flip, &sprite);
  if (!p || !p->texture) return;
  ApplyClip(d);
  if (filled) {
    DrawFilled(*p, d, sprite);
    return;
  }
  Copy(p->texture, nullptr, {0, 0, p->w, p->h}, Placed(d, p->w, p->h), ClipOf(d),
       TintOf(d, p->opaque));
}

SDL_Surface* SdlRenderer::RenderText(const std::string& text, int px, Color color) {
  TTF_Font* f = Font(px);
  if (!f || text.empty()) return nullptr;
  SDL_Color fg{To8(color.r), To8(color.g), To8(color.b), 255};
  return TTF_RenderUTF8_Blended(f, text.c_str(), fg);
}

SDL_Surface* SdlRenderer::TextBlock(const std::vector<char32_t>& plain,
                                    const std::vector<Color>& colors,
                                    const std::vector<UILabel::LineRange>& lines, int px,
                                    int spacing, UILabel::Alignment align) {
  TTF_Font* font = Font(px);
  if (!font) return nullptr;
  int lineH = TTF_FontLineSkip(font);
  std::vector<SDL_Surface*> surfaces;
  int blockW = 1, blockH = 0;
  for (auto& line : lines) {
    std::vector<SDL_Surface*> parts;
    int lw = 0, lh = lineH;
    size_t i = line.begin;
    while (i < line.end) {
      size_t j = i;
      std::string chunk;
      while (j < line.end && colors[j] == colors[i]) AppendUtf8(chunk, plain[j++]);
      if (SDL_Surface* s = RenderText(chunk, px, colors[i])) {
        lw += s->w;
        lh = std::max(lh, s->h);
        parts.push_back(s);
      }
      i = j;
    }
    SDL_Surface* ls =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, lw), lh, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (SDL_Surface* s : parts) {
      SDL_Rect r{x, 0, s->w, s->h};
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, nullptr, ls, &r);
      x += s->w;
      SDL_FreeSurface(s);
    }
    surfaces.push_back(ls);
    blockW = std::max(blockW, lw);
    blockH += lh + (surfaces.size() > 1 ? spacing : 0);
  }
  SDL_Surface* block =
      SDL_CreateRGBSurfaceWithFormat(0, blockW, std::max(1, blockH), 32, SDL_PIXELFORMAT_ARGB8888);
  int y = 0;
  for (SDL_Surface* ls : surfaces) {
    int x = align == UILabel::Alignment::Left    ? 0
            : align == UILabel::Alignment::Right ? blockW - ls->w
                                                 : (blockW - ls->w) / 2;
    SDL_Rect r{x, y, ls->w, ls->h};
    SDL_SetSurfaceBlendMode(ls, SDL_BLENDMODE_NONE);
    if (block) SDL_BlitSurface(ls, nullptr, block, &r);
    y += ls->h + spacing;
    SDL_FreeSurface(ls);
  }
  return block;
}

SdlRenderer::LabelEntry* SdlRenderer::Label(const UILabel& label, const WidgetDraw& d) {
  if (label.text().empty()) return nullptr;
  int px = std::max(1, static_cast<int>(std::lround(label.printedFontSize() * d.pixelsPerUnit)));
  Color base = label.color;
  auto key = std::make_tuple(label.revision(), px, label.width, label.height, PackRgb(base),
                             static_cast<int>(label.effectiveAlignment()),
                             static_cast<int>(label.overflow));
  LabelEntry& e = labels_[label.Id().index | (uint64_t{label.Id().generation} << 32)];
  e.lastFrame = frame_;
  if (e.tried && e.key == key) return e.block ? &e : nullptr;
  if (e.texture) SDL_DestroyTexture(e.texture);
  if (e.scaled) SDL_DestroyTexture(e.scaled);
  if (e.block) SDL_FreeSurface(e.block);
  e = {};
  e.key = key;
  e.lastFrame = frame_;
  e.tried = true;
  ++rasterised_;
  // Colour of every printed character, then one surface per line.
  auto runs =
      ParseColorCodes(label.text(), Color{base.r, base.g, base.b, 1}, label.supportEncoding);
  std::vector<char32_t> plain;
  std::vector<Color> colors;
  for (auto& r : runs) {
    for (char32_t c : DecodeUtf8(r.text)) {
      plain.push_back(c);
      colors.push_back(r.color);
    }
  }
  auto lines = label.LayoutLines(plain);
  int spacing = static_cast<int>(label.spacingY * d.pixelsPerUnit);
  auto align = label.effectiveAlignment();
  SDL_Surface* block = TextBlock(plain, colors, lines, px, spacing, align);
  // The real glyphs are wider or the lines taller than the layout's metrics: a label that fits
  // its box is set again at the size that fits, since shrinking the letters' pixels would drop
  // whole rows and columns of them (an "e" losing its bar). One that grows to its lines keeps
  // to its width the same way.
  const bool shrinks = label.overflow == UILabel::Overflow::ShrinkContent;
  const bool keepsWidth = shrinks || label.overflow == UILabel::Overflow::ResizeHeight;
  auto overflows = [&](const SDL_Surface* b) {
    return b->w > d.w + 0.5f || (shrinks && b->h > d.h + 0.5f);
  };
  for (int tries = 0; tries < 3 && block && keepsWidth && overflows(block) && px > 1; ++tries) {
    float k = shrinks ? std::min(d.w / block->w, d.h / block->h) : d.w / block->w;
    int smaller = std::clamp(static_cast<int>(std::floor(px * k)), 1, px - 1);
    SDL_Surface* again = TextBlock(plain, colors, lines, smaller, spacing, align);
    if (!again) break;
    SDL_FreeSurface(block);
    block = again;
    px = smaller;
  }
  if (!block) return nullptr;
  e.block = block;
  e.texture = SDL_CreateTextureFromSurface(renderer_, block);
  e.w = block->w;
  e.h = block->h;
  if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  return &e;
}

SDL_Rect SdlRenderer::LabelRect(const UILabel& label, const WidgetDraw& d, LabelEntry& e) {
  // Fit the block into the label's box by its overflow rule, then place it by pivot and alignment.
  int w = e.w, h = e.h;
  if (label.overflow == UILabel::Overflow::ShrinkContent && (e.w > d.w || e.h > d.h) && e.w > 0 &&
      e.h > 0) {
    float k = std::min(d.w / e.w, d.h / e.h);
    w = std::max(1, static_cast<int>(std::lround(e.w * k)));
    h = std::max(1, static_cast<int>(std::lround(e.h * k)));
  }
  Vector2 pv = PivotOffset(label.pivot);
  float left = d.cx - d.w / 2, top = d.cy - d.h / 2;
  auto align = label.effectiveAlignment();
  float x = align == UILabel::Alignment::Left    ? left
            : align == UILabel::Alignment::Right ? left + d.w - w
                                                 : d.cx - w / 2.0f;
  float y = pv.y > 0.75f ? top : pv.y < 0.25f ? top + d.h - h : d.cy - h / 2.0f;
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), w, h};
}

ScreenRect SdlRenderer::LabelExtent(const UILabel& label, const WidgetDraw& d) {
  LabelEntry* e = Label(label, d);
  if (!e || !e->texture) return {};
  if (d.angle != 0) return d.clip ? *d.clip : BoxOf(d);  // turned text: anywhere in its clip
  SDL_Rect r = LabelRect(label, d, *e);
  return {r.x, r.y, r.w, r.h};
}

void SdlRenderer::DrawLabel(const UILabel& label, const WidgetDraw& d) {
  LabelEntry* e = Label(label, d);
  if (!e || !e->texture) return;
  SDL_Rect dst = LabelRect(label, d, *e);
  SDL_Texture* tex = e->texture;
  if (dst.w != e->w || dst.h != e->h) {
    // Shrunk to fit: the shrunk copy is kept until the box or the text changes.
    if (!e->scaled || e->sw != dst.w || e->sh != dst.h) {
      if (e->scaled) SDL_DestroyTexture(e->scaled);
      e->scaled = nullptr;
      if (SDL_Surface* s = FitPicture(e->block, dst.w, dst.h, 0, false, false)) {
        e->scaled = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
      }
      if (e->scaled) SDL_SetTextureBlendMode(e->scaled, SDL_BLENDMODE_BLEND);
      e->sw = dst.w;
      e->sh = dst.h;
    }
    if (e->scaled) tex = e->scaled;
  }
  ApplyClip(d);
  if (label.overflow == UILabel::Overflow::ClampContent) {
    SDL_Rect box = ClampBox(d);
    SDL_Rect clip = box;
    if (d.clip) {
      SDL_Rect c{d.clip->x, d.clip->y, d.clip->w, d.clip->h};
      SDL_IntersectRect(&box, &c, &clip);
    }
    SDL_RenderSetClipRect(renderer_, &clip);
  }
  if (d.angle == 0) {
    // The text's own colours are in its pixels: only its alpha is a tint.
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    const BlitTint tint{255, 255, 255, To8(d.color.a), true};
    Copy(
        tex, tex == e->texture ? e->block : nullptr, {0, 0, dst.w, dst.h}, dst,
        SDL_RenderIsClipEnabled(renderer_) ? ScreenRect{clip.x, clip.y, clip.w, clip.h} : ClipOf(d),
        tint);
  } else {
    SDL_SetTextureAlphaMod(tex, To8(d.color.a));
    SDL_RenderCopyEx(renderer_, tex, nullptr, &dst, d.angle, nullptr, SDL_FLIP_NONE);
    queued_ = true;
  }
}

void SdlRenderer::DrawTexture(const UITexture& texture, const WidgetDraw& d) {
  const Texture2D* t = texture.mainTexture.get();
  if (!t) return;
  ImageEntry& e = images_[t];
  int w = Pixels(d.w), h = Pixels(d.h);
  if (e.version != t->version() || (!e.texture && !e.fitted)) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.fitted) SDL_DestroyTexture(e.fitted);
    e = {};
    e.version = t->version();
  }
  bool turned = d.angle != 0;
  bool smooth = t->filterMode != FilterMode::Point;
  SDL_Surface* s = nullptr;
  auto source = [&] {
    if (!s)
      s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(t->pixels().data()), t->width(),
                                             t->height(), 32, t->width() * 4,
                                             SDL_PIXELFORMAT_RGBA32);
    return s;
  };
  if (turned && !e.texture && source()) {
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (e.texture) {
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
  }
  if (!turned && (!e.fitted || e.fw != w || e.fh != h) && source()) {
    if (e.fitted) SDL_DestroyTexture(e.fitted);
    e.fitted = nullptr;
    if (SDL_Surface* f = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
      if (smooth) {
        SDL_SoftStretchLinear(s, nullptr, f, nullptr);
      } else {
        SDL_SoftStretch(s, nullptr, f, nullptr);
      }
      e.fitted = SDL_CreateTextureFromSurface(renderer_, f);
      SDL_FreeSurface(f);
    }
    if (e.fitted) SDL_SetTextureBlendMode(e.fitted, SDL_BLENDMODE_BLEND);
    e.fw = w;
    e.fh = h;
  }
  if (s) SDL_FreeSurface(s);
  SDL_Texture* tex = turned ? e.texture : e.fitted;
  if (!tex) return;
  ApplyClip(d);
  Modulate(tex, d, false);
  SDL_Rect dst = Placed(d, w, h);
  if (turned) {
    SDL_RenderCopyEx(renderer_, tex, nullptr, &dst, d.angle, nullptr, SDL_FLIP_NONE);
  } else {
    SDL_RenderCopy(renderer_, tex, nullptr, &dst);
  }
  queued_ = true;
}

void SdlRenderer::DrawMesh(const MeshDraw& mesh, const WidgetDraw& d) {
  SDL_Texture* tex = nullptr;
  if (const Texture2D* t = mesh.texture) {
    ImageEntry& e = images_[t];
    if (e.version != t->version()) {
      if (e.texture) SDL_DestroyTexture(e.texture);
      if (e.fitted) SDL_DestroyTexture(e.fitted);
      e = {};
      e.version = t->version();
    }
    if (!e.texture) {
      if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
              const_cast<uint8_t*>(t->pixels().data()), t->width(), t->height(), 32, t->width() * 4,
              SDL_PIXELFORMAT_RGBA32)) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
      }
      if (!e.texture) return;
    }
    tex = e.texture;
    // The vertices carry the colour; a picture shared with a UITexture keeps none of its own.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(
        tex, t->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  const SDL_Color col{To8(d.color.r), To8(d.color.g), To8(d.color.b), To8(d.color.a)};
  std::vector<SDL_Vertex> verts;
  verts.reserve(mesh.triangles.size() * 3);
  for (const ScreenTriangle& t : mesh.triangles) {
    for (size_t k = 0; k < 3; ++k)
      verts.push_back({{t.at[k].x, t.at[k].y}, col, {t.uv[k].x, 1 - t.uv[k].y}});
  }
  ApplyClip(d);
  SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
  queued_ = true;
}

const SdlRenderer::Picture* SdlRenderer::DotPicture(int px) {
  // Kept with the sprites' pictures, under a name no sprite has, so it is let go as they are.
  static constexpr std::string_view kDot = "(particle dot)";
  auto it = pictures_.find(PictureKeyView{kDot, px, px, 0, 0});
  if (it != pictures_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  Picture p;
  p.texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, px, px);
  if (p.texture) {
    // White, whole in the middle and fading to nothing at the rim.
    std::vector<uint32_t> pixels(static_cast<size_t>(px) * px);
    const float r = px / 2.0f;
    for (int y = 0; y < px; ++y) {
      for (int x = 0; x < px; ++x) {
        const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
        const float a = std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f);
        pixels[static_cast<size_t>(y) * px + x] = uint32_t{To8(std::sqrt(a))} << 24 | 0xFFFFFF;
      }
    }
    SDL_UpdateTexture(p.texture, nullptr, pixels.data(), px * 4);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    p.w = p.h = px;
    p.bytes = pixels.size() * 4;
  }
  p.lastFrame = frame_;
  pictureBytes_ += p.bytes;
  ++picturesMade_;
  auto placed = pictures_.emplace(PictureKey{std::string(kDot), px, px, 0, 0}, p);
  return &placed.first->second;
}

void SdlRenderer::DrawParticles(const ParticlesDraw& particles, const WidgetDraw& d) {
  // Art only where a rule names the material: an unknown name would be a labelled placeholder.
  const bool art = !particles.material.empty() &&
                   ArtRules::Shared().Resolve(particles.material).shape != ArtShape::Unknown;
  ApplyClip(d);
  const ScreenRect clip = ClipOf(d);
  int lastPx = 0;
  const Picture* p = nullptr;
  WidgetDraw tint;
  for (const ScreenParticle& q : particles.particles) {
    const int px = Pixels(q.size);
    // A spot repaints one or two of an emitter's particles: the rest are passed over before any
    // lookup. A particle's picture is `px` square (upright, its own size).
    const int x0 = RoundToInt(q.at.x - px / 2.0f), y0 = RoundToInt(q.at.y - px / 2.0f);
    if (x0 >= clip.x + clip.w || y0 >= clip.y + clip.h || x0 + px <= clip.x || y0 + px <= clip.y)
      continue;
    // An emitter's particles mostly share one size: its picture is looked up once.
    if (px != lastPx) {
      p = art ? SpritePicture(particles.material, px, px, 0, 0) : DotPicture(px);
      lastPx = px;
    }
    if (!p || !p->texture) continue;
    tint.color = q.color;
    SDL_Rect dst{x0, y0, p->w, p->h};
    Copy(p->texture, nullptr, {0, 0, p->w, p->h}, dst, clip, TintOf(tint, p->opaque));
  }
}

void SdlRenderer::EndFrame(const std::vector<ScreenRect>&) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Forget labels that have not been in a frame for a while (destroyed or hidden).
  ForgetLabelsUnseenFor(kLabelKeepFrames);
  if (screenLeft_) {
    screenLeft_ = false;
    ForgetUndrawn();
  }
  // A large painted picture stays only while new fits of it are made (a panel scaling in): once
  // they stand still it goes, and a later size paints it again.
  for (auto it = painted_.begin(); it != painted_.end();) {
    if (it->second.bytes >= kKeptSourceBytes && it->second.lastFrame != frame_) {
      Forget(it->second);
      it = painted_.erase(it);
    } else {
      ++it;
    }
  }
  // A name let go in this frame is scaling if the next one paints it again.
  std::erase_if(letGoAfterFit_, [&](const auto& g) { return g.second < frame_; });
  ForgetPassedSizes();
  KeepWithinBudget();
}

bool SdlRenderer::SpriteMovesWhole(const UISprite& sprite, const WidgetDraw& d, int& w,
                                   int& h) const {
  w = Pixels(d.w);
  h = Pixels(d.h);
  if (sprite.type == UISprite::Type::Filled && sprite.fillAmount < 1) {
    // A turned part or a fan of triangles is placed at fractions of a pixel: it may fall on the
    // pixels a little differently elsewhere.
    return d.angle == 0 && (sprite.fillDirection == FillDirection::Horizontal ||
                            sprite.fillDirection == FillDirection::Vertical);
  }
  // A flat fill is a rectangle of w × h; a picture is copied whole, turned ones at their box.
  if (int turn = TurnOf(d.angle); turn != 0)
    TurnedSize(w, h, static_cast<float>(turn) * 360.0f / kTurnSteps, w, h);
  return true;
}

bool SdlRenderer::PaintsMoved(const DrawItem& before, const DrawItem& after, int dx, int dy) {
  const WidgetDraw &a = before.draw, &b = after.draw;
  auto movedBy = [&](const SDL_Rect& from, const SDL_Rect& to) {
    return to.x == from.x + dx && to.y == from.y + dy && to.w == from.w && to.h == from.h;
  };
  switch (after.op) {
    case DrawItem::Op::Clear:
    case DrawItem::Op::Mesh:
    case DrawItem::Op::Particles:
      return false;
    case DrawItem::Op::Sprite: {
      int w = 0, h = 0;
      return SpriteMovesWhole(*static_cast<const UISprite*>(b.widget), b, w, h) &&
             movedBy(Placed(a, w, h), Placed(b, w, h));
    }
    case DrawItem::Op::Label: {
      if (b.angle != 0) return false;
      auto& label = *static_cast<const UILabel*>(b.widget);
      LabelEntry* e = Label(label, b);
      if (!e || !e->texture) return true;  // drawn nowhere
      if (!movedBy(LabelRect(label, a, *e), LabelRect(label, b, *e))) return false;
      return label.overflow != UILabel::Overflow::ClampContent || movedBy(ClampBox(a), ClampBox(b));
    }
    case DrawItem::Op::Texture: {
      if (b.angle != 0) return false;
      int w = Pixels(b.w), h = Pixels(b.h);
      return movedBy(Placed(a, w, h), Placed(b, w, h));
    }
  }
  return false;
}

ScreenRect SdlRenderer::OpaqueArea(const DrawItem& item) {
  return OpaqueAreas(item)[0];
}

std::array<ScreenRect, 2> SdlRenderer::OpaqueAreas(const DrawItem& item) {
  // A clear fills its rectangle without blending.
  if (item.op == DrawItem::Op::Clear)
    return {item.draw.clip ? *item.draw.clip : ScreenRect{}, ScreenRect{}};
  if (item.op != DrawItem::Op::Sprite) return {};
  const WidgetDraw& d = item.draw;
  auto& sprite = *static_cast<const UISprite*>(d.widget);
  // No name draws nothing.
  if (sprite.spriteName.empty() || d.color.a < 1 ||
      (sprite.type == UISprite::Type::Filled && sprite.fillAmount < 1))
    return {};
  const ScreenRect clip = d.clip ? *d.clip : ScreenRect{0, 0, 1 << 20, 1 << 20};
  int w = Pixels(d.w), h = Pixels(d.h);
  if (w * h >= kFlatFillPixels && d.angle == 0 && sprite.type != UISprite::Type::Filled) {
    const ArtStyle& style = ArtRules::Shared().Resolve(sprite.spriteName);
    if (style.shape == ArtShape::Fill) {
      if (style.color.a < 1) return {};
      SDL_Rect r = Placed(d, w, h);
      return {Intersect({r.x, r.y, r.w, r.h}, clip), ScreenRect{}};
    }
  }
  int flip = (sprite.mirroredX() ? 1 : 0) | (sprite.mirroredY() ? 2 : 0);
  const Picture* p = SpritePicture(sprite.spriteName, w, h, TurnOf(d.angle), flip, &sprite);
  if (!p || !p->texture) return {};
  SDL_Rect r = Placed(d, p->w, p->h);
  std::array<ScreenRect, 2> out{};
  if (p->solidRows > 0) out[0] = Intersect({r.x, r.y + p->solidTop, r.w, p->solidRows}, clip);
  if (p->solidColumns > 0 && p->solidRows < p->h)
    out[1] = Intersect({r.x + p->solidLeft, r.y, p->solidColumns, r.h}, clip);
  return out;
}

void SdlRenderer::MovePixels(ScreenRect area, int dx, int dy) {
  SDL_Surface* s = surface_ ? surface_() : nullptr;
  if (!s) return;
  // Drawing queued so far lands first.
  SDL_RenderFlush(renderer_);
  queued_ = false;
  area = Intersect(area, {0, 0, s->w, s->h});
  ScreenRect to = Intersect(area, Shifted(area, dx, dy));
  if (IsEmpty(to)) return;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  const int bpp = s->format->BytesPerPixel;
  auto* pixels = static_cast<uint8_t*>(s->pixels);
  auto row = [&](int y) {
    uint8_t* dst = pixels + static_cast<ptrdiff_t>(y) * s->pitch + to.x * bpp;
    const uint8_t* src = pixels + static_cast<ptrdiff_t>(y - dy) * s->pitch + (to.x - dx) * bpp;
    std::memmove(dst, src, static_cast<size_t>(to.w) * bpp);
  };
  // Rows that overlap are copied from the side the move goes to first, so none is read after
  // it was written.
  if (dy > 0) {
    for (int y = to.y + to.h - 1; y >= to.y; --y) row(y);
  } else {
    for (int y = to.y; y < to.y + to.h; ++y) row(y);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

bool SdlRenderer::canKeepPixels() const {
  if (!canMovePixels()) return false;
  SDL_Surface* s = surface_();
  return s && s->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(s);
}

void SdlRenderer::ReadPixels(ScreenRect area, uint32_t* out, int stride) {
  SDL_Surface* s = surface_ ? surface_() : nullptr;
  if (!s || IsEmpty(area)) return;
  if (queued_) SDL_RenderFlush(renderer_), queued_ = false;
  const auto* pixels = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < area.h; ++y) {
    const uint8_t* src = pixels + static_cast<ptrdiff_t>(area.y + y) * s->pitch + area.x * 4;
    std::memcpy(out + static_cast<ptrdiff_t>(y) * stride, src, static_cast<size_t>(area.w) * 4);
  }
}

void SdlRenderer::WritePixels(ScreenRect to, const uint32_t* from, int stride) {
  SDL_Surface* s = surface_ ? surface_() : nullptr;
  if (!s || IsEmpty(to)) return;
  if (queued_) SDL_RenderFlush(renderer_), queued_ = false;
  auto* pixels = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < to.h; ++y) {
    uint8_t* dst = pixels + static_cast<ptrdiff_t>(to.y + y) * s->pitch + to.x * 4;
    std::memcpy(dst, from + static_cast<ptrdiff_t>(y) * stride, static_cast<size_t>(to.w) * 4);
  }
}

OffscreenTarget::OffscreenTarget(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                            SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_) OffscreenSurfaces()[renderer_] = surface_;
  if (!renderer_) Log::Error(std::string("cannot create an offscreen renderer: ") + SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
  if (renderer_) OffscreenSurfaces().erase(renderer_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool SaveSurfacePng(SDL_Surface* surface, const std::string& file) {
  if (!surface) return false;
  if (IMG_SavePNG(surface, file.c_str()) != 0) {
    Log::Error("cannot write " + file + ": " + IMG_GetError());
    return false;
  }
  return true;
}

bool OffscreenTarget::SavePng(const std::string& file) const {
  if (renderer_) SDL_RenderFlush(renderer_);
  return SaveSurfacePng(surface_, file);
}

}  // namespace engine
