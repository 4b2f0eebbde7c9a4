/*
 * Shows one bubble as a game object with two child sprites, the picture and an overlay mark above
 * it. A shared palette, indexed by type and then by colour, supplies the sprite names. Pops, falls
 * and swaps are tweens on the child sprites that report back to this object by method name, so the
 * names given to the tweens and those in BindMethods must agree. The end handlers of a pop and a
 * fall hide the object and put the pictures back, ready for reuse.
 */
#include "bubble/Bubble.h"

#include "bubble/BoardEffects.h"
#include "bubble/BoardMetrics.h"
#include "engine/Engine.h"
#include "engine/Tween.h"

using engine::GameObject;
using engine::TweenTable;
using engine::Vector3;

namespace {

// The fall sound starts when the picture is this low on the board.
constexpr float kFallSoundY = -295.0f;

engine::UISprite* MakeSprite(engine::Engine& e, const char* name, engine::Transform* parent,
                             int depth) {
  GameObject* o = e.CreateObject(name, parent);
  // The child takes its parent's layer, so the parent's layer must be set before this call.
  o->layer = parent->gameObject().layer;
  auto* s = o->AddComponent<engine::UISprite>();
  s->SetDimensions(Bubble::kSpriteSize, Bubble::kSpriteSize);
  s->depth = depth;
  return s;
}

}  // namespace

Bubble* Bubble::Create(engine::Engine& e, const std::string& name, engine::Transform* parent,
                       int depth, std::shared_ptr<const Palette> palette) {
  GameObject* o = e.CreateObject(name, parent);
  o->layer = parent ? parent->gameObject().layer : "UI";
  auto* b = o->AddComponent<Bubble>();
  b->sprite = MakeSprite(e, "Sprite", &o->transform(), depth);
  engine::UISprite* overlay = MakeSprite(e, "Overlay", &o->transform(), depth + 1);
  overlay->gameObject().SetActive(false);
  b->diamondSprite = overlay;
  b->palette = std::move(palette);
  // Comes last because it needs both the sprite and the palette to show the first picture.
  b->ChangeBubbleColor(0);
  return b;
}

GameObject* Bubble::SpriteObject() const {
  engine::UISprite* s = sprite.Get();
  return s ? &s->gameObject() : nullptr;
}

GameObject* Bubble::OverlayObject() const {
  engine::UISprite* s = diamondSprite.Get();
  return s ? &s->gameObject() : nullptr;
}

// The bubble's own flag can silence it alone; without an effects object that flag decides by
// itself.
bool Bubble::SoundOn() const {
  bubble::BoardEffects* fx = effects.Get();
  return soundFlag && (!fx || fx->SoundOn());
}

// Null stands for no palette or a type outside it, and callers then skip the lookup.
const Bubble::Attribute* Bubble::Entry() const {
  if (!palette || type < 0 || type >= static_cast<int>(palette->size())) return nullptr;
  return &(*palette)[static_cast<size_t>(type)];
}

void Bubble::ChangeBubbleColor(int color) {
  // Stored before the palette lookup, so the colour is kept even when there is no entry to show it
  // with.
  bubbleColor = color;
  const Attribute* entry = Entry();
  if (!entry) return;
  if (entry->spriteNames.empty()) {
    // An entry without pictures hides its bubbles rather than leaving the last kind's picture.
    if (engine::UISprite* s = sprite.Get()) s->color = {0, 0, 0, 0};
    return;
  }
  const std::vector<std::string>& names = entry->spriteNames;
  // A colour without a picture shows the entry's first one, while bubbleColor keeps the value:
  // with four names, colour 7 shows name 0 and stays 7.
  bool inside = color >= 0 && color < static_cast<int>(names.size());
  ShowSprite(names[inside ? static_cast<size_t>(color) : 0]);
}

std::string_view Bubble::ParticleMaterial(int kind) const {
  const Attribute* entry = Entry();
  if (!entry || kind < 0 || kind >= static_cast<int>(entry->particleMaterialList.size())) return {};
  return entry->particleMaterialList[static_cast<size_t>(kind)];
}

void Bubble::SetType(int value) {
  type = value;
  const Attribute* entry = Entry();
  size_t names = entry ? entry->spriteNames.size() : 0;
  // Unlike ChangeBubbleColor, a change of type resets a colour that the new entry has no picture
  // for to 0.
  if (bubbleColor < 0 || static_cast<size_t>(bubbleColor) >= names) bubbleColor = 0;
  ChangeBubbleColor(bubbleColor);
}

// Starts from type 0 and gives each entry with a nonzero autoCreateProbability its own draw. The
// loop does not stop at a success, so the last entry that succeeds wins. A larger number makes an
// entry rarer, since only a draw of 0 counts.
void Bubble::TypeRandom() {
  SetType(0);
  if (!palette) return;
  for (size_t i = 0; i < palette->size(); ++i) {
    int p = (*palette)[i].autoCreateProbability;
    if (p != 0 && engine().random().Range(0, p) == 0) SetType(static_cast<int>(i));
  }
}

void Bubble::ShowSprite(std::string_view name) {
  engine::UISprite* s = sprite.Get();
  if (!s) return;
  if (s->spriteName != name) s->spriteName = std::string(name);
  // Restores full opacity after an entry without pictures made the sprite transparent.
  s->color = engine::Color::White();
}

// Values are written only when they differ, so repeating the same call changes nothing. The scale
// multiplies the x and y of overlayScale and leaves z alone.
void Bubble::ShowOverlay(std::string_view name, float scale, engine::Vector2 at) {
  engine::UISprite* s = diamondSprite.Get();
  if (!s) return;
  if (s->spriteName != name) s->spriteName = std::string(name);
  Vector3 place{at.x, at.y, 0};
  if (!(s->transform().localPosition == place)) s->transform().localPosition = place;
  Vector3 want{overlayScale.x * scale, overlayScale.y * scale, overlayScale.z};
  if (!(s->transform().localScale == want)) s->transform().localScale = want;
  if (!s->gameObject().activeSelf()) s->gameObject().SetActive(true);
}

void Bubble::HideOverlay() {
  GameObject* o = OverlayObject();
  if (o && o->activeSelf()) o->SetActive(false);
}

bool Bubble::overlayShown() const {
  GameObject* o = OverlayObject();
  return o && o->activeSelf();
}

// Clearing the handle makes later overlay calls do nothing, as OverlayObject then returns null.
void Bubble::deleteDiamond() {
  if (GameObject* o = OverlayObject()) engine().Destroy(o);
  diamondSprite = {};
}

void Bubble::ResetPictures() {
  fallSoundStarted_ = false;
  if (GameObject* s = SpriteObject()) {
    // The tween is stopped before the transform is reset; a running one would move the picture
    // away again.
    engine::Tween::Stop(s);
    s->transform().localPosition = {};
    s->transform().localEulerAngles = {};
    s->transform().localScale = spriteScale;
  }
  if (GameObject* o = OverlayObject()) {
    engine::Tween::Stop(o);
    o->transform().localPosition = {};
    o->transform().localEulerAngles = {};
    o->transform().localScale = overlayScale;
  }
}

// Shrinks the picture to half its scale while it turns. Only the scale tween reports its end,
// because it is the longer one: 0.2 seconds against 0.1 for the turn.
void Bubble::ReleaseTweenStart(float degrees) {
  GameObject* s = SpriteObject();
  if (!s) return;
  float t = bubble::metrics::kReleaseTime;
  engine::Tween::ScaleTo(s, TweenTable{{"x", 0.5f * spriteScale.x},
                                       {"y", 0.5f * spriteScale.y},
                                       {"islocal", true},
                                       {"easetype", "easeInOutCubic"},
                                       {"time", t},
                                       {"oncomplete", "ReleaseTweenEnd"},
                                       {"oncompletetarget", &gameObject()}});
  engine::Tween::RotateTo(
      s,
      TweenTable{
          {"z", degrees}, {"islocal", true}, {"easetype", "easeInOutCubic"}, {"time", t - 0.1f}});
  bubble::BoardEffects* fx = effects.Get();
  if (fx && SoundOn()) fx->PlaySound("BubbleBreak");
}

void Bubble::ReleaseTweenEnd() {
  status = bubble::Status::Wait;
  gameObject().SetActive(false);
  ResetPictures();
}

void Bubble::FallTweenStart() {
  status = bubble::Status::Fall;
  // The target is an offset from the bubble's own position: at y 145 the picture moves to -450
  // locally, which is the floor at -305.
  TweenTable move{{"y", bubble::metrics::kFallFloorY - transform().localPosition.y},
                  {"islocal", true},
                  {"easetype", "easeOutBounce"},
                  {"speed", bubble::metrics::kFallSpeed},
                  {"time", bubble::metrics::kFallTime},
                  {"oncomplete", "FallTweenEnd"},
                  {"oncompletetarget", &gameObject()}};
  if (GameObject* s = SpriteObject()) engine::Tween::MoveTo(s, move);
  if (overlayShown()) {
    // The overlay falls with the same settings but without the end call, so FallTweenEnd runs once
    // per fall.
    move.Remove("oncomplete");
    engine::Tween::MoveTo(OverlayObject(), move);
  }
}

void Bubble::FallTweenEnd() {
  bubble::BoardEffects* fx = effects.Get();
  if (fx && SoundOn()) fx->PlaySound("BubbleBreak");
  if (fx) {
    Vector3 at = transform().localPosition;
    // The picture's offset holds the landing spot, so the effect has to be placed before
    // ResetPictures sets it to zero.
    if (GameObject* s = SpriteObject()) at = at + s->transform().localPosition;
    engine::UISprite* pic = sprite.Get();
    fx->PlayParticle({at.x, at.y}, pic ? pic->spriteName : std::string());
  }
  gameObject().SetActive(false);
  if (engine::AudioSource* a = fallSound.Get()) a->Stop();
  ResetPictures();
  if (GameObject* s = SpriteObject()) s->transform().localScale = Vector3::One();
  status = bubble::Status::Wait;
}

void Bubble::SwapTweenStart(float x, float y) {
  GameObject* s = SpriteObject();
  if (!s) return;
  engine::Tween::MoveTo(s, TweenTable{{"position", Vector3{x, y, 0}},
                                      {"islocal", true},
                                      {"easetype", "easeOutCubic"},
                                      {"time", bubble::metrics::kSwapTime},
                                      {"oncomplete", "SwapTweenEnd"},
                                      {"oncompletetarget", &gameObject()}});
}

// Stops only the move, leaving a scale or turn tween running, and snaps the picture back to its
// own place. SwapTweenEnd is not called from here.
void Bubble::SwapTweenStop() {
  if (GameObject* s = SpriteObject()) {
    engine::Tween::Stop(s, engine::TweenKind::Move);
    s->transform().localPosition = {};
  }
}

// Starts the fall sound once per fall, when the picture comes within 10 units of the floor: -295
// against -305. fallSoundStarted_ keeps the bounces from starting it again, and ResetPictures
// clears it for the next fall.
void Bubble::Update() {
  if (status != bubble::Status::Fall || !SoundOn()) return;
  engine::AudioSource* a = fallSound.Get();
  GameObject* s = SpriteObject();
  if (!a || !s || fallSoundStarted_ || a->isPlaying()) return;
  if (s->transform().localPosition.y + transform().localPosition.y > kFallSoundY) return;
  bubble::BoardEffects* fx = effects.Get();
  // A random delay of up to 0.01 seconds spreads the starts of bubbles that land together.
  a->PlayDelayed(fx ? fx->random.Range(0.0f, 0.01f) : 0.0f);
  fallSoundStarted_ = true;
}

void Bubble::BindMethods(engine::MethodTable& t) {
  t.Bind("ReleaseTweenEnd", &Bubble::ReleaseTweenEnd);
  t.Bind("FallTweenEnd", &Bubble::FallTweenEnd);
  t.Bind("SwapTweenEnd", &Bubble::SwapTweenEnd);
  t.Bind("SwapTweenStop", &Bubble::SwapTweenStop);
}
