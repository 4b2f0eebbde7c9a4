#include "shell/SceneChrome.h"

#include "engine/Engine.h"
#include "engine/UIRoot.h"
#include "shell/Header.h"
#include "shell/LanguageLabel.h"
#include "shell/MainManager.h"
#include "shell/SceneFlow.h"
#include "shell/Setting.h"
#include "shell/SettingWindow.h"
#include "shell/UiParts.h"

namespace shell {
namespace {

// Applies the player's languages to the sprites of a freshly built screen.
class ScreenSetUp : public engine::Behaviour<ScreenSetUp> {
 public:
  void Start() override {
    if (MainManager* m = MainManager::instance()) m->AllSpriteTranslationInit();
  }
};

engine::UILabel* Value(engine::Engine& e, engine::Transform* parent, const std::string& name,
                       engine::Vector3 at, int width) {
  // Dark on the light bar, so the lives, diamonds and level can be read.
  return ui::Label(e, parent, name, at, 24, {0.35f, 0.22f, 0.12f, 1}, "", width, 42);
}

}  // namespace

engine::UIRoot* AddScreen(engine::Engine& e, engine::Color background) {
  engine::UIRoot* root = engine::UIRoot::Create(e);
  root->gameObject().AddComponent<ScreenSetUp>();
  ui::Sprite(e, &root->transform(), "Background", ui::kScreenSprite, {0, 0, 0},
             engine::UIRoot::kManualWidth, engine::UIRoot::kManualHeight, 0)
      ->color = background;
  return root;
}

engine::GameObject* AddCaption(engine::Engine& e, engine::UIRoot& root, const std::string& jp,
                               const std::string& en, float y, int fontSize) {
  engine::UILabel* l =
      ui::Label(e, &root.transform(), "Caption", {0, y, 0}, fontSize, {0.3f, 0.2f, 0.15f, 1}, jp);
  auto* lang = l->gameObject().AddComponent<LanguageLabel>();
  lang->label = l;
  lang->jp = jp;
  lang->en = en;
  return &l->gameObject();
}

Header* AddHeader(engine::Engine& e, engine::UIRoot& root) {
  engine::GameObject* bar = ui::Node(e, &root.transform(), "Header", {0, 440, 0});
  bar->SetActive(false);
  auto* header = bar->AddComponent<Header>();
  engine::Transform* t = &bar->transform();
  ui::Sprite(e, t, "Header Bar", "header_bar", {0, 0, 0}, 540, 80, 40);
  ui::Sprite(e, t, "Life Icon", "icon_heart", {-235, 8, 0}, 40, 40, 41);
  header->lifeNum = Value(e, t, "Life Num", {-175, 8, 0}, 70);
  header->lifeTimer = Value(e, t, "Life Timer", {-175, -22, 0}, 80);
  ui::Sprite(e, t, "Diamond Icon", "icon_diamond", {-95, 0, 0}, 36, 36, 41);
  header->diamondNum = Value(e, t, "Diamond Num", {-35, 0, 0}, 80);
  header->levelNum = Value(e, t, "Level Num", {50, 0, 0}, 90);

  engine::GameObject* move =
      ui::Button(e, t, "Scene Move Button", "go_home_jp", {200, 0, 0}, 110, 64, 41, nullptr, "");
  header->sceneMoveButton = move;
  header->sceneMoveButtonSprite = move->GetComponent<engine::UISprite>();
  header->SceneMoveButtonMessage = move->AddComponent<TouchMessage>();
  header->fingerSprite =
      ui::Sprite(e, &move->transform(), "Finger", "finger", {-40, -30, 0}, 36, 36, 43);

  engine::GameObject* house = ui::Node(e, t, "Cat House Panel", {0, -70, 0});
  header->catHousePanel = house;
  ui::Sprite(e, &house->transform(), "Cat Icon", "cat_icon", {-235, 0, 0}, 36, 36, 41);
  header->catNum = Value(e, &house->transform(), "Cat Num", {-175, 0, 0}, 80);

  engine::GameObject* difficult = ui::Button(e, t, "Difficult Button", "difficult_jp",
                                             {120, -70, 0}, 110, 50, 41, bar, "SetDifficultWorld");
  header->difficultButton = difficult;
  header->difficultButtonSprite = difficult->GetComponent<engine::UISprite>();
  header->difficultButtonLevelLockSprite =
      &ui::Sprite(e, &difficult->transform(), "Lock", "lock", {40, 10, 0}, 30, 30, 43)
           ->gameObject();
  // The settings window opens above the screen from the bar's gear.
  Setting* setting = AddSettingWindow(e, &root.transform());
  ui::Button(e, t, "Setting Button", "menu_setting", {235, -70, 0}, 56, 56, 41,
             &setting->gameObject(), "Open");
  bar->SetActive(true);
  return header;
}

AndroidBackButtonCustom* AddBackKey(engine::Engine& e) {
  return e.CreateObject("Back Key")->AddComponent<AndroidBackButtonCustom>();
}

}  // namespace shell
