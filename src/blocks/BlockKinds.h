#pragma once
// The 51 block kinds and the rule record of each. Every other part of the board asks this table
// what a block may do; it is built in code once per board, never read from a file.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace blocks {

enum Type : int {
  Normal = 0,
  Slow = 1,
  SameColorRelease = 2,
  AutoReleaseSameColorRelease = 3,
  Bomb = 4,
  AutoReleaseBomb = 5,
  LineXRelease = 6,
  LineYRelease = 7,
  AutoReleaseLineXRelease = 8,
  AutoReleaseLineYRelease = 9,
  CrossRelease = 10,
  AutoReleaseCrossRelease = 11,
  AddTime = 12,
  Clear = 13,
  Hinder = 14,
  Hinder2 = 15,
  Empty = 16,
  Lock = 17,
  Hide = 18,
  Wall = 19,
  SameColorReleaseBox = 20,
  Enemy1 = 21,
  RandomBox = 22,
  SpecialBlockToHinder = 23,
  AutoColorChangeBlock = 24,
  Enemy2 = 25,
  Enemy1_Boss = 26,
  Enemy2_Boss = 27,
  ColorEnemy = 28,
  ColorEnemy2 = 29,
  ColorEnemyBoss1 = 30,
  ColorEnemyBoss2 = 31,
  ColorEnemyBoss3 = 32,
  ColorEnemyBoss4 = 33,
  ColorEnemyBoss5 = 34,
  EatBlock = 35,
  RandomRelease = 36,
  RestTouchTimeBomb3 = 37,
  RestTouchTimeBomb5 = 38,
  RestTouchTimeBomb7 = 39,
  RestTouchEnemy = 40,
  EatCreateBlock = 41,
  Seed = 42,
  Sprout = 43,
  Flower = 44,
  Ribbon1 = 45,
  Ribbon2 = 46,
  LockDoor = 47,
  LockDoorKey = 48,
  Stone = 49,
  StoneBreak = 50,
  Total = 51,
};

const char* TypeName(int type);

enum class RebornLockType : int { Break = 0, Wait = 1, Half = 2, Normal = 3, Total = 4 };
enum class SeedType : int { Seed = 0, Sprout = 1, Flower = 2, Total = 3 };
enum class RibbonType : int { Life1 = 0, Life2 = 1, Total = 2 };

// A particle material is a name the presentation resolves; empty is none.
using Material = std::string;

// A by-name call the release of a kind fires; the target is the board's own object.
struct KindCall {
  std::string methodName;
  std::string stringParam;
};

// The rule record of one kind (field defaults are those of a fresh record).
struct Attribute {
  std::vector<std::string> spriteNames;
  engine::Vector3 spriteScale{1, 1, 1};
  engine::Vector3 onSpriteScale{1, 1, 1};
  Material explosionMaterial;
  bool clearBlockFlag = false;
  bool emptyFlag = false;
  bool sideReleaseFlag = false;
  bool sideSpecialReleaseFlag = false;
  bool swapPossible = true;
  bool swapSuccess = true;
  bool releasePossible = true;
  bool lineXReleaseFlag = false;
  bool lineYReleaseFlag = false;
  bool sameColorReleaseFlag = false;
  bool nineReleaseFlag = false;
  bool sameCheckFlag = true;
  int specialCreateSameX = 100;
  int specialCreateSameY = 100;
  bool specialCreateCross = false;
  int autoCreateProbability = 0;
  std::vector<int> releaseChangeType;
  bool fallFlag = true;
  std::string onSpriteName;
  bool throughFlag = false;
  bool autoRelease = false;
  bool autoMoveFlag = false;
  bool autoLongSwapFlag = false;
  bool autoColorChangeFlag = false;
  bool backgroundUse = true;
  float slowScale = 1;
  float slowTime = 0;
  bool swapReleaseFlag = false;
  bool swapPossibleAllFlag = false;
  int lifePoint = 1;
  bool enemyFlag = false;
  bool bossFlag = false;
  bool eatFlag = false;
  bool inedibleFlag = false;
  bool inBlackHoleFlag = false;
  bool inRebornLockFlag = false;
  bool randomReleaseFlag = false;
  bool restTouchTimeBombFlag = false;
  bool restTouchEnemyFlag = false;
  int timeBombCount = -1;
  int onlyColor = -1;
  std::vector<int> swapPossibleTypeList;
  std::vector<int> swapReleaseTypeCrossReleaseList;
  std::vector<int> swapReleaseTypeNineCrossReleaseList;
  std::vector<int> swapReleaseTypeNineBombList;
  std::vector<int> swapReleaseTypeSameColorList;
  std::vector<int> swapReleaseTypeSameColorLineReleaseList;
  std::vector<int> swapReleaseTypeDoubleSameColorReleaseList;
  std::vector<int> swapReleaseTypeAllReleaseList;
  std::vector<int> specialBlockToHinderList;
  std::vector<Material> particleMaterialList;
  std::vector<Material> bonusParticleMaterialList;
  std::vector<Material> bigParticleMaterialList;
  std::vector<KindCall> releaseTweenStartMethodList;
  std::vector<KindCall> releaseFinishMethodList;
  int bossGauge = -1;  // index into the board's gauges, -1 until first needed

  // Four or more pictures and no fixed colour: the set-up colours it at random.
  bool Colourable() const { return spriteNames.size() >= 4 && onlyColor == -1; }
  // The picture of a colour: the first one for a colour the kind has none of, none without any.
  const std::string& Picture(int color) const {
    static const std::string none;
    if (spriteNames.empty()) return none;
    return spriteNames[color >= 0 && color < static_cast<int>(spriteNames.size())
                           ? static_cast<size_t>(color)
                           : 0];
  }
};

// The board's picture names and materials the records are filled from. The fields marked as
// the scene's may be replaced before the table is built.
struct BlockArt {
  std::vector<std::string> spriteNamesValue{"block_1_1", "block_2_1", "block_3_1", "block_4_1",
                                            "block_5_1"};
  std::vector<std::string> spriteNamesClearBlock{"block_8_1", "block_9_1", "block_10_1"};
  std::vector<std::string> plateSpriteNames{"block_6_1", "block_6_2"};
  std::string onSpriteNameLineXRelease = "block_18_1";
  std::string onSpriteNameLineYRelease = "block_17_1";
  std::string onSpriteNameCrossRelease = "block_14_1";
  std::string onSpriteNameBomb = "block_16_1";
  std::string spriteNameAddTime = "block_15_1";
  std::string spriteNameHinderBlock = "block_11_1";
  std::string spriteNameHinderBlock2 = "block_20_1";
  std::string spriteNameLockBlock = "block_12_1";
  std::string spriteNameHideBlock = "block_7_1";
  std::string spriteNameSameColorRelease = "block_19_1";
  std::string spriteNameBox = "block_22_1";
  std::string spriteNameAutoMoveBlock = "block_23_1";
  std::string spriteNameRandomBox = "block_24_1";
  std::string spriteNameSlowBlock = "block_21_1";
  std::string spriteNameSpecialBlockToHinder = "block_25_1";
  std::string spriteNameAutoLongSwapBlock = "block_26_1";
  std::string spriteNameCountDown = "num_";
  std::string spriteNameEatBlock = "block_23_1";
  std::string spriteNameEatCreateBlock = "block_31_1";
  std::string spriteNameRandomRelease = "block_30_1";
  std::string spriteNameSquareLine = "block_32_1";
  std::string spriteNameSquareLineArrow = "direction_2";
  std::string spriteNameBlackHole = "block_33_1";
  std::vector<std::string> spriteNamesRebornLock{"block_34_3", "block_34_3", "block_34_2",
                                                 "block_34_1"};
  std::vector<std::string> spriteNamesSeed{"block_35_1", "block_35_2", "block_35_3"};
  std::vector<std::string> spriteNamesRibbon{"block_36_1", "block_36_2"};
  std::vector<std::string> spriteNamesLoopPlate{"block_37_1", "block_37_2"};
  // The picture a key door lays over each cell of its area (a score door shows its own).
  std::string lockFieldSpriteName = "lock_field";
  std::vector<std::string> colorEnemySpriteNames{
      "chara_normal_1", "chara_normal_2", "chara_normal_3", "chara_normal_4", "chara_normal_5"};
  std::string colorEnemy2SpriteName = "chara_normal2_1";
  std::vector<std::string> colorEnemyBossSpriteNames{"chara_3", "chara_1", "chara_2", "chara_5",
                                                     "chara_4"};
  std::vector<std::string> colorRestTouchTimeBombSpriteNames{
      "block_29_1", "block_29_2", "block_29_3", "block_29_4", "block_29_5"};

  // Materials (scene): one per colour and a sixth for the eaters.
  std::vector<Material> particleMaterials{"particle_1", "particle_2", "particle_3",
                                          "particle_4", "particle_5", "particle_6"};
  Material sameColorReleaseParticeMaterial = "particle_rainbow";
  Material hinderExplosionMaterial = "explosion_hinder";
  Material hinder2ExplosionMaterial = "explosion_hinder2";
  Material lockExplosionMaterial = "explosion_lock";
  Material boxExplosionMaterial = "explosion_box";
  Material autoMoveBlockExplosionMaterial = "explosion_move";
  Material slowBlockExplosionMaterial = "explosion_slow";
  Material autoColorChangeBlockExplosionMaterial = "explosion_colour";
  Material autoLongSwapBlockExplosionMaterial = "explosion_longswap";
  Material randomReleaseBlockExplosionMaterial = "explosion_random";
  Material stoneExplosionMaterial = "explosion_stone";
  Material plateExplosionMaterial = "explosion_plate";

  engine::Vector3 specialBlockScale{67, 67, 1};
  engine::Vector3 specialBlockScale2{90, 90, 1};
  engine::Vector3 specialBlockScale3{30, 40, 1};

  // The count-down picture: the prefix followed by the count in decimal.
  std::string GetTimeBombSprite(int timeBombCount) const {
    return spriteNameCountDown + std::to_string(timeBombCount);
  }
  // The cage pictures by level (RebornLockType order).
  const std::vector<std::string>& GetSpriteNamesRebornLock() const { return spriteNamesRebornLock; }
};

inline constexpr const char* kLockDoorSpriteName = "block_38_2";
inline constexpr const char* kLockDoorKeySpriteName = "block_38_3";
inline constexpr const char* kScoreLockDoorSpriteName = "block_39_1";
inline constexpr const char* kStoneSpriteName = "block_40_1";
inline constexpr const char* kStoneBreakSpriteName = "block_40_2";

// The 51 records in kind order, entry k for kind k.
std::vector<Attribute> BuildAttributeList(const BlockArt& art, int addTimeBlockProbability);

}  // namespace blocks
