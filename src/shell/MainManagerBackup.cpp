// The server backup of the player record: the upload and its reply, the first restore and its
// merge, and the full replacement after a transfer or when the server asks for it.
#include <charconv>

#include "data/DataNeeds.h"
#include "data/EventState.h"
#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "data/Service.h"
#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ResetForTests.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "foundation/Utility.h"
#include "shell/HouseFurniture.h"
#include "shell/MainManager.h"
#include "shell/ShellNeeds.h"

namespace {

using Items = MainManagerReplies::UserStatusItems;

// A first upload (no device id yet) is on its way. Class-wide: the manager may be made again
// while the request runs.
bool firstUploadInFlight = false;
engine::ResetForTests resetFirstUpload([] { firstUploadInFlight = false; });

// A star text holds one digit of 0 to 3 per stage.
bool StarTextValid(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '3') return false;
  return true;
}

std::optional<std::vector<int>> ParseItems(const std::string& text) {
  std::vector<int> out;
  if (text.empty()) return out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('_', start);
    if (end == std::string::npos) end = text.size();
    int value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    auto r = std::from_chars(first, last, value);
    if (first == last || r.ec != std::errc() || r.ptr != last) return std::nullopt;
    out.push_back(value);
    start = end + 1;
  }
  return out;
}

// Server stars raise local ones; a stage the local list has not reached yet is appended.
void MergeStars(SaveData& save, const std::string& text, std::vector<int>& list, int gameMode) {
  for (size_t i = 0; i < text.size(); ++i) {
    int stars = text[i] - '0';
    if (i < list.size()) {
      if (list[i] >= stars) continue;
      list[i] = stars;
    } else {
      list.push_back(stars);
    }
    save.StageSave(gameMode, static_cast<int>(i) + 1, stars);
  }
}

bool DatabasesReady(const SaveData* save) {
  return save && save->oRMAccess && save->oRMAccess->dbManager() && save->oRMAccessMst;
}

}  // namespace

// The record's own mark rules; the preferences' copy is read only for a record that has none.
bool MainManager::LoadUserStatusFirst() {
  if (SaveData* save = SaveData::instance; save && save->firstRestoreMark)
    return *save->firstRestoreMark != 1;
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return !e || e->preferences().GetInt(loadUserStatusKestrin12Key, 0) != 1;
}

void MainManager::SetLoadUserStatusFirst(bool pending) {
  if (engine::Engine* e = engine::Engine::CurrentOrNull())
    e->preferences().SetInt(loadUserStatusKestrin12Key, pending ? 0 : 1);
  if (SaveData* save = SaveData::instance) save->StoreFirstRestoreMark(!pending);
}

void MainManager::SettleFirstRestoreMark() {
  SaveData* save = SaveData::instance;
  if (!save || !save->oRMAccess || !save->oRMAccess->dbManager() || save->firstRestoreMark) return;
  // A record kept by an older build: its mark is in the preferences, where a forced reload also
  // left its pending one.
  engine::Engine* e = engine::Engine::CurrentOrNull();
  int kept = e ? e->preferences().GetInt(loadUserStatusKestrin12Key, -1) : -1;
  if (kept == 0 || kept == 1) {
    SetLoadUserStatusFirst(kept == 0);
    return;
  }
  // No mark anywhere: a fresh install, or a preferences file lost or set aside. Only a record
  // nothing has happened to may take the server's backup over it; any other is newer than
  // the backup whenever its last run did not upload.
  if (save->RecordIsNew()) {
    SetLoadUserStatusFirst(true);
    return;
  }
  engine::Log::Warning(
      "the mark of the first restore from the server is missing (the preferences file is gone "
      "or was set aside); the record holds progress, so it is kept as it is and the server's "
      "older backup is not restored over it");
  SetLoadUserStatusFirst(false);
}

void MainManager::InitUserStatus() {
  SettleFirstRestoreMark();
  if (LoadUserStatusFirst()) {
    shell::ShellNeeds::Get().loadUserStatus();
  } else {
    SaveUserStatus();
  }
}

void MainManager::SaveUserStatus() {
  // Nothing goes up before the first restore has come down, or it would overwrite the backup.
  if (LoadUserStatusFirst()) return;
  shell::ShellNeeds::Get().updateUserStatus();
}

void MainManager::SaveUserStatus(Callback success, Callback failure) {
  if (LoadUserStatusFirst()) return;
  SaveData* save = SaveData::instance;
  // Without its storage the game cannot keep the account an upload would make: none goes up.
  if (!save || !DatabasesReady(save)) return;
  // An upload without a device id makes a new account. Only one may be on its way, and none at
  // exit, whose reply nobody would be left to store: each would leave an orphan account.
  Callback finally;
  if (Global::deviceId.empty()) {
    if (appEnd || firstUploadInFlight) return;
    firstUploadInFlight = true;
    finally = [](JsonOperation&) { firstUploadInFlight = false; };
  }
  const SaveData::Data& d = save->data;
  int star = WorldManager::DebugUser ? 0 : WorldManager::getStageStarsNumAll();
  auto request = Service::UpdateUserStatus(
      std::move(success), std::move(failure), std::move(finally), "1", Global::deviceId,
      Global::country, d.userName.value_or(""), static_cast<int>(d.stageStars.size()), d.playTime,
      WorldManager::getStageStarsNum(WorldManager::Mode::Event1), star, d.level, d.tapJoyPoints,
      EventState::EventRankingEventId, save->JoinNormalStageStars(), save->JoinEventStageStars(),
      save->JoinDifficultStageStars(), save->JoinUserItems(), d.pushNotificationFlag,
      Utility::CountryCodeSim());
  if (!request) firstUploadInFlight = false;  // nothing went out
  UpdateCatStatus();
}

void MainManager::SaveUserStatusFinish(JsonOperation& op) {
  if (appEnd) return;
  if (const UserStatus* status = op.GetJson<UserStatus>()) ApplyUserStatus(*status);
}

void MainManager::ApplyUserStatus(const UserStatus& status) {
  SaveData* save = SaveData::instance;
  if (!save) return;
  // A reply whose numbers no server gives (an account number below 1, a negative or absurd
  // badge count) is not stored: the next upload asks again.
  if (status.user_id < 1 || status.user_state09 < 0 || status.user_state09 > kBadgeMax ||
      (status.delete_flg != 0 && status.delete_flg != 1)) {
    engine::Log::Warning("the backup reply's numbers are out of range; it was not stored");
    return;
  }
  bool changed = save->data.badgeNum != status.user_state09 ||
                 (status.isFirst == 1 && save->data.newUser != 1);
  save->data.badgeNum = status.user_state09;
  if (status.isFirst == 1) save->data.newUser = 1;
  // The badge count and the new-player locks are kept even when no identity is adopted.
  if (changed) save->Save();
  if (save->data.deviceId.value_or("").empty()) SaveUserData(status);
  if (status.delete_flg == 1) {
    // The account lives on another device now: this one takes the server's record.
    SaveUserData(status);
    LoadDataForcing();
  }
  if (save->data.user_id != status.user_id) SaveUserData(status);
}

void MainManager::SaveUserData(const UserStatus& status) {
  SaveData* save = SaveData::instance;
  // An answer without a device id would cut the record off from its backup.
  if (!save || status.deviceId.empty()) return;
  save->data.user_id = status.user_id;
  save->data.deviceId = status.deviceId;
  save->data.resisteredId = status.resistered_id;
  save->data.userName = status.user_name;
  Global::deviceId = status.deviceId;
  save->Save();
}

void MainManager::LoadUserStatus() {
  engine::Handle<MainManager> self(this);
  Service::LoadUserStatusKestrin12C(
      [self](JsonOperation& op) {
        if (self) self->LoadUserStatusSuccess(op);
      },
      nullptr, nullptr, Global::deviceId);
}

void MainManager::LoadUserStatusSuccess(JsonOperation& op) {
  const UserStatusItems* items = op.GetJson<UserStatusItems>();
  if (!items) {
    Debug::LogWarning("the restore reply could not be read; the restore stays pending");
    return;
  }
  if (!ApplyUserStatusItems(*items)) return;
  if (overwrite) {
    overwrite = false;
    InitDeleteFlg();
  } else {
    SetLoadUserStatusFirst(false);
    SaveUserStatus();
  }
}

bool MainManager::ApplyUserStatusItems(const UserStatusItems& items) {
  if (!items.status) return true;  // the server holds no backup
  SaveData* model = SaveData::instance;
  if (!items.eof || !DatabasesReady(model)) return false;
  // Everything is checked before anything changes, so a broken reply leaves the record whole.
  auto counters = ParseItems(items.userItems);
  if (!counters || !StarTextValid(items.userAchieve) || !StarTextValid(items.userEvent) ||
      !StarTextValid(items.userDifficult)) {
    Debug::LogWarning("the restore reply is malformed; nothing was merged");
    return false;
  }
  ORMAccess& orm = *model->oRMAccess;
  save = false;
  if (overwrite) {
    orm.DeleteStage();
    orm.DeleteUserItem();
    model->data.stageStars.clear();
    model->stageStarsData.eventStage1.clear();
    model->stageStarsData.difficult.clear();
    model->data.deviceId = std::string();
    save = true;
  }
  if (!items.userAchieve.empty()) {
    MergeStars(*model, items.userAchieve, model->data.stageStars, 0);
    save = true;
  }
  if (!items.userEvent.empty()) {
    MergeStars(*model, items.userEvent, model->stageStarsData.eventStage1, 2);
    save = true;
  }
  if (!items.userDifficult.empty()) {
    MergeStars(*model, items.userDifficult, model->stageStarsData.difficult, 1);
    save = true;
  }
  if (!counters->empty()) {
    for (size_t i = 0; i < counters->size(); ++i)
      model->SetUserItems(static_cast<int>(i), (*counters)[i]);
    save = true;
  }
  if (items.userCats) {
    for (const auto& cat : *items.userCats) {
      if (!cat) continue;
      LoadCatAsServer(cat->name, cat->st01, cat->st02, cat->st03, cat->st04, cat->st05, cat->no,
                      cat->useFlag);
    }
    model->LoadUserCat();
    model->LoadCouplingCat();
  }
  for (const auto& furniture : shell::HouseFurniture::All()) {
    const auto& array = items.*furniture.array;
    if (!array) continue;
    for (size_t i = 0; i < array->size(); ++i) {
      if ((*array)[i]) LoadItemAsServer(static_cast<int>(i) + 1, *(*array)[i], furniture.category);
    }
  }
  if (save) {
    model->SetLevelFromStar(true);
    model->Save();
  }
  return true;
}

void MainManager::InitDeleteFlg() {
  engine::Handle<MainManager> self(this);
  Service::UpdateUserStatusDeleteFlg(
      [self](JsonOperation&) {
        if (!self) return;
        SetLoadUserStatusFirst(false);
        self->SaveUserStatus();
      },
      nullptr, nullptr, Global::deviceId);
}

void MainManager::InitData() {
  SetLoadUserStatusFirst(false);
  SaveUserStatus();
}

void MainManager::LoadDataForcing() {
  SetLoadUserStatusFirst(true);
  overwrite = true;
  LoadUserStatus();
  std::string scene = ActiveSceneName();
  if (scene != "Title" && scene != "Start") DataNeeds::Get().loadScene("Title");
}
