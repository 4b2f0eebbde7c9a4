#pragma once
// One background tile of a map page. Its picture is the resource named by the page's prefix, the
// page scene number and the tile number ("bg_s_1_3"); a name without a picture hides the tile.
#include <string>

#include "engine/Component.h"

class BackgroundLoader : public engine::Behaviour<BackgroundLoader> {
 public:
  bool init = false;
  int bgNo = 1;
  int indexNo = 1;
  std::string bgName;

  void Start() override;
  void Set();
  void Set(int bgNo, int indexNo, float sizeExtra);
  std::string ResourceName() const {
    return bgName + std::to_string(bgNo) + "_" + std::to_string(indexNo);
  }

  // Whether a picture exists under that resource name (a stand-in art rule names it).
  static bool HasResource(const std::string& name);
};
