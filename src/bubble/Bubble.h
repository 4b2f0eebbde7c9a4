#pragma once
// The picture of one bubble on the screen: a grid cell, a cell's display copy, a shooter bubble
// or a guide dot. The object stays where the bubble stands; its pops, falls and slides are tweens
// of the sprite child (and of the overlay child for a falling target mark), finished by name.
// It only shows: the rules live in BoardLogic, which never reads anything back from here.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bubble/BubbleKinds.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UISprite.h"

namespace bubble {
class BoardEffects;
}

class Bubble : public engine::Behaviour<Bubble> {
 public:
  // The picture size of a bubble in layout units (a cell pitch, so neighbours just touch).
  static constexpr int kSpriteSize = 42;

  int indexX = -1, indexY = -1;
  int bubbleColor = 0;
  bubble::Status status = bubble::Status::Wait;
  bool soundFlag = false;
  engine::Handle<engine::UISprite> sprite;
  engine::Handle<engine::UISprite> diamondSprite;  // the overlay
  engine::Handle<engine::AudioSource> fallSound;   // display copies only
  engine::Handle<bubble::BoardEffects> effects;
  engine::Vector3 spriteScale = engine::Vector3::One();   // the template sprite's scale
  engine::Vector3 overlayScale = engine::Vector3::One();  // the template overlay's scale

  // One entry of a palette: the sprite of each kind, the picture whose colour a kind's burst
  // takes, and how often the entry is drawn by TypeRandom (0: never; p: one chance in p).
  struct Attribute {
    std::vector<std::string> spriteNames;
    bool releasePossible = true;
    int autoCreateProbability = 0;
    std::vector<std::string> particleMaterialList;
  };
  using Palette = std::vector<Attribute>;

  // Builds a bubble object with its sprite and overlay children under `parent`, showing kind 0
  // of entry 0 of `palette`.
  static Bubble* Create(engine::Engine& engine, const std::string& name, engine::Transform* parent,
                        int depth, std::shared_ptr<const Palette> palette);

  // The palette every bubble of a board shares, and the entry this one uses.
  std::shared_ptr<const Palette> palette;
  int type = 0;

  // Shows the palette sprite of a kind (a kind beyond the entry shows its first one). Without a
  // valid entry the picture stays as it is.
  void ChangeBubbleColor(int color);
  // The burst material of a kind, from the same entry; empty without one.
  std::string_view ParticleMaterial(int kind) const;
  // Takes palette entry `type`, keeping the kind one that the entry can show.
  void SetType(int type);
  // Entry 0, or the last entry whose draw of one chance in its probability comes up.
  void TypeRandom();
  void ShowSprite(std::string_view name);
  // The overlay's picture at a scale of its own and a place on the bubble.
  void ShowOverlay(std::string_view name, float scale, engine::Vector2 at = {});
  void HideOverlay();
  bool overlayShown() const;
  // Destroys the overlay object for good; nothing in the game calls it.
  void deleteDiamond();
  // Nothing to prepare: a bubble's release is all in its pop and fall.
  void InitRelease() {}

  void ReleaseTweenStart(float degrees);
  void ReleaseTweenEnd();
  void FallTweenStart();
  void FallTweenEnd();
  void SwapTweenStart(float x, float y);
  void SwapTweenEnd() {}
  void SwapTweenStop();
  // Puts the pictures back on the bubble and drops whatever they were still playing.
  void ResetPictures();

  void Update() override;
  // The fall sound, while falling.
  double StepDueIn() const override { return status == bubble::Status::Fall ? 0 : kNever; }
  static void BindMethods(engine::MethodTable& t);

 private:
  bool SoundOn() const;
  const Attribute* Entry() const;
  engine::GameObject* SpriteObject() const;
  engine::GameObject* OverlayObject() const;
  bool fallSoundStarted_ = false;
};
