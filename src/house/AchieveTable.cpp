// The achievement ladders, built once, and the questions asked of them.
#include <algorithm>
#include <map>
#include <set>

#include "data/SaveData.h"
#include "engine/GameObject.h"
#include "engine/ResetForTests.h"
#include "house/AchieveManager.h"
#include "house/CatManager.h"
#include "shell/MainManager.h"

namespace {

using C = ShopCategory;
using T = AchieveType;

// Builds one ladder whose ids are the positions in the written order, starting at 0. Thresholds
// must be written in ascending order, because CheckAchieve and Reached stop at the first one that
// is too high. The player record stores these ids, so a rung inserted in the middle would shift
// the meaning of ids already saved.
std::vector<AchieveRow> Ladder(T type, std::initializer_list<std::tuple<int, C, int>> rows) {
  std::vector<AchieveRow> out;
  int id = 0;
  for (auto [threshold, category, amount] : rows) {
    AchieveRow r;
    r.id = id++;
    r.achieveType = type;
    r.itemCategory = category;
    r.itemId = 1;
    r.itemNum = amount;
    r.conditionNum = threshold;
    out.push_back(r);
  }
  return out;
}

// The ladder for kinds that pay the same number of diamonds on every rung; ids and order follow
// the same rules as in Ladder.
std::vector<AchieveRow> Diamonds(T type, std::initializer_list<int> thresholds, int amount) {
  std::vector<AchieveRow> out;
  int id = 0;
  for (int t : thresholds) {
    // Filled by position, so it depends on the field order of AchieveRow: four of the six fields
    // are ints, and swapping two of those would still compile.
    out.push_back({id++, type, C::Diamond, 1, amount, t});
  }
  return out;
}

// The outer index is the numeric value of AchieveType, so reordering the enum means renumbering
// here. Lists 2 (Love) and 4 (CatNum) stay empty, and a query for those kinds finds no rung.
std::vector<std::vector<AchieveRow>> Build() {
  std::vector<std::vector<AchieveRow>> all(static_cast<size_t>(T::Max));
  auto& stroke = all[0] =
      Diamonds(T::Stroke, {10,     30,     100,    300,    500,     1000,    1500,   3000,   5000,
                           7500,   10000,  15000,  25000,  40000,   60000,   85000,  115000, 150000,
                           200000, 300000, 400000, 500000, 1000000, 1500000, 3000000},
               1);
  // The rung at 500 is the one row of the table whose itemId is not 1.
  for (auto& r : stroke)
    if (r.conditionNum == 500) r.itemId = 3;
  all[1] = Diamonds(T::Eat, {3, 10, 50, 100, 300, 1000, 2000, 5000, 10000, 30000}, 1);
  all[3] = Ladder(T::LoginDay, {{3, C::LifeUp, 3},
                                {7, C::SameColorBubble, 1},
                                {14, C::StarBubble, 1},
                                {30, C::AllColorBubble, 1},
                                {50, C::Reflection, 1},
                                {100, C::Diamond, 10}});
  all[5] = Ladder(T::StageNum, {{30, C::Reflection, 1},
                                {50, C::SameColorBubble, 1},
                                {100, C::LifeUp, 3},
                                {150, C::AllColorBubble, 1}});
  // Continues the four rungs above with a flat reward of 5 diamonds. The id is taken from the size
  // before the push, so 200 gets id 4 and 999 gets id 13.
  for (int t : {200, 250, 300, 400, 500, 600, 700, 800, 900, 999})
    all[5].push_back({static_cast<int>(all[5].size()), T::StageNum, C::Diamond, 1, 5, t});
  all[6] = Ladder(T::StageClear, {{50, C::SameColorBubble, 1},
                                  {100, C::AllColorBubble, 1},
                                  {300, C::Reflection, 1},
                                  {500, C::LifeUp, 3},
                                  {1000, C::StarBubble, 1}});
  all[7] = Ladder(T::StageGameOver, {{30, C::StarBubble, 1},
                                     {50, C::LifeUp, 3},
                                     {100, C::AllColorBubble, 1},
                                     {300, C::SameColorBubble, 1}});
  // Nine rungs shared by ItemUse and PlayTime, so a change here alters both.
  auto nine = [](T type) {
    return Ladder(type, {{5, C::LifeUp, 3},
                         {10, C::AllColorBubble, 1},
                         {30, C::SameColorBubble, 1},
                         {50, C::Reflection, 1},
                         {75, C::StarBubble, 1},
                         {100, C::AllColorBubble, 1},
                         {300, C::SameColorBubble, 1},
                         {500, C::Reflection, 1},
                         {1000, C::StarBubble, 1}});
  };
  all[8] = nine(T::ItemUse);
  all[9] = Ladder(T::Level, {{10, C::AllColorBubble, 1},
                             {15, C::SameColorBubble, 1},
                             {30, C::Reflection, 1},
                             {50, C::LifeUp, 3},
                             {70, C::StarBubble, 1}});
  all[10] = nine(T::PlayTime);
  // Play time starts at 3 hours instead of 5; the next rung is 10, so the order still ascends.
  all[10].front().conditionNum = 3;
  return all;
}

// Rungs announced in this run, per type, so a count that falls back and rises again does not
// announce the same rung twice.
std::map<T, std::set<int>> announced;
engine::ResetForTests resetAnnounced([] { announced.clear(); });

// Maps a kind to its field in the player record, so that reading and writing the saved id share
// one list. Max, or a value outside the enum, gives nullptr, which both callers test.
int SaveData::Data::*SavedIdField(T type) {
  switch (type) {
    case T::Stroke:
      return &SaveData::Data::strokeAchieveId;
    case T::Eat:
      return &SaveData::Data::eatAchieveId;
    case T::Love:
      return &SaveData::Data::loveAchieveId;
    case T::LoginDay:
      return &SaveData::Data::loginDayAchieveId;
    case T::CatNum:
      return &SaveData::Data::catNumAchieveId;
    case T::StageNum:
      return &SaveData::Data::stageNumAchieveId;
    case T::StageClear:
      return &SaveData::Data::stageClearAchieveId;
    case T::StageGameOver:
      return &SaveData::Data::stageGameOverAchieveId;
    case T::ItemUse:
      return &SaveData::Data::itemUseAchieveId;
    case T::Level:
      return &SaveData::Data::levelAchieveId;
    case T::PlayTime:
      return &SaveData::Data::playTimeAchieveId;
    case T::Max:
      break;
  }
  return nullptr;
}

}  // namespace

// Built on the first call and not changed afterwards, so the row pointers handed out by the
// queries below stay valid while the program runs.
const std::vector<std::vector<AchieveRow>>& AchieveManager::AchieveAll() {
  static const std::vector<std::vector<AchieveRow>> all = Build();
  return all;
}

const std::vector<AchieveRow>* AchieveManager::GetAchieveList(Type type) {
  const auto& all = AchieveAll();
  auto i = static_cast<size_t>(type);
  // A negative type becomes a huge index in the cast, so this one bound covers both ends; Max
  // equals the size and gives nullptr too.
  return all.empty() || i >= all.size() ? nullptr : &all[i];
}

const AchieveRow* AchieveManager::CheckAchieve(Type type, int conditionNum) {
  const auto* list = GetAchieveList(type);
  if (!list) return nullptr;
  for (const auto& row : *list) {
    // The first threshold not below the count decides. For Eat, 10 skips 3 and returns the row
    // with id 1, while 20 stops at 50 and returns nullptr.
    if (row.conditionNum >= conditionNum) return row.conditionNum == conditionNum ? &row : nullptr;
  }
  return nullptr;
}

// Eat going from 2 to 12 with saved id 0 crosses 3 and 10 and returns the rung for 10. If the
// count falls back to 2 and climbs to 12 again, the result is nullptr.
const AchieveRow* AchieveManager::Reached(Type type, int before, int after) {
  const auto* list = GetAchieveList(type);
  if (!list || after <= before) return nullptr;
  // The saved id is the next rung to claim, so lower ids are already claimed. An id equal to the
  // ladder's length leaves nothing to announce.
  int saved = GetAchieveSaveId(type);
  const AchieveRow* found = nullptr;
  for (const auto& row : *list) {
    if (row.conditionNum <= before) continue;
    if (row.conditionNum > after) break;
    // Each later match replaces the earlier one, which leaves the highest rung.
    if (row.id >= saved && !announced[type].count(row.id)) found = &row;
  }
  if (found) {
    // Marks every rung crossed, not just the one returned. Otherwise the skipped lower rung could
    // be announced after a fallback, as a step back from a higher one.
    for (const auto& row : *list)
      if (row.conditionNum > before && row.conditionNum <= after) announced[type].insert(row.id);
  }
  return found;
}

int AchieveManager::GetAchieveSaveId(Type type) {
  SaveData* save = SaveData::instance;
  auto field = SavedIdField(type);
  // Without a save the answer is 0, the same as when nothing has been claimed.
  return save && field ? save->data.*field : 0;
}

// Changes only the record in memory and checks no range; writing it out together with the reward
// is up to the caller.
void AchieveManager::SetAchieveSaveId(Type type, int id) {
  SaveData* save = SaveData::instance;
  if (auto field = SavedIdField(type); save && field) save->data.*field = id;
}

int AchieveManager::PlayHours(double playTime) {
  // Fractions of a second go first, then the incomplete hour: 7199.9 seconds give 1, 7200 give 2.
  return static_cast<int>(static_cast<long long>(playTime) / 3600);
}

// The current count to hold against the thresholds. Strokes, eats and love come from CatManager's
// statics, the others from the record, yet without a save all of them read 0.
int AchieveManager::GetAchieveConditionNum(Type type) {
  SaveData* save = SaveData::instance;
  if (!save) return 0;
  const auto& d = save->data;
  switch (type) {
    case T::Stroke:
      return CatManager::StrokeNum;
    case T::Eat:
      return CatManager::EatNum;
    case T::Love:
      return CatManager::LoveMaxNum;
    case T::LoginDay:
      return d.totalLoginDay;
    case T::CatNum:
      return static_cast<int>(save->tbl_user_catList.size());
    case T::StageNum:
      return static_cast<int>(d.stageStars.size());
    case T::StageClear:
      return d.stageClearTotal;
    case T::StageGameOver:
      return d.stageGameOverTotal;
    case T::ItemUse:
      return d.itemUseTotal;
    case T::Level:
      return d.level;
    case T::PlayTime:
      return PlayHours(d.playTime);
    case T::Max:
      break;
  }
  return 0;
}

std::string AchieveManager::GetAchieveConditionText(Type type) {
  bool jp = MainManager::GetLanguageIsJapanese(false);
  switch (type) {
    case T::Stroke:
      return jp ? "どうぶつをなでよう！" : "Please stroke the Animal";
    case T::Eat:
      return jp ? "どうぶつにえさをあげよう！" : "Please give food to the Animal";
    case T::Love:
      return jp ? "どうぶつ達の愛情度を上げてね！" : "Please love a lot of cats";
    case T::LoginDay:
      return jp ? "ログイン日数" : "Total login day";
    case T::CatNum:
      return jp ? "どうぶつ飼育数" : "Animal num";
    case T::StageNum:
      return jp ? "ステージ到達数" : "Stage num";
    case T::StageClear:
      return jp ? "ステージクリア回数" : "Stage clear";
    case T::StageGameOver:
      return jp ? "ゲームオーバー回数" : "Game Over";
    case T::ItemUse:
      return jp ? "アイテム使用数" : "Item use";
    case T::Level:
      return jp ? "レベル" : "Level";
    case T::PlayTime:
      return jp ? "プレイ時間" : "Play time";
    case T::Max:
      break;
  }
  return {};
}

std::string AchieveManager::SetAchieveConditionText(Type type, engine::UILabel* label) {
  std::string text = GetAchieveConditionText(type);
  // Sets the label only when the text differs; the text is returned even without a label.
  if (label && label->text() != text) label->setText(text);
  return text;
}
