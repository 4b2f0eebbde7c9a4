#pragma once
// The gimmick encyclopedia's list: the 21 special bubbles of the board as item buttons, three
// to a row; pressing one shows its description (Japanese only, as the game has them) and its
// before-and-after pictures.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "shell/DescriptionBubble.h"

class DescriptionItemManager : public engine::Behaviour<DescriptionItemManager> {
 public:
  enum class Type : int {
    ColorBomb,
    Cloud,
    Clean,
    CloudRand,
    Bomb,
    Rainbow,
    Width,
    Height,
    Treasur,
    TimeBomb,
    SomecolorDestroy,
    Infection,
    Proliferation,
    Rand,
    HindranceRand,
    TimeSkull,
    TimeHindrance,
    TiemBase,
    Skull,
    WidthCreate,
    HeightCreate,
    Max
  };
  static constexpr int kCount = static_cast<int>(Type::Max);
  static const std::array<std::string_view, kCount> spriteNames;
  static constexpr std::string_view questionSpriteName = "block_25_1";
  static constexpr std::string_view numberSpriteName = "num_5";

  engine::Handle<class DescriptionItem> itemBace;
  float offsetY = -62, offsetX = 110;

  void Start() override;
  // The copies made from the template, by type (empty before the first frame).
  std::array<engine::Handle<DescriptionItem>, kCount> items;
  // Makes a copy of the template item under `parent` (the scene's way of copying it).
  std::function<DescriptionItem*(engine::Transform* parent)> copyItem;
};

class DescriptionItem : public engine::Behaviour<DescriptionItem> {
 public:
  static const std::array<std::string_view, DescriptionItemManager::kCount> itemButtonText;
  static const std::array<std::string_view, DescriptionItemManager::kCount> itemButtonTextEn;
  // The description of a kind in the player's text language; empty for no kind.
  static std::string_view Text(int type);

  engine::Handle<engine::UISprite> bubbleSprite, bubbleForward;
  engine::Handle<engine::UILabel> descriptionLabel;
  DescriptionItemManager::Type bubbleType = DescriptionItemManager::Type::ColorBomb;
  engine::Handle<DescriptionBubbleManager> bubbleManager;

  void ClickEvent();
  static void BindMethods(engine::MethodTable& table);
};
