#pragma once
// The announcement popup of the map, the stage and the house: the house opening and the free
// pre-stage items when a first clear opens their stage, a new cat won in a stage and an
// achievement reward.
#include <string>

#include "engine/Component.h"
#include "engine/ResetForTests.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"

class NormalTweetButton;

class UnlockManager : public engine::Behaviour<UnlockManager> {
 public:
  engine::Handle<engine::GameObject> unlockWindow;
  engine::Handle<engine::UISprite> unlockTitleSprite;
  engine::Handle<engine::UISprite> unlockItemSprite;
  engine::Handle<engine::UILabel> unlockItemName;
  engine::Handle<engine::UILabel> unlockPowerText;
  engine::Handle<engine::GameObject> okButton;
  engine::Handle<engine::GameObject> animalOpenobj;
  // The share of a new animal, when the popup has one.
  engine::Handle<NormalTweetButton> tweetButton;
  std::string tweetText;
  // The link at the end of the share text (a setting).
  static inline std::string shareLink = "https://fizzmelt.example/app";

  void Start() override;
  static void BindMethods(engine::MethodTable& t);

  void OpenUnlockWindow(const std::string& spriteName, const std::string& itemName,
                        const std::string& powerText, int maxLine);
  void ChangeUnlockItemSpriteAtlas(int catNo);
  void CheckUnlockItem();
  void UnlockCat(int catNo);
  // Announces the current stage's cat when the player owns it already; nothing calls it.
  void CheckUnlockCat();
  void UnlockAchieve(int category, int itemId, int itemNum);
  void GoCage();
};

inline engine::ResetForTests resetUnlockManager{
    [] { UnlockManager::shareLink = "https://fizzmelt.example/app"; }};
