#pragma once
// Sizing helpers: colliders that follow a label's printed size or a sprite's drawn rectangle, and
// widgets sized after other widgets.
#include "engine/UIBoxCollider.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"

namespace Zorvan {

struct WidgetUtility {
  // The drawn size of a widget; (0, 0) for none.
  static engine::Vector2 DrawingSize(const engine::UIWidget* widget) {
    return widget ? widget->drawnSize() : engine::Vector2{};
  }
};

class WidgetLabelCollider : public engine::Behaviour<WidgetLabelCollider> {
 public:
  engine::Handle<engine::UILabel> targetLabel;
  engine::Handle<engine::UIBoxCollider> targetCollider;
  std::string oldText;
  engine::Pivot oldPivot = engine::Pivot::Center;
  engine::Vector3 temp;

  void Set();
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others

 private:
  bool fitted_ = false;
};

class WidgetSpriteCollider : public engine::Behaviour<WidgetSpriteCollider> {
 public:
  engine::Handle<engine::UISprite> sprite;
  engine::Handle<engine::UIBoxCollider> collider;
  engine::Vector2 rate{1, 1};
  bool editor = false;
  engine::Pivot oldPivot = engine::Pivot::Center;
  engine::Vector2 oldRate{1, 1};

  void Set();
  void Update() override { Set(); }
  double StepDueIn() const override { return kNever; }  // follows input and others
};

class WidgetSpriteLinkScale : public engine::Behaviour<WidgetSpriteLinkScale> {
 public:
  engine::Handle<engine::UISprite> origin;
  engine::Handle<engine::UISprite> target;
  engine::Vector2 rate{1, 1};
  bool editor = true;
  struct Point {
    int x = 0, y = 0;
  };
  Point originOldScale, targetOldScale, size;
  engine::Vector2 originSize, targetSize;

  void Link();
  // Runs after the frame's updates unless it is marked as an editing-time helper.
  void LateUpdate() override {
    if (!editor) Link();
  }
};

// Sizes a label after a sprite while a scene is edited; the running game has no editor, so the
// component only keeps its settings.
class WidgetLabelDimensionsWithSprite : public engine::Behaviour<WidgetLabelDimensionsWithSprite> {
 public:
  engine::Handle<engine::UILabel> label;
  engine::Handle<engine::UISprite> sprite;
  engine::Vector2 rate{1, 1};
  engine::Vector2 spriteSize, labelSize;
};

}  // namespace Zorvan
