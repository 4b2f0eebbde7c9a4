#pragma once
// The before-and-after pictures of the gimmick encyclopedia: a small hexagonal cluster of
// bubbles before a shot, the shot bubble flying up into place, and the cluster after the shot.
// A picture is a grid of cells built from a template cell: even rows hold numX cells, odd rows
// numX + 1, row 0 at the top.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Tweener.h"
#include "engine/UISprite.h"

// One cell of a picture: the bubble and a mark over it (question mark or countdown number).
class DescriptionBubble : public engine::Behaviour<DescriptionBubble> {
 public:
  engine::Handle<engine::UISprite> bubble;
  engine::Handle<engine::UISprite> forward;

  // A cell object with its bubble and its hidden mark under `parent`.
  static DescriptionBubble* Create(engine::Engine& engine, const std::string& name,
                                   engine::Transform* parent, int depth, int size);
};

// Where a countdown number stands over a bubble: its lower right corner, clear of the name some
// bubbles' pictures bear in their middle.
engine::Vector3 CountCorner(const engine::UISprite* bubble);

class DescriptionBubbleBase : public engine::Behaviour<DescriptionBubbleBase> {
 public:
  std::vector<engine::Handle<DescriptionBubble>> sprites;
  engine::Handle<DescriptionBubble> bubbleBase;
  engine::Handle<engine::TweenPosition> bubbleTween;
  engine::Handle<DescriptionBubble> tweenBubble;

  void Init(int numX, int numY);
  void Uninit();
};

class DescriptionItemManager;

class DescriptionBubbleManager : public engine::Behaviour<DescriptionBubbleManager> {
 public:
  enum class Type : int {
    Green,
    Blue,
    Red,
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
    Question,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Max
  };
  static const std::array<std::string_view, 31> spriteNames;

  engine::Handle<DescriptionBubbleBase> bubbleBaseBefore, bubbleBaseAfter;
  engine::Handle<DescriptionItemManager> descItemManager;
  engine::Handle<DescriptionBubble> tweenBubble;
  engine::Handle<engine::GameObject> gameOver;

  // Builds both pictures of a gimmick (DescriptionItemManager::Type as int).
  void Init(int bubbleType);
  void Uninit();
  static void BindMethods(engine::MethodTable& table);
};

// One picture of the table: its size, its cells by picture type (-1 = empty cell) and the
// overlays (cell, picture type of the mark).
struct GimmickPicture {
  int numX = 0, numY = 0;
  std::vector<int> cells;
  std::vector<std::pair<int, int>> overlays;
};

struct GimmickPictures {
  GimmickPicture before, after;
  int shot = 0;     // picture type of the shot bubble
  float shotX = 0;  // its sprite's sideways offset
  bool gameOver = false;
};

// The pictures of the 21 gimmicks, by DescriptionItemManager::Type.
const std::array<GimmickPictures, 21>& GimmickPictureTable();
