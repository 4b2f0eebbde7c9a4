#pragma once
// The block board's short-lived pictures: a released piece bouncing away, a streak along a
// cleared row or column, a flash over a 3x3 square, a spinning copy that drops off the board,
// a squash on a damaged piece, a burst on a type change, a flying enemy. Each is a scene object
// with its own fade, taken from a pool of ready copies (switched off = free) so that ordinary
// turns make no new objects. Nothing in an effect changes a piece or the board.
//
// The row, column, square, rainbow, damage and time-bomb effects keep their pool on the
// template the board references (`BlockManager::lineXReleaseEffect` ...); the release,
// type-change and enemy effects keep a class-wide pool and template (`original`).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ParticleEmitter.h"
#include "engine/ResetForTests.h"
#include "engine/UISprite.h"

class BlockManager;

namespace blocks {

// What an effect reads of a piece: where it stands (world), its picture, its scale and its
// burst's material.
struct BlockPicture {
  engine::Vector3 position;
  std::string spriteName;
  engine::Vector3 scale{1, 1, 1};
  std::string particleMaterial;
};

// The fade every effect shares: opaque while `alpha` is 1 or more, fading until 0, switched
// off (back to its pool) once `alpha` reaches -10.
class BlockEffect : public engine::Behaviour<BlockEffect> {
 public:
  engine::Handle<engine::UISprite> sprite;
  float alpha = 2;

  void OnEnable() override;
  void Update() override;
  static void BindMethods(engine::MethodTable& t);
  // A tween completion that does nothing.
  void ScaleTweenComplete() {}

  // A new effect object of the same class, look and active state as `templ`, beside it.
  template <class T>
  static T* CopyOf(const T& templ);
  // An effect object with its picture child, switched off (a template).
  template <class T>
  static T* Build(engine::GameObject& parent, const std::string& name,
                  const std::string& spriteName, int size, int depth);

 protected:
  virtual float AlphaMoveSpeed() const = 0;
  // The animation from the activation values; run when the effect is switched on.
  virtual void Play() = 0;
  virtual void Step(float /*dt*/) {}
  // False for an effect whose animation its Create starts.
  virtual bool StartsOnEnable() const { return true; }
  virtual void CopyValues(const BlockEffect& /*from*/) {}
  // Takes the template's parent and scale and the piece's place, z lowered by `zDrop`.
  void Place(const BlockEffect& templ, const engine::Vector3& world, float zDrop);
  void ResetSprite(bool scale);
  void SetPicture(const std::string& name, const engine::Vector3& scale);
  // The burst of the effects that carry one: it takes the piece's material and plays as the
  // effect starts.
  static void SetParticle(engine::ParticleEmitter* particle, const std::string& material);
  static void PlayParticle(engine::ParticleEmitter* particle);
  friend class BlockEffectManager;
};

class ReleaseEffect : public engine::Behaviour<ReleaseEffect, BlockEffect> {
 public:
  engine::Handle<engine::ParticleEmitter> particle;
  static std::vector<engine::Handle<ReleaseEffect>> effectList;
  static engine::Handle<ReleaseEffect> original;
  engine::Vector2 goalScale{1, 1};
  static constexpr float alphaMoveSpeed = 6;
  static void Create(const BlockPicture& block);
  void OnDestroy() override;
  static void BindMethods(engine::MethodTable& t) { BlockEffect::BindMethods(t); }

 protected:
  float AlphaMoveSpeed() const override { return alphaMoveSpeed; }
  void Play() override;
  void CopyValues(const BlockEffect& from) override;
};

class LineReleaseEffect : public engine::Behaviour<LineReleaseEffect, BlockEffect> {
 public:
  std::vector<engine::Handle<LineReleaseEffect>> effectList;
  float scaleX = 0.01f, scaleMoveX = 0;
  static constexpr float scaleMoveSpeed = 10, alphaMoveSpeed = 3;
  void Create(const BlockPicture& block);
  void OnDestroy() override;
  static void BindMethods(engine::MethodTable& t) { BlockEffect::BindMethods(t); }
  engine::Handle<LineReleaseEffect> pool;  // the template whose list holds this copy

 protected:
  float AlphaMoveSpeed() const override { return alphaMoveSpeed; }
  void Play() override;
  void Step(float dt) override;
};

class NineReleaseEffect : public engine::Behaviour<NineReleaseEffect, BlockEffect> {
 public:
  std::vector<engine::Handle<NineReleaseEffect>> effectList;
  engine::Vector3 goalScale{3, 3, 3};
  static constexpr float alphaMoveSpeed = 10;
  void Create(const BlockPicture& block);
  void OnDestroy() override;
  static void BindMethods(engine::MethodTable& t) { BlockEffect::BindMethods(t); }
  engine::Handle<NineReleaseEffect> pool;

 protected:
  float AlphaMoveSpeed() const override { return alphaMoveSpeed; }
  void Play() override;
  void CopyValues(const BlockEffect& from) override;
};

class RainbowBlockEffect : public engine::Behaviour<RainbowBlockEffect, BlockEffect> {
 public:
  std::vector<engine::Handle<RainbowBlockEffect>> effectList;
  engine::Vector3 goalScale{2.6f, 2.6f, 2.6f};
  static constexpr float alphaMoveSpeed = 3;
  void Create(const BlockPicture& block);
  void OnDestroy() override;
  static void BindMethods(engine::MethodTable& t) { BlockEffect::BindMethods(t); }
  engine::Handle<RainbowBlockEffect> pool;

 protected:
  float AlphaMoveSpeed() const override { return alphaMoveSpeed; }
  void Play() override;
  void Step(float dt) override;
  void CopyValues(const BlockEffect& from) override;
};

class TimeBombBlockEffect : public engine::Behaviour<TimeBombBlockEffect, BlockEffect> {
 public:
  std::vector<engine::Handle<TimeBombBlockEffect>> effectList;
  engine::Vector3 goalScale{2.6f, 2.6f, 2.6f};
  static constexpr float alphaMoveSpeed = 3;
  // `block2`'s picture spinning away from `block1`'s place.
  void Create(const BlockPicture& block1, const BlockPicture& block2);
  // The same at the moves counter, its picture hidden.
  void CreateRestTouch(const BlockPicture& block1, const engine::Vector3& restTouch);
  void OnDestroy() override;
  static void BindMethods(engine::MethodTable& t) { BlockEffect::BindMethods(t); }
  engine::Handle<TimeBombBlockEffect> pool;

 protected:
  float AlphaMoveSpeed() const override { return alphaMoveSpeed; }
  void Play() override;
  void Step(float dt) override;
  void CopyValues(const BlockEffect& from) override;

 private:
  bool StartsOnEnable() const override { return false; }
  TimeBombBlockEffect* Take();
};

class TypeChangeEffect : public engine::Behaviour<TypeChangeEffect, BlockEffect> {
 public:
  engine::Handle<engine::ParticleEmitter> particle;
  static std::vector<engine::Handle<TypeChangeEffect>> effectList;
  static engine::Handle<TypeChangeEffect> original;
  engine::Vector2 goalScale{2, 2};
  static constexpr float alphaMoveSpeed = 15;
  // `block` carries the picture of the kind the piece becomes; none: no effect.
  static void Create(const BlockPicture& block);
  static bool CheckActive();
  void OnDestroy() override;
  static void BindMethods(engine::MethodTable& t) { BlockEffect::BindMethods(t); }

 protected:
  float AlphaMoveSpeed() const override { return alphaMoveSpeed; }
  void Play() override;
  void CopyValues(const BlockEffect& from) override;
};

class DamageEffect : public engine::Behaviour<DamageEffect, BlockEffect> {
 public:
  std::vector<engine::Handle<DamageEffect>> effectList;
  engine::Vector2 goalScale{1.4f, 0.6f};
  static constexpr float alphaMoveSpeed = 6;
  void Create(const BlockPicture& block);
  void OnDestroy() override;
  static void BindMethods(engine::MethodTable& t) { BlockEffect::BindMethods(t); }
  engine::Handle<DamageEffect> pool;

 protected:
  float AlphaMoveSpeed() const override { return alphaMoveSpeed; }
  void Play() override;
  void CopyValues(const BlockEffect& from) override;

 private:
  engine::Vector3 pieceScale_{1, 1, 1};
};

class EnemyExplosion : public engine::Behaviour<EnemyExplosion, BlockEffect> {
 public:
  engine::Handle<engine::ParticleEmitter> particle;
  static std::vector<engine::Handle<EnemyExplosion>> effectList;
  static engine::Handle<EnemyExplosion> original;
  engine::Vector2 goalScale{2, 2};
  float timer = 0;
  static constexpr float alphaMoveSpeed = 1;
  static void Create(const BlockPicture& block);
  // Height over time as a share of 800 units: a hop up, then a long fall.
  static float positionYCurve(float t);
  void OnDestroy() override;
  static void BindMethods(engine::MethodTable& t) { BlockEffect::BindMethods(t); }

 protected:
  float AlphaMoveSpeed() const override { return alphaMoveSpeed; }
  void Play() override;
  void Step(float dt) override;
  void CopyValues(const BlockEffect& from) override;
};

// Fills the pools on its first frame: 99 copies of each frequent effect, 5 of damage and enemy
// effects, the class-wide pools emptied first so that a new board scene starts afresh.
class BlockEffectManager : public engine::Behaviour<BlockEffectManager> {
 public:
  engine::Handle<BlockManager> blockManager;  // the board whose templates are copied
  static constexpr int kPoolSize = 99, kSmallPoolSize = 5;
  void Start() override;
  static void BindMethods(engine::MethodTable&) {}
};

// The templates of every effect beside the board's pictures and the manager that fills their
// pools; the board's references are set.
void AddBoardEffects(::BlockManager& board, int cellSize, int depth);

// The class-wide pools and templates outlive a scene; each test starts without them.
inline engine::ResetForTests resetBlockEffectPools{[] {
  ReleaseEffect::effectList.clear();
  ReleaseEffect::original = {};
  TypeChangeEffect::effectList.clear();
  TypeChangeEffect::original = {};
  EnemyExplosion::effectList.clear();
  EnemyExplosion::original = {};
}};

}  // namespace blocks
