/*
 * Works out what the cells, the effects and the hint mark should look like, without drawing
 * anything. Present refreshes the cells from the board, ages the running effects, starts effects
 * for the new events and then places the hint. Refresh notices changed names while copying them
 * and Present compares the remaining values, so a cell's changed flag tells the drawing side
 * whether to touch it. SecondsUntilChange judges by the state the last Present left behind.
 */
#include "blocks/BlockPresenter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace blocks {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A name is copied only when it changes: most cells show the same pictures frame after frame.
bool Keep(std::string& shown, const std::string& name) {
  if (shown == name) return false;
  shown = name;
  return true;
}

bool Unshow(std::string& shown) {
  if (shown.empty()) return false;
  shown.clear();
  return true;
}

// What a cell shows besides its names; a cell whose names and these stay is not drawn anew.
struct Look {
  engine::Vector3 offset, scale;
  float rotation;
  engine::Color tint;
  bool background, lifeShown;
  float lifeFill;
  bool operator==(const Look&) const = default;
};

Look LookOf(const PieceDisplay& d) {
  return {d.offset, d.scale, d.rotation, d.tint, d.background, d.lifeShown, d.lifeFill};
}

// A start alpha above 1 holds the effect opaque for a while, then it falls by alphaMoveSpeed per
// second. Release, with 2 and 6, is opaque for 1/6 s, invisible after 1/3 s and ready for its pool
// after 2 s.
struct EffectStyle {
  float alpha, alphaMoveSpeed;
  int poolSize;
};

EffectStyle StyleOf(EffectType type) {
  switch (type) {
    case EffectType::Release:
      return {2, 6, 99};
    case EffectType::LineX:
    case EffectType::LineY:
      return {2, 3, 99};
    case EffectType::Nine:
      return {5, 10, 99};
    case EffectType::Rainbow:
    case EffectType::TimeBomb:
      return {3, 3, 99};
    case EffectType::TypeChange:
      return {5, 15, 99};
    case EffectType::Damage:
      return {2, 6, 5};
    case EffectType::EnemyExplosion:
      return {5, 1, 5};
    default:
      return {2, 6, 5};  // particle bursts
  }
}

// Each type listed gets ready copies from FillPools; one left out would start with an empty pool
// that Play has to grow.
constexpr EffectType kAllEffects[] = {
    EffectType::Release,    EffectType::TypeChange, EffectType::Damage,
    EffectType::LineX,      EffectType::LineY,      EffectType::Nine,
    EffectType::Rainbow,    EffectType::TimeBomb,   EffectType::EnemyExplosion,
    EffectType::PlateBreak, EffectType::Explosion,  EffectType::BigParticle,
    EffectType::Particle};

}  // namespace

BlockPresenter::BlockPresenter(uint64_t seed) : random(seed) {
  FillPools();
}

// Ready copies so that ordinary turns take effects without growing a pool.
void BlockPresenter::FillPools() {
  // Seven types with 99 copies and six with 5 make 723 entries, all inactive at first.
  for (EffectType t : kAllEffects)
    for (int i = 0; i < StyleOf(t).poolSize; ++i) {
      ActiveEffect e;
      e.type = t;
      effects_.push_back(e);
    }
}

int BlockPresenter::ActiveEffectCount() const {
  int n = 0;
  for (const auto& e : effects_) n += e.active ? 1 : 0;
  return n;
}

int BlockPresenter::PoolSize(EffectType type) const {
  int n = 0;
  for (const auto& e : effects_) n += e.type == type ? 1 : 0;
  return n;
}

bool BlockPresenter::TypeChangeActive() const {
  for (const auto& e : effects_)
    if (e.active && e.type == EffectType::TypeChange) return true;
  return false;
}

void BlockPresenter::Play(const BlockBoard& logic, const BlockEvent& e) {
  std::string picture;
  if (e.kind >= 0 && e.kind < static_cast<int>(logic.blockAttributeList.size()))
    picture = logic.blockAttributeList[e.kind].Picture(e.color);
  // A type change into a kind without pictures shows nothing.
  if (e.type == EffectType::TypeChange && picture.empty()) return;
  ActiveEffect* slot = nullptr;
  // Takes the first idle entry of the same type; when all are busy the pool grows by one and keeps
  // that size. The entry is overwritten whole, so nothing of its earlier run remains.
  for (auto& f : effects_)
    if (!f.active && f.type == e.type) {
      slot = &f;
      break;
    }
  if (!slot) slot = &effects_.emplace_back();
  EffectStyle style = StyleOf(e.type);
  *slot = {e.type, e.x, e.y, e.kind, e.color, picture, style.alpha, style.alphaMoveSpeed, 0, true};
}

// The plate follows its life only while the board lets plates change (the end of a game stops
// them where they are).
bool BlockPresenter::UpdatePlateSprite(const BlockBoard& logic, int cell, PieceDisplay& d) {
  if (!logic.plateChangeFlag) return false;
  const Block& b = logic.blocks[cell];
  const BlockArt& art = logic.art;
  // Life 1 uses picture 0, and a life beyond the list stays on the last picture: with 3 pictures,
  // life 5 takes index 2.
  if (b.plateLife >= 1)
    return Keep(d.plateName,
                b.loopPlateFlag
                    ? art.spriteNamesLoopPlate[0]
                    : art.plateSpriteNames[std::min<size_t>(static_cast<size_t>(b.plateLife - 1),
                                                            art.plateSpriteNames.size() - 1)]);
  if (b.loopPlateFlag) return Keep(d.plateName, art.spriteNamesLoopPlate[1]);
  return Unshow(d.plateName);
}

// After the names, a chain of early returns sets the order of precedence: reset, black hole, any
// status but Wait, then the caught or hinted pulse, and last the idle animation. Scale and
// rotation are put back to rest first, so each branch writes only what differs.
void BlockPresenter::Refresh(const BlockBoard& logic, int cell, PieceDisplay& d, float dt) {
  const Block& b = logic.blocks[cell];
  const Attribute& k = logic.kind(cell);
  const BlockArt& art = logic.art;
  // Changes are gathered with |= because it still runs each Keep and Unshow; a short-circuiting ||
  // would skip the copies after the first change.
  bool names = Keep(d.spriteName, k.Picture(b.blockColor));
  d.tint = d.spriteName.empty() ? engine::Color::Clear() : engine::Color::White();
  if (k.onSpriteName.empty())
    names |= Unshow(d.overlayName);
  else if (k.timeBombCount <= 0)
    names |= Keep(d.overlayName, k.onSpriteName);
  else if (b.timeBombCount <= 0)
    names |= Unshow(d.overlayName);
  else if (d.overlayCount != b.timeBombCount || d.overlayName.empty())
    names |= Keep(d.overlayName, art.GetTimeBombSprite(b.timeBombCount));
  d.overlayCount = b.timeBombCount;
  if (b.lockDoorFlag)
    names |= Keep(d.plateName, b.lockDoorSprite);
  else
    names |= UpdatePlateSprite(logic, cell, d);
  const auto& cages = art.GetSpriteNamesRebornLock();
  if (b.rebornLockFlag && b.rebornCount >= 0 && b.rebornCount < static_cast<int>(cages.size()))
    names |= Keep(d.cageName, cages[static_cast<size_t>(b.rebornCount)]);
  else
    names |= Unshow(d.cageName);
  if (names) d.changed = true;
  d.background = k.backgroundUse;
  // Present has just cleared the changed flag, so for a new cell this empty name is what marks it
  // as changed. The sum of the indexes alternates the two names like a chessboard.
  if (d.backgroundName.empty()) {
    d.backgroundName = (b.indexX + b.indexY) % 2 == 0 ? "bg_block" : "bg_block_2";
    d.changed = true;
  }
  d.offset = b.blockPosValue;
  d.lifeShown = k.lifePoint >= 2 && !k.bossFlag;
  d.lifeFill = k.lifePoint > 0 ? static_cast<float>(b.lifePoint) / k.lifePoint : 0;
  const engine::Vector3 s = k.spriteScale;
  d.scale = s;
  d.rotation = 0;
  // The reset shrinks the piece away over 2 s while it turns to a whole angle of its own over
  // 1.8 s.
  if (b.resetTimer < 0) d.resetting = false;
  if (b.resetTimer >= 0) {
    if (!d.resetting) {
      d.resetting = true;
      d.resetTurn = static_cast<float>(random.Range(-180, 180));
    }
    const auto ease = engine::EaseType::easeInOutCubic;
    // At 1 s the easing stands at 0.5, so the scale is 1 - 0.99 * 0.5 = 0.505. The min holds both
    // curves at their end once their time is over.
    const float shrink = 1 + (0.01f - 1) * engine::Ease(ease, std::min(1.0f, b.resetTimer / 2.0f));
    d.scale = {shrink, shrink, 1};
    d.rotation = d.resetTurn * engine::Ease(ease, std::min(1.0f, b.resetTimer / 1.8f));
    return;
  }
  // Swallowed by a black hole: the piece's own part shrinks and turns away and back.
  if (b.blackHoleAnimeFlag) {
    d.scale = {s.x * b.moveObjectScale.x, s.y * b.moveObjectScale.y, s.z * b.moveObjectScale.z};
    d.rotation = b.moveObjectRotation;
    return;
  }
  if (b.statusValue != Status::Wait) return;
  if (cell == logic.catchBlock ||
      (logic.hintShown && (cell == logic.hintBlockA || cell == logic.hintBlockB))) {
    float pulse = std::sin(logic.catchCurve) * 0.25f + 1;
    d.scale = s * pulse;
    return;
  }
  // A new cell has type -1 and timer 0, so its first waiting step sends it into a rest of random
  // length. When a rest runs out, a type is drawn for one second; drawing 0 means one more second
  // of rest.
  d.waitAnimationTimer -= dt;
  if (d.waitAnimationTimer < 0) {
    if (d.waitAnimationType != 0) {
      d.waitAnimationTimer = random.Range(1.0f, 160.0f);
      d.waitAnimationType = 0;
    } else {
      d.waitAnimationTimer = 1;
      d.waitAnimationType = random.Range(0, 4);
    }
  }
  const float t = d.waitAnimationTimer;
  switch (d.waitAnimationType) {
    case 1:
      // The timer runs from 1 down to 0, which gives one full swing that starts and ends upright.
      d.rotation = Block::waitRotateZ * std::sin(2 * kPi * t);
      break;
    case 2:
      d.scale = {s.x + Block::waitScale1 * std::sin(4 * kPi * (t + 1)),
                 s.y + Block::waitScale1 * std::cos(4 * kPi * t), s.z};
      break;
    case 3:
      // Half a wave, strongest at t = 0.5, narrows x while it stretches y; the 300 * t term adds a
      // fast shiver to the width.
      d.scale = {
          s.x - Block::waitScale2 * std::sin(kPi * t) + Block::waitScale3 * std::sin(300 * t),
          s.y + Block::waitScale2 * std::sin(kPi * t), s.z};
      break;
    default:
      break;
  }
}

// Returns the shortest wait of all pieces: rests of 12, 4 and 7 s give 4, while a hint or a piece
// in idle motion caps it at 1/15 s. An effect forces 0 until it is back in its pool, even when
// already invisible.
double BlockPresenter::SecondsUntilChange(const BlockBoard& logic) const {
  if (pieces_.size() != logic.blocks.size()) return 0;
  for (const auto& e : effects_)
    if (e.active) return 0;
  double due = logic.hintShown ? kPulseStep : std::numeric_limits<double>::infinity();
  for (const PieceDisplay& d : pieces_) {
    if (d.resetting || d.waitAnimationType < 0) return 0;
    due = std::min(
        due, d.waitAnimationType == 0 ? std::max(0.0, double{d.waitAnimationTimer}) : kPulseStep);
  }
  return due;
}

void BlockPresenter::Present(const BlockBoard& logic, const BlockEvents& events, float dt) {
  if (pieces_.size() != logic.blocks.size()) pieces_.assign(logic.blocks.size(), PieceDisplay{});
  for (size_t i = 0; i < pieces_.size(); ++i) {
    PieceDisplay& d = pieces_[i];
    const Look before = LookOf(d);
    d.changed = false;
    Refresh(logic, static_cast<int>(i), d, dt);
    if (!(LookOf(d) == before)) d.changed = true;
  }
  // Ageing comes before Play, so a new effect is first shown at its full start alpha, and entries
  // freed here can be taken again in the same step.
  for (auto& e : effects_) {
    if (!e.active) continue;
    if (e.alpha <= -10) {
      e.active = false;
      continue;
    }
    e.alpha -= e.alphaMoveSpeed * dt;
    e.elapsed += dt;
  }
  for (const BlockEvent& e : events) Play(logic, e);
  hintMark_.shown = logic.hintShown && logic.hintBlockA >= 0 && logic.hintBlockB >= 0;
  if (hintMark_.shown) {
    const Block& a = logic.blocks[logic.hintBlockA];
    const Block& c = logic.blocks[logic.hintBlockB];
    engine::Vector3 mid =
        (logic.CellPosition(a.indexX, a.indexY) + logic.CellPosition(c.indexX, c.indexY)) * 0.5f;
    hintMark_.position = {mid.x, mid.y, mid.z - 10};
    hintMark_.rotation = a.indexX == c.indexX ? 0.0f : 90.0f;
    hintMark_.alpha = std::sin(logic.catchCurve) * 0.5f + 0.5f;
  }
}

}  // namespace blocks
