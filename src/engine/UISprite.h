#pragma once
// A picture from an atlas by sprite name. The original atlases are not shipped: the renderer draws
// a stand-in chosen from the name (see ArtRules). A filled sprite shows only part of itself.
#include <string>

#include "engine/UIWidget.h"

namespace engine {

enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class Flip { Nothing, Horizontally, Vertically, Both };

class UISprite : public Behaviour<UISprite, UIWidget> {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };

  std::string atlas;
  std::string spriteName;
  Type type = Type::Simple;
  FillDirection fillDirection = FillDirection::Horizontal;
  float fillAmount = 1;  // 0..1, only for Type::Filled
  bool invert = false;   // fill from the other end
  // Degrees (clockwise on screen) by which a radial fill's starting edge is turned, so a
  // sector can turn inside a flattened picture (a tilted wheel) while the picture stays put.
  float fillStart = 0;
  Flip flip = Flip::Nothing;

  Kind kind() const override { return Kind::Sprite; }
  // Sizes the sprite to its picture's natural size.
  void MakePixelPerfect();
  bool mirroredX() const { return flip == Flip::Horizontally || flip == Flip::Both; }
  bool mirroredY() const { return flip == Flip::Vertically || flip == Flip::Both; }
};

}  // namespace engine
