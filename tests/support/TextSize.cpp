#include "support/TextSize.h"

#include <algorithm>
#include <cmath>

#include "engine/ArtRules.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"

namespace testsupport {
namespace {

float LabelPixels(const engine::UILabel& l, const engine::WidgetDraw& d) {
  if (l.text().empty()) return 0;
  float px = l.fontSize * d.pixelsPerUnit;
  if (l.overflow != engine::UILabel::Overflow::ShrinkContent) return px;
  engine::Vector2 printed = l.printedSize();
  float w = printed.x * d.pixelsPerUnit, h = printed.y * d.pixelsPerUnit;
  float k = 1;
  if (w > d.w && w > 0) k = std::min(k, d.w / w);
  if (h > d.h && h > 0) k = std::min(k, d.h / h);
  return px * k;
}

// As the stand-in art letters a picture: a share of its height, fitted into its width.
float PicturePixels(const engine::UISprite& s, const engine::WidgetDraw& d, std::string* text) {
  const engine::ArtStyle& style = engine::ArtRules::Shared().Resolve(s.spriteName);
  float share = 0;
  if (!style.words.empty()) {
    *text = style.words;
    share = 0.5f;
  } else if (!style.mark.empty()) {
    *text = style.mark;
    share = 0.55f;
  } else if (style.shape == engine::ArtShape::Digit && style.number >= 0) {
    *text = std::to_string(style.number);
    share = 0.8f;
  } else {
    return 0;
  }
  float px = std::floor(d.h * share);
  float wide = engine::UILabel::MeasureWidth(*text, 1) * px;
  if (wide > d.w - 4 && wide > 0) px *= (d.w - 4) / wide;
  return px;
}

std::string PathOf(const engine::GameObject& o) {
  std::string path = o.name;
  for (engine::Transform* p = o.transform().parent(); p; p = p->parent())
    path = p->gameObject().name + "/" + path;
  return path;
}

}  // namespace

float LetterPixels(const engine::WidgetDraw& d) {
  if (!d.widget) return 0;
  std::string text;
  if (d.widget->kind() == engine::UIWidget::Kind::Label)
    return LabelPixels(static_cast<const engine::UILabel&>(*d.widget), d);
  if (d.widget->kind() == engine::UIWidget::Kind::Sprite)
    return PicturePixels(static_cast<const engine::UISprite&>(*d.widget), d, &text);
  return 0;
}

std::string TooSmallText(const engine::HeadlessRenderer& frame, const std::string& scene) {
  std::string out;
  for (const engine::WidgetDraw& d : frame.drawn) {
    float px = LetterPixels(d);
    if (px <= 0 || px >= kMinTextPixels) continue;
    // Nothing of it on the game area: not seen.
    if (d.cx + d.w / 2 < 0 || d.cx - d.w / 2 > 540 || d.cy + d.h / 2 < 0 || d.cy - d.h / 2 > 960)
      continue;
    if (d.clip && (d.clip->w <= 0 || d.clip->h <= 0)) continue;
    std::string text;
    if (d.widget->kind() == engine::UIWidget::Kind::Label) {
      text = static_cast<const engine::UILabel&>(*d.widget).text();
    } else {
      PicturePixels(static_cast<const engine::UISprite&>(*d.widget), d, &text);
    }
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
      text.replace(at, 1, " / ");
    out += scene + ": " + PathOf(d.widget->gameObject()) + " \"" + text + "\" " +
           std::to_string(static_cast<int>(std::lround(px))) + " px\n";
  }
  return out;
}

}  // namespace testsupport
