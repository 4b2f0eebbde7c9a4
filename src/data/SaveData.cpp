/*
 * Keeps the player's record in memory, loads it from the user database and saves it there, and
 * reads cats and levels from the master database. Awake opens the databases, makes this object the
 * single instance, reads the cats and then loads the record, in that order. Load fills a fresh
 * record before replacing the old one; Save writes the record's rows in one transaction, so a
 * failed save leaves the stored record as it was. Cats being mixed have timers in couplingCatList,
 * which Update counts down and whose ends are written to the item rows. Storage settings are
 * shared statics that outlive an instance.
 */
#include "data/SaveData.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "data/DataNeeds.h"
#include "data/ORMAccess.h"
#include "data/ORMAccessMst.h"
#include "data/RecordRows.h"
#include "data/RequestLayerPoster.h"
#include "data/WorldManager.h"
#include "engine/AssetPaths.h"
#include "engine/Clock.h"
#include "engine/Database.h"
#include "engine/Engine.h"
#include "engine/PrivateFiles.h"
#include "engine/ResetForTests.h"
#include "engine/Settings.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "foundation/LogMask.h"
#include "foundation/UserData.h"

namespace {

struct StorageConfig {
  // Empty means not set; OpenOwnStorage then asks the settings for the folder.
  std::filesystem::path dataDir;
  std::filesystem::path shippedMaster = engine::BuiltAssetFolder() / "master.db";
  // Not owned. Null stands for the shared request layer poster.
  FormPoster* poster = nullptr;
};

// Whether the player has been told that nothing is saved now.
bool& NotSavedSaid() {
  static bool said = false;
  return said;
}

StorageConfig& Config() {
  // Built on first use, so static initialisers elsewhere may call this in any order.
  static StorageConfig config;
  return config;
}

// A test's folder and poster must not outlive it: the poster would be called after it is gone.
engine::ResetForTests resetStorage([] {
  Config() = StorageConfig{};
  NotSavedSaid() = false;
  SaveData::instance = nullptr;
  // With the flag up again, the next Awake loads the record instead of skipping it.
  SaveData::initFlag = true;
});

// Null when no engine is running, so callers have to manage without preferences.
engine::Preferences* Prefs() {
  auto* engine = engine::Engine::CurrentOrNull();
  return engine ? &engine->preferences() : nullptr;
}

// Stage numbers beyond this are taken for damaged rows, not for progress.
constexpr int kMaxStageId = 100000;

}  // namespace

FormPoster* SaveDataPoster() {
  return Config().poster ? Config().poster : &RequestLayerPoster::Shared();
}

void SaveData::UseDataDir(const std::filesystem::path& dataDir) {
  Config().dataDir = dataDir;
}
void SaveData::UseShippedMaster(const std::filesystem::path& masterFile) {
  Config().shippedMaster = masterFile;
}
void SaveData::UsePoster(FormPoster* poster) {
  Config().poster = poster;
}
// Null when none was given, unlike SaveDataPoster, which falls back to the shared one.
FormPoster* SaveData::GivenPoster() {
  return Config().poster;
}

// Has to run before Awake, which opens the files at once; a later change of folder does not move
// databases that are already open.
void SaveData::Configure(const engine::Settings& settings) {
  UseDataDir(settings.DataDir());
  WorldManager::SetDebugDeviceIds(settings.Get("debug_device_ids"));
}

SaveData::SaveData() = default;
SaveData::~SaveData() = default;

void SaveData::BindMethods(engine::MethodTable& table) {
  table.Bind("Save", &SaveData::SaveFromMessage);
  table.Bind("InitData", &SaveData::InitData);
}

// Only fills the access pointers that are still null, so databases supplied beforehand are kept. A
// pointer is set only when its Open succeeds, which is why the other methods test the pointer and
// not the owned object.
void SaveData::OpenOwnStorage() {
  auto dataDir = Config().dataDir.empty() ? engine::Settings().DataDir() : Config().dataDir;
  auto folder = dataDir / "DB";
  // The user database holds the account's credential: the folders are the owner's alone.
  std::string error;
  // A failure here is only logged; the opens below are still tried and decide for themselves.
  if (!engine::MakePrivateFolder(dataDir, &error) || !engine::MakePrivateFolder(folder, &error))
    Debug::LogError("the database folder " + folder.string() + " cannot be made: " + error);
  if (!oRMAccess) {
    ownUser_ = std::make_unique<ORMAccess>();
    if (ownUser_->Open(folder / ORMAccess::kFileName)) oRMAccess = ownUser_.get();
    // A file that can only be read is still played from, so the player hears of it now and not at
    // the first failed save.
    if (oRMAccess && oRMAccess->readOnly()) SayNotSaved(oRMAccess->missedLog());
  }
  if (!oRMAccessMst) {
    ownMst_ = std::make_unique<ORMAccessMst>();
    if (ownMst_->Open(folder, Config().shippedMaster)) oRMAccessMst = ownMst_.get();
  }
}

// A second save model removes itself before it opens anything; the first opens its databases,
// registers and reads the cats.
bool SaveData::SetupInstance() {
  if (instance && instance != this) {
    engine().Destroy(this);
    return false;
  }
  OpenOwnStorage();
  if (oRMAccess) oRMAccess->TblItemAdd();
  instance = this;
  LoadCat();
  return true;
}

void SaveData::Awake() {
  if (!SetupInstance()) return;
  if (initFlag) {
    // InitGlobal clears the global device id and Load fills it in, so the two cannot change
    // places.
    InitGlobal();
    Load();
    initFlag = false;
  }
  // Waits for the loaded device id: a report without one could never be matched.
  CheckSendGetCatData();
}

void SaveData::OnDestroy() {
  // A second model that SetupInstance turned away is destroyed too, and must not clear the pointer
  // to the first.
  if (instance == this) {
    instance = nullptr;
    initFlag = true;
  }
}

void SaveData::OnApplicationPause(bool paused) {
  // A paused app may be ended without another call, so the record is written now.
  if (paused) Save();
}

void SaveData::InitGlobal() {
  Global::sceneScript = engine::Handle<engine::Component>(this);
  Global::deviceId.clear();
  Global::country = Zorvan::Android::UserData::CountryCode();
  Debug::Log("deviceId = " + foundation::MaskForLog(Global::deviceId));
  Debug::Log("country = " + Global::country);
}

// ---- load and save

std::vector<int> SaveData::LoadStarList(int gameMode) {
  std::vector<int> stars;
  if (!oRMAccess) return stars;
  for (const auto& row : oRMAccess->GetStageList(gameMode)) {
    // The list grows to the highest stage number, so without the upper bound one damaged row could
    // claim a huge amount of memory.
    if (row.Stage_Id < 1 || row.Stage_Id > kMaxStageId) {
      Debug::LogWarning("stage row " + std::to_string(row.Stage_Id) + " of world " +
                        std::to_string(gameMode) + " has no valid stage number; skipped");
      continue;
    }
    // Rows may leave gaps or come in any order: a single row for stage 5 gives five entries, the
    // first four being 0.
    if (static_cast<size_t>(row.Stage_Id) > stars.size())
      stars.resize(static_cast<size_t>(row.Stage_Id), 0);
    stars[static_cast<size_t>(row.Stage_Id - 1)] = row.Stage_Data;
  }
  return stars;
}

// On the first login the diamonds are multiplied by ten, 30 becoming 300. The marker row decides
// first; the preference is asked only when that row is absent or 0. The caller must have checked
// oRMAccess and its database.
void SaveData::ApplyFirstLogin(Data& fresh, bool converted) {
  auto* prefs = Prefs();
  if (converted) {
    // The database already says converted, so the preference is just brought into line with it.
    if (prefs) prefs->SetInt("FirstLogin", 1);
    return;
  }
  bool firstLogin = !prefs || prefs->GetInt("FirstLogin", 0) == 0;
  int diamonds = firstLogin ? fresh.diamondPoint * 10 : fresh.diamondPoint;
  // The converted diamonds and the marker go in together, so the conversion runs exactly once.
  auto* db = oRMAccess->dbManager();
  engine::sql::Transaction tx(*db);
  // The chain stops at the first failure, and the uncommitted transaction is then rolled back. The
  // marker is written even when nothing was multiplied, so later starts no longer depend on the
  // preference.
  bool ok = tx.ok() && oRMAccess->InsertDataInt2(SaveDataIndex::diamondPoint, diamonds) &&
            oRMAccess->InsertDataInt2(SaveDataIndex::kFirstLoginConvertedRow, 1) && tx.Commit();
  if (!ok) {
    Debug::LogError("the first-login diamonds could not be stored (" + db->lastError() +
                    "); tried again next start");
    return;
  }
  // The record in memory changes only after the commit, so it never shows converted diamonds that
  // were not stored.
  fresh.diamondPoint.Set(diamonds);
  if (prefs) prefs->SetInt("FirstLogin", 1);
}

void SaveData::Load() {
  if (!oRMAccess || !oRMAccess->dbManager()) return;
  // Starts from the defaults, so a field without a row, or with an unreadable one, keeps its
  // default and nothing of the previous record remains.
  Data fresh;
  bool converted = false;
  firstRestoreMark.reset();
  for (const auto& row : oRMAccess->GetDataInt()) {
    // The two marker rows are no fields of the record and are taken out before the mapping.
    if (row.Id == SaveDataIndex::kFirstLoginConvertedRow) {
      converted = row.Data != 0;
      continue;
    }
    if (row.Id == SaveDataIndex::kFirstRestoreRow) {
      // Another value leaves the mark unset, just as a missing row does.
      if (row.Data == 0 || row.Data == 1) firstRestoreMark = row.Data;
      continue;
    }
    RecordRows::ApplyIntRow(fresh, row.Id, row.Data, StoredRows());
  }
  for (int id : oRMAccess->badIntRows) {
    Debug::LogWarning("record row " + std::to_string(id) +
                      " does not hold an integer; its default is kept");
  }
  // Works on the stored diamond count, so the integer rows must be applied before it.
  ApplyFirstLogin(fresh, converted);
  for (const auto& row : oRMAccess->GetDataStr()) {
    std::string error;
    if (!RecordRows::ApplyStrRow(fresh, row.Id, row.Data, &error)) {
      Debug::LogWarning("record " + error + "; its default is kept");
    }
  }
  data = std::move(fresh);
  // The device id is known before the debug-device check, which compares against it.
  if (data.deviceId && !data.deviceId->empty()) Global::deviceId = *data.deviceId;
  WorldManager::LoadStageData();
  WorldManager::InitDebugDevice();
  // The level is worked out from the star total that WorldManager gives, so the stage data must be
  // loaded first. It is derived anew on each load and need not be saved here.
  SetLevelFromStar(false);
}

void SaveData::SayNotSaved(bool logKept) {
  // One message per spell of failures: the mark stays up until a save succeeds.
  if (NotSavedSaid()) return;
  NotSavedSaid() = true;
  if (logKept) {
    // Broken into the lines the dialog shows, so that it is made tall enough for them.
    DataNeeds::Get().sayNotSaved(
        "データを保存できません\n（フォルダーが読み取り専用か、\nディスクがいっぱいです）。\n"
        "前回の最後の進み具合は\n今は読み込めませんが、\n消えずに残っています。\n"
        "書き込めるようにしてから\nゲームを起動し直すと戻ります。\n保存せずに遊べます。",
        "Progress cannot be saved now: the data\nfolder is read-only or the disk is\nfull. "
        "The last run's latest progress\ncannot be read now, but it is kept and\ncomes back "
        "when the game starts again\nwith the folder writable. You can play\non without "
        "saving.");
    return;
  }
  DataNeeds::Get().sayNotSaved(
      "データを保存できません（フォルダーが読み取り専用か、ディスクがいっぱいです）。"
      "保存せずに遊べます。",
      "Progress cannot be saved now: the data folder is read-only or the disk is full. You can "
      "play on without saving.");
}

// True only after the commit. The parameter has no effect.
bool SaveData::Save(bool /*commitFlag*/) {
  if (!oRMAccess || !oRMAccess->dbManager()) return false;
  // Each save tries to regain write access, so saving resumes without a restart once the disk has
  // room.
  if (oRMAccess->readOnly() && !oRMAccess->WriteAgain()) {
    // Leaves before the log lines as well, or each further save would repeat them.
    if (NotSavedSaid()) return false;
    if (oRMAccess->missedLog())
      engine::Log::Error(
          "record not saved: this run plays without the last run's write-ahead log, which a "
          "save would write over; it is read at the next start");
    else
      engine::Log::Error("record not saved: the user database cannot be written now");
    SayNotSaved(oRMAccess->missedLog());
    return false;
  }
  // Fetched after WriteAgain, which may have opened the file anew.
  auto* db = oRMAccess->dbManager();
  auto refused = [db](const std::string& where) {
    // Runs before the transaction goes out of scope, so the error text is read ahead of the
    // rollback.
    engine::Log::Error("record not saved" + where + ": " + db->lastError());
    SayNotSaved();
    return false;  // the transaction rolls back
  };
  engine::sql::Transaction tx(*db);
  if (!tx.ok()) return refused("");
  for (const auto& [id, value] : RecordRows::IntRows(data)) {
    if (!oRMAccess->InsertDataInt2(id, value)) return refused(", row " + std::to_string(id));
  }
  // The current time becomes the logout time with each save; data.logoutTime keeps the value that
  // was loaded.
  for (const auto& [id, text] : RecordRows::StrRows(data, engine::Clock::NowTicks())) {
    if (!oRMAccess->InsertDataStr2(id, text)) return refused(", text row " + std::to_string(id));
  }
  if (!tx.Commit()) return refused(", commit");
  NotSavedSaid() = false;  // a later failure is told again
  return true;
}

// Writes the stage row at once, outside Save's transaction, and leaves data.stageStars as it is.
void SaveData::StageSave(int gameMode, int stage, int stars) {
  if (oRMAccess && oRMAccess->dbManager()) oRMAccess->UpdateStage(gameMode, stage, stars);
}

// Changes the row but not `data`: for an id that the record also holds, the next Save writes the
// record's own value over it.
void SaveData::InsertAndUpdateInt(int itemId, int value) {
  if (oRMAccess) oRMAccess->InsertDataInt2(itemId, value);
}

void SaveData::InsertAndUpdateStr(int itemId, const std::string& value) {
  if (oRMAccess) oRMAccess->InsertDataStr2(itemId, value);
}

// Concerns the preferences only; the user database is not involved.
void SaveData::Commit() {
  if (auto* prefs = Prefs()) prefs->Save();
}

void SaveData::ScoreSave(int score) {
  if (oRMAccess) oRMAccess->UpdateDataScore(score, data.userName.value_or(""), Global::country);
}

std::vector<Tbl_Score> SaveData::GetScore() {
  return oRMAccess ? oRMAccess->GetDataScore() : std::vector<Tbl_Score>{};
}

void SaveData::AddChancePoint(int add) {
  if (!instance) return;
  instance->data.chancePoint += add;
  instance->Save();
}

// ---- level

void SaveData::SetLevelFromStar(bool save) {
  int total = WorldManager::getStageStarsNumAll();
  int level = 1;
  if (oRMAccessMst) {
    for (const auto& row : oRMAccessMst->GetMstLevelAll()) {
      // Relies on the rows being sorted by id and on star needs that do not fall as levels rise.
      // With levels 1, 2 and 3 needing 0, 10 and 25 stars, a total of 12 stops at the third row
      // and gives level 2.
      if (row.star > total) break;
      level = row.id;
    }
  }
  data.level = level;
  LoadLevel();
  if (save) Save();
}

void SaveData::LoadLevel() {
  if (!oRMAccessMst) return;
  currentLevel = oRMAccessMst->GetMstLevel(data.level);
  nextLevel = oRMAccessMst->GetMstLevel(data.level + 1);
  // No row above the current one means the top level. nextLevel then repeats currentLevel, so it
  // has a value whenever that has one.
  levelMax = !nextLevel.has_value();
  if (levelMax) nextLevel = currentLevel;
}

// ---- cats and mixing

void SaveData::LoadCat() {
  if (!oRMAccessMst) return;
  mst_catList = oRMAccessMst->GetMstCatAll();
  if (mst_catList.empty()) return;
  // Cats are known everywhere by their picture number; a master row whose own id differs is
  // still looked up by that number, but a table edited that way is worth hearing about.
  for (const auto& cat : mst_catList) {
    if (cat.id != cat.image_id)
      engine::Log::Warning("master cat " + std::to_string(cat.id) + " has the picture number " +
                           std::to_string(cat.image_id) + "; the cat is known by the picture");
  }
  // Comes before LoadUserCat, so that a default cat inserted here is already in the list read
  // below.
  for (int category : {ORMAccess::Cat, ORMAccess::Bed, ORMAccess::Bowl, ORMAccess::Floor,
                       ORMAccess::Food, ORMAccess::Wall}) {
    GetDefaultItem(category);
  }
  loginStrokeNum = 0;
  loginEatNum = 0;
  // Fills tbl_user_catList, from which LoadCouplingCat picks the running mixes.
  LoadUserCat();
  // A mix that was running when the app last closed goes on from its stored rest time; the app
  // manager then counts the time away against it.
  LoadCouplingCat();
}

void SaveData::GetDefaultItem(int category) {
  if (!oRMAccess) return;
  // Item 1 with identity 0 is the default one; if the player has it, under whatever use flag,
  // nothing is changed.
  if (oRMAccess->GetDataItemOne(category, 1, 0)) return;
  int flag = ORMAccess::Cage1;
  for (const auto& row : oRMAccess->GetDataItemList(category)) {
    // The default item takes the Cage1 place only when no other item of the category holds it;
    // otherwise it is stored as merely owned.
    if (row.use_flag == ORMAccess::Cage1) flag = ORMAccess::Get;
  }
  oRMAccess->InsertDataItem(category, 1, 0, 0, 0, 0, 0, flag);
}

void SaveData::LoadUserCat() {
  tbl_user_catList =
      oRMAccess ? oRMAccess->GetDataItemList(ORMAccess::Cat) : std::vector<Tbl_User_Item>{};
  DataNeeds::Get().catRowsLoaded(tbl_user_catList);
}

void SaveData::LoadCouplingCat() {
  couplingCatList.clear();
  couplingFinish = false;
  for (const auto& row : tbl_user_catList) {
    if (row.use_flag == ORMAccess::Coupling) {
      // For a cat being mixed, state03 is its identity number and state05 its remaining time.
      couplingCatList.emplace_back(row.item_id, row.state03, static_cast<float>(row.state05));
    } else if (row.use_flag == ORMAccess::CouplingEnd) {
      // An ended mix needs no timer, only the mark that there is a result.
      couplingFinish = true;
    }
  }
}

void SaveData::InitCouplingCat(float minusTime, bool zeroFlag) {
  // Runs from the back, since erasing an entry moves those behind it and a forward index would
  // skip one.
  for (size_t i = couplingCatList.size(); i-- > 0;) {
    auto& timer = couplingCatList[i];
    // zeroFlag ends each mix at once, whatever minusTime is. Otherwise a rest of 5 less 8 gives
    // -3, which counts as ended and is stored as 0.
    timer.restTime = zeroFlag ? 0.0f : timer.restTime - minusTime;
    if (timer.restTime > 0) continue;
    if (oRMAccess)
      oRMAccess->UpdateRestTime(ORMAccess::Cat, timer.catNo, timer.identityNo, 0,
                                ORMAccess::CouplingEnd);
    couplingCatList.erase(couplingCatList.begin() + static_cast<std::ptrdiff_t>(i));
    // Raised only when the last timer is gone: with rests of 3 and 5, a step of 4 marks the first
    // row as ended but leaves this flag alone. tbl_user_catList is not read again here and keeps
    // the old use flags until LoadUserCat runs.
    if (couplingCatList.empty()) couplingFinish = true;
  }
}

double SaveData::StepDueIn() const {
  // Stays at kNever when nothing is being mixed; an overdue timer counts as 0, never as a negative
  // time.
  double due = kNever;
  for (const auto& timer : couplingCatList)
    due = std::min(due, std::max(0.0, double(timer.restTime)));
  return due;
}

void SaveData::Update() {
  UpdateCouplingCat();
}

void SaveData::UpdateCouplingCat() {
  if (!couplingCatList.empty()) InitCouplingCat(engine().time().deltaTime(), false);
}

void SaveData::SaveCouplingCat() {
  if (!oRMAccess) return;
  for (const auto& timer : couplingCatList) {
    // The row holds whole numbers, so a rest of 0.7 becomes 0 and the row is stored as ended,
    // although the timer in memory still runs.
    int rest = static_cast<int>(std::trunc(timer.restTime));
    if (rest > 0) {
      oRMAccess->UpdateRestTime(ORMAccess::Cat, timer.catNo, timer.identityNo, rest,
                                ORMAccess::Coupling);
    } else {
      oRMAccess->UpdateRestTime(ORMAccess::Cat, timer.catNo, timer.identityNo, 0,
                                ORMAccess::CouplingEnd);
    }
  }
}

float SaveData::CalcCouplingRestTime() const {
  if (couplingCatList.empty()) return 0;
  if (couplingCatList.size() == 1) return couplingCatList[0].restTime;
  // The mix is over only when both cats are done, so the longer rest counts: 3 and 5 give 5.
  // Timers after the second are not looked at.
  return std::max(couplingCatList[0].restTime, couplingCatList[1].restTime);
}

int SaveData::GetBabyCatNum() const {
  int n = 0;
  for (const auto& row : tbl_user_catList) {
    // Counts state04 from 1 to 99; 0 and values from 100 up are left out. Sold cats can still have
    // a row in the list, so they are excluded by their flag.
    if (row.use_flag != ORMAccess::Sell && row.state04 != 0 && row.state04 < 100) ++n;
  }
  return n;
}

const Mst_Cat* SaveData::SearchCat(int catNo) const {
  for (const auto& cat : mst_catList) {
    // The pointer leads into mst_catList and is valid only until LoadCat fills that list again.
    if (cat.image_id == catNo) return &cat;
  }
  return nullptr;
}

void SaveData::UpdateItemUseFlag(int catgoryType, int catNo, int identityNo, int useFlagType) {
  if (!oRMAccess) return;
  oRMAccess->UpdateDataItem(catgoryType, catNo, identityNo, useFlagType);
  // Only cats are kept in a list here, so other categories need no reload. couplingCatList is not
  // rebuilt by this.
  if (catgoryType == ORMAccess::Cat) LoadUserCat();
}

// ---- play lock

float SaveData::GetPlayLockStageUnlockStar() const {
  return data.playLockStage > 99998 ? playLockStageUnlockStarSevere : playLockStageUnlockStar;
}

int SaveData::CheckPlayLockStageMinNum() const {
  // From 100000 up the value carries the first stage itself: 100000 gives stage 1 and 100050 gives
  // stage 51. Below that the count starts at stage 1.
  return data.playLockStage < 100000 ? 1 : data.playLockStage - 99999;
}

int SaveData::CheckPlayLockStageMaxNum() const {
  // The callers use this as a number of stages, not as the last stage number.
  return data.playLockStage < 100000 ? 99998 : 99999;
}

int SaveData::CalcPlayLockStageStarNum() const {
  int first = CheckPlayLockStageMinNum();
  int count = CheckPlayLockStageMaxNum();
  int sum = 0;
  const auto& stars = data.stageStars;
  // Covers the stages from first to first + count - 1 and stops at the end of the star list, so
  // stages without an entry add nothing.
  for (int stage = first; stage < first + count && stage - 1 < static_cast<int>(stars.size());
       ++stage) {
    if (stage >= 1) sum += stars[static_cast<size_t>(stage - 1)];
  }
  return sum;
}

int SaveData::CalcNeedPlayLockStageStarNum() const {
  // The cast cuts off the fraction, so the need is rounded down.
  return static_cast<int>(GetPlayLockStageUnlockStar() *
                          static_cast<float>(CheckPlayLockStageMaxNum()));
}

// ---- per-dialog preferences

void SaveData::SaveDialogOkIdList(int index, bool flag) {
  auto* prefs = Prefs();
  if (!prefs) return;
  auto key = dialogOkIdListKey + std::to_string(index);
  if (!prefs->HasKey(key)) prefs->SetInt(key, 0);
  prefs->SetInt(key, flag ? 1 : 0);
}

bool SaveData::GetDialogOkIdList(int index) {
  auto* prefs = Prefs();
  if (!prefs) return false;
  auto key = dialogOkIdListKey + std::to_string(index);
  // Asking also creates the key with 0, so this read writes to the preferences.
  if (!prefs->HasKey(key)) prefs->SetInt(key, 0);
  return prefs->GetInt(key, 0) > 0;
}

void SaveData::SaveDialogNoIdList(int index) {
  // Raises the stored count by one with each call; a missing key counts as 0, so the first call
  // stores 1.
  if (auto* prefs = Prefs())
    prefs->SetInt(dialogNoIdListKey + std::to_string(index), GetDialogNo(index) + 1);
}

int SaveData::GetDialogNo(int index) const {
  auto* prefs = Prefs();
  return prefs ? prefs->GetInt(dialogNoIdListKey + std::to_string(index), 0) : 0;
}
