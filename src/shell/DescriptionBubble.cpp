/*
 * Builds the small before and after pictures that explain a gimmick. The manager's Init looks up
 * the table entry, has each base lay out its staggered grid of cells, and then paints sprites and
 * overlay marks onto them. Cells are matched to the table by index alone, so the order in which
 * the grid is built is part of the data format. Uninit has to run before the next Init, since new
 * cells are appended behind old ones while painting starts at index 0.
 */
#include "shell/DescriptionBubble.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "shell/UiBuilder.h"

namespace {

void Show(engine::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

template <class C>
engine::GameObject* ObjectOf(engine::Handle<C>& h) {
  C* c = h.Get();
  return c ? &c->gameObject() : nullptr;
}

bool IsNumber(int pictureType) {
  return pictureType >= static_cast<int>(DescriptionBubbleManager::Type::Num0) &&
         pictureType <= static_cast<int>(DescriptionBubbleManager::Type::Num5);
}

// A type outside the table gives an empty sprite name instead of reading past the array.
std::string SpriteOf(int pictureType) {
  if (pictureType < 0 ||
      pictureType >= static_cast<int>(DescriptionBubbleManager::spriteNames.size()))
    return {};
  return std::string(DescriptionBubbleManager::spriteNames[pictureType]);
}

// Fills one built picture from its table entry.
void Paint(DescriptionBubbleBase& base, const GimmickPicture& p) {
  // Stops at the shorter of the two lists, so surplus cells keep the sprite they were created
  // with.
  for (size_t i = 0; i < base.sprites.size() && i < p.cells.size(); ++i) {
    DescriptionBubble* cell = base.sprites[i].Get();
    if (!cell) continue;
    // Hides the bubble but keeps the cell, so later indices do not shift and an overlay can still
    // appear on the empty place.
    if (p.cells[i] < 0) {
      Show(ObjectOf(cell->bubble), false);
    } else if (engine::UISprite* s = cell->bubble.Get()) {
      s->spriteName = SpriteOf(p.cells[i]);
    }
  }
  // Runs after the cells; when two overlays name the same index, the later one wins.
  for (auto [index, mark] : p.overlays) {
    if (index < 0 || index >= static_cast<int>(base.sprites.size())) continue;
    DescriptionBubble* cell = base.sprites[index].Get();
    engine::UISprite* f = cell ? cell->forward.Get() : nullptr;
    if (!f) continue;
    f->spriteName = SpriteOf(mark);
    // Counts are drawn smaller and moved to the corner so that the bubble under them stays
    // visible; other marks sit centred at full scale.
    float scale = IsNumber(mark) ? 0.6f : 1.0f;
    f->transform().localScale = {scale, scale, 1};
    f->transform().localPosition =
        IsNumber(mark) ? CountCorner(cell->bubble.Get()) : engine::Vector3{};
    Show(&f->gameObject(), true);
  }
}

}  // namespace

// The index is the picture type, so names repeat where types share a picture, and an entry
// inserted in the middle would shift those after it.
const std::array<std::string_view, 31> DescriptionBubbleManager::spriteNames = {
    "block_1_1",  "block_2_1",  "block_3_1",  "block_15_1", "block_16_1", "block_17_1",
    "block_16_1", "block_18_1", "block_19_1", "block_20_1", "block_21_1", "block_27_1",
    "block_18_1", "block_22_1", "block_23_1", "block_24_1", "block_1_1",  "block_23_1",
    "block_28_1", "block_31_1", "block_32_1", "block_28_1", "block_29_1", "block_30_1",
    "block_25_1", "num_0",      "num_1",      "num_2",      "num_3",      "num_4",
    "num_5"};

// A bubble 36 wide gives about (10, -10), towards the lower right; without a bubble the offset is
// zero.
engine::Vector3 CountCorner(const engine::UISprite* bubble) {
  const float size = bubble ? static_cast<float>(bubble->width) : 0;
  return {size * 0.28f, -size * 0.28f, 0};
}

DescriptionBubble* DescriptionBubble::Create(engine::Engine& e, const std::string& name,
                                             engine::Transform* parent, int depth, int size) {
  const shell::UiBuilder ui{e};
  engine::GameObject* o = ui.Node(parent, {.name = name});
  auto* cell = o->AddComponent<DescriptionBubble>();
  cell->bubble =
      ui.Sprite(&o->transform(),
                {.name = "Bubble", .sprite = "block_1_1", .size = {size, size}, .depth = depth});
  // Multiplying before dividing matters with integers: 36 * 3 / 4 is 27, while 3 / 4 alone would
  // be 0.
  cell->forward = ui.Sprite(&o->transform(), {.name = "Forward",
                                              .sprite = "block_25_1",
                                              .size = {size * 3 / 4, size * 3 / 4},
                                              .depth = depth + 1});
  cell->forward.Get()->gameObject().SetActive(false);
  return cell;
}

void DescriptionBubbleBase::Init(int numX, int numY) {
  DescriptionBubble* tpl = bubbleBase.Get();
  if (!tpl) return;
  engine::Transform& tt = tpl->transform();
  Show(&tpl->gameObject(), true);
  // Centres the even rows around x = 0 at 40 per cell: numX = 3 starts at -40 and gives -40, 0,
  // 40. The template's y is kept as the top row.
  tt.localPosition.x = -20.0f * static_cast<float>(numX - 1);
  if (DescriptionBubble* shot = tweenBubble.Get()) {
    Show(&shot->gameObject(), true);
    // The two x terms cancel, so the shot starts on the centre line.
    engine::Vector3 start{static_cast<float>(numX - 1) * 20 + tt.localPosition.x, -100, 0};
    shot->transform().localPosition = start;
    if (engine::TweenPosition* tween = bubbleTween.Get()) {
      tween->from = start;
      // Ends one row below the grid: with numY = 2 the rows lie at y and y - 35, and the shot
      // stops at y - 70.
      tween->to = {start.x, tt.localPosition.y - 35.0f * static_cast<float>(numY), 0};
      tween->ResetToBeginning();
      tween->PlayForward();
    }
  }
  engine::UISprite* tplSprite = tpl->bubble.Get();
  int depth = tplSprite ? tplSprite->depth : 0;
  int size = tplSprite ? tplSprite->width : 36;
  for (int i = 0; i < numY; ++i) {
    // Odd rows hold one cell more and begin 20 further left: for numX = 3 they lie at -60, -20,
    // 20, 60. Indices run row by row, here 0 to 2, then 3 to 6.
    int cellsInRow = i % 2 == 0 ? numX : numX + 1;
    for (int j = 0; j < cellsInRow; ++j) {
      DescriptionBubble* cell =
          DescriptionBubble::Create(engine(), "Cell", &transform(), depth, size);
      cell->transform().localPosition =
          tt.localPosition +
          engine::Vector3{40.0f * static_cast<float>(j) - 20.0f * static_cast<float>(i % 2),
                          -35.0f * static_cast<float>(i), 0};
      sprites.push_back(cell);
    }
  }
  // The template lends only position, depth and size; it is not one of the cells, so it is hidden
  // again.
  Show(&tpl->gameObject(), false);
}

void DescriptionBubbleBase::Uninit() {
  for (auto& s : sprites)
    if (DescriptionBubble* cell = s.Get()) engine().Destroy(&cell->gameObject());
  sprites.clear();
}

void DescriptionBubbleManager::BindMethods(engine::MethodTable& t) {
  t.Bind("Uninit", &DescriptionBubbleManager::Uninit);
}

void DescriptionBubbleManager::Init(int bubbleType) {
  // Clears the sideways shift of an earlier picture before the range check, so an unknown type
  // does not inherit it.
  if (DescriptionBubble* shot = tweenBubble.Get())
    if (engine::UISprite* s = shot->bubble.Get()) s->transform().localPosition = {};
  if (bubbleType < 0 || bubbleType >= static_cast<int>(GimmickPictureTable().size())) return;
  const GimmickPictures& p = GimmickPictureTable()[bubbleType];
  if (DescriptionBubbleBase* before = bubbleBaseBefore.Get()) {
    // Init has to come first, because Paint fills the cells it creates.
    before->Init(p.before.numX, p.before.numY);
    Paint(*before, p.before);
  }
  if (DescriptionBubbleBase* after = bubbleBaseAfter.Get()) {
    after->Init(p.after.numX, p.after.numY);
    Paint(*after, p.after);
  }
  if (DescriptionBubble* shot = tweenBubble.Get()) {
    if (engine::UISprite* s = shot->bubble.Get()) {
      s->spriteName = SpriteOf(p.shot);
      // Moves the sprite inside the shot, not the shot itself, whose own position the tween
      // drives.
      s->transform().localPosition = {p.shotX, 0, 0};
    }
  }
  Show(gameOver.Get(), p.gameOver);
}

void DescriptionBubbleManager::Uninit() {
  if (DescriptionBubbleBase* b = bubbleBaseBefore.Get()) b->Uninit();
  if (DescriptionBubbleBase* b = bubbleBaseAfter.Get()) b->Uninit();
  // Hidden here as well, since an Init with an unknown type returns before it would set this.
  Show(gameOver.Get(), false);
}
