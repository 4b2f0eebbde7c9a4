// Moving an account between devices through the transfer screen, against the real server.
#include "backup/BackupFixture.h"
#include "shell/DeviceChangeCode.h"
#include "shell/MessageWindow.h"
#include "shell/SettingWindow.h"

namespace {

class DeviceTransfer : public BackupFixture {
 protected:
  void SetUp() override {
    BackupFixture::SetUp();
    UseServer();
    engine->preferences().SetInt(MainManager::settingLanguageKey, MainManager::languageEnglish);
    AddManager();
    screen = shell::AddDeviceChangeCode(*engine, nullptr);
    Settle();  // the first start: no backup yet, so this record becomes the account
    ASSERT_FALSE(Pending());
  }
  std::string Text(engine::Handle<engine::UILabel>& l) { return l.Get() ? l.Get()->text() : ""; }
  bool Opened(engine::Handle<MessageWindow>& w) { return w.Get() && w.Get()->openFlag(); }
  void Type(const std::string& invitation, const std::string& code) {
    screen->uiInputInvitationCode.Get()->setValue(invitation);
    screen->uiInputChangeCode.Get()->setValue(code);
  }

  DeviceChangeCode* screen = nullptr;
};

TEST_F(DeviceTransfer, TheCodeMovesTheAccountAndTheNewDeviceTakesTheBackup) {
  EXPECT_EQ(Text(screen->exampleChangeLabel), "e.g.：123456789");
  const std::string oldDevice = Global::deviceId;
  const std::string invitation = save->data.resisteredId.value_or("");
  save->data.stageStars = {3, 2, 1};

  // Old device: two taps make one upload and one code request.
  screen->DeviceLoadChangeCode();
  screen->DeviceLoadChangeCode();
  Settle();
  EXPECT_FALSE(screen->load);
  ASSERT_TRUE(Opened(screen->codeWindow));
  const std::string code = Text(screen->changeCodeLabel);
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(Text(screen->invitationCodeLabel), invitation);
  EXPECT_FALSE(Text(screen->expirationDateLabel).empty());
  EXPECT_EQ(ServerBackup(oldDevice)->userAchieve, "321");

  // New device: its own fresh record and id.
  const std::string newDevice = "new-device-4711";
  Global::deviceId = newDevice;
  save->data.deviceId = newDevice;
  save->data.stageStars = {1};
  save->data.resisteredId = std::string();
  Type(invitation, code);
  screen->DeviceExecuteDeviceChange();
  Settle();
  EXPECT_FALSE(screen->execute);
  EXPECT_FALSE(Opened(screen->errorWindow));
  EXPECT_EQ(save->data.stageStars, (std::vector<int>{3, 2, 1}));
  EXPECT_FALSE(Pending());
  EXPECT_FALSE(manager->overwrite);
  EXPECT_EQ(save->data.resisteredId.value_or(""), invitation);
  EXPECT_EQ(Global::deviceId, newDevice);
  EXPECT_EQ(loadedScenes, (std::vector<std::string>{"Title"}));
  // The server's copy is this device's now, and uploads reach it again.
  save->data.stageStars = {3, 3, 3};
  engine->SetPaused(true);
  Settle();
  EXPECT_EQ(ServerBackup(newDevice)->userAchieve, "333");
}

TEST_F(DeviceTransfer, ARefusedCodeShowsWhyAndLeavesTheRecord) {
  save->data.stageStars = {2};
  Type(save->data.resisteredId.value_or(""), "00000000");
  screen->DeviceExecuteDeviceChange();
  Settle();
  EXPECT_FALSE(screen->execute);
  ASSERT_TRUE(Opened(screen->errorWindow));
  EXPECT_EQ(Text(screen->errorLabel), "Invalid code.");
  EXPECT_EQ(save->data.stageStars, (std::vector<int>{2}));
  EXPECT_FALSE(Pending());
}

TEST_F(DeviceTransfer, EmptyInputsAndAPendingRestoreStartNothing) {
  Type("", "123");
  screen->DeviceExecuteDeviceChange();
  EXPECT_FALSE(screen->execute);
  // No backup can go up before the first restore, so no code is asked for either.
  MainManager::SetLoadUserStatusFirst(true);
  screen->DeviceLoadChangeCode();
  EXPECT_FALSE(screen->load);
  EXPECT_TRUE(Opened(screen->errorWindow));
  EXPECT_EQ(Text(screen->errorLabel), "Code acquisition failure.");
}

}  // namespace
