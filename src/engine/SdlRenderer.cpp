#include "engine/SdlRenderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/ArtRules.h"
#include "engine/LabelMarkup.h"
#include "engine/Log.h"
#include "engine/StandInArt.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "engine/UITexture.h"

namespace engine {

namespace {
constexpr int kFlatFillPixels = 256 * 256;
}  // namespace
namespace {

constexpr uint64_t kLabelKeepFrames = 120;
constexpr int kMaxArtSize = 1024;

Uint8 To8(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
uint32_t PackRgb(Color c) {
  return (uint32_t{To8(c.r)} << 16) | (uint32_t{To8(c.g)} << 8) | To8(c.b);
}

// Art is generated at sizes rounded up to a step, so a scale tween does not repaint every frame.
int ArtBucket(float px) {
  int v = std::clamp(static_cast<int>(std::ceil(px)), 1, kMaxArtSize);
  int step = v <= 64 ? 8 : v <= 256 ? 32 : 64;
  return std::min(kMaxArtSize, (v + step - 1) / step * step);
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

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
  if (!InitText()) fontPath_.clear();
  if (fontPath_.empty()) Log::Warning("no font with Japanese glyphs found; labels are not drawn");
}

SdlRenderer::~SdlRenderer() {
  for (auto& [k, t] : art_) SDL_DestroyTexture(t);
  for (auto& [k, e] : labels_) SDL_DestroyTexture(e.texture);
  for (auto& [k, e] : images_) SDL_DestroyTexture(e.texture);
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* SdlRenderer::Font(int px) {
  if (fontPath_.empty()) return nullptr;
  px = std::clamp(px, 4, 256);
  auto it = fonts_.find(px);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), px);
  if (!f) {
    Log::Error("cannot open the font " + fontPath_ + ": " + TTF_GetError());
    fontPath_.clear();
    return nullptr;
  }
  fonts_[px] = f;
  return f;
}

void SdlRenderer::BeginFrame(int, int, ScreenRect gameArea) {
  ++frame_;
  area_ = gameArea;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::ClearViewport(ScreenRect v, Color color) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, To8(color.r), To8(color.g), To8(color.b), 255);
  SDL_Rect r{v.x, v.y, v.w, v.h};
  SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderer::ApplyClip(const WidgetDraw& d) {
  if (d.clip) {
    SDL_Rect r{d.clip->x, d.clip->y, d.clip->w, d.clip->h};
    SDL_RenderSetClipRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

namespace {

bool IsOpaque(SDL_Surface* s) {
  if (!s || !s->format || s->format->BytesPerPixel != 4 || !s->format->Amask) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & s->format->Amask) != s->format->Amask) {
        opaque = false;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

}  // namespace

SDL_Texture* SdlRenderer::ArtTexture(const std::string& name, int w, int h) {
  auto key = std::make_tuple(name, w, h);
  auto it = art_.find(key);
  if (it != art_.end()) return it->second;
  const ArtStyle& style = ArtRules::Shared().Resolve(name);
  int captionPx = style.shape == ArtShape::Digit ? static_cast<int>(h * 0.8f)
                  : !style.mark.empty()          ? static_cast<int>(h * 0.55f)
                                                 : std::clamp(h / 3, 8, 28);
  SDL_Surface* s = PaintStandIn(style, name, w, h, Font(captionPx));
  SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
  if (t && IsOpaque(s)) opaque_.insert(t);
  if (s) SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  art_[key] = t;
  return t;
}

void SdlRenderer::DrawTextured(SDL_Texture* tex, int texW, int texH, const WidgetDraw& d,
                               const UISprite* sprite) {
  if (!tex) return;
  ApplyClip(d);
  SDL_SetTextureColorMod(tex, To8(d.color.r), To8(d.color.g), To8(d.color.b));
  SDL_SetTextureAlphaMod(tex, To8(d.color.a));
  bool copyOnly = d.color.a >= 1.0f && opaque_.count(tex) != 0;
  SDL_SetTextureBlendMode(tex, copyOnly ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  int flip = SDL_FLIP_NONE;
  if (sprite && sprite->mirroredX()) flip |= SDL_FLIP_HORIZONTAL;
  if (sprite && sprite->mirroredY()) flip |= SDL_FLIP_VERTICAL;
  float left = d.cx - d.w / 2, top = d.cy - d.h / 2;
  if (sprite && sprite->type == UISprite::Type::Filled && sprite->fillAmount < 1) {
    float f = std::clamp(sprite->fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    if (sprite->fillDirection == FillDirection::Horizontal ||
        sprite->fillDirection == FillDirection::Vertical) {
      bool horizontal = sprite->fillDirection == FillDirection::Horizontal;
      SDL_Rect src{0, 0, texW, texH};
      SDL_FRect dst{left, top, d.w, d.h};
      if (horizontal) {
        src.w = std::max(1, static_cast<int>(std::lround(texW * f)));
        dst.w = d.w * f;
        if (sprite->invert) {
          src.x = texW - src.w;
          dst.x = left + d.w - dst.w;
        }
      } else {
        // Vertical fills grow from the bottom (from the top when inverted).
        src.h = std::max(1, static_cast<int>(std::lround(texH * f)));
        dst.h = d.h * f;
        if (!sprite->invert) {
          src.y = texH - src.h;
          dst.y = top + d.h - dst.h;
        }
      }
      SDL_RenderCopyExF(renderer_, tex, &src, &dst, d.angle, nullptr,
                        static_cast<SDL_RendererFlip>(flip));
      return;
    }
    // Radial fills: a fan of triangles from the centre (360), the bottom middle (180) or the
    // bottom-left corner (90), sweeping clockwise.
    float ox = 0.5f, oy = 0.5f, start = -90, range = 360;
    if (sprite->fillDirection == FillDirection::Radial180) oy = 1, start = 180, range = 180;
    if (sprite->fillDirection == FillDirection::Radial90) ox = 0, oy = 1, start = -90, range = 90;
    float sweep = range * f;
    if (sprite->invert) start += range - sweep;
    std::vector<SDL_Vertex> verts;
    SDL_Color col{To8(d.color.r), To8(d.color.g), To8(d.color.b), To8(d.color.a)};
    auto vertexAt = [&](float u, float v) {
      return SDL_Vertex{{left + u * d.w, top + v * d.h}, col, {u, v}};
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
    int steps = std::max(2, static_cast<int>(sweep / 4));
    for (int i = 0; i < steps; ++i) {
      auto [u0, v0] = edgePoint(start + sweep * i / steps);
      auto [u1, v1] = edgePoint(start + sweep * (i + 1) / steps);
      verts.push_back(vertexAt(ox, oy));
      verts.push_back(vertexAt(u0, v0));
      verts.push_back(vertexAt(u1, v1));
    }
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    return;
  }
  SDL_FRect dst{left, top, d.w, d.h};
  SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, d.angle, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawSprite(const UISprite& sprite, const WidgetDraw& d) {
  int w = ArtBucket(d.w), h = ArtBucket(d.h);
  // Large flat pictures (backgrounds, map tiles) are one colour: a filled rectangle draws the
  // same pixels without blending a screen-sized texture.
  if (w * h >= kFlatFillPixels && d.angle == 0 && sprite.type != UISprite::Type::Filled) {
    const ArtStyle& style = ArtRules::Shared().Resolve(sprite.spriteName);
    if (style.shape == ArtShape::Fill) {
      ApplyClip(d);
      Color c{style.color.r * d.color.r, style.color.g * d.color.g, style.color.b * d.color.b,
              style.color.a * d.color.a};
      SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, To8(c.r), To8(c.g), To8(c.b), To8(c.a));
      SDL_FRect r{d.cx - d.w / 2, d.cy - d.h / 2, d.w, d.h};
      SDL_RenderFillRectF(renderer_, &r);
      return;
    }
  }
  DrawTextured(ArtTexture(sprite.spriteName, w, h), w, h, d, &sprite);
}

SDL_Surface* SdlRenderer::RenderText(const std::string& text, int px, Color color) {
  TTF_Font* f = Font(px);
  if (!f || text.empty()) return nullptr;
  SDL_Color fg{To8(color.r), To8(color.g), To8(color.b), 255};
  return TTF_RenderUTF8_Blended(f, text.c_str(), fg);
}

void SdlRenderer::DrawLabel(const UILabel& label, const WidgetDraw& d) {
  if (label.text().empty()) return;
  int px = std::max(1, static_cast<int>(std::lround(label.fontSize * d.pixelsPerUnit)));
  Color base = label.color;
  auto key = std::make_tuple(label.revision(), px, label.width, label.height, PackRgb(base),
                             static_cast<int>(label.effectiveAlignment()),
                             static_cast<int>(label.overflow));
  LabelEntry& e = labels_[label.Id().index | (uint64_t{label.Id().generation} << 32)];
  if (!e.texture || e.key != key) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e = {};
    e.key = key;
    ++rasterised_;
    TTF_Font* font = Font(px);
    if (!font) return;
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
    int lineH = TTF_FontLineSkip(font),
        spacing = static_cast<int>(label.spacingY * d.pixelsPerUnit);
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
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, blockW, std::max(1, blockH), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    int y = 0;
    auto align = label.effectiveAlignment();
    for (SDL_Surface* ls : surfaces) {
      int x = align == UILabel::Alignment::Left    ? 0
              : align == UILabel::Alignment::Right ? blockW - ls->w
                                                   : (blockW - ls->w) / 2;
      SDL_Rect r{x, y, ls->w, ls->h};
      SDL_SetSurfaceBlendMode(ls, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(ls, nullptr, block, &r);
      y += ls->h + spacing;
      SDL_FreeSurface(ls);
    }
    e.texture = SDL_CreateTextureFromSurface(renderer_, block);
    e.w = block->w;
    e.h = block->h;
    SDL_FreeSurface(block);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  }
  e.lastFrame = frame_;
  if (!e.texture) return;
  // Fit the block into the label's box by its overflow rule, then place it by pivot and alignment.
  float bw = static_cast<float>(e.w), bh = static_cast<float>(e.h);
  float k = 1;
  if (label.overflow == UILabel::Overflow::ShrinkContent && (bw > d.w || bh > d.h) && bw > 0 &&
      bh > 0) {
    k = std::min(d.w / bw, d.h / bh);
  }
  float w = bw * k, h = bh * k;
  Vector2 pv = PivotOffset(label.pivot);
  float left = d.cx - d.w / 2, top = d.cy - d.h / 2;
  auto align = label.effectiveAlignment();
  float x = align == UILabel::Alignment::Left    ? left
            : align == UILabel::Alignment::Right ? left + d.w - w
                                                 : d.cx - w / 2;
  float y = pv.y > 0.75f ? top : pv.y < 0.25f ? top + d.h - h : d.cy - h / 2;
  ApplyClip(d);
  if (label.overflow == UILabel::Overflow::ClampContent) {
    SDL_Rect box{static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::ceil(d.w)),
                 static_cast<int>(std::ceil(d.h))};
    SDL_Rect clip = box;
    if (d.clip) {
      SDL_Rect c{d.clip->x, d.clip->y, d.clip->w, d.clip->h};
      SDL_IntersectRect(&box, &c, &clip);
    }
    SDL_RenderSetClipRect(renderer_, &clip);
  }
  SDL_SetTextureAlphaMod(e.texture, To8(d.color.a));
  SDL_FRect dst{x, y, w, h};
  SDL_RenderCopyExF(renderer_, e.texture, nullptr, &dst, d.angle, nullptr, SDL_FLIP_NONE);
}

void SdlRenderer::DrawTexture(const UITexture& texture, const WidgetDraw& d) {
  const Texture2D* t = texture.mainTexture.get();
  if (!t) return;
  ImageEntry& e = images_[t];
  if (!e.texture || e.version != t->version()) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(t->pixels().data()), t->width(),
                                           t->height(), 32, t->width() * 4, SDL_PIXELFORMAT_RGBA32);
    e.texture = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    e.version = t->version();
    if (e.texture) {
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture, t->filterMode == FilterMode::Point ? SDL_ScaleModeNearest
                                                                            : SDL_ScaleModeLinear);
    }
  }
  DrawTextured(e.texture, t->width(), t->height(), d, nullptr);
}

void SdlRenderer::EndFrame() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Forget labels that have not been drawn for a while (destroyed or hidden).
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (frame_ - it->second.lastFrame > kLabelKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

OffscreenTarget::OffscreenTarget(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                            SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) Log::Error(std::string("cannot create an offscreen renderer: ") + SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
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
