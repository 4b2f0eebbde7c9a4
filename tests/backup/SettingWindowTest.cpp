// The settings window: its rows close up, its switches and languages, the contact id, and
// where the player reaches it.
#include "backup/BackupFixture.h"
#include "engine/UIRoot.h"
#include "shell/Header.h"
#include "shell/MessageWindow.h"
#include "shell/SceneChrome.h"
#include "shell/Setting.h"
#include "shell/SettingWindow.h"

namespace {

// Builds the settings window and checks its row layout, switches, languages, contact id and policy
// link, then that the gear on two different screens leads to it. SetUp prepares only the manager
// and the preferences. Tests call Build() themselves, because the layout depends on flags that
// have to be set before the window's first frame. The gear tests never call Build(): there the
// screen under test must supply the window, and the setting pointer stays null.
class SettingWindow : public BackupFixture {
 protected:
  void SetUp() override {
    BackupFixture::SetUp();
    AddManager();
    // Both languages start from a known value, so a later change to English can only come from the
    // switch under test.
    engine->preferences().SetInt(MainManager::settingLanguageKey, MainManager::languageJapanese);
    engine->preferences().SetInt(MainManager::settingButtonLanguageKey,
                                 MainManager::languageJapanese);
  }
  Setting* Build() {
    setting = shell::AddSettingWindow(*engine, nullptr);
    return setting;
  }
  // Valid only after Build(), with an index inside the list of rows.
  engine::GameObject& RowObject(size_t i) { return *setting->contentsList[i].col.Get(); }
  // Reads the sprite's own active flag and ignores its parents, so marks can be checked while the
  // window has not been opened.
  static bool Shown(engine::Handle<engine::UISprite>& s) {
    return s.Get() && s.Get()->gameObject().activeSelf();
  }

  // The screen's "Setting Button" opens the settings popup, on the header through its gear
  // menu's settings item.
  void ExpectTheGearOpensTheSettings() {
    engine->RunFrames(1);
    engine::GameObject* gear = engine->Find("Setting Button");
    ASSERT_TRUE(gear);
    gear->SendMessage("OnClick");
    engine->RunFrames(5);
    // The item exists only where the gear opens a menu. Where none is found, the tap on the gear
    // must have opened the window by itself.
    if (engine::GameObject* item = engine->Find("Gear Setting")) item->SendMessage("OnClick");
    // Inactive objects are searched as well, so a window that is present but closed fails on its
    // open flag and not on the lookup.
    auto* window = engine->FindIncludingInactive("Setting Window");
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->GetComponent<MessageWindow>()->openFlag());
  }

  Setting* setting = nullptr;
};

TEST_F(SettingWindow, RowsWithoutTheCatFeaturesCloseUpOnce) {
  // Set before Build() so that the first layout already leaves out the cat rows.
  manager->catFlag = false;
  Build();
  // The places are noted before any frame runs, since the first frame moves the rows.
  std::vector<float> before;
  for (auto& row : setting->contentsList)
    before.push_back(row.col.Get()->transform().localPosition.y);
  setting->contentsList[0].disable = true;
  engine->RunFrames(1);
  // Hidden: the disabled first row and the cat rows (kitten notification, names, house name).
  EXPECT_FALSE(RowObject(0).activeSelf());
  EXPECT_FALSE(RowObject(3).activeSelf());
  // The next row takes the first row's place; each later one keeps its gap to the one above.
  EXPECT_EQ(RowObject(1).transform().localPosition.y, before[0]);
  EXPECT_EQ(RowObject(2).transform().localPosition.y, before[0] + (before[2] - before[1]));
  // Row 3 is hidden, so row 4 keeps its old gap to row 3 but hangs below row 2. With rows at 0,
  // -100, -220, -300 and -450, row 1 moves to 0, row 2 to -120 and row 4 to -120 - 150 = -270.
  EXPECT_EQ(RowObject(4).transform().localPosition.y,
            RowObject(2).transform().localPosition.y + (before[4] - before[3]));
  float laidOut = RowObject(4).transform().localPosition.y;
  // A language change refreshes the window; closing up a second time would shift the rows again.
  setting->SetEnLanguage();
  EXPECT_EQ(RowObject(4).transform().localPosition.y, laidOut);
}

TEST_F(SettingWindow, SwitchesChangeTheRecordAndTheirMarks) {
  Build();
  engine->RunFrames(1);
  EXPECT_TRUE(Shown(setting->lifeNotificationCheckSprite));
  setting->ToggleNotification();
  // This flag and muteFlag are inverted: true means off, so the mark disappears as the flag is
  // set. pushNotificationFlag below runs the other way and goes to false.
  EXPECT_TRUE(save->data.notificationFlag);
  EXPECT_FALSE(Shown(setting->lifeNotificationCheckSprite));
  setting->ToggleMute();
  EXPECT_TRUE(save->data.muteFlag);
  EXPECT_FALSE(Shown(setting->SoundCheckSprite));
  setting->TogglePushNotification();
  EXPECT_FALSE(save->data.pushNotificationFlag);
  EXPECT_TRUE(Setting::SettingNameDispFlag());
  setting->ToggleNameDisp();
  EXPECT_FALSE(Setting::SettingNameDispFlag());
  // The fallback of -1 keeps a missing key from passing as the stored 0.
  EXPECT_EQ(engine->preferences().GetInt("SettingNameDispKey", -1), 0);
  EXPECT_FALSE(Shown(setting->nameDispCheckSprite));
}

TEST_F(SettingWindow, LanguagesAndTheContactId) {
  Build();
  // A recognisable text is set before the first frame, so the check below can tell an untouched
  // caption from a rewritten one.
  setting->desLabel.Get()->setText("from the scene");
  engine->RunFrames(1);
  EXPECT_TRUE(Shown(setting->LanguageJpCheckSprite));
  EXPECT_EQ(setting->deviceChangeCodeTitleLabel.Get()->text(), "データ引き継ぎ");
  // Without a registered id the id is empty and the caption keeps its text.
  EXPECT_EQ(setting->contactIDLabel.Get()->text(), "");
  EXPECT_EQ(setting->desLabel.Get()->text(), "from the scene");

  setting->SetJpLanguage();  // already Japanese: nothing
  setting->SetEnLanguage();
  EXPECT_EQ(engine->preferences().GetInt(MainManager::settingLanguageKey, -1),
            MainManager::languageEnglish);
  EXPECT_FALSE(Shown(setting->LanguageJpCheckSprite));
  EXPECT_TRUE(Shown(setting->LanguageEnCheckSprite));
  EXPECT_EQ(setting->lifeNotificationLabel.Get()->spriteName, "tx_setting_3");
  EXPECT_EQ(setting->deviceChangeCodeTitleLabel.Get()->text(), "Game data at device change");
  // The buttons follow: one screen never mixes the two languages.
  EXPECT_EQ(engine->preferences().GetInt(MainManager::settingButtonLanguageKey, -1),
            MainManager::languageEnglish);
  EXPECT_TRUE(Shown(setting->ButtonLanguageEnCheckSprite));
  EXPECT_FALSE(Shown(setting->ButtonLanguageJpCheckSprite));
  EXPECT_EQ(setting->nameInputButtonLabel.Get()->text(), "Change");
  // The link works in both directions: choosing Japanese for the buttons also brings the screen's
  // language back.
  setting->SetJpButtonLanguage();
  EXPECT_TRUE(MainManager::GetLanguageIsJapanese(false));
  EXPECT_TRUE(Shown(setting->LanguageJpCheckSprite));
  setting->SetEnLanguage();
  // The id arrives while the window already exists, and one frame must be enough for the label and
  // caption to pick it up.
  save->data.resisteredId = "1234567890";
  engine->RunFrames(1);
  EXPECT_EQ(setting->contactIDLabel.Get()->text(), "1234567890");
  EXPECT_EQ(setting->desLabel.Get()->text(), "・ Contact ID");
}

TEST_F(SettingWindow, TheHeadersGearOpensIt) {
  // The header is built onto a root, so one has to exist first.
  engine::UIRoot* root = engine::UIRoot::Create(*engine);
  shell::AddHeader(*engine, *root);
  ExpectTheGearOpensTheSettings();
}

}  // namespace

#include "scenes/TitleScene.h"

namespace {

// The title builds its own gear, and the same steps must end at an open settings window.
TEST_F(SettingWindow, TheTitleHasAGearToo) {
  scenes::BuildTitle(*engine);
  ExpectTheGearOpensTheSettings();
}

}  // namespace

namespace {

// The privacy policy opens a page the stand-in server serves; with no web site its row is not
// there.
TEST_F(SettingWindow, ThePrivacyPolicyOpensTheServersPageOrIsNotThere) {
  // Finds the row by name, so its position in the list does not matter. The setting pointer is
  // read at each call, so after the second Build() it searches the new window.
  auto policyRow = [&]() -> engine::GameObject* {
    for (auto& row : setting->contentsList)
      if (row.col.Get() && row.col.Get()->name == "Policy Row") return row.col.Get();
    return nullptr;
  };
  Build();
  engine->RunFrames(1);
  ASSERT_TRUE(policyRow());
  // Without a site address the row object still exists but is switched off.
  EXPECT_FALSE(policyRow()->activeSelf());
  // The first window is removed, and a frame run, before a second one is built with the address in
  // place.
  engine->Destroy(&setting->gameObject());
  engine->RunFrames(1);

  testsupport::TempDir serverDir;
  testsupport::ServerProcess server(serverDir.path());
  ASSERT_TRUE(server.ok());
  // Must come before Build(), which is where the second window gets its policy row.
  Setting::UseSiteUrl(server.url());
  std::vector<std::string> opened;
  shell::ExternalUrl::UseOpener([&](const std::string& url) { opened.push_back(url); });
  Build();
  setting->Open();
  engine->RunFrames(30);
  // Checked through the whole hierarchy, since the player can only press the button when the
  // window around it is open too.
  ASSERT_TRUE(policyRow() && policyRow()->activeInHierarchy());
  engine::Transform* button = policyRow()->transform().Find("Policy Button");
  ASSERT_TRUE(button);
  button->gameObject().SendMessage("OnClick");
  // The opener refers to a local vector, so it is taken out before the checks that could leave the
  // test early.
  shell::ExternalUrl::UseOpener(nullptr);
  ASSERT_EQ(opened, std::vector<std::string>{server.url() + "/policy.html"});
  engine::HttpRequest request;
  request.url = opened[0];
  request.timeLimit = 5;
  auto page = engine::HttpClient::Shared().Start(request);
  // Nothing else drives the client here, so the loop waits and polls until the request is done;
  // the time limit keeps a silent server from holding it forever.
  while (!page->done()) {
    engine::HttpClient::Shared().Wait(20);
    engine::HttpClient::Shared().Poll();
  }
  EXPECT_EQ(page->status(), 200);
  // A status of 200 alone could be some other page, so the Japanese heading is looked for as well.
  EXPECT_NE(page->text().find("プライバシーポリシー"), std::string::npos);
}

}  // namespace
