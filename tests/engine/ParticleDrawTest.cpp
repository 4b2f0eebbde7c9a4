// Particles on screen: an emitter's live particles are handed over above the widgets of their
// panel, at their place and size, faded near their end, clipped and faded with their panel;
// they paint pixels, a partial repaint equals a full one while they fly and after they die, and
// once the last one is gone the screen is repainted once and then the loop sleeps again.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameWindow.h"
#include "engine/ParticleEmitter.h"
#include "engine/SceneRenderer.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "support/SidePictures.h"

using namespace engine;

namespace {

struct Particles : ::testing::Test {
  Engine engine;
  UIRoot* root = nullptr;
  void SetUp() override { root = UIRoot::Create(engine); }
  UISprite* Sprite(const std::string& name, Vector3 at, int w, int h, int depth,
                   Transform* parent = nullptr) {
    GameObject* o = engine.CreateObject(name, parent ? parent : &root->transform());
    auto* s = o->AddComponent<UISprite>();
    s->spriteName = name;
    s->SetDimensions(w, h);
    s->depth = depth;
    o->transform().localPosition = at;
    return s;
  }
  ParticleEmitter* Emitter(Vector3 at, Transform* parent = nullptr) {
    GameObject* o = engine.CreateObject("burst", parent ? parent : &root->transform());
    o->transform().localPosition = at;
    auto* p = o->AddComponent<ParticleEmitter>();
    p->duration = 0.05f;
    p->burstCount = 12;
    p->lifetime = 0.6f;
    p->speed = 120;
    p->size = 10;
    p->color = {1, 0.5f, 0.25f, 1};
    return p;
  }
  // The pixel a UI world point falls on (the screen is the 540 x 960 layout space).
  static Vector2 OnScreen(Vector2 world) { return {270 + world.x, 480 - world.y}; }
};

uint32_t PixelAt(SDL_Surface* s, Vector2 at) {
  const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
  return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
}

uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

bool Near(uint32_t a, uint32_t b, int by = 3) {
  for (int shift : {0, 8, 16}) {
    const int ca = static_cast<int>(a >> shift & 0xFF), cb = static_cast<int>(b >> shift & 0xFF);
    if (std::abs(ca - cb) > by) return false;
  }
  return true;
}

TEST_F(Particles, AnEmitterDrawsItsLiveParticlesOverItsPanelAndFadesThemOut) {
  HeadlessRenderer r;
  SceneRenderer scene(engine, r);
  UISprite* above = Sprite("bubble_1", {0, 0, 0}, 40, 40, 50);
  GameObject* popup = engine.CreateObject("popup", &root->transform());
  popup->AddComponent<UIPanel>()->depth = 3;
  UISprite* cover = Sprite("frame", {0, -300, 0}, 100, 100, -5, &popup->transform());
  ParticleEmitter* p = Emitter({60, 40, 0});
  p->Play();
  engine.Frame();
  ASSERT_EQ(r.particles.size(), p->particles().size());
  ASSERT_EQ(r.particles.size(), 12u);
  for (size_t i = 0; i < r.particles.size(); ++i) {
    const auto& d = r.particles[i];
    const Vector2 at = OnScreen(p->particles()[i].position);
    EXPECT_EQ(d.emitter, p);
    EXPECT_NEAR(d.draw.cx, at.x, 0.01f);
    EXPECT_NEAR(d.draw.cy, at.y, 0.01f);
    EXPECT_FLOAT_EQ(d.draw.w, 10);
    EXPECT_EQ(d.draw.color, p->color);  // young: not faded yet
  }
  // Above every widget of its panel, whatever their depth; under a panel of higher depth.
  auto place = [&](const UIWidget* w) {
    for (size_t i = 0; i < r.drawn.size(); ++i)
      if (r.drawn[i].widget == w) return i;
    return r.drawn.size();
  };
  EXPECT_GT(r.particles[0].at, place(above));
  EXPECT_LT(r.particles[0].at, place(cover));

  // The last third of a particle's life fades it evenly to nothing.
  while (p->particles().front().age < 0.5f) engine.Frame();
  ASSERT_FALSE(r.particles.empty());
  const Particle& old = p->particles().front();
  EXPECT_NEAR(r.particles.front().draw.color.a, (old.lifetime - old.age) / (old.lifetime / 3),
              1e-4f);
  EXPECT_LT(r.particles.front().draw.color.a, 1);

  // The last one gone, the screen is painted once more without them, then stands still and the
  // loop is not kept due.
  while (p->isPlaying()) engine.Frame();
  ASSERT_TRUE(scene.drewLastFrame());
  EXPECT_TRUE(r.particles.empty());
  const int frames = r.frames;
  engine.RunFrames(5);
  EXPECT_EQ(r.frames, frames);
  EXPECT_FALSE(scene.drewLastFrame());
  EXPECT_GT(engine.SecondsUntilDue(), 1.0);
}

TEST_F(Particles, ThePanelClipsAndFadesThemAndWhatIsNotShownDrawsNothing) {
  HeadlessRenderer r;
  SceneRenderer scene(engine, r);
  GameObject* box = engine.CreateObject("box", &root->transform());
  auto* panel = box->AddComponent<UIPanel>();
  panel->clipping = true;
  panel->clipSize = {60, 60};
  panel->alpha = 0.5f;
  // At the clip's right edge: the particles flying right leave it at once.
  ParticleEmitter* p = Emitter({30, 0, 0}, &box->transform());
  p->Play();
  engine.RunFrames(5);
  ASSERT_FALSE(p->particles().empty());
  const ScreenRect clip{240, 450, 60, 60};
  ASSERT_FALSE(r.particles.empty());
  EXPECT_LT(r.particles.size(), p->particles().size());
  for (const auto& d : r.particles) {
    EXPECT_EQ(d.draw.clip, clip);
    EXPECT_FLOAT_EQ(d.draw.color.a, 0.5f);
    EXPECT_FALSE(IsEmpty(Intersect(BoxOf(d.draw), clip)));
  }

  const std::vector<std::pair<const char*, std::function<void(bool)>>> hidden = {
      {"disabled", [&](bool on) { p->setEnabled(!on); }},
      {"inactive object", [&](bool on) { p->gameObject().SetActive(!on); }},
      {"layer not seen", [&](bool on) { p->gameObject().layer = on ? "Hidden" : "Default"; }},
      {"panel faded out", [&](bool on) { panel->alpha = on ? 0 : 0.5f; }},
  };
  root->camera()->cullingMask = {"Default", "UI"};
  for (const auto& [what, hide] : hidden) {
    p->Play();
    hide(true);
    engine.Frame();
    EXPECT_TRUE(r.particles.empty()) << what;
    hide(false);
    engine.Frame();
    EXPECT_FALSE(r.particles.empty()) << what;
  }
}

// Offscreen through the SDL back end, over a picture and across a clipping panel's edge: every
// frame a repaint of the changed regions gives the pixels of a whole repaint, while the burst
// flies, fades and after it is gone. A particle's middle shows its art's colour tinted (a rule's
// disc) or its own colour (a soft dot for a material without a rule), and a dot is round.
TEST_F(Particles, ParticlesPaintPixelsAndPartialRepaintsMatchWholeOnes) {
  InitHeadlessVideo();
  testsupport::SidePictures pictures(engine);
  Sprite("bg_stage", {0, 0, 0}, 540, 960, -10);
  Sprite("bubble_1", {-100, 100, 0}, 48, 48, 1);
  GameObject* box = engine.CreateObject("box", &root->transform());
  auto* panel = box->AddComponent<UIPanel>();
  panel->clipping = true;
  panel->clipSize = {160, 160};
  panel->depth = 1;
  ParticleEmitter* art = Emitter({-100, 100, 0});
  art->material = "particle_2";
  art->color = Color::White();
  ParticleEmitter* dot = Emitter({20, -10, 0}, &box->transform());
  dot->material = "explosion_hinder";  // no rule names it
  dot->size = 14;
  pictures.Frame(engine);
  SDL_Surface* s = pictures.partialTarget.surface();
  const uint32_t ground = PixelAt(s, OnScreen({20, -10}));

  art->Play();
  dot->Play();
  bool checkedArt = false, checkedDot = false;
  for (int frame = 0; art->isPlaying() || dot->isPlaying() || frame < 3; ++frame) {
    pictures.Frame(engine);
    std::string first;
    ASSERT_EQ(pictures.Differences(first), 0) << "frame " << frame << ", first at " << first;
    if (frame != 15) continue;
    // Young yet (a quarter of a second): whole colour at their middles.
    for (const Particle& q : art->particles()) {
      EXPECT_TRUE(Near(PixelAt(s, OnScreen(q.position)), Rgb(0x3d, 0x8f, 0xe0)));
      checkedArt = true;
    }
    for (const Particle& q : dot->particles()) {
      const Vector2 at = OnScreen(q.position);
      if (at.x < 197 || at.x > 343 || at.y < 407 || at.y > 553) continue;  // clipped off
      EXPECT_TRUE(Near(PixelAt(s, at), Rgb(255, 128, 64), 24));
      // A box's corner stays as the ground under it, wherever no other particle reaches.
      bool alone = true;
      for (const Particle& o : dot->particles())
        alone = alone && (&o == &q || std::hypot(o.position.x - q.position.x,
                                                 o.position.y - q.position.y) > 20);
      if (alone) {
        EXPECT_EQ(PixelAt(s, {at.x - 6.5f, at.y - 6.5f}), ground);
      }
      checkedDot = true;
    }
  }
  EXPECT_TRUE(checkedArt);
  EXPECT_TRUE(checkedDot);
  EXPECT_EQ(PixelAt(s, OnScreen({20, -10})), ground);
  // Gone: the screen stands still again.
  const uint64_t drawn = pictures.partial.framesDrawn();
  pictures.Frame(engine);
  EXPECT_EQ(pictures.partial.framesDrawn(), drawn);
}

}  // namespace
