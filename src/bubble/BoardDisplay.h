#pragma once
// The board drawn with the UI toolkit: one picture per grid cell with its overlay (target mark,
// question mark, countdown number), one display copy per cell for pops and falls (engine tweens),
// the walls and roof, the launcher with the loaded, stock and buffer bubbles, the guide dots,
// sparkles and sounds. It follows the logic after each step and never writes to it, so a board
// plays the same with or without it. The launcher's frames, its turn and the dots' pulse come
// from the state presenter it carries; the pop angles too, so one presentation seed gives the
// same pictures headless and on screen.
#include <array>
#include <memory>
#include <vector>

#include "bubble/BoardEffects.h"
#include "bubble/BoardPresenter.h"
#include "bubble/Bubble.h"
#include "engine/Object.h"
#include "engine/UISprite.h"

namespace bubble {

// Names of the board's own pictures (the palette sprites are in BubbleKinds.h).
inline constexpr std::string_view kTargetMarkSprite = "mark_target";
inline constexpr std::string_view kBoardBackSprite = "board_back";
inline constexpr std::string_view kWallSprite = "wall_side";
inline constexpr std::string_view kRoofSprite = "wall_roof";
inline constexpr std::string_view kFloorSprite = "wall_floor";

class BoardDisplay : public BoardView {
 public:
  // Builds the pictures under a "Display" child of the board object.
  BoardDisplay(engine::GameObject& board, uint64_t seed);
  ~BoardDisplay() override;
  BoardDisplay(const BoardDisplay&) = delete;
  BoardDisplay& operator=(const BoardDisplay&) = delete;

  // The palette of every bubble of the board: one entry, the kinds' sprites and their bursts'
  // colours; every grid cell is given entry 0 when it is built.
  static Bubble::Palette BoardPalette();
  std::shared_ptr<const Bubble::Palette> bubbleAttributeList() const { return palette_; }

  void Present(const BoardLogic& logic, const BoardEvents& events, float dt,
               double timeSinceStart) override;

  Bubble* cellBubble(int x, int y) const { return cells_[CellIndex(x, y)].Get(); }
  Bubble* fallBubble(int x, int y) const { return copies_[CellIndex(x, y)].Get(); }
  Bubble* nextBubble() const { return next_.Get(); }
  Bubble* nextNextBubble() const { return nextNext_.Get(); }
  Bubble* nextBubbleBuff() const { return buffer_.Get(); }
  Bubble* rayBubble(int i) const;
  engine::GameObject* archery() const { return archery_.Get(); }
  BoardEffects* effects() const { return effects_.Get(); }
  bool Moving() const override { return state_.Moving(); }
  const BoardPresenter& state() const { return state_; }

 private:
  void Build(engine::GameObject& board);
  void BuildFrame(engine::Transform* parent);
  void Handle(const BoardLogic& logic, const BoardEvent& e);
  Bubble* StartCopy(const BoardEvent& e, bool fall);
  void SyncCells(const BoardLogic& logic);
  void SyncShooter(const BoardLogic& logic);
  void SyncDots(const BoardLogic& logic);

  BoardPresenter state_;
  std::shared_ptr<const Bubble::Palette> palette_;
  engine::Handle<engine::GameObject> root_;
  std::array<engine::Handle<Bubble>, metrics::kCells> cells_, copies_;
  std::vector<engine::Handle<Bubble>> dots_;
  engine::Handle<Bubble> next_, nextNext_, buffer_;
  engine::Handle<engine::GameObject> archery_;
  engine::Handle<engine::UISprite> archerySprite_, stockSprite_;
  engine::Handle<BoardEffects> effects_;
  bool wasFlying_ = false;
};

}  // namespace bubble
