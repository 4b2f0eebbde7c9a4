#pragma once
// Records and trophies: the player's play time, logins, stages cleared and best endless score,
// and forty-five trophies by play hours, logins and stages, each lit once its number is reached.
// Nothing is granted; the screen reads the player record. English only.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"

class RecordIndex : public engine::Behaviour<RecordIndex> {
 public:
  engine::Handle<engine::UILabel> titleText, valueText;
  static void BindMethods(engine::MethodTable&) {}
  static RecordIndex* Build(engine::Engine& e, engine::Transform* parent);
};

class TrophyIndex : public engine::Behaviour<TrophyIndex> {
 public:
  engine::Handle<engine::UILabel> titleText;
  engine::Handle<engine::UISprite> trophy;
  static void BindMethods(engine::MethodTable&) {}
  static TrophyIndex* Build(engine::Engine& e, engine::Transform* parent);
};

class RecordManager : public engine::Behaviour<RecordManager> {
 public:
  struct Trophy {
    std::string title;
    bool reached = false;
  };

  // The scrolling list (a clipped panel here) and the pages.
  engine::Handle<engine::UIPanel> draggableCamera;
  engine::Handle<engine::GameObject> recordTabFilter, trophyTabFilter, recordWindow, trophyWindow;
  engine::Handle<RecordIndex> recordIndexOriginal;
  engine::Handle<TrophyIndex> trophyIndexOriginal;
  float recordIndexHeight = 70;
  engine::Handle<engine::GameObject> cameraDragCollider_record, cameraDragCollider_trophy;
  bool recordWindowFlag = false;
  std::vector<engine::Handle<RecordIndex>> recordIndexList;
  std::vector<engine::Handle<TrophyIndex>> trophyIndexList;
  float cameraDragColliderDefHeight = 1;

  void Start() override;
  void Update() override;
  static void BindMethods(engine::MethodTable& table);

  void SwitchTab(const std::string& tabName);
  void AddRecordIndex(const std::string& titleText, const std::string& valueText);
  void AddTrophyIndex(const std::string& titleText, bool trophyFlag);
  void UpdateCameraDragColliderHeight(int indexCount);
  void InitRecord();
  void InitTrophy();
  void UpdateRecord();

  // "00:59:59", "1.01:01:01": whole seconds as a time span.
  static std::string PlayTimeText(double seconds);
  static std::vector<std::pair<std::string, std::string>> Records();
  static std::vector<Trophy> Trophies();

 private:
  engine::Vector3 cameraStart_;
};
