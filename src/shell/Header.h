#pragma once
// The top bar of the world map and the house: lives with the next-life countdown, diamonds,
// level, cats in the house, the button between map and house, shop and event buttons, the
// difficult-world button, and the level lock for new players.
#include <string>
#include <vector>

#include "engine/ResetForTests.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "shell/AnalyticsButton.h"
#include "shell/MessageWindow.h"
#include "shell/TouchMessage.h"

class Header : public engine::Behaviour<Header> {
 public:
  static constexpr const char* HideHeaderFlagKey = "HideHeaderFlagKey";
  // The level from which a new player may enter the Difficult world.
  static constexpr int kDifficultLevel = 15;
  static inline bool EventWindowStartOpen = false;
  static inline bool WeeklyEventWindowStartOpen = false;

  // The object of the life pack's buy button (the shop puts it here): the lives open it
  // through ShellNeeds::openLifePointBuyWindow.
  engine::Handle<engine::GameObject> lifePointBuyButton;
  engine::Handle<MessageWindow> shopWindow;
  engine::Handle<MessageWindow> furnitureShopWindow;
  engine::Handle<engine::GameObject> furnitureShopTapJoyObject;
  engine::Handle<engine::GameObject> normalShopTapJoyObject;
  engine::Handle<engine::UILabel> diamondNum;
  engine::Handle<engine::UILabel> diamondNumDummy;
  int diamondDummy = 0;
  engine::Handle<engine::UILabel> catNum;
  engine::Handle<engine::GameObject> catHousePanel;
  engine::Handle<engine::UISprite> fingerSprite;
  engine::Handle<engine::GameObject> sceneMoveButton;
  engine::Handle<engine::UISprite> sceneMoveButtonSprite;
  engine::Handle<Zorvan::Android::Analytics::AnalyticsButton> sceneMoveAnalyticsButton;
  engine::Handle<TouchMessage> SceneMoveButtonMessage;
  engine::Handle<engine::GameObject> shopButton;
  engine::Handle<engine::GameObject> furnitureShopButton;
  engine::Handle<engine::GameObject> catHelpButton;
  engine::Handle<engine::GameObject> achiveButton;
  std::vector<engine::Handle<engine::GameObject>> hideHeaderObjectList;
  engine::Handle<engine::GameObject> eventButton;
  engine::Handle<engine::GameObject> eventMapBackButton;
  engine::Handle<engine::GameObject> achieveButton;
  engine::Handle<engine::GameObject> helpButton;
  engine::Handle<engine::GameObject> weeklyEventButton;
  engine::Handle<MessageWindow> levelShortageWindow;
  engine::Handle<engine::GameObject> saleSprite;
  engine::Handle<engine::GameObject> difficultButton;
  engine::Handle<engine::GameObject> difficultButtonLevelLockSprite;
  engine::Handle<engine::UISprite> difficultButtonSprite;
  engine::Handle<engine::GameObject> difficultBaloon;
  engine::Handle<engine::GameObject> difficultFree;
  engine::Handle<engine::UILabel> difficultBaloonLabel;
  // The desktop bar also shows the lives, the time to the next life and the level.
  engine::Handle<engine::UILabel> lifeNum;
  engine::Handle<engine::UILabel> lifeTimer;
  engine::Handle<engine::UILabel> levelNum;

  void Start() override;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  static void BindMethods(engine::MethodTable& table);

  void InitSceneObject();
  void InitSaleObject();
  void OpenLifePointBuyWindow();
  void OpenShopWindow();
  void OpenFurnitureShopWindow();
  void SetHideHeaderObject();
  void SetRankingToStage();
  void OpenEventWindow();
  void OpenWeeklyEventWindow();
  void CheckLevelText(const std::string& level);
  bool CheckLevel(int level, bool window);
  void PlaySpecialAd(const std::string& indexString);
  void SetDifficultWorld();
  void InitLife() {}
  void UpdateShop() {}

  static bool HideHeaderFlag();
  static void SetHideHeaderFlag(bool on);
  // "12:05" for the next-life countdown; "満タン" ("MAX" in English) while the lives are full.
  static std::string FormatLifeTimer(int lives, int maxLives, float seconds);

 private:
  void FollowShopConfig();
  int shopConfigSeen_ = 0;
  void InitDifficultButton(bool cage);
  void ApplyHideHeader();
  void UpdateEventWindow(bool weekly);
  void OpenEventWindowUnderLock(bool weekly);
  void UpdateLives();
};

inline engine::ResetForTests resetHeader{[] {
  Header::EventWindowStartOpen = false;
  Header::WeeklyEventWindowStartOpen = false;
}};
