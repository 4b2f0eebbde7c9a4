/*
 * Builds the starting motion table that each cat copies for itself. Rows are found by position,
 * with the CatMotionType value as index, so their order must match the enum from Stroke at 0 to
 * Licking at 20.
 */
#include "house/CatMotion.h"
#include "engine/GameObject.h"

std::vector<CatMotionRow> CatMotionRow::DefaultTable() {
  using T = CatMotionType;
  // Leaves MoveAction empty, since it is set when a motion starts.
  auto row = [](const char* name, float change, float time, bool random, bool loop, T next,
                std::vector<std::string> sprites) {
    CatMotionRow m;
    m.motionName = name;
    m.changeTime = change;
    m.motionTime = time;
    m.motionTimeRandom = random;
    m.loop = loop;
    m.nextMotionType = next;
    m.spriteNameList = std::move(sprites);
    return m;
  };
  // Times are in seconds: the run row changes picture every 0.125, so its one second shows eight
  // frames, alternating _6 and _7. The two touch rows have no random share because
  // SetTouchVelocity divides the distance by their motionTime; a longer motion would carry the cat
  // past the called point.
  return {
      row("なでなで", 0.25f, 1, false, true, T::None, {"_4", "_5"}),
      row("食べる", 0.25f, 2.5f, true, true, T::None, {"_8", "_9"}),
      row("起きる", 0.5f, 0.5f, true, false, T::None, {"_21"}),
      row("尻尾ふりふり", 0.5f, 2, true, true, T::None, {"_13", "_14"}),
      row("下ジャンプ", 0.5f, 1, true, false, T::None, {"_15"}),
      row("上ジャンプ", 0.5f, 1, true, false, T::None, {"_16"}),
      row("後ろ向き", 1, 2, true, false, T::None, {"_19"}),
      row("ばたんきゅー", 0.5f, 1, true, false, T::None, {"_20"}),
      row("怒る", 0.5f, 1, true, false, T::None, {"_16"}),
      row("水飲み", 0.4f, 2, true, true, T::None, {"_25", "_26"}),
      row("タッチされた場所へ歩く", 0.5f, 1.5f, false, true, T::Stroke, {"_2", "_3"}),
      row("タッチされた場所へ走る", 0.125f, 1.5f, false, true, T::Stroke, {"_6", "_7"}),
      row("滑り台", 0.125f, 1.5f, false, true, T::Stroke, {"_6", "_7"}),
      row("ブランコ", 5, 5, false, true, T::Stroke, {"_24"}),
      row("掴まれとる", 1, 0, false, false, T::None, {"_18"}),
      row("立ち姿", 1, 2, true, false, T::RandomType, {"_1"}),
      row("きょろきょろ", 1, 2, true, true, T::None, {"_2"}),
      row("歩く", 0.5f, 1, true, true, T::None, {"_2", "_3"}),
      row("走る", 0.125f, 1, true, true, T::None, {"_6", "_7"}),
      row("眠る", 0.75f, 9, true, true, T::WakeUp, {"_19", "_20"}),
      row("ぺろぺろ", 0.5f, 2, true, true, T::None, {"_22", "_23"}),
  };
}
