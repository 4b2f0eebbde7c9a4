#pragma once
// A widget that shows a decoded picture (downloaded map tiles, help pages).
#include <memory>

#include "engine/Texture2D.h"
#include "engine/UIWidget.h"

namespace engine {

class UITexture : public Behaviour<UITexture, UIWidget> {
 public:
  std::shared_ptr<Texture2D> mainTexture;
  Kind kind() const override { return Kind::Texture; }
  void MakePixelPerfect() {
    if (mainTexture) SetDimensions(mainTexture->width(), mainTexture->height());
  }
};

}  // namespace engine
