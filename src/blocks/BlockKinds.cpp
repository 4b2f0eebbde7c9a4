/*
 * Builds the rule record of each block kind, in kind order, from the picture and material names in
 * a BlockArt. BuildAttributeList runs through the kind numbers and hands each to Builder::Make,
 * which starts from a default Attribute and changes only what sets the kind apart, first through
 * shared helpers and then line by line. Names are copied into the records, so a change to the art
 * after the build does not reach them. Records point at other kinds by bare number (5, 14, 45), so
 * renumbering the enum means revisiting these lists as well as the name table.
 */
#include "blocks/BlockKinds.h"

namespace blocks {

namespace {

// Indexed by kind number, so the order has to follow the Type enum exactly. The bound Total
// rejects a surplus name at compile time, but a forgotten one compiles and leaves a null pointer
// in the last entry.
const char* const kTypeNames[Total] = {"Normal",
                                       "Slow",
                                       "SameColorRelease",
                                       "AutoReleaseSameColorRelease",
                                       "Bomb",
                                       "AutoReleaseBomb",
                                       "LineXRelease",
                                       "LineYRelease",
                                       "AutoReleaseLineXRelease",
                                       "AutoReleaseLineYRelease",
                                       "CrossRelease",
                                       "AutoReleaseCrossRelease",
                                       "AddTime",
                                       "Clear",
                                       "Hinder",
                                       "Hinder2",
                                       "Empty",
                                       "Lock",
                                       "Hide",
                                       "Wall",
                                       "SameColorReleaseBox",
                                       "Enemy1",
                                       "RandomBox",
                                       "SpecialBlockToHinder",
                                       "AutoColorChangeBlock",
                                       "Enemy2",
                                       "Enemy1_Boss",
                                       "Enemy2_Boss",
                                       "ColorEnemy",
                                       "ColorEnemy2",
                                       "ColorEnemyBoss1",
                                       "ColorEnemyBoss2",
                                       "ColorEnemyBoss3",
                                       "ColorEnemyBoss4",
                                       "ColorEnemyBoss5",
                                       "EatBlock",
                                       "RandomRelease",
                                       "RestTouchTimeBomb3",
                                       "RestTouchTimeBomb5",
                                       "RestTouchTimeBomb7",
                                       "RestTouchEnemy",
                                       "EatCreateBlock",
                                       "Seed",
                                       "Sprout",
                                       "Flower",
                                       "Ribbon1",
                                       "Ribbon2",
                                       "LockDoor",
                                       "LockDoorKey",
                                       "Stone",
                                       "StoneBreak"};

// The shorthands of the table: colour pictures and their per-colour materials.
struct Builder {
  // Held by reference: the art has to outlive the Builder, which holds here because the Builder
  // lives only inside BuildAttributeList.
  const BlockArt& art;

  // The index in the list is the colour. With the default five pictures the record also passes
  // Colourable(), which asks for at least four.
  void Colours(Attribute& a) const { a.spriteNames = art.spriteNamesValue; }
  // One material per colour picture, whatever the length of the material list. By default five
  // pictures meet six materials, so entries 0 to 4 are taken and the sixth stays out; a shorter
  // material list is padded with empty names, which mean no material.
  std::vector<Material> ColourMaterials() const {
    std::vector<Material> out;
    for (size_t i = 0; i < art.spriteNamesValue.size(); ++i)
      out.push_back(i < art.particleMaterials.size() ? art.particleMaterials[i] : Material{});
    return out;
  }
  void ColourParticles(Attribute& a) const { a.particleMaterialList = ColourMaterials(); }
  void ColourBonus(Attribute& a) const { a.bonusParticleMaterialList = ColourMaterials(); }
  // The sixth material belongs to the eaters and not to a colour. A list of five or fewer gives an
  // empty name instead of reading past the end.
  Material EatMaterial() const {
    return art.particleMaterials.size() > 5 ? art.particleMaterials[5] : Material{};
  }
  // No colour matching, no fall, no swap: the fixed obstacles.
  static void Fixed(Attribute& a) {
    // releasePossible is left alone, so a fixed kind can still be released unless its own case
    // turns that off, as Hide and Wall do.
    a.sameCheckFlag = false;
    a.fallFlag = false;
    a.swapPossible = false;
  }
  // Leaves sameCheckFlag on and sideReleaseFlag off, so these enemies take part in colour
  // matching, unlike Enemy1 and Enemy2. The particle list repeats one material to the length of
  // the picture list, which keeps a colour index valid in both.
  void ColorEnemyKind(Attribute& a, const std::vector<std::string>& names, int life) const {
    a.spriteNames = names;
    a.autoMoveFlag = true;
    a.enemyFlag = true;
    a.lifePoint = life;
    a.particleMaterialList.assign(names.size(), art.autoLongSwapBlockExplosionMaterial);
    a.explosionMaterial = art.autoLongSwapBlockExplosionMaterial;
  }
  // A set onlyColor makes Colourable() false although there are five pictures. The colour also
  // selects the face: Boss1 has colour 1, and Picture(1) of the default list is "chara_1".
  void Boss(Attribute& a, int color, int life) const {
    ColorEnemyKind(a, art.colorEnemyBossSpriteNames, life);
    a.bossFlag = true;
    a.onlyColor = color;
  }
  // The number of pictures follows the colour list and not the bomb list, with empty names filling
  // any gap, because the layout code takes its random colour range from this size.
  void TimeBomb(Attribute& a, int count) const {
    for (size_t i = 0; i < art.spriteNamesValue.size(); ++i)
      a.spriteNames.push_back(i < art.colorRestTouchTimeBombSpriteNames.size()
                                  ? art.colorRestTouchTimeBombSpriteNames[i]
                                  : std::string{});
    // A count of 3 gives "num_3" with the default prefix.
    a.onSpriteName = art.GetTimeBombSprite(count);
    a.restTouchTimeBombFlag = true;
    a.timeBombCount = count;
    a.inRebornLockFlag = true;
  }
  // `stage` selects the picture and `next` is a kind number for releaseChangeType; they come from
  // two enums with the same member names, so SeedType::Sprout is 1 while the kind Sprout is 43.
  void Plant(Attribute& a, SeedType stage, int next) const {
    // The index is unchecked: the art must supply a picture for all three stages.
    a.spriteNames = {art.spriteNamesSeed[static_cast<int>(stage)]};
    Fixed(a);
    a.sideReleaseFlag = true;
    a.releaseChangeType = {next};
    a.explosionMaterial = art.hinder2ExplosionMaterial;
  }
  // RibbonType starts at 0, so Life1 reads the first ribbon picture and Life2 the second. The
  // index is unchecked here too.
  void Ribbon(Attribute& a, RibbonType life) const {
    Colours(a);
    a.onSpriteName = art.spriteNamesRibbon[static_cast<int>(life)];
    a.inedibleFlag = true;
    ColourParticles(a);
  }
  // The special kinds that carry colours and an overlay.
  void Special(Attribute& a, const std::string& overlay, bool autoRelease) const {
    // Shared by the plain and the self-releasing variant of a special; only the latter gets
    // autoRelease and the second set of per-colour materials.
    Colours(a);
    a.onSpriteName = overlay;
    a.inRebornLockFlag = true;
    ColourParticles(a);
    if (autoRelease) {
      a.autoRelease = true;
      ColourBonus(a);
    }
  }

  // The order inside a case matters: helpers come first because later lines override what they
  // set.
  Attribute Make(int k, int addTimeBlockProbability) const {
    Attribute a;
    switch (k) {
      case Normal:
        Colours(a);
        a.inBlackHoleFlag = true;
        a.inRebornLockFlag = true;
        ColourParticles(a);
        break;
      case Slow:
        a.spriteNames = {art.spriteNameSlowBlock};
        a.sameCheckFlag = false;
        a.specialCreateSameX = a.specialCreateSameY = 9999;
        a.slowScale = 0.2f;
        a.slowTime = 2;
        // swapPossibleAllFlag stands in for a partner list, so swapPossibleTypeList stays empty
        // for this kind.
        a.swapReleaseFlag = true;
        a.swapPossibleAllFlag = true;
        a.bonusParticleMaterialList = {art.sameColorReleaseParticeMaterial};
        a.bigParticleMaterialList = {art.slowBlockExplosionMaterial};
        break;
      case SameColorRelease:
        a.spriteNames = {art.spriteNameSameColorRelease};
        a.sameCheckFlag = false;
        a.specialCreateSameX = a.specialCreateSameY = 5;
        // The partners are Normal, AddTime, the row, column and cross releases, Bomb and this kind
        // itself. The four lists below divide these seven by outcome, each partner appearing
        // exactly once, so a new partner needs an entry in one of them as well.
        a.swapPossibleTypeList = {0, 12, 6, 7, 10, 4, 2};
        a.swapReleaseTypeSameColorList = {0, 12};
        a.swapReleaseTypeSameColorLineReleaseList = {6, 7, 10};
        a.swapReleaseTypeDoubleSameColorReleaseList = {4};
        a.swapReleaseTypeAllReleaseList = {2};
        a.particleMaterialList =
            a.bonusParticleMaterialList = {art.sameColorReleaseParticeMaterial};
        break;
      case AutoReleaseSameColorRelease:
        a.spriteNames = {art.spriteNameSameColorRelease};
        a.sameCheckFlag = false;
        // sameColorReleaseFlag is set on this kind alone; kind 2 works through its swap lists
        // instead.
        a.sameColorReleaseFlag = true;
        a.autoRelease = true;
        a.particleMaterialList =
            a.bonusParticleMaterialList = {art.sameColorReleaseParticeMaterial};
        break;
      case Bomb:
        Special(a, art.onSpriteNameBomb, false);
        a.nineReleaseFlag = true;
        a.specialCreateCross = true;
        // Kind 5 is AutoReleaseBomb, which carries the nine release again but names no further
        // change, so the chain stops after it.
        a.releaseChangeType = {5};
        // Row and column partners (6, 7) lead to the nine-cross list and another bomb (4) to the
        // nine-bomb list, which covers all three.
        a.swapPossibleTypeList = {6, 7, 4};
        a.swapReleaseTypeNineCrossReleaseList = {6, 7};
        a.swapReleaseTypeNineBombList = {4};
        break;
      case AutoReleaseBomb:
        Special(a, art.onSpriteNameBomb, true);
        a.nineReleaseFlag = true;
        break;
      case LineXRelease:
      case LineYRelease:
        // The two assignments after this cross the axes: the row kind gets its threshold on the Y
        // side and the column kind on the X side. Kind 6 therefore ends with specialCreateSameY at
        // 4 and specialCreateSameX still at the default 100.
        Special(a, k == LineXRelease ? art.onSpriteNameLineXRelease : art.onSpriteNameLineYRelease,
                false);
        (k == LineXRelease ? a.lineXReleaseFlag : a.lineYReleaseFlag) = true;
        (k == LineXRelease ? a.specialCreateSameY : a.specialCreateSameX) = 4;
        a.swapPossibleTypeList = {6, 7};
        a.swapReleaseTypeCrossReleaseList = {6, 7};
        break;
      case AutoReleaseLineXRelease:
      case AutoReleaseLineYRelease:
        // No creation threshold and no swap lists here, so both thresholds keep their default of
        // 100.
        Special(a,
                k == AutoReleaseLineXRelease ? art.onSpriteNameLineXRelease
                                             : art.onSpriteNameLineYRelease,
                true);
        (k == AutoReleaseLineXRelease ? a.lineXReleaseFlag : a.lineYReleaseFlag) = true;
        break;
      case CrossRelease:
      case AutoReleaseCrossRelease:
        Special(a, art.onSpriteNameCrossRelease, k == AutoReleaseCrossRelease);
        // A cross is simply both line flags together; there is no separate cross flag in the
        // record.
        a.lineXReleaseFlag = a.lineYReleaseFlag = true;
        break;
      case AddTime:
        Colours(a);
        a.onSpriteName = art.spriteNameAddTime;
        // The one kind with a creation probability; the rest keep 0.
        a.autoCreateProbability = addTimeBlockProbability;
        // The method is found by its text, so renaming the receiver without changing this string
        // would go unnoticed by the compiler.
        a.releaseFinishMethodList = {KindCall{"AddTimeBlockBonus", ""}};
        ColourParticles(a);
        break;
      case Clear:
        // Three pictures are below the four Colourable() needs, so these targets are not coloured
        // at random; the layout character fixes their colour.
        a.spriteNames = art.spriteNamesClearBlock;
        a.clearBlockFlag = true;
        a.sameCheckFlag = false;
        a.releasePossible = false;
        break;
      case Hinder:
      case Hinder2:
        a.spriteNames = {k == Hinder ? art.spriteNameHinderBlock : art.spriteNameHinderBlock2};
        Fixed(a);
        a.sideReleaseFlag = true;
        // Hinder2 drops to Hinder (14) on its first release, and Hinder names no successor, so
        // clearing the cell takes two.
        if (k == Hinder2) a.releaseChangeType = {14};
        a.explosionMaterial =
            k == Hinder ? art.hinderExplosionMaterial : art.hinder2ExplosionMaterial;
        break;
      case Empty:
        Fixed(a);
        a.emptyFlag = true;
        a.throughFlag = true;
        break;
      case Lock:
        Colours(a);
        a.onSpriteName = art.spriteNameLockBlock;
        // Fixed() is not used because sameCheckFlag must stay on: the locked piece still matches
        // by colour, and its release turns it into Normal (0).
        a.fallFlag = false;
        a.swapPossible = false;
        a.releaseChangeType = {0};
        a.inBlackHoleFlag = true;
        a.explosionMaterial = art.lockExplosionMaterial;
        break;
      case Hide:
        a.onSpriteName = art.spriteNameHideBlock;
        Fixed(a);
        a.releasePossible = false;
        a.throughFlag = true;
        break;
      case Wall:
        Fixed(a);
        a.releasePossible = false;
        // Wall is the only kind that gives up its background.
        a.backgroundUse = false;
        a.throughFlag = true;
        break;
      case SameColorReleaseBox:
        a.spriteNames = {art.spriteNameSameColorRelease};
        a.onSpriteName = art.spriteNameBox;
        Fixed(a);
        a.sideReleaseFlag = true;
        // The box opens into SameColorRelease (2), whose picture is already the base picture under
        // the box overlay.
        a.releaseChangeType = {2};
        a.explosionMaterial = art.boxExplosionMaterial;
        break;
      case Enemy1:
      case Enemy1_Boss:
        a.spriteNames = {art.spriteNameAutoMoveBlock};
        a.sameCheckFlag = false;
        a.swapPossible = false;
        a.autoMoveFlag = a.sideReleaseFlag = a.enemyFlag = true;
        a.particleMaterialList = {art.autoMoveBlockExplosionMaterial};
        // The boss variant keeps the same rules and differs only in scale and in having five life
        // points instead of the default one.
        if (k == Enemy1_Boss) {
          a.spriteScale = art.specialBlockScale2;
          a.lifePoint = 5;
        }
        break;
      case RandomBox:
        a.spriteNames = {art.spriteNameRandomBox};
        Fixed(a);
        a.sideReleaseFlag = true;
        // The only list with several outcomes: SameColorRelease, Bomb, CrossRelease, Enemy1,
        // Hinder2 and Lock.
        a.releaseChangeType = {2, 4, 10, 21, 15, 17};
        a.particleMaterialList = {art.sameColorReleaseParticeMaterial};
        break;
      case SpecialBlockToHinder:
        a.spriteNames = {art.spriteNameSpecialBlockToHinder};
        a.sameCheckFlag = false;
        a.sideReleaseFlag = true;
        // The row, column and cross releases, Bomb, SameColorRelease, its boxed form (20) and
        // Slow. The self-releasing variants are not listed.
        a.specialBlockToHinderList = {6, 7, 10, 4, 2, 20, 1};
        break;
      case AutoColorChangeBlock:
        Colours(a);
        a.autoColorChangeFlag = true;
        ColourParticles(a);
        // Here the bonus list holds one material repeated for each colour, not the per-colour set,
        // so it stays indexable by colour.
        a.bonusParticleMaterialList.assign(art.spriteNamesValue.size(),
                                           art.autoColorChangeBlockExplosionMaterial);
        break;
      case Enemy2:
      case Enemy2_Boss:
        a.spriteNames = {art.spriteNameAutoLongSwapBlock};
        a.sameCheckFlag = false;
        a.swapPossible = false;
        a.autoLongSwapFlag = a.sideReleaseFlag = a.enemyFlag = true;
        a.lifePoint = k == Enemy2 ? 2 : 10;
        if (k == Enemy2_Boss) a.spriteScale = art.specialBlockScale2;
        a.particleMaterialList = {art.autoLongSwapBlockExplosionMaterial};
        a.explosionMaterial = art.autoLongSwapBlockExplosionMaterial;
        break;
      case ColorEnemy:
        ColorEnemyKind(a, art.colorEnemySpriteNames, 3);
        break;
      case ColorEnemy2:
        // Five copies of one picture, so that fixed colour 3 has an entry of its own in the
        // pictures and in the particle list sized from them.
        ColorEnemyKind(a, std::vector<std::string>(5, art.colorEnemy2SpriteName), 5);
        a.throughFlag = true;
        a.bossFlag = true;
        a.onlyColor = 3;
        break;
      case ColorEnemyBoss1:
        Boss(a, 1, 10);
        break;
      case ColorEnemyBoss2:
        Boss(a, 2, 10);
        a.fallFlag = false;
        break;
      case ColorEnemyBoss3:
        Boss(a, 0, 10);
        a.swapPossible = false;
        break;
      case ColorEnemyBoss4:
        Boss(a, 4, 10);
        // Has to follow Boss(), which switches autoMoveFlag on through ColorEnemyKind; this boss
        // uses the long swap instead.
        a.autoMoveFlag = false;
        a.autoLongSwapFlag = true;
        break;
      case ColorEnemyBoss5:
        Boss(a, 3, 15);
        a.autoMoveFlag = false;
        a.autoLongSwapFlag = true;
        a.swapPossible = false;
        a.fallFlag = false;
        break;
      case EatBlock:
      case EatCreateBlock:
        a.spriteNames = {k == EatBlock ? art.spriteNameEatBlock : art.spriteNameEatCreateBlock};
        Fixed(a);
        a.eatFlag = true;
        // The two eaters part here: EatBlock can be released from the side, while EatCreateBlock
        // cannot be released at all.
        if (k == EatBlock) a.sideReleaseFlag = true;
        if (k == EatCreateBlock) a.releasePossible = false;
        a.particleMaterialList = {EatMaterial()};
        a.explosionMaterial = EatMaterial();
        break;
      case RandomRelease:
        a.spriteNames = {art.spriteNameRandomRelease};
        a.sameCheckFlag = false;
        a.sideReleaseFlag = a.sideSpecialReleaseFlag = a.randomReleaseFlag = true;
        break;
      case RestTouchTimeBomb3:
        TimeBomb(a, 3);
        break;
      case RestTouchTimeBomb5:
        TimeBomb(a, 5);
        break;
      case RestTouchTimeBomb7:
        TimeBomb(a, 7);
        break;
      case RestTouchEnemy:
        a.spriteNames = {art.spriteNameAutoMoveBlock};
        a.onSpriteName = art.GetTimeBombSprite(3);
        a.sameCheckFlag = false;
        // Shares Enemy1's picture, but swapPossible stays true, and the count of 3 goes with
        // restTouchEnemyFlag and not with restTouchTimeBombFlag.
        a.autoMoveFlag = a.sideReleaseFlag = a.restTouchEnemyFlag = a.enemyFlag = true;
        a.timeBombCount = 3;
        a.particleMaterialList = {art.randomReleaseBlockExplosionMaterial};
        a.explosionMaterial = art.randomReleaseBlockExplosionMaterial;
        break;
      case Seed:
        Plant(a, SeedType::Seed, Sprout);
        break;
      case Sprout:
        Plant(a, SeedType::Sprout, Flower);
        break;
      case Flower:
        // Closes the cycle Seed, Sprout, Flower, Seed, so a further release undoes a finished
        // flower.
        Plant(a, SeedType::Flower, Seed);
        break;
      case Ribbon1:
        Ribbon(a, RibbonType::Life1);
        break;
      case Ribbon2:
        Ribbon(a, RibbonType::Life2);
        // 45 is Ribbon1: the first release takes off one layer, and Ribbon1 names no successor.
        a.releaseChangeType = {45};
        break;
      case LockDoor:
        a.spriteNames = {""};
        a.sameCheckFlag = a.fallFlag = a.releasePossible = a.swapSuccess = false;
        a.inedibleFlag = true;
        // Door and key name each other (48 here, 47 in the key's record), so the pair has to be
        // changed together.
        a.swapPossibleTypeList = {48};
        break;
      case LockDoorKey:
        a.spriteNames = {kLockDoorKeySpriteName};
        // Unlike the door, the key keeps fallFlag on and can drop with the other pieces.
        a.sameCheckFlag = a.releasePossible = false;
        a.inedibleFlag = true;
        a.swapPossibleTypeList = {47};
        break;
      case Stone:
      case StoneBreak:
        a.spriteNames = {k == Stone ? kStoneSpriteName : kStoneBreakSpriteName};
        Fixed(a);
        // Stone itself is closed to release and names StoneBreak (50) as its next form; only that
        // form accepts a side release.
        if (k == Stone) {
          a.releasePossible = false;
          a.releaseChangeType = {50};
        } else {
          a.sideReleaseFlag = true;
        }
        a.particleMaterialList = {art.stoneExplosionMaterial};
        a.explosionMaterial = art.stoneExplosionMaterial;
        break;
      // A number without a case yields a record of plain defaults.
      default:
        break;
    }
    return a;
  }
};

}  // namespace

// Accepts any integer: -1 and 51 both give "Unknown", so it can be used on unchecked values.
const char* TypeName(int type) {
  return type >= 0 && type < Total ? kTypeNames[type] : "Unknown";
}

std::vector<Attribute> BuildAttributeList(const BlockArt& art, int addTimeBlockProbability) {
  Builder b{art};
  std::vector<Attribute> list;
  list.reserve(Total);
  // Pushing in ascending order is what puts record k at index k; callers index the list directly
  // by kind.
  for (int k = 0; k < Total; ++k) list.push_back(b.Make(k, addTimeBlockProbability));
  return list;
}

}  // namespace blocks
