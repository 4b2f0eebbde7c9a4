/*
 * Checks that the display shows what the board logic holds and that it does not change the game.
 * The first group hands a BoardLogic and its events to Present and looks at the pictures: events
 * start pops, falls and slides on bubble copies, and engine frames then carry the tweens on. The
 * palette and art tests cover how a kind becomes a picture. The StageDisplay tests load the whole
 * Stage scene or run the game program, and there the setup and display switches must be set before
 * the scene loads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "BoardFixture.h"
#include "bubble/BoardDisplay.h"
#include "bubble/BubbleManager.h"
#include "engine/ArtRules.h"
#include "engine/Engine.h"
#include "engine/UIEventSystem.h"
#include "scenes/SceneList.h"
#include "scenes/StageScene.h"
#include "stage/HudWidgets.h"
#include "stage/StageModeManager.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

using namespace bubble;

namespace {

// Members are built in the order they are written: the board object needs the engine and the
// display needs the board object, so these three must not be reordered.
struct DisplayFixture : ::testing::Test {
  engine::Engine e;
  engine::GameObject* boardObject = e.CreateObject("BubbleManager");
  BoardDisplay display{*boardObject, 9};
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      e.Frame();
      // Presents with no events, so time moves on and running tweens continue without a pop or
      // fall being started again.
      display.Present(logic, {}, 1.0f / 60, e.time().realtimeSinceStartup());
    }
  }
  BoardLogic logic = bubbletest::Board({"1"});
};

// A fall moves the sprite inside the bubble while the bubble object stays at its cell, so the
// height on the board is the sum of the two.
float SpriteY(Bubble* b) {
  return b->transform().localPosition.y + b->sprite.Get()->transform().localPosition.y;
}

}  // namespace

TEST_F(DisplayFixture, PopShrinksAndSpinsThenHidesAndPutsTheSpriteBack) {
  logic = bubbletest::Board({"11", "-a"});
  // A third bubble of colour 0 joins the pair in the roof row and the three pop. The target at
  // (1,1) then hangs from nothing and falls.
  bubbletest::SettleNextTo(logic, 0, 1, 0, true, true);
  display.Present(logic, logic.events(), 1.0f / 60, 0);
  // The pop plays on a second bubble kept for the same cell, so the cell's own bubble can be
  // hidden, or filled again, while the animation still runs.
  Bubble* pop = display.fallBubble(0, 0);
  ASSERT_TRUE(pop->gameObject().activeSelf());
  EXPECT_EQ(pop->status, Status::Wait);
  EXPECT_FALSE(display.cellBubble(0, 0)->gameObject().activeSelf());  // the cell empties at once
  Frames(6);
  auto& sprite = pop->sprite.Get()->transform();
  // Six frames in, the sprite is still between half and full size; after twelve more the pop is
  // over.
  EXPECT_LT(sprite.localScale.x, 1.0f);
  EXPECT_GT(sprite.localScale.x, 0.5f);
  Frames(12);
  EXPECT_FALSE(pop->gameObject().activeSelf());
  // The copy is used again for later events, so it has to be left at full size and without a turn.
  EXPECT_FLOAT_EQ(sprite.localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(sprite.localEulerAngles.z, 0.0f);
}

TEST_F(DisplayFixture, FallingTargetLandsWithItsMarkAndSparkles) {
  logic = bubbletest::Board({"11", "-a"});
  bubbletest::SettleNextTo(logic, 0, 1, 0, true, true);
  display.Present(logic, logic.events(), 1.0f / 60, 0);
  Bubble* fall = display.fallBubble(1, 1);
  ASSERT_TRUE(fall->gameObject().activeSelf());
  EXPECT_EQ(fall->status, Status::Fall);
  ASSERT_TRUE(fall->overlayShown());
  EXPECT_EQ(fall->diamondSprite.Get()->spriteName, kTargetMarkSprite);
  float lowest = 1e9f;
  int sparksAtLanding = 0;
  for (int i = 0; i < 400 && fall->gameObject().activeSelf(); ++i) {
    Frames(1);
    // Landing hides the copy, so the particles are counted in that very frame, before they can die
    // out.
    if (!fall->gameObject().activeSelf()) {
      sparksAtLanding = display.effects()->liveParticles();
      break;
    }
    lowest = std::min(lowest, SpriteY(fall));
    // The mark falls with its bubble.
    EXPECT_FLOAT_EQ(fall->diamondSprite.Get()->transform().localPosition.y,
                    fall->sprite.Get()->transform().localPosition.y);
  }
  EXPECT_FALSE(fall->gameObject().activeSelf());
  // The last height seen before the copy hides must be within one unit of the floor: the bubble
  // may neither vanish early nor sink through.
  EXPECT_NEAR(lowest, metrics::kFallFloorY, 1.0f);
  EXPECT_GT(sparksAtLanding, 0);
  EXPECT_FLOAT_EQ(fall->sprite.Get()->transform().localPosition.y, 0.0f);
  EXPECT_EQ(fall->status, Status::Wait);
}

TEST_F(DisplayFixture, AReusedCopyStopsItsTweensFirst) {
  // Both events name cell (0, 0) and so share one copy, first as a pop of kind 0 and then as a
  // fall of kind 1.
  BoardEvents pop{{EventType::Pop, 0, 0, 0, false, metrics::CellPosition(0, 0)}};
  display.Present(logic, pop, 1.0f / 60, 0);
  // Three frames leave the pop half done, with its tweens still waiting to finish.
  Frames(3);
  BoardEvents fall{{EventType::Fall, 0, 0, 1, false, metrics::CellPosition(0, 0)}};
  display.Present(logic, fall, 1.0f / 60, 0);
  Bubble* c = display.fallBubble(0, 0);
  // The scale is back to 1 as soon as the fall starts, before another engine frame has run.
  EXPECT_FLOAT_EQ(c->sprite.Get()->transform().localScale.x, 1.0f);
  Frames(30);  // well past the pop's end: its completion must not hide the falling copy
  EXPECT_TRUE(c->gameObject().activeSelf());
  EXPECT_EQ(c->status, Status::Fall);
  EXPECT_FLOAT_EQ(c->sprite.Get()->transform().localScale.x, 1.0f);
  EXPECT_EQ(c->sprite.Get()->spriteName, kSpriteNames[1]);
}

TEST_F(DisplayFixture, CellsShowTheirKindsAndOverlays) {
  logic = bubbletest::Board({"a+xws?", "rq"});
  display.Present(logic, {}, 1.0f / 60, 0);
  auto name = [&](int x, int y) { return display.cellBubble(x, y)->sprite.Get()->spriteName; };
  // An empty string stands for a hidden overlay, so a missing mark and a wrong mark can be
  // compared in the same way.
  auto overlay = [&](int x, int y) -> std::string {
    Bubble* b = display.cellBubble(x, y);
    return b->overlayShown() ? b->diamondSprite.Get()->spriteName : "";
  };
  for (int x = 0; x < 6; ++x) EXPECT_EQ(name(x, 0), logic.cell(x, 0).SpriteName()) << x;
  EXPECT_EQ(name(2, 0), "block_8_2");  // a one-hit stone shows its cracks
  EXPECT_EQ(overlay(0, 0), kTargetMarkSprite);
  EXPECT_EQ(overlay(1, 0), "");
  EXPECT_EQ(overlay(4, 0), "num_5");
  EXPECT_EQ(overlay(5, 0), kQuestionSprite);
  EXPECT_EQ(overlay(0, 1), "num_5");
  // The row has six cells filled, x = 0 to 5, so x = 6 is empty and its bubble is inactive.
  EXPECT_FALSE(display.cellBubble(6, 0)->gameObject().activeSelf());
  // The countdown number is smaller than the overlay's own size.
  EXPECT_FLOAT_EQ(display.cellBubble(4, 0)->diamondSprite.Get()->transform().localScale.x, 0.6f);
}

TEST_F(DisplayFixture, ShooterFollowsTheQueueTheStarAndTheGuide) {
  logic = bubbletest::Board({"12345"});
  logic.direction = engine::Vector2{0.2f, 1}.Normalized();
  // Works out the guide straight from the direction set above, without a touch.
  logic.updateRay();
  display.Present(logic, {}, 1.0f / 60, 0.7);
  EXPECT_EQ(display.nextBubble()->sprite.Get()->spriteName,
            kSpriteNames[logic.nextBubble.bubbleColor]);
  EXPECT_EQ(display.nextNextBubble()->sprite.Get()->spriteName,
            kSpriteNames[logic.nextNextBubble.bubbleColor]);
  ASSERT_GT(logic.cntRayBubble, 1);
  for (int i = 0; i < logic.cntRayBubble; ++i) {
    Bubble* dot = display.rayBubble(i);
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(dot->transform().localPosition.x, logic.rayBubbles[i].x);
    EXPECT_FLOAT_EQ(dot->sprite.Get()->transform().localScale.x, display.state().RayDotScale(i));
  }
  // The first dot after those in use must be hidden, or dots of a longer guide would stay on the
  // screen.
  EXPECT_FALSE(display.rayBubble(logic.cntRayBubble)->gameObject().activeSelf());
  logic.SetStarBubble();
  display.Present(logic, {}, 1.0f / 60, 0.7);
  EXPECT_EQ(display.nextBubble()->sprite.Get()->spriteName, kStarSprite);

  // The star is taken off before the swap, so that the loaded bubble's own picture is back when
  // the slide starts.
  logic.UnSetStarBubble();
  logic.SwapNextBubble();
  display.Present(logic, logic.events(), 1.0f / 60, 0.7);
  // Present is called by hand here, so the test also empties the event list by hand once it has
  // been shown.
  logic.events().clear();
  // Each picture starts where the other bubble stands and slides home.
  auto start = display.nextBubble()->sprite.Get()->transform().localPosition;
  // The offset is the other place minus its own: the bubble object is already at home and only its
  // sprite starts away from it.
  EXPECT_FLOAT_EQ(start.x, (metrics::kNextNextBubblePos - metrics::kNextBubblePos).x);
  Frames(40);
  EXPECT_FLOAT_EQ(display.nextBubble()->sprite.Get()->transform().localPosition.x, 0.0f);
}

TEST(BubblePalette, AnEntryKeepsTheKindItCanShowAndIsDrawnByItsChance) {
  engine::Engine e;
  auto palette = std::make_shared<Bubble::Palette>(BoardDisplay::BoardPalette());
  Bubble::Attribute other;
  other.spriteNames = {"p_0", "p_1", "p_2", "p_3", "p_4"};
  other.autoCreateProbability = 1;  // one chance in one: always drawn
  // The bubble and the test share this palette, so entries added or changed later in the test
  // reach the bubble too.
  palette->push_back(other);
  Bubble* b = Bubble::Create(e, "Bubble", nullptr, 5, palette);
  EXPECT_EQ(b->sprite->spriteName, kSpriteNames[0]);
  struct Case {
    int kind, type, kindAfter;
    std::string sprite;
  };
  // The added entry has five pictures, 0 to 4. Kind 7 does not fit and becomes 0, kind 3 fits and
  // stays, and under entry 0 kind 7 has a picture of its own.
  for (Case c :
       {Case{7, 1, 0, "p_0"}, Case{3, 1, 3, "p_3"}, Case{7, 0, 7, std::string(kSpriteNames[7])}}) {
    // Back to the full entry first, so that the kind can be set without being cut down by the
    // entry of the previous case.
    b->SetType(0);
    b->ChangeBubbleColor(c.kind);
    b->SetType(c.type);
    EXPECT_EQ(b->bubbleColor, c.kindAfter) << c.kind << " " << c.type;
    EXPECT_EQ(b->sprite->spriteName, c.sprite);
  }
  b->TypeRandom();
  // The kind was 7 after the last case, so being drawn into the short entry also resets it and the
  // picture is p_0.
  EXPECT_EQ(b->type, 1);
  EXPECT_EQ(b->sprite->spriteName, "p_0");
  (*palette)[1].autoCreateProbability = 0;  // never drawn
  b->TypeRandom();
  EXPECT_EQ(b->type, 0);
  // A kind beyond the entry shows its first picture; an entry that does not exist changes none.
  b->ChangeBubbleColor(40);
  EXPECT_EQ(b->sprite->spriteName, kSpriteNames[0]);
  b->ChangeBubbleColor(3);
  // The palette has two entries, so number 5 does not exist: the kind goes back to 0, but the
  // picture of kind 3 stays up.
  b->SetType(5);
  EXPECT_EQ(b->bubbleColor, 0);
  EXPECT_EQ(b->sprite->spriteName, kSpriteNames[3]);
  // An entry without pictures hides the bubble; back on a named entry it shows again, even
  // under the picture it had.
  palette->push_back(Bubble::Attribute{});
  b->SetType(0);
  b->SetType(2);
  // Hiding works through the colour's alpha. The name is left alone, so going back to entry 0 must
  // restore the colour even though the name does not change.
  EXPECT_EQ(b->sprite->spriteName, kSpriteNames[0]);
  EXPECT_EQ(b->sprite->color.a, 0.0f);
  b->SetType(0);
  EXPECT_EQ(b->sprite->spriteName, kSpriteNames[0]);
  EXPECT_EQ(b->sprite->color, engine::Color::White());
}

// Every bubble of the board draws from the one palette the board builds, and every grid cell
// was given its entry 0: changing what that entry names changes what the cells show.
TEST(BubblePalette, TheBoardsCellsAreMadeThroughItsPaletteEntry) {
  engine::Engine e;
  engine::GameObject* boardObject = e.CreateObject("BubbleManager");
  BoardDisplay display{*boardObject, 3};
  std::shared_ptr<const Bubble::Palette> palette = display.bubbleAttributeList();
  ASSERT_EQ(palette->size(), 1u);
  const Bubble::Attribute& entry = palette->front();
  EXPECT_EQ(entry.spriteNames, std::vector<std::string>(kSpriteNames.begin(), kSpriteNames.end()));
  EXPECT_EQ(entry.particleMaterialList.size(), static_cast<size_t>(kKindCount));
  for (int y = 0; y < metrics::kRows; ++y) {
    for (int x = 0; x < metrics::kColumns; ++x) {
      // The copies used for pops and falls are checked along with the cells, since they show the
      // same kinds.
      for (Bubble* b : {display.cellBubble(x, y), display.fallBubble(x, y)}) {
        EXPECT_EQ(b->palette, palette) << x << "," << y;
        EXPECT_EQ(b->type, 0) << x << "," << y;
      }
    }
  }
  for (Bubble* b : {display.nextBubble(), display.nextNextBubble(), display.nextBubbleBuff()})
    EXPECT_EQ(b->palette, palette);

  // The same board with its palette's entry renamed: the cells follow the entry, stones'
  // cracks excepted (they are pictures of their own).
  auto& renamed = const_cast<Bubble::Palette&>(*palette);
  // The bubbles point at this one palette, so names changed in place reach them at the next
  // Present.
  for (size_t k = 0; k < renamed[0].spriteNames.size(); ++k)
    renamed[0].spriteNames[k] = "entry_" + std::to_string(k);
  BoardLogic logic = bubbletest::Board({"1w*+x", "m"});
  display.Present(logic, {}, 1.0f / 60, 0);
  auto name = [&](int x, int y) { return display.cellBubble(x, y)->sprite.Get()->spriteName; };
  EXPECT_EQ(name(0, 0), "entry_0");
  EXPECT_EQ(name(1, 0), "entry_" + std::to_string(kBomb));
  EXPECT_EQ(name(2, 0), "entry_" + std::to_string(kInert));
  EXPECT_EQ(name(3, 0), "entry_" + std::to_string(kGreyStone));
  EXPECT_EQ(name(4, 0), "block_8_2");
  EXPECT_EQ(name(0, 1), "block_11_2");
  // The loaded bubble follows the entry as well, with its colour as the index.
  EXPECT_EQ(display.nextBubble()->sprite.Get()->spriteName,
            "entry_" + std::to_string(logic.nextBubble.bubbleColor));
}

TEST(BoardArt, EveryBoardPictureHasItsOwnLook) {
  engine::ArtRules rules;
  ASSERT_TRUE(rules.LoadFile(std::filesystem::path(FIZZMELT_SOURCE_ASSETS) / "art" / "rules.json"));
  // Names go into a set first, so one that appears in two lists is not reported as a copy of
  // itself.
  std::set<std::string> names(kSpriteNames.begin(), kSpriteNames.end());
  names.insert(kSpriteBreakStoneNames.begin(), kSpriteBreakStoneNames.end());
  for (auto n : {kQuestionSprite, kStarSprite, kTargetMarkSprite}) names.insert(std::string(n));
  std::set<std::tuple<int, uint32_t, std::string, bool>> looks;
  auto pack = [](engine::Color c) {
    // Packs red, green and blue into one number for comparing, with alpha left out: (1, 0.5, 0)
    // gives 255, 127, 0, which is 0xFF7F00.
    return uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255);
  };
  for (const std::string& n : names) {
    const engine::ArtStyle& s = rules.Resolve(n);
    EXPECT_NE(s.shape, engine::ArtShape::Unknown) << n;
    // A look that is already in the set makes insert return false, so two pictures alike in shape,
    // colour, mark and cracks fail here.
    EXPECT_TRUE(looks.insert({static_cast<int>(s.shape), pack(s.color), s.mark, s.cracked}).second)
        << n << " looks like another board picture";
  }
  for (int i = 0; i <= 9; ++i) {
    // Digits are checked by their number instead, because that is what tells the ten of them
    // apart.
    const engine::ArtStyle& s = rules.Resolve(std::string(kCountdownPrefix) + std::to_string(i));
    EXPECT_EQ(s.shape, engine::ArtShape::Digit);
    EXPECT_EQ(s.number, i);
  }
}

namespace {

// What is left of one played game, copied out because the engine and its objects are gone when
// PlayStage returns.
struct PlayedStage {
  std::vector<std::pair<int, bool>> cells;
  int score = 0, restTouch = 0, next = 0, nextNext = 0;
  bool swapped = false;
  size_t shownPictures = 0;
};

// Plays the starter stage with scripted touches (and a swap by key) from one seed.
PlayedStage PlayStage(bool display) {
  engine::EngineOptions o;
  o.seed = 5;
  engine::Engine e(o);
  scenes::RegisterAll();
  BoardSetup s = scenes::StageBoardSetup();
  s.seed = 42;
  // The setup and the display switch are shared by all stages, so they are set before the scene is
  // loaded.
  scenes::SetStageBoardSetup(s);
  scenes::SetStageDisplay(display);
  engine::ScriptedInput input;
  e.SetInputSource(&input);
  EXPECT_TRUE(e.LoadSceneNow("Stage"));
  // The switch is put back once the scene is built, so that a later test does not load a stage
  // without its display.
  scenes::SetStageDisplay(true);
  e.Frame();
  input.KeyDown(engine::Key::Down).NextFrame().KeyUp(engine::Key::Down).NextFrame();
  for (int shot = 0; shot < 6; ++shot) {
    // The six touches move to the right, x = 150 to 400, with three heights in turn, so the shots
    // take different paths.
    engine::Vector2 at{150.0f + 50 * shot, 500.0f + 20 * (shot % 3)};
    input.Down(at).NextFrame().Move(at + engine::Vector2{5, 5}).NextFrame();
    input.Up(at + engine::Vector2{5, 5}).NextFrame();
    // Ninety empty frames give the shot time to land, since a touch during a flight is ignored.
    for (int f = 0; f < 90; ++f) input.NextFrame();
  }
  // The script takes 2 + 6 * (3 + 90) = 560 frames and this loop runs 580, so the last shot also
  // has time to settle.
  for (int f = 0; f < 6 * 95 + 10; ++f) e.Frame();
  PlayedStage out;
  auto* board = e.FindObjectOfType<BubbleManager>();
  auto* seam = e.FindObjectOfType<StageModeManager>();
  // A missing object gives an empty record, which the swapped and score checks of the caller then
  // reject.
  if (!board || !seam) return out;
  for (const BoardCell& c : board->logic.bubbles) out.cells.push_back({c.bubbleColor, c.shown});
  out.score = seam->score.Get()->currentValue;
  out.restTouch = seam->restTouch();
  out.next = board->logic.nextBubble.bubbleColor;
  out.nextNext = board->logic.nextNextBubble.bubbleColor;
  out.swapped = board->logic.swapFlag;
  // Without the display the view is not a BoardDisplay, and the picture count stays at 0.
  if (auto* d = dynamic_cast<BoardDisplay*>(board->view())) {
    for (int i = 0; i < metrics::kCells; ++i)
      out.shownPictures +=
          d->cellBubble(i % metrics::kColumns, i / metrics::kColumns)->gameObject().activeSelf();
  }
  return out;
}

}  // namespace

TEST(StageDisplay, TheGameIsTheSameWithAndWithoutTheDisplay) {
  PlayedStage shown = PlayStage(true), plain = PlayStage(false);
  EXPECT_EQ(shown.restTouch, plain.restTouch);
  // Two games in which nothing happened would also match, so some moves must have been used.
  EXPECT_LT(shown.restTouch, scenes::StageBoardSetup().moves);  // shots were really fired
  EXPECT_TRUE(shown.swapped);
  EXPECT_EQ(shown.cells, plain.cells);
  EXPECT_EQ(shown.score, plain.score);
  EXPECT_GT(shown.score, 0);
  EXPECT_EQ(shown.next, plain.next);
  EXPECT_EQ(shown.nextNext, plain.nextNext);
  size_t occupied = 0;
  for (auto& [kind, on] : shown.cells) occupied += on;
  // Beyond equal games, the display must show exactly as many pictures as the board has filled
  // cells.
  EXPECT_EQ(shown.shownPictures, occupied);
}

TEST(StageDisplay, TouchesGoThroughTheCameraAndATapOnTheStockSwaps) {
  engine::EngineOptions o;
  o.screenWidth = 540;
  o.screenHeight = 1200;  // a taller screen than 9 : 16, so the game area has bars
  engine::Engine e(o);
  scenes::RegisterAll();
  BoardSetup s;
  s.layout = bubbletest::Layout({"12"});
  s.moves = 5;
  scenes::SetStageBoardSetup(s);
  engine::ScriptedInput input;
  e.SetInputSource(&input);
  engine::UIEventSystem events(e);
  ASSERT_TRUE(e.LoadSceneNow("Stage"));
  e.Frame();
  auto* board = e.FindObjectOfType<BubbleManager>();
  ASSERT_NE(board, nullptr);
  // The game area is 540 by 960, which leaves bars of 120 above and below. Screen y = 120 is
  // therefore its lower edge: 120 - 600 = -480 from the centre.
  engine::Vector2 bottom = board->ScreenToBoard({270, 120});
  EXPECT_NEAR(bottom.x, 0, 1e-3);
  EXPECT_NEAR(bottom.y, -480, 1e-3);
  // The stock bubble's place on this screen.
  engine::Vector2 stock{270 + metrics::kNextNextBubblePos.x, 600 + metrics::kNextNextBubblePos.y};
  // Both colours are noted before the tap; afterwards they must have changed places.
  int loaded = board->logic.nextBubble.bubbleColor,
      stocked = board->logic.nextNextBubble.bubbleColor;
  input.Tap(stock);
  e.Frame();
  e.Frame();
  EXPECT_TRUE(board->logic.swapFlag);
  EXPECT_EQ(board->logic.nextBubble.bubbleColor, stocked);
  EXPECT_EQ(board->logic.nextNextBubble.bubbleColor, loaded);
  EXPECT_FALSE(board->logic.bShoot);  // the tap did not fire
}

TEST(StageDisplay, ScreenshotOfTheStageIsAPicture) {
  testsupport::TempDir dir;
  testsupport::Screenshot shot = testsupport::TakeScreenshot(dir.path(), "--scene Stage", 10);
  ASSERT_TRUE(shot.ran);
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);
  // A blank or flat picture would have only a few colours, so more than 200 means that a scene was
  // drawn.
  EXPECT_GT(shot.colours, 200u);
  std::string bad = std::string("'") + FIZZMELT_GAME_BIN +
                    "' --scene Nowhere --headless --frames 1 --data-dir '" +
                    (dir / "data").string() + "' 2>/dev/null";
  // An unknown scene name must make the program fail, not end normally with something else on the
  // screen.
  EXPECT_NE(std::system(bad.c_str()), 0);
}

TEST(StageDisplay, FiveMovesLeftShowsTheBannerForAMoment) {
  engine::Engine e;
  scenes::RegisterAll();
  BoardSetup s;
  s.layout = bubbletest::Layout({"12", "", "", "", "", "", "3"});
  // Six moves less one shot leave five, so a single shot is enough to bring up the banner.
  s.moves = 6;
  scenes::SetStageBoardSetup(s);
  ASSERT_TRUE(e.LoadSceneNow("Stage"));
  e.Frame();
  auto* board = e.FindObjectOfType<BubbleManager>();
  ASSERT_NE(board, nullptr);
  engine::GameObject* banner = board->Bubble5Left.Get();
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->activeSelf());
  // Ends the aim directly at a point 200 above the launcher, which fires straight up without going
  // through touch input.
  board->AimEnded(metrics::kNextBubblePos + engine::Vector2{0, 200});
  e.Frame();
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_TRUE(board->bubble5Left);
  EXPECT_GT(banner->transform().localScale.x, 1.0f);  // it starts large and bounces in
  // After 150 frames the banner has gone by itself, and the flag is cleared along with it.
  for (int i = 0; i < 150; ++i) e.Frame();
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_FALSE(board->bubble5Left);
}
