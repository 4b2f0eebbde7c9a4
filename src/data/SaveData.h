#pragma once
// The save model: the single object that owns the player record and the star lists, loads them
// from the user database at start and writes the record back in one transaction. Around the
// record it keeps the cat kinds, the player's cat rows, the mixing timers, the level rows, the
// play-lock questions, the backup strings and the grants confirmed by the server.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DatabaseRecords.h"
#include "data/SaveDataIndex.h"
#include "data/SaveDataRecord.h"
#include "engine/Component.h"

class ORMAccess;
class ORMAccessMst;
class FormPoster;
namespace engine {
class Settings;
}

class SaveData : public engine::Behaviour<SaveData> {
 public:
  using Data = SaveDataRecord;
  using StageStarsData = SaveDataStageStarsData;
  using CouplingCat = SaveDataCouplingCat;
  using CatGetData = SaveDataCatGetData;

  static constexpr const char* plesentIconActive_key = "plesentIconActive";
  static constexpr float addChanceTime = 1800;
  static constexpr int catCapacityMax = 12;
  static constexpr int babyCatCapacityMax = 30;
  static constexpr int CouplingTime = 43200;
  static constexpr int playLockStageStart = 99999;
  static constexpr int playLockStageSecond = 99999;
  static constexpr int playLockStageSpan = 99999;
  static constexpr int playLockStageSevere = 99999;
  static constexpr float playLockStageUnlockStar = 2.7f;
  static constexpr float playLockStageUnlockStarSevere = 2.4f;
  static constexpr float playLockTime = 86400;
  static constexpr float playLockTimeSevere = 86400;
  static constexpr int PlayLockDiamondNum = 10;
  static constexpr float InitLockTime = -1;
  static constexpr const char* dialogOkIdListKey = "dialog_ok_id_list_Key";
  static constexpr const char* dialogNoIdListKey = "dialog_no_id_list_Key";
  static constexpr int NoSumMax = 5;

  // ---- where the databases live and how the server is reached (set before the creation)
  // The databases go to <dataDir>/DB/; without a call, the default data folder.
  static void UseDataDir(const std::filesystem::path& dataDir);
  static void UseShippedMaster(const std::filesystem::path& masterFile);
  // Without one (or with none), the main request layer carries the reports.
  static void UsePoster(FormPoster* poster);
  // The one given to UsePoster (none: the main request layer's).
  static FormPoster* GivenPoster();
  // Both from the run's settings: the data folder and "debug_device_ids" (comma-separated,
  // empty unless given).
  static void Configure(const engine::Settings& settings);

  ORMAccess* oRMAccess = nullptr;
  ORMAccessMst* oRMAccessMst = nullptr;

  static inline bool initFlag = true;
  static inline SaveData* instance = nullptr;

  std::vector<Mst_Cat> mst_catList;
  std::vector<Tbl_User_Item> tbl_user_catList;
  std::optional<Mst_Level> currentLevel;
  std::optional<Mst_Level> nextLevel;
  bool levelMax = false;
  std::vector<CouplingCat> couplingCatList;
  bool couplingFinish = false;
  int loginStrokeNum = 0;
  int loginEatNum = 0;
  bool playUnlockFlag = false;
  bool playLockFlag = false;
  Data data;
  StageStarsData stageStarsData;

  SaveData();
  ~SaveData() override;

  void Awake() override;
  void Update() override;
  // The end of the nearest mixing.
  double StepDueIn() const override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  static void BindMethods(engine::MethodTable& table);

  // ---- the record
  // Answers whether the record reached the database; a failure rolls back and logs.
  bool Save(bool commitFlag = false);
  void Load();
  void InitData() { Load(); }
  void StageSave(int gameMode, int stage, int stars);
  void InsertAndUpdateInt(int itemId, int value);
  void InsertAndUpdateStr(int itemId, const std::string& value);
  void Commit();
  void ScoreSave(int score);
  std::vector<Tbl_Score> GetScore();
  static void AddChancePoint(int add);
  // The stars of one world, placed by their stage numbers.
  std::vector<int> LoadStarList(int gameMode);

  // ---- level
  void SetLevelFromStar(bool save);
  void LoadLevel();

  // ---- cats and mixing
  void LoadUserCat();
  void LoadCouplingCat();
  void InitCouplingCat(float minusTime, bool zeroFlag);
  void UpdateCouplingCat();
  void SaveCouplingCat();
  float CalcCouplingRestTime() const;
  int GetBabyCatNum() const;
  const Mst_Cat* SearchCat(int catNo) const;
  void UpdateItemUseFlag(int catgoryType, int catNo, int identityNo, int useFlagType);

  // ---- play lock
  float GetPlayLockStageUnlockStar() const;
  int CheckPlayLockStageMinNum() const;
  int CheckPlayLockStageMaxNum() const;
  int CalcPlayLockStageStarNum() const;
  int CalcNeedPlayLockStageStarNum() const;
  float GetPlayLockTime() const { return playLockTime; }
  void AddPlayLockStage(PlayUnlockType playUnlockType);

  // ---- per-dialog preferences
  void SaveDialogOkIdList(int index, bool flag);
  bool GetDialogOkIdList(int index);
  void SaveDialogNoIdList(int index);
  int GetDialogNo(int index) const;
  bool GetDialogNoIdList(int index) const { return GetDialogNo(index) > 4; }

  // ---- backup strings
  std::string JoinNormalStageStars() const;
  std::string JoinEventStageStars() const;
  std::string JoinDifficultStageStars() const;
  std::string JoinUserItems() const;
  void SetUserItems(int index, int itemNum);

  // ---- the first restore from the server's backup
  // Its mark as the record's own database holds it (1 done, 0 awaited); none in a record kept
  // by an older build, whose mark lived in the preferences only.
  std::optional<int> firstRestoreMark;
  // Keeps the mark in memory and stores it beside the record; false when it could not be stored.
  bool StoreFirstRestoreMark(bool done);
  // Nothing has happened to the record yet: no stage played, nothing spent, bought or granted.
  bool RecordIsNew() const;

  // ---- grants confirmed by the server
  void SendGetCatData(int catNo, int identityNo, int scale, int category);
  // The callback runs (with the cat number, or -1 on failure) only while the house is shown
  // and `receiver` is alive; false when another such report is still waiting.
  bool SendGetCatData(int catNo, int identityNo, int scale, int category,
                      engine::Handle<engine::Component> receiver,
                      std::function<void(int)> successAction);
  void CheckSendGetItemData(int categoryType);
  void CheckSendGetCatData();
  bool HasPendingAction() const { return static_cast<bool>(successAction); }

 private:
  void SaveFromMessage() { Save(); }
  void OpenOwnStorage();
  bool SetupInstance();
  // Once a run (again after a save went through): the player hears that nothing is saved now,
  // and with `logKept` that the last run's latest progress is kept for the next start.
  static void SayNotSaved(bool logKept = false);
  void LoadCat();
  void GetDefaultItem(int category);
  void InitGlobal();
  void ApplyFirstLogin(Data& fresh, bool converted);
  bool SendReport(int catNo, int identityNo, int scale, int category, bool withCallback);
  // Hands the house its pending report's answer, if the house is shown, and forgets it.
  void FinallyCat(int result);

  std::function<void(int)> successAction;
  engine::Handle<engine::Component> successReceiver;
  std::unique_ptr<ORMAccess> ownUser_;
  std::unique_ptr<ORMAccessMst> ownMst_;
};
