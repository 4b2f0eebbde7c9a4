#include "engine/StandInArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Canvas.h"
#include "engine/HouseArt.h"
#include "engine/LabelMarkup.h"
#include "engine/TextFit.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

void PaintBubble(Canvas& c, const ArtStyle& s) {
  float w = c.width(), h = c.height(), r = std::min(w, h) / 2 - 1;
  c.FillCircle(w / 2, h / 2, r, Shade(s.color, 0.7f));
  c.FillCircle(w / 2, h / 2, r * 0.88f, s.color);
  c.FillEllipse(w / 2 - r * 0.3f, h / 2 - r * 0.35f, r * 0.32f, r * 0.2f, Color{1, 1, 1, 0.75f});
}

void PaintTile(Canvas& c, const ArtStyle& s) {
  float w = c.width(), h = c.height(), m = std::min(w, h);
  c.FillRoundRect(1, 1, w - 2, h - 2, m * 0.18f, Shade(s.color, 0.65f));
  c.FillRoundRect(m * 0.08f, m * 0.08f, w - m * 0.16f, h - m * 0.2f, m * 0.14f, s.color);
  c.FillRoundRect(m * 0.18f, m * 0.14f, w - m * 0.36f, h * 0.18f, m * 0.08f, Shade(s.color, 1.45f));
}

void PaintCat(Canvas& c, const ArtStyle& s) {
  float w = c.width(), h = c.height(), m = std::min(w, h);
  float cx = w / 2, cy = h * 0.56f, r = m * 0.36f;
  Color dark = Shade(s.color, 0.55f);
  c.FillPolygon({{cx - r * 0.95f, cy - r * 0.2f},
                 {cx - r * 0.75f, cy - r * 1.35f},
                 {cx - r * 0.15f, cy - r * 0.8f}},
                s.color);
  c.FillPolygon({{cx + r * 0.95f, cy - r * 0.2f},
                 {cx + r * 0.75f, cy - r * 1.35f},
                 {cx + r * 0.15f, cy - r * 0.8f}},
                s.color);
  c.FillPolygon({{cx - r * 0.75f, cy - r * 0.45f},
                 {cx - r * 0.68f, cy - r * 1.05f},
                 {cx - r * 0.35f, cy - r * 0.75f}},
                Color{1, 0.75f, 0.8f, 1});
  c.FillPolygon({{cx + r * 0.75f, cy - r * 0.45f},
                 {cx + r * 0.68f, cy - r * 1.05f},
                 {cx + r * 0.35f, cy - r * 0.75f}},
                Color{1, 0.75f, 0.8f, 1});
  c.FillEllipse(cx, cy, r, r * 0.85f, s.color);
  c.FillEllipse(cx - r * 0.38f, cy - r * 0.05f, r * 0.12f, r * 0.17f, dark);
  c.FillEllipse(cx + r * 0.38f, cy - r * 0.05f, r * 0.12f, r * 0.17f, dark);
  c.FillPolygon(
      {{cx - r * 0.1f, cy + r * 0.2f}, {cx + r * 0.1f, cy + r * 0.2f}, {cx, cy + r * 0.32f}},
      Color{0.9f, 0.4f, 0.5f, 1});
  for (int side = -1; side <= 1; side += 2) {
    for (int k = 0; k < 2; ++k) {
      float y = cy + r * (0.25f + 0.12f * k);
      c.FillPolygon({{cx + side * r * 0.3f, y},
                     {cx + side * r * 1.05f, y - r * 0.05f + k * r * 0.1f},
                     {cx + side * r * 1.05f, y - r * 0.02f + k * r * 0.1f},
                     {cx + side * r * 0.3f, y + r * 0.03f}},
                    dark);
    }
  }
}

void PaintPanel(Canvas& c, const ArtStyle& s, bool button) {
  float w = c.width(), h = c.height(), m = std::min(w, h);
  float border = RimOf(s, w, h);
  c.FillRoundRect(0, 0, w, h, m * 0.2f, Shade(s.color, 0.6f));
  c.FillRoundRect(border, border, w - 2 * border, h - 2 * border, m * 0.16f, s.color);
  if (button)
    c.FillRoundRect(border * 2, border * 1.5f, w - 4 * border, (h - 2 * border) * 0.4f, m * 0.12f,
                    Shade(s.color, 1.35f));
}

void PaintStar(Canvas& c, const ArtStyle& s) {
  float w = c.width(), h = c.height(), r = std::min(w, h) / 2 - 1;
  std::vector<Vector2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? r * 0.45f : r;
    pts.push_back({w / 2 + std::cos(a) * rr, h / 2 + 0.06f * h + std::sin(a) * rr});
  }
  c.FillPolygon(pts, s.color);
}

// A launcher pointing up: a broad base, a shaft and a head.
void PaintArrow(Canvas& c, const ArtStyle& s) {
  float w = c.width(), h = c.height();
  Color dark = Shade(s.color, 0.6f);
  c.FillRoundRect(w * 0.38f, h * 0.3f, w * 0.24f, h * 0.5f, w * 0.06f, dark);
  c.FillRoundRect(w * 0.42f, h * 0.32f, w * 0.16f, h * 0.46f, w * 0.05f, s.color);
  c.FillPolygon({{w * 0.5f, 1}, {w * 0.86f, h * 0.36f}, {w * 0.14f, h * 0.36f}}, dark);
  c.FillPolygon({{w * 0.5f, h * 0.05f}, {w * 0.76f, h * 0.33f}, {w * 0.24f, h * 0.33f}}, s.color);
  c.FillEllipse(w * 0.5f, h * 0.86f, w * 0.46f, h * 0.13f, dark);
  c.FillEllipse(w * 0.5f, h * 0.85f, w * 0.4f, h * 0.1f, Shade(s.color, 1.3f));
}

void PaintHeart(Canvas& c, const ArtStyle& s) {
  float w = c.width(), h = c.height();
  float r = std::min(w / 4.1f, h / 3.4f);
  c.FillCircle(w / 2 - r, h * 0.36f, r, s.color);
  c.FillCircle(w / 2 + r, h * 0.36f, r, s.color);
  c.FillPolygon({{w / 2 - 2 * r, h * 0.42f}, {w / 2 + 2 * r, h * 0.42f}, {w / 2, h * 0.95f}},
                s.color);
}

// A light cog on a coloured disc, the mark of a settings button in any language.
void PaintGear(Canvas& c, const ArtStyle& s) {
  float w = c.width(), h = c.height(), cx = w / 2, cy = h / 2;
  float r = std::min(w, h) / 2 - 1;
  c.FillCircle(cx, cy, r, Shade(s.color, 0.7f));
  c.FillCircle(cx, cy, r * 0.9f, s.color);
  const int teeth = 8;
  float outer = r * 0.72f, inner = r * 0.52f;
  std::vector<Vector2> cog;
  for (int i = 0; i < teeth * 4; ++i) {
    // Each tooth: two corners out, two in.
    float a = (i / 4 + (i % 4) * 0.25f) * 2 * kPi / teeth;
    float rr = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
    cog.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  Color light = Shade(s.color, 1.8f);
  c.FillPolygon(cog, light);
  c.FillCircle(cx, cy, inner * 0.98f, light);
  c.FillCircle(cx, cy, r * 0.22f, s.color);
}

// Eight dots round a ring, each fainter than the one before it, so the wheel never looks the
// same after a part of a turn: its turning shows at any speed.
void PaintSpinner(Canvas& c, const ArtStyle& s) {
  float w = c.width(), h = c.height(), cx = w / 2, cy = h / 2;
  float r = std::min(w, h) / 2;
  const int dots = 8;
  float dot = r * 0.19f, ring = r - dot - 1;
  for (int i = 0; i < dots; ++i) {
    float a = -kPi / 2 + i * 2 * kPi / dots;
    float fade = 1.0f - static_cast<float>(i) / dots;
    Color ink = s.color;
    ink.a *= 0.15f + 0.85f * fade;
    float size = dot * (0.6f + 0.4f * fade);
    c.FillCircle(cx + std::cos(a) * ring, cy + std::sin(a) * ring, size, ink);
  }
}

// Three puffs over a flat base, with a soft shadow under them.
void PaintCloud(Canvas& c, const ArtStyle& s) {
  float w = c.width(), h = c.height();
  Color shadow = Shade(s.color, 0.85f);
  const struct {
    float x, y, r;
  } puffs[] = {{0.3f, 0.6f, 0.24f}, {0.52f, 0.42f, 0.32f}, {0.74f, 0.6f, 0.22f}};
  for (auto p : puffs) c.FillCircle(w * p.x, h * p.y + 2, h * p.r * 1.3f, shadow);
  c.FillRoundRect(w * 0.14f, h * 0.55f, w * 0.72f, h * 0.36f, h * 0.18f, shadow);
  for (auto p : puffs) c.FillCircle(w * p.x, h * p.y, h * p.r * 1.3f, s.color);
  c.FillRoundRect(w * 0.14f, h * 0.52f, w * 0.72f, h * 0.34f, h * 0.17f, s.color);
}

// A padlock: a grey shackle over a coloured body with a keyhole.
void PaintLock(Canvas& c, const ArtStyle& s) {
  float w = c.width(), h = c.height(), m = std::min(w, h);
  Color steel{0.45f, 0.46f, 0.5f, 1};
  // The shackle: an arch of outer radius ro and inner radius ri standing on the body.
  float cx = w / 2, cy = h * 0.36f, ro = w * 0.28f, ri = w * 0.17f;
  std::vector<Vector2> arch;
  for (int i = 0; i <= 16; ++i) {
    float a = kPi + i * kPi / 16;
    arch.push_back({cx + std::cos(a) * ro, cy + std::sin(a) * ro});
  }
  arch.push_back({cx + ro, h * 0.5f});
  arch.push_back({cx + ri, h * 0.5f});
  for (int i = 16; i >= 0; --i) {
    float a = kPi + i * kPi / 16;
    arch.push_back({cx + std::cos(a) * ri, cy + std::sin(a) * ri});
  }
  arch.push_back({cx - ri, h * 0.5f});
  arch.push_back({cx - ro, h * 0.5f});
  c.FillPolygon(arch, steel);
  c.FillRoundRect(w * 0.12f, h * 0.42f, w * 0.76f, h * 0.54f, m * 0.1f, Shade(s.color, 0.65f));
  c.FillRoundRect(w * 0.16f, h * 0.46f, w * 0.68f, h * 0.46f, m * 0.08f, s.color);
  c.FillCircle(w * 0.5f, h * 0.64f, m * 0.08f, Shade(s.color, 0.4f));
  c.FillRoundRect(w * 0.46f, h * 0.66f, w * 0.08f, h * 0.16f, m * 0.03f, Shade(s.color, 0.4f));
}

// A rim of the colour round a faint wash of it, a tenth of the picture wide: a marking or a
// highlight laid over something that must stay seen (a conveyor's cell over the piece riding
// it, the tutorial's ring round the bowl). The rim lets a little through as well.
void PaintOutline(Canvas& c, const ArtStyle& s, bool round) {
  const float w = c.width(), h = c.height(), rim = std::max(2.0f, std::min(w, h) * 0.1f);
  Color wash = s.color, edge = s.color;
  wash.a *= 0.22f;
  edge.a *= 0.85f;
  if (!round) {
    c.Fill(wash);
    c.FillRoundRect(0, 0, w, rim, 0, edge);
    c.FillRoundRect(0, h - rim, w, rim, 0, edge);
    c.FillRoundRect(0, rim, rim, h - 2 * rim, 0, edge);
    c.FillRoundRect(w - rim, rim, rim, h - 2 * rim, 0, edge);
    return;
  }
  // An elliptic band: each pixel's distance out from the middle, in units of the radii, with a
  // pixel's width of soft edge on both sides of the rim.
  const float rx = w / 2 - 0.5f, ry = h / 2 - 0.5f, rmin = std::min(rx, ry);
  const float inner = 1 - rim / rmin;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const float dx = (x + 0.5f - w / 2) / rx, dy = (y + 0.5f - h / 2) / ry;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float in = std::clamp((d - 1) * -rmin + 0.5f, 0.0f, 1.0f);
      const float past = std::clamp((d - inner) * rmin + 0.5f, 0.0f, 1.0f);
      c.Blend(x, y, wash, in * (1 - past));
      c.Blend(x, y, edge, in * past);
    }
}

// A jagged dark line across the picture, and a shorter branch.
void PaintCracks(Canvas& c) {
  float w = c.width(), h = c.height(), t = std::max(1.2f, std::min(w, h) * 0.045f);
  Color dark{0.12f, 0.1f, 0.1f, 0.85f};
  const Vector2 pts[] = {
      {0.3f, 0.12f}, {0.45f, 0.38f}, {0.36f, 0.55f}, {0.58f, 0.8f}, {0.52f, 0.92f}};
  auto seg = [&](Vector2 a, Vector2 b) {
    Vector2 d{(b.y - a.y) * h, -(b.x - a.x) * w};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0) return;
    d = {d.x / len * t, d.y / len * t};
    c.FillPolygon({{a.x * w - d.x, a.y * h - d.y},
                   {b.x * w - d.x, b.y * h - d.y},
                   {b.x * w + d.x, b.y * h + d.y},
                   {a.x * w + d.x, a.y * h + d.y}},
                  dark);
  };
  for (size_t i = 0; i + 1 < std::size(pts); ++i) seg(pts[i], pts[i + 1]);
  seg(pts[2], {0.7f, 0.5f});
}

// Light marks on dark colours, dark marks on light ones.
Color MarkColor(Color base) {
  float luma = 0.3f * base.r + 0.59f * base.g + 0.11f * base.b;
  return luma < 0.6f ? Color{1, 1, 1, 1} : Color{0.15f, 0.12f, 0.2f, 1};
}

// The lines of `text` set at `px` and centred one above the other, in `fg` (null without a font).
SDL_Surface* CaptionBlock(const FontAt& fontAt, const std::vector<char32_t>& text,
                          const std::vector<TextLine>& lines, int px, SDL_Color fg) {
  TTF_Font* font = fontAt(px);
  if (!font) return nullptr;
  std::vector<SDL_Surface*> rows;
  int w = 1, h = 0;
  for (const TextLine& l : lines) {
    std::string line;
    for (size_t i = l.begin; i < l.end; ++i) AppendUtf8(line, text[i]);
    SDL_Surface* row = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), fg);
    if (row) w = std::max(w, row->w);
    h += row ? row->h : TTF_FontHeight(font);
    rows.push_back(row);
  }
  SDL_Surface* block =
      SDL_CreateRGBSurfaceWithFormat(0, w, std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
  int y = 0;
  for (SDL_Surface* row : rows) {
    if (!row) {
      y += TTF_FontHeight(font);
      continue;
    }
    SDL_Rect at{(w - row->w) / 2, y, row->w, row->h};
    SDL_SetSurfaceBlendMode(row, SDL_BLENDMODE_NONE);
    if (block) SDL_BlitSurface(row, nullptr, block, &at);
    y += row->h;
    SDL_FreeSurface(row);
  }
  return block;
}

// Whether `font` draws every letter of `text` (spaces and line breaks aside).
bool HasAllLetters(TTF_Font* font, const std::string& text) {
  if (!font) return false;
  for (char32_t c : DecodeUtf8(text))
    if (c != ' ' && c != '\n' && !TTF_GlyphIsProvided32(font, c)) return false;
  return true;
}

// Letters `text` into the middle of `target` at the largest size up to `px` that fits it (the
// layout's fit: wrapped at spaces, or between Japanese characters, when that gives bigger
// letters), set again smaller when the real glyphs come out bigger than their metrics.
void Caption(SDL_Surface* target, const FontAt& fontAt, const std::string& text, int px,
             Color color, bool shadow = false) {
  if (!fontAt || text.empty() || px <= 0) return;
  if (shadow) {
    // A soft copy just below and right of the text keeps it readable on any colour. It falls on
    // one side only: copies all round would fill the gaps between letters and blur them into
    // one another (an "i" reading as an "l").
    SDL_Surface* under =
        SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (under) {
      SDL_SetSurfaceBlendMode(under, SDL_BLENDMODE_BLEND);
      Caption(under, fontAt, text, px, Color{0.1f, 0.08f, 0.12f, 1});
      SDL_SetSurfaceBlendMode(under, SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceAlphaMod(under, 110);
      SDL_Rect at{1, 1, under->w, under->h};
      SDL_BlitSurface(under, nullptr, target, &at);
      SDL_FreeSurface(under);
    }
  }
  SDL_Color fg{static_cast<Uint8>(color.r * 255), static_cast<Uint8>(color.g * 255),
               static_cast<Uint8>(color.b * 255), 255};
  const TextBox box = CaptionBox(target->w, target->h);
  std::vector<char32_t> plain = DecodeUtf8(text);
  int size = FitSize(plain, box, px);
  std::vector<TextLine> lines = BreakLines(plain, box.width, size);
  SDL_Surface* t = CaptionBlock(fontAt, plain, lines, size, fg);
  for (int tries = 0; t && tries < 3 && (t->w > box.width || t->h > box.height) && size > 1;
       ++tries) {
    float k = std::min(box.width / t->w, box.height / t->h);
    size = std::clamp(static_cast<int>(std::floor(size * k)), 1, size - 1);
    SDL_FreeSurface(t);
    t = CaptionBlock(fontAt, plain, lines, size, fg);
  }
  if (!t) return;
  SDL_Rect dst{(target->w - t->w) / 2, (target->h - t->h) / 2, t->w, t->h};
  if (t->w > box.width || t->h > box.height) {
    float k = std::min(box.width / t->w, box.height / t->h);
    dst.w = std::max(1, static_cast<int>(t->w * k));
    dst.h = std::max(1, static_cast<int>(t->h * k));
    dst.x = (target->w - dst.w) / 2;
    dst.y = (target->h - dst.h) / 2;
    SDL_BlitScaled(t, nullptr, target, &dst);
  } else {
    SDL_BlitSurface(t, nullptr, target, &dst);
  }
  SDL_FreeSurface(t);
}

}  // namespace

SDL_Surface* PaintStandIn(const ArtStyle& style, const std::string& name, int w, int h,
                          const FontAt& fontAt, const FontAt& heavyAt) {
  Canvas c(w, h);
  switch (style.shape) {
    case ArtShape::Bubble:
      PaintBubble(c, style);
      break;
    case ArtShape::Tile:
      PaintTile(c, style);
      break;
    case ArtShape::Cat:
      if (style.pattern.empty()) {
        PaintCat(c, style);
      } else {
        PaintCatKind(c, style);
      }
      break;
    case ArtShape::Panel:
      PaintPanel(c, style, false);
      break;
    case ArtShape::Button:
      PaintPanel(c, style, true);
      break;
    case ArtShape::Star:
      PaintStar(c, style);
      break;
    case ArtShape::Heart:
      PaintHeart(c, style);
      break;
    case ArtShape::Disc:
      c.FillCircle(w / 2.0f, h / 2.0f, std::min(w, h) / 2.0f - 1, Shade(style.color, 0.7f));
      c.FillCircle(w / 2.0f, h / 2.0f, std::min(w, h) / 2.0f * 0.8f, style.color);
      break;
    case ArtShape::Ellipse:
      c.FillEllipse(w / 2.0f, h / 2.0f, w / 2.0f - 1, h / 2.0f - 1, Shade(style.color, 0.7f));
      c.FillEllipse(w / 2.0f, h / 2.0f, w / 2.0f * 0.8f, h / 2.0f * 0.8f, style.color);
      break;
    case ArtShape::Arrow:
      PaintArrow(c, style);
      break;
    case ArtShape::Lock:
      PaintLock(c, style);
      break;
    case ArtShape::Gear:
      PaintGear(c, style);
      break;
    case ArtShape::Cloud:
      PaintCloud(c, style);
      break;
    case ArtShape::Spinner:
      PaintSpinner(c, style);
      break;
    case ArtShape::Digit:
    case ArtShape::Words:
      break;
    case ArtShape::Fill:
      c.Fill(style.color);
      break;
    case ArtShape::Frame:
    case ArtShape::Ring:
      PaintOutline(c, style, style.shape == ArtShape::Ring);
      break;
    case ArtShape::Bed:
    case ArtShape::Bowl:
    case ArtShape::Food:
    case ArtShape::Scratcher:
    case ArtShape::Planks:
    case ArtShape::Wallpaper:
    case ArtShape::Window:
    case ArtShape::Mobile:
    case ArtShape::Swing:
    case ArtShape::Seat:
    case ArtShape::Slide:
      PaintFurniture(c, style);
      break;
    case ArtShape::Unknown:
      c.FillRoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), std::min(w, h) * 0.2f,
                      Shade(style.color, 0.6f));
      c.FillRoundRect(2, 2, w - 4.0f, h - 4.0f, std::min(w, h) * 0.18f, style.color);
      break;
  }
  if (style.cracked) PaintCracks(c);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(c.pixels().data(), c.width(), c.height(), 32,
                                                      c.width() * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* out = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (!out) return nullptr;
  const ArtCaption caption = CaptionOf(style, name, h);
  if (!caption.text.empty()) {
    // Words and marks take the shape's contrast colour (lettering alone and digits their own,
    // over a shadow); a special bubble's number is white, an unknown name dark.
    bool lettered = !style.words.empty() || !style.mark.empty();
    bool bare =
        style.shape == ArtShape::Digit || (!style.words.empty() && style.shape == ArtShape::Words);
    Color ink = bare                              ? style.color
                : lettered                        ? MarkColor(style.color)
                : style.shape == ArtShape::Bubble ? Color{1, 1, 1, 1}
                                                  : Color{0.15f, 0.15f, 0.2f, 1};
    // Lettering alone is set heavy, in a face drawn bold (not thickened by copies), when that face
    // has its letters; Japanese keeps the face that has them.
    const bool heavy = bare && heavyAt && HasAllLetters(heavyAt(caption.pixels), caption.text);
    Caption(out, heavy ? heavyAt : fontAt, caption.text, caption.pixels, ink, bare);
  }
  return out;
}

}  // namespace engine
