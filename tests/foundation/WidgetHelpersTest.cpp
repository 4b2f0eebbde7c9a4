/*
 * Exercises the widget, overlay and texture helpers, mostly by setting up scene objects, running
 * engine frames and looking at what the components left behind. Messages sent by name end up in a
 * Told component, whose list shows their order and number. The animation tests share a fixture
 * whose frame time equals the time of one image, so a frame is one step and the sprite names can
 * be listed frame by frame. Components are configured before the first frame that is to use them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/UIBoxCollider.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "foundation/DrawView.h"
#include "foundation/TextureCustom.h"
#include "foundation/WidgetButton.h"
#include "foundation/WidgetFit.h"
#include "foundation/WidgetSpriteAnimation.h"
#include "foundation/WidgetText.h"

using namespace engine;

namespace {

// Keeps the received messages in order of arrival, repeats included, so a test can compare the
// whole sequence at once. Named also keeps its argument.
struct Told : Behaviour<Told> {
  std::vector<std::string> got;
  void A() { got.push_back("A"); }
  void B() { got.push_back("B"); }
  void C() { got.push_back("C"); }
  void End() { got.push_back("End"); }
  void Named(const std::string& s) { got.push_back("Named:" + s); }
  // Messages are addressed by text, so a new handler needs an entry here as well as its method.
  static void BindMethods(MethodTable& t) {
    t.Bind("A", &Told::A);
    t.Bind("B", &Told::B);
    t.Bind("C", &Told::C);
    t.Bind("End", &Told::End);
    t.Bind("Named", &Told::Named);
  }
};

TEST(WidgetText, CheckIllegalReflectRemovesAmpersandsAndUnderscores) {
  struct Case {
    std::string in, out;
  } cases[] = {{"a&b_c", "abc"}, {"&&__&", ""}, {"", ""}, {"ねこ_たま", "ねこたま"}};
  for (auto& c : cases) {
    // The function edits its argument in place and also returns the result. The copy leaves the
    // table's input untouched, and both outcomes are checked.
    std::string text = c.in;
    EXPECT_EQ(UIInputCheckIllegal::CheckIllegalReflect(text), c.out);
    EXPECT_EQ(text, c.out);
  }
}

TEST(WidgetFit, LabelColliderFollowsPrintedSizeAndPivot) {
  Engine engine;
  GameObject* o = engine.CreateObject("label");
  auto* label = o->AddComponent<UILabel>();
  // The label's box is deliberately larger than the printed text, so a collider that took 400 × 40
  // instead of the printed size would fail.
  label->SetDimensions(400, 40);
  label->fontSize = 20;
  label->setText("0123456789");  // printed 100 × 20
  auto* box = o->AddComponent<UIBoxCollider>();
  // The fit sets only width and height; this depth has to come through unchanged.
  box->size.z = 3;
  auto* fit = o->AddComponent<Zorvan::WidgetLabelCollider>();
  fit->targetLabel = label;
  fit->targetCollider = box;
  label->pivot = Pivot::TopLeft;
  engine.Frame();
  EXPECT_EQ(box->size, (Vector3{100, 20, 3}));
  // With the pivot at the top left the text lies right of and below the origin, so its centre is
  // half the size away: (100 / 2, -20 / 2). The opposite corner flips both signs.
  EXPECT_EQ(box->center, (Vector3{50, -10, 0}));
  label->pivot = Pivot::BottomRight;
  engine.Frame();
  EXPECT_EQ(box->center, (Vector3{-50, 10, 0}));
}

TEST(WidgetButton, RunsEveryCallbackInOrderAndGreysOut) {
  Engine engine;
  GameObject* rx = engine.CreateObject("rx");
  auto* told = rx->AddComponent<Told>();
  GameObject* o = engine.CreateObject("button");
  auto* bg = o->AddComponent<UISprite>();
  auto* box = o->AddComponent<UIBoxCollider>();
  auto* b = o->AddComponent<Zorvan::WidgetButton>();
  std::vector<std::string> order;
  b->clickAction = [&] { order.push_back("action"); };
  b->clickActionInt = [&](int i) { order.push_back("int" + std::to_string(i)); };
  b->clickActionString = [&](const std::string& s) { order.push_back("text" + s); };
  b->intValue = 4;
  b->stringValue = "x";
  b->clickCallMethod = Zorvan::CallMethod(rx, "Named", "param");
  o->SendMessage("OnClick");
  // The three callbacks share one list, which proves their order. The CallMethod message goes to
  // the receiver's own list, so its place among them is not checked.
  EXPECT_EQ(order, (std::vector<std::string>{"action", "int4", "textx"}));
  EXPECT_EQ(told->got, std::vector<std::string>{"Named:param"});
  b->background = bg;
  b->targetCollider = box;
  // Off both disables the collider and halves the background's colour; On has to undo the two
  // together.
  b->Off();
  EXPECT_FALSE(box->enabled());
  EXPECT_FLOAT_EQ(bg->color.r, 0.5f);
  b->On();
  EXPECT_TRUE(box->enabled());
  EXPECT_FLOAT_EQ(bg->color.r, 1);
}

struct AnimFixture : ::testing::Test {
  // The engine must stay the first member: members are initialised in order of declaration, and
  // the objects below are created from it.
  Engine engine{[] {
    EngineOptions o;
    o.fixedFrameTime = 0.25f;
    return o;
  }()};
  GameObject* rx = engine.CreateObject("rx");
  Told* told = rx->AddComponent<Told>();
  GameObject* o = engine.CreateObject("anim");
  UISprite* sprite = o->AddComponent<UISprite>();
  Zorvan::WidgetSpriteAnimation* anim = nullptr;
  // Builds the animation on the current o and sprite. The patterns must not be empty, since the
  // first one names the starting animation. The roop given here is that of the whole series; each
  // pattern has its own.
  void Make(bool order, bool roop, std::vector<Zorvan::WidgetSpriteAnimation::Pattern> patterns) {
    // Configure before the first frame, as a scene does.
    anim = o->AddComponent<Zorvan::WidgetSpriteAnimation>();
    anim->order = order;
    anim->roop = roop;
    anim->sprite = sprite;
    for (auto& p : patterns) anim->patternList.push_back(p);
    anim->initAnimation = patterns.front().patternName;
    anim->finishSceneNode = rx;
    anim->finishSendMessage = "End";
  }
  Zorvan::WidgetSpriteAnimation::Pattern P(const std::string& name, int frames, bool roop,
                                           const std::string& msg = "") {
    Zorvan::WidgetSpriteAnimation::Pattern p;
    p.patternName = name;
    p.spriteName = name;
    p.animationCount = frames;
    // Equal to the fixture's fixed frame time, so each engine frame moves on by exactly one image.
    p.animationSpeed = 0.25f;
    p.roop = roop;
    p.finishSceneNode = rx;
    p.finishSendMessage = msg;
    return p;
  }
  // Reads the sprite after each frame. The first frame both starts the animation and moves it on,
  // so a list begins with the second image, not the first.
  std::vector<std::string> Run(int frames) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      engine.Frame();
      shown.push_back(sprite->spriteName);
    }
    return shown;
  }
};

// The pattern's own roop is enough to repeat it, even with the series' roop off: four images give
// 2, 3, 4, then 1 again.
TEST_F(AnimFixture, RepeatingPatternWrapsToItsFirstFrame) {
  Make(false, false, {P("walk", 4, true)});
  // Frame 1 shows at start; each 0.25 s step moves on.
  EXPECT_EQ(Run(5), (std::vector<std::string>{"walk2", "walk3", "walk4", "walk1", "walk2"}));
}

TEST_F(AnimFixture, OrderModeLoopsThroughPatternsAndTellsHandOvers) {
  Make(true, true, {P("A", 1, false, "A"), P("B", 1, false, "B"), P("C", 1, false, "C")});
  // A1 shows at the start; each one-frame pattern hands over after its frame time.
  EXPECT_EQ(Run(5), (std::vector<std::string>{"B1", "C1", "A1", "B1", "C1"}));
  // The five frames hand over A to B, B to C, C to A, A to B and B to C. The third, which wraps
  // the series round, adds no message.
  EXPECT_EQ(told->got, (std::vector<std::string>{"A", "B", "A", "B"}));  // C's is never sent
}

TEST_F(AnimFixture, EndOfTheSeriesHoldsTheLastFrameAndTellsOnce) {
  for (bool order : {true, false}) {
    SCOPED_TRACE(order ? "order mode" : "single pattern");
    // Both rounds run in one engine. The first round's animation is switched off while o still
    // points to its object, before o and sprite move on to the new one.
    if (anim) o->GetComponent<Zorvan::WidgetSpriteAnimation>()->setEnabled(false);
    told->got.clear();
    GameObject* fresh = engine.CreateObject("anim2");
    sprite = fresh->AddComponent<UISprite>();
    o = fresh;
    int finished = 0;
    Make(order, false, {P("once", 2, false)});
    anim->finish = [&] { ++finished; };
    EXPECT_EQ(Run(4), (std::vector<std::string>{"once2", "once2", "once2", "once2"}));
    EXPECT_FALSE(anim->play);
    // The end is reached on the second of four frames; the count shows that the later frames do
    // not report it again.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(told->got, std::vector<std::string>{"End"});
  }
}

TEST_F(AnimFixture, StopThenPlayHoldsTheImageForOneFrameTime) {
  Make(false, false, {P("idle", 4, true)});
  Run(2);  // idle3
  anim->Stop();
  EXPECT_EQ(Run(1), std::vector<std::string>{"idle3"});
  anim->Play();
  // Playing again does not go on from idle3 to idle4: after one frame the image is the same as
  // after a fresh start.
  EXPECT_EQ(Run(1), std::vector<std::string>{"idle2"});
  EXPECT_EQ(anim->ChangeAnimation("nothing"), 0);
}

TEST_F(AnimFixture, SimpleAnimationStaysOnItsLastImageUnlessItLoops) {
  auto* simple = o->AddComponent<Zorvan::WidgetSpriteSimpleAnimation>();
  simple->sprite = sprite;
  // The empty second entry is passed over without using up a frame: a shows at the start and the
  // first frame already gives b.
  simple->statusList = {Zorvan::WidgetSpriteSimpleAnimation::Status{0.25f, "a"}, std::nullopt,
                        Zorvan::WidgetSpriteSimpleAnimation::Status{0.25f, "b"},
                        Zorvan::WidgetSpriteSimpleAnimation::Status{0.25f, "c"}};
  EXPECT_EQ(Run(4), (std::vector<std::string>{"b", "c", "c", "c"}));
  // Looping can be switched on after the end was reached; the next frame then wraps from c to a.
  simple->roop = true;
  EXPECT_EQ(Run(2), (std::vector<std::string>{"a", "b"}));
}

TEST(DrawView, OneOverlayKeepsTheLastThirtyMaskedLinesWithoutWarnings) {
  Engine engine;
  GameObject* debug = engine.CreateObject("Debug");
  // The view is never given this label, yet its text is checked below, so the view has to find it
  // in the scene itself.
  auto* label = engine.CreateObject("Text", &debug->transform())->AddComponent<UILabel>();
  auto* view =
      engine.CreateObject("Profiler")->AddComponent<Velmora::SceneScript::Profiler::DrawView>();
  view->isScreen = true;
  auto* second =
      engine.CreateObject("Profiler2")->AddComponent<Velmora::SceneScript::Profiler::DrawView>();
  (void)second;
  // Lets the second view remove itself before anything is logged.
  engine.Frame();
  EXPECT_EQ(engine.Find("Profiler2"), nullptr);  // the copy removed itself
  for (int i = 1; i <= 31; ++i) Log::Info("line " + std::to_string(i));
  Log::Warning("a warning");
  Log::Error("db key=s3cret failed");
  engine.Frame();
  auto& q = Velmora::SceneScript::Profiler::DrawView::logQueue();
  ASSERT_EQ(q.size(), 30u);
  EXPECT_EQ(q.front(), "Log : line 3\n");
  EXPECT_EQ(q.back(), "Error : db key=*** failed\n");
  EXPECT_EQ(label->text().find("warning"), std::string::npos);
  EXPECT_EQ(label->text().rfind("Memory : ", 0), 0u);
  EXPECT_NE(label->text().find("FPS : "), std::string::npos);
}

TEST(TextureHelpers, BytesThatAreNoPictureGiveTheErrorPictureAndAbsentOnesNone) {
  using Zorvan::ByteCustom;
  using Zorvan::TextureCustom;
  using Bytes = std::vector<uint8_t>;
  // Every decoding entry, given bytes and a filter (the trilinear one has no filter argument).
  const std::vector<std::pair<const char*, std::function<Zorvan::TexturePtr(const Bytes&)>>>
      entries = {
          {"BytesToTexture2D",
           [](const Bytes& b) { return TextureCustom::BytesToTexture2D(b, FilterMode::Point); }},
          {"ToTexture2D",
           [](const Bytes& b) {
             Zorvan::DataAsset::BytesFile f{"page", b};
             return TextureCustom::ToTexture2D(&f, FilterMode::Point);
           }},
          {"ByteCustom::ToTexture2D",
           [](const Bytes& b) {
             return ByteCustom::ToTexture2D(b, Zorvan::TextureFormat::RGB24, FilterMode::Point);
           }},
          {"BytesAsset::GetTexture2D",
           [](const Bytes& b) {
             Zorvan::DataAsset::BytesAsset files;
             files.asset = {std::make_shared<Zorvan::DataAsset::BytesFile>("page", b)};
             return Zorvan::BytesAssetTexture(files, "page");
           }},
      };
  const Bytes html{'<', 'h', 't', 'm', 'l', '>'};
  // A real picture for the success case: two pixels in one row, four bytes each.
  const Bytes png = Texture2D(2, 1, {1, 2, 3, 255, 4, 5, 6, 255}).EncodeToPNG();
  for (auto& [name, decode] : entries) {
    SCOPED_TRACE(name);
    // No bytes at all means no picture, while bytes that cannot be decoded give a visible error
    // picture. Callers can thus tell absent from broken.
    EXPECT_EQ(decode({}), nullptr);
    Zorvan::TexturePtr error = decode(html);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(Zorvan::ExtensionMethod::isBogus(error));
    EXPECT_EQ(error->EncodeToPNG(), Texture2D::ErrorImage()->EncodeToPNG());
    Zorvan::TexturePtr picture = decode(png);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(Zorvan::ExtensionMethod::isBogus(picture));
    EXPECT_EQ(picture->width(), 2);
  }
  EXPECT_EQ(TextureCustom::ToTexture2D(nullptr, FilterMode::Point), nullptr);
  // Without a filter argument the result is trilinear, and the error picture carries that setting
  // too.
  EXPECT_EQ(ByteCustom::ToTexture2D(html)->filterMode, FilterMode::Trilinear);
  Zorvan::DataAsset::BytesAsset files;
  EXPECT_EQ(Zorvan::BytesAssetTexture(files, "none"), nullptr);
}

TEST(TextureHelpers, PoolsFindTexturesByNameAndBytesCompareWhole) {
  auto tex = std::make_shared<Texture2D>(1, 1, std::vector<uint8_t>{1, 2, 3, 4});
  Zorvan::DataAsset::ObjectPool pool;
  // The search has to step over the null entry and the plain asset before it reaches the texture.
  pool.asset = {nullptr, std::make_shared<foundation::Asset>("tile"),
                std::make_shared<Zorvan::TextureAsset>("tile", tex)};
  EXPECT_EQ(Zorvan::PoolTexture(pool, "tile"),
            tex);  // the other asset of the same name is passed over
  EXPECT_EQ(Zorvan::PoolTexture(pool, "other"), nullptr);
  const uint8_t a[] = {1, 2, 3}, b[] = {1, 2, 3}, c[] = {1, 2};
  EXPECT_TRUE(Zorvan::ExtensionMethod::Equivalent(a, b));
  // c equals the start of a, so the lengths must be compared as well as the bytes.
  EXPECT_FALSE(Zorvan::ExtensionMethod::Equivalent(a, c));
}

}  // namespace
