/*
 * Checks a drawn frame for text and buttons that are hard to read or tell apart, and returns a
 * line for each finding, or an empty string. The checks walk the frame's list of draws, whose
 * order is the order of painting, and work in pixels with y growing downward. Letter size and word
 * breaks are judged from each draw alone; the frame and overlap checks first gather the sprites by
 * object, then look for the picture behind each item. The pointers they keep lead into the frame,
 * so it must not change during a check.
 */
#include "support/TextSize.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "engine/ArtRules.h"
#include "engine/GameObject.h"
#include "engine/LabelMarkup.h"
#include "engine/TextFit.h"
#include "engine/UIBoxCollider.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "engine/Utf8.h"

namespace testsupport {
namespace {

// The height of the letters in pixels, after any shrinking. A 24 unit font at one pixel a unit,
// printed 300 wide into a box 200 wide, shrinks by 200/300 and gives 16.
float LabelPixels(const engine::UILabel& l, const engine::WidgetDraw& d) {
  if (l.text().empty()) return 0;
  float px = l.printedFontSize() * d.pixelsPerUnit;
  if (l.overflow != engine::UILabel::Overflow::ShrinkContent) return px;
  engine::Vector2 printed = l.printedSize();
  float w = printed.x * d.pixelsPerUnit, h = printed.y * d.pixelsPerUnit;
  // Starting from 1 and only taking minimums, the scale never enlarges text that already fits.
  float k = 1;
  if (w > d.w && w > 0) k = std::min(k, d.w / w);
  if (h > d.h && h > 0) k = std::min(k, d.h / h);
  return px * k;
}

// As the stand-in art letters a picture: a share of its height, fitted into its box.
float PicturePixels(const engine::UISprite& s, const engine::WidgetDraw& d, std::string* text) {
  const engine::ArtStyle& style = engine::ArtRules::Shared().Resolve(s.spriteName);
  engine::ArtCaption caption;
  // A style with no words, no mark and no digit leaves the caption empty; the picture then counts
  // as having no letters, and `text` is not written.
  if (!style.words.empty() || !style.mark.empty() ||
      (style.shape == engine::ArtShape::Digit && style.number >= 0))
    caption = engine::CaptionOf(style, s.spriteName, static_cast<int>(d.h));
  if (caption.text.empty()) return 0;
  *text = caption.text;
  return static_cast<float>(engine::FitSize(
      engine::DecodeUtf8(caption.text),
      engine::CaptionBox(static_cast<int>(d.w), static_cast<int>(d.h)), caption.pixels));
}

// Climbs to the root, putting each parent's name in front: a Title under Window under Root reads
// "Root/Window/Title".
std::string PathOf(const engine::GameObject& o) {
  std::string path = o.name;
  for (engine::Transform* p = o.transform().parent(); p; p = p->parent())
    path = p->gameObject().name + "/" + path;
  return path;
}

}  // namespace

// 0 means there are no letters to measure: no widget, another kind of widget, an empty label or a
// picture without a caption.
float LetterPixels(const engine::WidgetDraw& d) {
  if (!d.widget) return 0;
  std::string text;
  if (d.widget->kind() == engine::UIWidget::Kind::Label)
    return LabelPixels(static_cast<const engine::UILabel&>(*d.widget), d);
  if (d.widget->kind() == engine::UIWidget::Kind::Sprite)
    return PicturePixels(static_cast<const engine::UISprite&>(*d.widget), d, &text);
  return 0;
}

std::string TooSmallText(const engine::HeadlessRenderer& frame, const std::string& scene,
                         GameArea area) {
  std::string out;
  for (const engine::WidgetDraw& d : frame.drawn) {
    float px = LetterPixels(d);
    // Also keeps draws without a widget out of the code below, which uses d.widget unchecked:
    // LetterPixels gives 0 for them.
    if (px <= 0 || px >= kMinTextPixels) continue;
    // Nothing of it on the game area: not seen.
    if (d.cx + d.w / 2 < 0 || d.cx - d.w / 2 > area.width || d.cy + d.h / 2 < 0 ||
        d.cy - d.h / 2 > area.height)
      continue;
    // A clip with no area hides the whole draw.
    if (d.clip && (d.clip->w <= 0 || d.clip->h <= 0)) continue;
    std::string text;
    if (d.widget->kind() == engine::UIWidget::Kind::Label) {
      text = static_cast<const engine::UILabel&>(*d.widget).text();
    } else {
      // Called again only for the caption, as LetterPixels does not hand it out.
      PicturePixels(static_cast<const engine::UISprite&>(*d.widget), d, &text);
    }
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
      text.replace(at, 1, " / ");
    // Rounded only for the message; the limit was held against the exact size, so 11.6 is printed
    // as 12.
    out += scene + ": " + PathOf(d.widget->gameObject()) + " \"" + text + "\" " +
           std::to_string(static_cast<int>(std::lround(px))) + " px\n";
  }
  return out;
}

}  // namespace testsupport

namespace testsupport {
namespace {

// An upright rectangle in pixels, with top less than bottom.
struct Box {
  float left, top, right, bottom;
  // Positive slack lets `o` stick out by that much; negative slack demands a margin. With -5, a
  // box from 0 to 100 holds only what lies between 5 and 95.
  bool Holds(const Box& o, float slack) const {
    return o.left >= left - slack && o.right <= right + slack && o.top >= top - slack &&
           o.bottom <= bottom + slack;
  }
  bool HoldsPoint(float x, float y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
  // Strict comparisons: boxes that merely share an edge do not meet.
  bool Meets(const Box& o) const {
    return o.left < right && o.right > left && o.top < bottom && o.bottom > top;
  }
};

Box BoxOfDraw(const engine::WidgetDraw& d) {
  return {d.cx - d.w / 2, d.cy - d.h / 2, d.cx + d.w / 2, d.cy + d.h / 2};
}

// Where the label's letters land, in pixels, as the renderer places its printed block: shrunk
// into the box when the label shrinks its content, by its alignment and its pivot.
Box TextBoxOf(const engine::UILabel& l, const engine::WidgetDraw& d) {
  engine::Vector2 printed = l.printedSize();
  float w = printed.x * d.pixelsPerUnit, h = printed.y * d.pixelsPerUnit;
  if (l.overflow == engine::UILabel::Overflow::ShrinkContent && w > 0 && h > 0) {
    // One factor for both directions keeps the proportions: 200 by 50 printed into a box of 100 by
    // 50 becomes 100 by 25. Without the division guard above, an empty print would divide by zero.
    float k = std::min({1.0f, d.w / w, d.h / h});
    w *= k;
    h *= k;
  }
  Box box = BoxOfDraw(d);
  auto align = l.effectiveAlignment();
  float x = align == engine::UILabel::Alignment::Left    ? box.left
            : align == engine::UILabel::Alignment::Right ? box.right - w
                                                         : d.cx - w / 2;
  engine::Vector2 pv = engine::PivotOffset(l.pivot);
  // The pivot's y is 1 at the top, so a top pivot hangs the text from the box's upper edge, a
  // bottom pivot stands it on the lower one, and the rest centre it.
  float y = pv.y > 0.75f ? box.top : pv.y < 0.25f ? box.bottom - h : d.cy - h / 2;
  return {x, y, x + w, y + h};
}

// The sprites drawn, by object, with their place in the drawing order; pictures over the whole
// game area (a filter, a backdrop) are left out, as they frame nothing.
using DrawnSprites =
    std::map<const engine::GameObject*, std::pair<size_t, const engine::WidgetDraw*>>;

DrawnSprites SpritesOf(const engine::HeadlessRenderer& frame, GameArea area) {
  DrawnSprites sprites;
  for (size_t i = 0; i < frame.drawn.size(); ++i) {
    const engine::WidgetDraw& d = frame.drawn[i];
    // A picture counts as full screen only when both its sides come within a pixel of the area's,
    // so a wide banner stays in. Nearly transparent sprites are no frame either.
    if (d.widget && d.widget->kind() == engine::UIWidget::Kind::Sprite && d.color.a > 0.01f &&
        !(d.w >= area.width - 1 && d.h >= area.height - 1))
      sprites.emplace(&d.widget->gameObject(), std::pair{i, &d});
  }
  return sprites;
}

// The frame of what `o` draws (the `at`th item, `d`): the nearest picture under it that holds
// its centre, on an object above it (first) or on one beside such an object (the largest). A
// picture on `o` itself frames its words, not itself.
std::pair<const engine::GameObject*, const engine::WidgetDraw*> FrameOf(
    const DrawnSprites& sprites, const engine::GameObject& o, size_t at,
    const engine::WidgetDraw& d) {
  const engine::WidgetDraw* frameDraw = nullptr;
  const engine::GameObject* frameObject = nullptr;
  // Each round looks at one object and its children, and the climb ends at the first level that
  // has a frame. The first round covers `o` and its own children; each later round's children
  // include the siblings of the object just left.
  for (const engine::Transform* up = &o.transform(); up && !frameDraw; up = up->parent()) {
    auto under = [&](const engine::GameObject* u) -> const engine::WidgetDraw* {
      auto it = sprites.find(u);
      if (u == &o && d.widget->kind() == engine::UIWidget::Kind::Sprite) return nullptr;
      // Drawn after the item means over it, so it cannot be its background.
      if (it == sprites.end() || it->second.first > at) return nullptr;
      return BoxOfDraw(*it->second.second).HoldsPoint(d.cx, d.cy) ? it->second.second : nullptr;
    };
    // A picture on the ancestor itself wins at once, however large those among its children are.
    if (const engine::WidgetDraw* own = under(&up->gameObject())) {
      frameDraw = own;
      frameObject = &up->gameObject();
      break;
    }
    for (const engine::Transform* c : up->children()) {
      const engine::WidgetDraw* beside = under(&c->gameObject());
      // The largest wins because a small icon can hold the same centre: a 300 by 80 plate is taken
      // over a 40 by 40 icon.
      if (beside && (!frameDraw || beside->w * beside->h > frameDraw->w * frameDraw->h)) {
        frameDraw = beside;
        frameObject = &c->gameObject();
      }
    }
  }
  // Both are null when the climb passes the root without finding a picture.
  return {frameObject, frameDraw};
}

std::string Oneline(std::string text) {
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
    text.replace(at, 1, " / ");
  return text;
}

}  // namespace

// Each label gets at most one finding, the first that applies: cut by its line limit, cut by its
// own box, past its frame, or cut by the panel. `inside` is the margin in pixels the text must
// keep from its frame, besides the painted rim.
std::string TextOutsideFrame(const engine::HeadlessRenderer& frame, const std::string& scene,
                             float inside, GameArea area) {
  const DrawnSprites sprites = SpritesOf(frame, area);
  std::string out;
  for (size_t i = 0; i < frame.drawn.size(); ++i) {
    const engine::WidgetDraw& d = frame.drawn[i];
    if (!d.widget || d.widget->kind() != engine::UIWidget::Kind::Label) continue;
    const auto& l = static_cast<const engine::UILabel&>(*d.widget);
    // Turned labels are skipped because the boxes here are upright and would not match their
    // letters.
    if (l.text().empty() || d.color.a <= 0.01f || d.angle != 0) continue;
    if (d.clip && (d.clip->w <= 0 || d.clip->h <= 0)) continue;
    const Box text = TextBoxOf(l, d);
    // With no clip a box far larger than any screen stands in, so the tests below need no separate
    // case.
    const Box clip = d.clip ? Box{static_cast<float>(d.clip->x), static_cast<float>(d.clip->y),
                                  static_cast<float>(d.clip->x + d.clip->w),
                                  static_cast<float>(d.clip->y + d.clip->h)}
                            : Box{-1e9f, -1e9f, 1e9f, 1e9f};
    if (!clip.Meets(text)) continue;  // scrolled out of sight
    std::string wrong;
    // Colour codes are taken out where the label interprets them, so they are not measured as
    // letters.
    auto plain =
        engine::DecodeUtf8(l.supportEncoding ? engine::StripColorCodes(l.text()) : l.text());
    // Broken again without the line limit, to learn how many lines the text needs. A limit of 2
    // with 3 needed gives "cut after 2 of 3 lines"; a limit of 0 means none.
    size_t lines = engine::BreakLines(plain, static_cast<float>(l.width), l.printedFontSize(),
                                      l.overflow != engine::UILabel::Overflow::ResizeFreely)
                       .size();
    // Compared with the label's width and height in its own units, not in pixels, with half a unit
    // of tolerance.
    engine::Vector2 printed = l.printedSize();
    if (l.maxLineCount > 0 && lines > static_cast<size_t>(l.maxLineCount)) {
      wrong =
          "cut after " + std::to_string(l.maxLineCount) + " of " + std::to_string(lines) + " lines";
    } else if (l.overflow == engine::UILabel::Overflow::ClampContent &&
               (printed.x > l.width + 0.5f || printed.y > l.height + 0.5f)) {
      wrong = "cut by its box";
    }
    const auto [frameObject, frameDraw] = FrameOf(sprites, l.gameObject(), i, d);
    if (wrong.empty() && frameDraw) {
      const Box frameBox = BoxOfDraw(*frameDraw);
      // Words on a framed picture stay off its painted rim.
      const float rim =
          engine::RimOf(engine::ArtRules::Shared().Resolve(
                            static_cast<const engine::UISprite&>(*frameDraw->widget).spriteName),
                        frameDraw->w, frameDraw->h);
      // The negative slack turns the test into a margin: with `inside` 2 and a rim of 6, the text
      // must stay 8 pixels within each edge.
      if (!frameBox.Holds(text, -inside - rim)) {
        wrong = "past its frame " + PathOf(*frameObject);
      } else if (!clip.Holds(text, 1.5f) && clip.Holds(frameBox, 1.5f)) {
        // Only reported while the frame itself is wholly inside the clip. A button scrolled
        // halfway out is cut along with its words, and that is ordinary scrolling.
        wrong = "cut by the panel around it";
      }
    }
    if (wrong.empty()) continue;
    out += scene + ": " + PathOf(l.gameObject()) + " \"" + Oneline(l.text()) + "\" " + wrong + "\n";
  }
  return out;
}

namespace {

// The ideograph blocks and the repetition mark, which continues a compound.
bool Kanji(char32_t c) {
  return (c >= 0x3400 && c <= 0x9FFF) || c == U'々';
}
bool Hiragana(char32_t c) {
  return c >= 0x3041 && c <= 0x309F;
}
// Stops before the middle dot, which separates words, and adds the long vowel mark.
bool Katakana(char32_t c) {
  return (c >= 0x30A1 && c <= 0x30FA) || c == U'ー';
}
// Digits and ASCII punctuation count too, so "10" or "x5" split over two lines is a broken word.
bool Letter(char32_t c) {
  return c < 0x80 && c != ' ' && c != '\n';
}

// What is wrong with ending a line between `a` and `b`, or nothing.
std::string BadBreak(char32_t a, char32_t b) {
  // The tests run in order and the first match names the fault, so these characters are reported
  // whatever stands before them.
  static const std::u32string noStart = U"、。！？）」』ー…っゃゅょぁぃぅぇぉッャュョァィゥェォ";
  if (noStart.find(b) != std::u32string::npos) return "a line begins with a stop or small kana";
  if (Kanji(a) && Kanji(b)) return "a kanji compound broken";
  // Particles are not told apart from endings: 水 / を is reported just as 食 / べる is.
  if (Kanji(a) && Hiragana(b)) return "a word broken from its ending";
  if (Katakana(a) && (Katakana(b) || Hiragana(b))) return "a katakana word broken";
  if (Letter(a) && (Letter(b) || Hiragana(b) || Kanji(b))) return "a word broken";
  // Between kana only after a particle that closes a phrase; else the next line holds the end
  // of a word.
  if (Hiragana(a) && Hiragana(b) && std::u32string(U"はがをもへ").find(a) == std::u32string::npos)
    return "a line holds the end of a word";
  // What remains may break, such as hiragana before a kanji, or kanji before katakana.
  return "";
}

}  // namespace

// Breaks each label's text as it is printed and judges the two characters on either side of every
// automatic line break.
std::string WordsBrokenAcrossLines(const engine::HeadlessRenderer& frame,
                                   const std::string& scene) {
  std::string out;
  for (const engine::WidgetDraw& d : frame.drawn) {
    if (!d.widget || d.widget->kind() != engine::UIWidget::Kind::Label || d.color.a <= 0.01f)
      continue;
    const auto& l = static_cast<const engine::UILabel&>(*d.widget);
    auto plain =
        engine::DecodeUtf8(l.supportEncoding ? engine::StripColorCodes(l.text()) : l.text());
    auto lines = engine::BreakLines(plain, static_cast<float>(l.width), l.printedFontSize(),
                                    l.overflow != engine::UILabel::Overflow::ResizeFreely);
    for (size_t i = 1; i < lines.size(); ++i) {
      const size_t at = lines[i].begin;
      // Positions count characters of `plain`, not bytes. The first two tests keep plain[at - 1]
      // and plain[at] in range; a gap between one line's end and the next one's begin means the
      // text itself ended the line.
      if (at == 0 || at >= plain.size() || lines[i - 1].end != at) continue;  // its own line end
      std::string wrong = BadBreak(plain[at - 1], plain[at]);
      if (!wrong.empty()) {
        std::string before, after;
        for (size_t k = lines[i - 1].begin; k < at; ++k) engine::AppendUtf8(before, plain[k]);
        for (size_t k = at; k < lines[i].end; ++k) engine::AppendUtf8(after, plain[k]);
        out += scene + ": " + PathOf(l.gameObject()) + " \"" + before + " / " + after + "\" " +
               wrong + "\n";
      }
    }
  }
  return out;
}

}  // namespace testsupport

namespace testsupport {
namespace {

// The enabled collider and the enabled component with OnClick must sit on this very object; those
// of a parent or child do not count.
bool AnswersClick(const engine::GameObject& o) {
  const auto* box = o.GetComponent<engine::UIBoxCollider>();
  if (!box || !box->enabled()) return false;
  for (const engine::Component* c : o.GetComponents<engine::Component>())
    if (c->enabled() && c->Methods().Has("OnClick")) return true;
  return false;
}

// A label's letters or a button's picture as the player sees them: its box, cut by its panel.
struct Item {
  size_t at;  // its place in the drawing order
  // Points into the frame's list of draws, like `object` into the scene; neither is owned.
  const engine::WidgetDraw* draw;
  const engine::GameObject* object;
  // Already cut, so hidden parts cause no findings.
  Box box;
  bool label;
};

std::optional<Box> Cut(Box box, const engine::WidgetDraw& d) {
  if (d.clip) {
    box.left = std::max(box.left, static_cast<float>(d.clip->x));
    box.top = std::max(box.top, static_cast<float>(d.clip->y));
    box.right = std::min(box.right, static_cast<float>(d.clip->x + d.clip->w));
    box.bottom = std::min(box.bottom, static_cast<float>(d.clip->y + d.clip->h));
  }
  // Under a pixel either way counts as unseen. A box from 0 to 60 with a clip starting at 40 keeps
  // 20 pixels; with one starting at 60 nothing is left. Boxes wholly apart give a negative width
  // and end here too.
  if (box.right - box.left < 1 || box.bottom - box.top < 1) return std::nullopt;
  return box;
}

std::string Named(const Item& item) {
  std::string out = PathOf(*item.object);
  if (item.label)
    out += " \"" + Oneline(static_cast<const engine::UILabel&>(*item.draw->widget).text()) + "\"";
  return out;
}

}  // namespace

// Gathers the visible labels and clickable pictures in drawing order, then makes two passes: each
// button against the picture framing it, and each pair of items against each other.
std::string OverlappingItems(const engine::HeadlessRenderer& frame, const std::string& scene,
                             GameArea area) {
  const DrawnSprites sprites = SpritesOf(frame, area);
  const Box screen{0, 0, static_cast<float>(area.width), static_cast<float>(area.height)};
  std::vector<Item> items;
  for (size_t i = 0; i < frame.drawn.size(); ++i) {
    const engine::WidgetDraw& d = frame.drawn[i];
    if (!d.widget || d.color.a <= 0.01f || d.angle != 0) continue;
    const engine::GameObject& o = d.widget->gameObject();
    std::optional<Box> box;
    bool label = d.widget->kind() == engine::UIWidget::Kind::Label;
    if (label) {
      const auto& l = static_cast<const engine::UILabel&>(*d.widget);
      std::string plain = l.supportEncoding ? engine::StripColorCodes(l.text()) : l.text();
      // A label of nothing but spaces and line breaks shows no letters, so it can cover nothing.
      if (plain.find_first_not_of(" \n") == std::string::npos) continue;
      box = Cut(TextBoxOf(l, d), d);
    } else if (d.widget->kind() == engine::UIWidget::Kind::Sprite && AnswersClick(o) &&
               !(d.w >= area.width - 1 && d.h >= area.height - 1)) {
      box = Cut(BoxOfDraw(d), d);
    }
    if (!box || !screen.Meets(*box)) continue;
    items.push_back({i, &d, &o, *box, label});
  }
  auto frameOf = [&](const Item& item) {
    // The frame is looked up from the whole draw, not the cut box, so scrolling does not move the
    // centre it is found by.
    return FrameOf(sprites, *item.object, item.at, *item.draw);
  };
  // Runs parallel to `items`: frames[n] belongs to items[n], and is null where none was found.
  std::vector<const engine::GameObject*> frames;
  for (const Item& item : items) frames.push_back(frameOf(item).first);

  std::string out;
  // A button lies inside the picture that frames it; one on its corner (a window's ×) crosses
  // two edges on purpose, one across a single edge runs out of its window.
  for (size_t n = 0; n < items.size(); ++n) {
    const Item& item = items[n];
    if (item.label) continue;
    const auto [frameObject, frameDraw] = frameOf(item);
    if (!frameDraw) continue;
    const Box f = BoxOfDraw(*frameDraw);
    const float slack = 1;
    const bool side = item.box.left < f.left - slack || item.box.right > f.right + slack;
    const bool end = item.box.top < f.top - slack || item.box.bottom > f.bottom + slack;
    // In a frame 200 wide and 100 high, a button from 150 to 210 across and 40 to 60 down crosses
    // only the right edge and is reported; one from 180 to 210 and -10 to 20 sits on the corner
    // and passes.
    if (side != end) {
      out += scene + ": " + Named(item) + " past its frame " + PathOf(*frameObject) + "\n";
    } else if (!side && !end) {
      // Inside, it stays off the frame's painted rim as the frame's words do; one in a corner,
      // on two edges of the rim, sits there on purpose.
      const float rim =
          engine::RimOf(engine::ArtRules::Shared().Resolve(
                            static_cast<const engine::UISprite&>(*frameDraw->widget).spriteName),
                        frameDraw->w, frameDraw->h);
      // With a rim of 8, a button 5 pixels from the left edge and far from top and bottom is
      // reported. With no rim this is -1, and neither test below can hold, as `side` and `end` are
      // already false.
      const float in = rim - slack;
      const bool onSide = item.box.left < f.left + in || item.box.right > f.right - in;
      const bool onEnd = item.box.top < f.top + in || item.box.bottom > f.bottom - in;
      if (onSide != onEnd)
        out +=
            scene + ": " + Named(item) + " on the rim of its frame " + PathOf(*frameObject) + "\n";
    }
  }
  // Two items meet where the player sees both: neither is part of the other (below it, or
  // framed by it), and no picture drawn between them covers the earlier one there.
  for (size_t a = 0; a < items.size(); ++a) {
    // Starting past `a` takes each pair once and makes `second` the one drawn later, hence on top.
    for (size_t b = a + 1; b < items.size(); ++b) {
      const Item& first = items[a];
      const Item& second = items[b];
      if (first.object == second.object) continue;
      const Box meet{std::max(first.box.left, second.box.left),
                     std::max(first.box.top, second.box.top),
                     std::min(first.box.right, second.box.right),
                     std::min(first.box.bottom, second.box.bottom)};
      // Touching or sharing less than a pixel is not an overlap.
      if (meet.right - meet.left < 1 || meet.bottom - meet.top < 1) continue;
      const engine::Transform& ta = first.object->transform();
      const engine::Transform& tb = second.object->transform();
      // A caption on its button, or a button on the plate that frames it, is meant to overlap.
      if (ta.IsChildOf(&tb) || tb.IsChildOf(&ta) || frames[a] == second.object ||
          frames[b] == first.object)
        continue;
      bool covered = false;
      // Only what is painted between the two can hide the first before the second lands on it;
      // faint pictures and those over the whole screen do not count as cover.
      for (size_t k = first.at + 1; k < second.at && !covered; ++k) {
        const engine::WidgetDraw& d = frame.drawn[k];
        if (!d.widget || d.widget->kind() != engine::UIWidget::Kind::Sprite || d.color.a < 0.5f ||
            (d.w >= area.width - 1 && d.h >= area.height - 1))
          continue;
        const engine::GameObject& o = d.widget->gameObject();
        // A picture below the first item in the hierarchy is part of it, so it does not hide it.
        if (o.transform().IsChildOf(&ta)) continue;
        std::optional<Box> box = Cut(BoxOfDraw(d), d);
        // One picture must cover the whole meeting area; two that cover half each are not added
        // up.
        covered = box && box->Holds(meet, 0.5f);
      }
      if (covered) continue;
      out += scene + ": " + Named(first) + " under " + Named(second) + "\n";
    }
  }
  return out;
}

}  // namespace testsupport
