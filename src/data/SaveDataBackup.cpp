// The backup strings of the player record and the grants that the server confirms.
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/DataNeeds.h"
#include "data/FormPoster.h"
#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Database.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"

// Turns the player record into flat strings for a backup, writes single positions back, and
// settles grants that wait for the server. One position table drives the joining, the writing back
// and the test for an untouched record, so a position keeps its meaning in all three. A grant
// report goes out through the poster; a matching answer moves its waiting row to owned, while a
// failed or mismatched one leaves the row for a later resend. One callback slot is shared by the
// reports that want an answer, so only one of them can be pending at a time.
FormPoster* SaveDataPoster();

namespace {

// Writes the counts back to back with no separator, so {3, 0, 2} becomes "302". A stage can be
// found again by its place only while each count is a single digit. An empty list gives an empty
// string.
std::string JoinStars(const std::vector<int>& stars) {
  std::string out;
  out.reserve(stars.size());
  for (int s : stars) out += std::to_string(s);
  return out;
}

using Rec = SaveDataRecord;

// Positions of the item string that carry a plain integer field; the others are special.
constexpr std::array<int Rec::*, 51> kItemFields = {
    &Rec::continuePoint,
    &Rec::hammerPoint,
    &Rec::rainbowPoint,
    &Rec::chanceMax,
    nullptr /* 4 diamondPoint */,
    &Rec::starBubblePoint,
    &Rec::reflectionPoint,
    &Rec::bombBubblePoint,
    &Rec::playLockStage,
    &Rec::catCapacityCurrent,
    &Rec::incentiveParam,
    &Rec::facebookFirstLogin,
    &Rec::chancePoint,
    &Rec::strokeAchieveId,
    &Rec::eatAchieveId,
    nullptr /* 15 playTime */,
    &Rec::totalLoginDay,
    &Rec::continueLoginTotal,
    &Rec::totalLoginDayCat,
    &Rec::continueLoginTotalCat,
    &Rec::loginDayAchieveId,
    &Rec::catNumAchieveId,
    &Rec::stageNumAchieveId,
    &Rec::stageClearAchieveId,
    &Rec::stageGameOverAchieveId,
    &Rec::itemUseAchieveId,
    &Rec::levelAchieveId,
    &Rec::playTimeAchieveId,
    &Rec::stageClearTotal,
    &Rec::stageGameOverTotal,
    &Rec::itemUseTotal,
    &Rec::babyCatCapacityCurrent,
    &Rec::tapJoyPoints,
    &Rec::eventId,
    &Rec::itemPack,
    &Rec::eventContinueTicket,
    &Rec::eventScore,
    &Rec::weeklyEventScore,
    &Rec::weeklyEventId,
    &Rec::badgeAchieveId,
    &Rec::newUser,
    &Rec::loveAchieveId,
    &Rec::strokeNum,
    nullptr /* 43 music on */,
    nullptr /* 44 effects on */,
    nullptr /* 45 notification on */,
    nullptr /* 46 */,
    nullptr /* 47 */,
    &Rec::videoAdDaily,
    &Rec::unlockStroke,
    &Rec::videoAdHeartNum,
};

// The switch must handle each position whose table entry is null, because the default case
// dereferences the entry. Play time loses its fraction: 125.9 seconds gives 125.
int ItemValue(const Rec& d, size_t pos) {
  switch (pos) {
    case 4:
      return d.diamondPoint;
    case 15:
      return static_cast<int>(std::trunc(d.playTime));
    case 43:
      // Positions 43 to 45 are inverted: the record stores "muted" or "off", the string stores
      // "on". A muteFlag of true is written as 0. Positions 46 and 47 keep their sense.
      return d.muteFlag ? 0 : 1;
    case 44:
      return d.muteSEFlag ? 0 : 1;
    case 45:
      return d.notificationFlag ? 0 : 1;
    case 46:
      return d.babyNotificationFlag ? 1 : 0;
    case 47:
      return d.pushNotificationFlag ? 1 : 0;
    default:
      return d.*kItemFields[pos];
  }
}

// Positions of the item string that move without any progress: the play time, the login
// counters and their achievement, the server's new-player flag and the player's switches.
bool MovesWithoutProgress(size_t pos) {
  // These positions are skipped when RecordIsNew compares the record with a fresh one, so merely
  // opening the game or changing a switch does not make it count as played.
  return pos == 15 || (pos >= 16 && pos <= 20) || pos == 27 || pos == 40 ||
         (pos >= 43 && pos <= 47);
}

}  // namespace

std::optional<SaveDataCatGetData> SaveDataCatGetData::Read(const std::string& reply) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // line turns into an empty result.
  auto json = nlohmann::json::parse(reply, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  SaveDataCatGetData out;
  auto field = [&](const char* key, int& to, bool required) {
    auto it = json.find(key);
    // A missing or non-integer value fails only a required key; an optional one keeps its default
    // of 0. A number sent as a string, such as "5", counts as non-integer.
    if (it == json.end() || !it->is_number_integer()) return !required;
    to = static_cast<int>(it->get<int64_t>());
    return true;
  };
  bool echoed = field("action_state01", out.action_state01, true) &&
                field("action_state02", out.action_state02, true) &&
                field("action_state03", out.action_state03, true);
  if (!echoed) return std::nullopt;
  field("user_state01", out.user_state01, false);
  field("user_state02", out.user_state02, false);
  field("user_state03", out.user_state03, false);
  field("user_state04", out.user_state04, false);
  field("user_state05", out.user_state05, false);
  return out;
}

std::string SaveData::JoinNormalStageStars() const {
  return JoinStars(data.stageStars);
}
std::string SaveData::JoinEventStageStars() const {
  return JoinStars(stageStarsData.eventStage1);
}
std::string SaveData::JoinDifficultStageStars() const {
  return JoinStars(stageStarsData.difficult);
}

// Joins the 51 positions with underscores, in table order and with none at the ends. Inserting or
// reordering an entry would shift the meaning of strings already stored, and SetUserItems uses the
// same numbering.
std::string SaveData::JoinUserItems() const {
  std::string out;
  for (size_t pos = 0; pos < kItemFields.size(); ++pos) {
    if (pos) out += '_';
    out += std::to_string(ItemValue(data, pos));
  }
  return out;
}

// The inverse of ItemValue for one position; an index outside 0 to 50 is ignored. The value goes
// to the shared instance when there is one, even if called on another object. Only memory changes
// here, so the caller has to save.
void SaveData::SetUserItems(int index, int itemNum) {
  if (index < 0 || index > 50) return;
  auto* target = instance ? instance : this;
  auto& d = target->data;
  switch (index) {
    case 4:
      d.diamondPoint.Set(itemNum);
      return;
    case 15:
      d.playTime = static_cast<double>(itemNum);
      return;
    case 43:
      // Undoes the inversion of ItemValue: 0 means music off, so the flag becomes true and music
      // already playing is stopped at once.
      d.muteFlag = itemNum == 0;
      if (d.muteFlag) DataNeeds::Get().stopMusic();
      return;
    case 44:
      d.muteSEFlag = itemNum == 0;
      if (d.muteSEFlag) DataNeeds::Get().stopSoundAll();
      return;
    case 45:
      d.notificationFlag = itemNum == 0;
      return;
    case 46:
      d.babyNotificationFlag = itemNum != 0;
      return;
    case 47:
      d.pushNotificationFlag = itemNum != 0;
      return;
    default:
      d.*kItemFields[static_cast<size_t>(index)] = itemNum;
  }
}

// ---- the first restore

bool SaveData::StoreFirstRestoreMark(bool done) {
  // Memory is updated before the storage check, so the mark holds for this run even when false is
  // returned.
  firstRestoreMark = done ? 1 : 0;
  if (!oRMAccess || !oRMAccess->dbManager() || oRMAccess->readOnly()) return false;
  return oRMAccess->InsertDataInt2(SaveDataIndex::kFirstRestoreRow, *firstRestoreMark);
}

bool SaveData::RecordIsNew() const {
  engine::sql::Database* db = oRMAccess ? oRMAccess->dbManager() : nullptr;
  // Without a database nothing can be proven, so the record is treated as already used.
  if (!db) return false;
  if (db->QueryFirst("SELECT 1 FROM Tbl_Stage LIMIT 1")) return false;
  if (db->TableExists("tbl_user_present") &&
      db->QueryFirst("SELECT 1 FROM tbl_user_present LIMIT 1"))
    return false;
  // Only the starting furniture and cat, each the first of its kind, already owned.
  if (db->QueryFirst("SELECT 1 FROM Tbl_User_Item WHERE item_id <> 1 OR state03 <> 0 OR "
                     "use_flag < ? LIMIT 1",
                     {static_cast<int>(ORMAccess::Get)}))
    return false;
  // Every counter, stock and total as a fresh record holds it (a fresh record has no diamonds
  // for the first login to multiply).
  const SaveDataRecord fresh;
  // Compares against a default-built record, so starting values other than zero, such as 5
  // chances, still count as new.
  for (size_t pos = 0; pos < kItemFields.size(); ++pos) {
    if (!MovesWithoutProgress(pos) && ItemValue(data, pos) != ItemValue(fresh, pos)) return false;
  }
  return data.stageStars.empty();
}

// ---- acquisition reports

bool SaveData::SendReport(int catNo, int identityNo, int scale, int category, bool withCallback) {
  std::vector<std::string> fields = {
      "device_id",       Global::deviceId,
      "action_state01",  std::to_string(category),
      "action_state02",  std::to_string(catNo),
      "action_state03",  std::to_string(identityNo),
      "user_state01",    std::to_string(scale),
      "action_category", "6",
      "app_ver",         "1",
  };
  auto* poster = SaveDataPoster();
  if (!poster) return false;
  // The handle lets an answer that arrives after this object is gone be dropped instead of
  // touching freed memory.
  engine::Handle<SaveData> self(this);
  // Each report keeps what it sent: its answer settles that row and nothing else.
  auto finish = [self, withCallback](int result) {
    // A report sent without a callback must not reach FinallyCat, or its answer would use up the
    // action another report is waiting on.
    if (withCallback && self) self->FinallyCat(result);
  };
  auto success = [self, finish, category, catNo, identityNo](const std::string& reply) {
    if (!self) return;
    std::optional<CatGetData> got = CatGetData::Read(reply);
    // The answer settles the row it names, which must be the one this report sent.
    if (!got || got->action_state01 != category || got->action_state02 != catNo ||
        got->action_state03 != identityNo) {
      Debug::LogWarning("the server's answer to a grant of item " + std::to_string(catNo) +
                        " cannot be read or does not match; it waits for the next start");
      finish(-1);
      return;
    }
    // Only a row still waiting becomes owned: one put into the house or sent away while the
    // answer was on its way keeps what the player did.
    if (self->oRMAccess &&
        self->oRMAccess->MoveUseFlag(category, catNo, identityNo, ORMAccess::Waiting,
                                     ORMAccess::Get) &&
        category == ORMAccess::Cat)
      self->LoadUserCat();
    // Runs after the cat list is reloaded, so the receiver sees the new cat. It also reports
    // success when the row was no longer waiting.
    finish(catNo);
  };
  auto failure = [finish]() { finish(-1); };
  return poster->PostForm("/history/insertUserAction2", fields, success, failure);
}

// The slot is emptied before the action runs, so the action may itself start another report. If
// the receiver is gone or another scene is shown, the answer is discarded, but the slot is still
// freed.
void SaveData::FinallyCat(int result) {
  auto action = std::move(successAction);
  auto receiver = successReceiver;
  successAction = nullptr;
  successReceiver.Reset();
  if (action && receiver && ActiveSceneName() == "Cage") action(result);
}

void SaveData::SendGetCatData(int catNo, int identityNo, int scale, int category) {
  SendReport(catNo, identityNo, scale, category, false);
}

bool SaveData::SendGetCatData(int catNo, int identityNo, int scale, int category,
                              engine::Handle<engine::Component> receiver,
                              std::function<void(int)> action) {
  // An action still in the slot belongs to an unanswered report; overwriting it would leave that
  // caller without its answer.
  if (successAction) return false;
  // Stored before sending, so that an answer arriving during the call already finds it.
  successAction = std::move(action);
  successReceiver = receiver;
  if (!SendReport(catNo, identityNo, scale, category, true)) {
    // Nothing went out, so nothing will answer: do not leave the house waiting forever.
    successAction = nullptr;
    successReceiver.Reset();
    return false;
  }
  return true;
}

void SaveData::CheckSendGetItemData(int categoryType) {
  if (!oRMAccess) return;
  if (Global::deviceId.empty()) {
    Debug::Log("grants awaiting the server are kept until the device id is known");
    return;
  }
  for (const auto& row : oRMAccess->GetDataItemListByFlag(categoryType, ORMAccess::Waiting)) {
    // The row's state03 is its identity number and state04 its scale. No callback is attached, so
    // resends never occupy the slot.
    SendGetCatData(row.item_id, row.state03, row.state04, categoryType);
  }
}

void SaveData::CheckSendGetCatData() {
  if (Global::deviceId.empty()) {
    // One line for the whole resend, not one per category.
    Debug::Log("grants awaiting the server are kept until the device id is known");
    return;
  }
  // Max is the exclusive end of the category range.
  for (int category = ORMAccess::Cat; category < ORMAccess::Max; ++category)
    CheckSendGetItemData(category);
}

// ---- play unlock

void SaveData::AddPlayLockStage(PlayUnlockType playUnlockType) {
  // The report carries the stage as it was before the unlock, so it is kept before the record
  // changes.
  int old = data.playLockStage;
  if (old != 99999) data.playLockStage = old + 99999;
  playLockFlag = false;
  data.playLockTimer = InitLockTime;
  playUnlockFlag = true;
  std::vector<std::string> fields = {
      "device_id",       Global::deviceId,
      "action_category", "9",
      "action_state01",  std::to_string(old),
      "action_state02",  std::to_string(static_cast<int>(playUnlockType))};
  if (playUnlockType == PlayUnlockType::Stroke) {
    // Counted before the field is built, so the reported number includes this unlock: the first
    // one sends 1.
    ++data.unlockStroke;
    fields.insert(fields.end(), {"action_state03", std::to_string(data.unlockStroke)});
  }
  fields.insert(fields.end(), {"app_ver", "1"});
  if (auto* poster = SaveDataPoster())
    poster->PostForm("/history/insertUserAction", fields, nullptr, nullptr);
  // The unlock is saved whether or not the report could be sent; its answer is not awaited.
  Save();
}
