#pragma once
// One stage icon of a map page: its number in digits, its picture (frame, cat award or event
// treasure), its lock and the stars won. The page numbers the icons and asks each to set itself
// up from the star lists; a tap on an open icon asks the map screen for the ready window.
#include <string>

#include "engine/Component.h"
#include "engine/UISprite.h"

class StageSelectManager;
class StageMapManager;

class StageIcon : public engine::Behaviour<StageIcon> {
 public:
  engine::Handle<StageSelectManager> stageSelectManager;
  engine::Handle<StageMapManager> stageMapManager;
  int stageIndex = 0;
  int imageIndex = 1;
  engine::Handle<engine::UISprite> num1, num2, num3, num4;
  engine::Handle<engine::UISprite> sprite;
  bool catFlag = false;
  bool openFlag = false;
  bool treasureFlag = false;
  std::string descriptionText;
  int catNo = 1;
  int treasureCategory = 0;
  int treasureId = 0;
  int treasureNum = 0;
  engine::Handle<engine::UISprite> lockIcon;
  engine::Handle<engine::UISprite> star1, star2, star3;
  bool unlockFlag = false;
  int starTotal = 0;

  void Init();
  void InitStageIndex();
  void InitLock();
  void InitStar();
  void LoadStage();
  void SetStageData();
  void Num4SetActive(bool on);
  static void BindMethods(engine::MethodTable& t);

  // Adds the click binding "LoadStage" to the icon's own object (the scene's click button).
  void AddClickButton();

 private:
  bool InitNormalPicture();
  bool InitTreasurePicture();
  void LayoutDigits();
};
