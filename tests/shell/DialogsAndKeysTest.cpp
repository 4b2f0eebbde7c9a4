/*
 * Drives the Android-style dialogs, key buttons, menu and local notifications against plugins that
 * record what they are sent, so the tests compare exact argument lists and call counts. The
 * fixture registers scripted plugins first, then creates the dialog components and feeds keys from
 * a scripted input. Later tests clear the bridge and register desktop plugins instead, where a
 * shown dialog is pressed by button index and its answer reaches a named object's bound method a
 * frame later. Plugin handles and the notification ids are static, so they outlast a single object
 * and have to be dropped or emptied between uses.
 */
#include "foundation/Platform.h"
#include "foundation/UserData.h"
#include "shell/AlertDialog.h"
#include "shell/AndroidKeys.h"
#include "shell/AndroidMenuButton.h"
#include "shell/DesktopNotificationPlugin.h"
#include "shell/LocalNotification.h"
#include "shell/NativeDialogs.h"
#include "shell/ShellFixture.h"
#include "shell/SimpleDialog.h"
#include "support/LogCapture.h"

using namespace shelltest;
using Zorvan::Android::AlertDialog;

namespace {

// Execute is reached through the base class's key handling, so `runs` counts what got past its
// lock rather than how many keys were pressed.
struct Counter : engine::Behaviour<Counter, Zorvan::Android::AndroidButton> {
  int runs = 0;
  void Execute() override { ++runs; }
};

// Dialog answers arrive as an object name plus a method name, so Positive has to be bound in the
// method table to be found. The prefix in `heard` shows which method ran, the rest is the
// parameter it got.
struct Receiver : engine::Behaviour<Receiver> {
  std::vector<std::string> heard;
  void Positive(const std::string& v) { heard.push_back("positive " + v); }
  static void BindMethods(engine::MethodTable& t) { t.Bind("Positive", &Receiver::Positive); }
};

class DialogsAndKeysTest : public ShellTest {
 protected:
  DialogsAndKeysTest() {
    dialogPlugin = std::make_shared<engine::ScriptedPlugin>();
    dialogPlugin->AllowConstruction();
    dialogPlugin->OnCall("show", [](const engine::PluginArgs&) { return engine::PluginValue{}; });
    managerPlugin = std::make_shared<engine::ScriptedPlugin>();
    for (const char* m : {"openDialog", "closeDialog", "closeAllDialog"})
      managerPlugin->OnStatic(m, [](const engine::PluginArgs&) { return engine::PluginValue{}; });
    engine::PluginBridge::Register(AlertDialog::kClassName, dialogPlugin);
    engine::PluginBridge::Register("com.velmora.engineplugin.DialogManager", managerPlugin);
    // The handle is static and may still point at the plugin of an earlier test; dropping it here
    // makes the manager pick up the one just registered.
    Velmora::Android::Dialog::DialogManager::ForgetPlugin();
    engine().CreateObject("AlertDialog")->AddComponent<AlertDialog>();
    engine().CreateObject("DialogManager")->AddComponent<Velmora::Android::Dialog::DialogManager>();
    engine().SetInputSource(&script);
  }
  ~DialogsAndKeysTest() override { Velmora::Android::Dialog::DialogManager::ForgetPlugin(); }
  // Down and up fall in separate frames, and the two frames run here consume both. They also count
  // toward the key's lock, which matters for the frame sums in the lock test.
  void Press(engine::Key k) {
    script.KeyDown(k).NextFrame().KeyUp(k).NextFrame();
    Frames(2);
  }
  std::shared_ptr<engine::ScriptedPlugin> dialogPlugin, managerPlugin;
  engine::ScriptedInput script;
};

// An absent value in the middle keeps its place, hence the double underscore in "2__3", while an
// empty string at the front adds no separator.
TEST_F(DialogsAndKeysTest, ParamsJoinWithUnderscores) {
  using P = Zorvan::Android::DialogParams;
  EXPECT_EQ(AlertDialog::JoinParams(P{"1", "2", "3"}), "1_2_3");
  EXPECT_EQ(AlertDialog::JoinParams(P{"2", std::nullopt, "3"}), "2__3");
  EXPECT_EQ(AlertDialog::JoinParams(P{"", "x"}), "x");
  EXPECT_EQ(AlertDialog::JoinParams(P{}), "");
}

TEST_F(DialogsAndKeysTest, AnAlertWithoutNeutralButtonSendsEmptyTextsForIt) {
  engine::GameObject* target = engine().CreateObject("Quit");
  AlertDialog::Paramater p;
  p.title = "T";
  p.message = "M";
  p.positiveButton = Zorvan::Android::AlertDialogButton("Y", target, "Positive", "v");
  p.negativeButton = Zorvan::Android::AlertDialogButton("N", nullptr, "Negative", "");
  AlertDialog::Show(p);
  ASSERT_EQ(dialogPlugin->calls().size(), 1u);
  // Order matters: icon, title and message, then four texts for each button (label, target name,
  // method, parameter) as positive, neutral, negative, then one trailing text. The missing neutral
  // button still fills its four places, or the negative one would shift. A null target sends an
  // empty name but keeps its method.
  engine::PluginArgs want = {17301543,         std::string("T"),        std::string("M"),
                             std::string("Y"), std::string("Quit"),     std::string("Positive"),
                             std::string("v"), std::string(),           std::string(),
                             std::string(),    std::string(),           std::string("N"),
                             std::string(),    std::string("Negative"), std::string(),
                             std::string()};
  EXPECT_EQ(dialogPlugin->calls()[0].args, want);
  // No parameters means no call at all, not a call with empty texts.
  AlertDialog::Show(std::nullopt);
  EXPECT_EQ(dialogPlugin->calls().size(), 1u);
}

TEST_F(DialogsAndKeysTest, SimpleDialogOpensOncePerRequestAndClosesOnFirstDeactivation) {
  engine::GameObject* o = engine().CreateObject("Simple");
  // The object stays inactive while the fields are set, so the component first wakes with its
  // title and flags in place.
  o->SetActive(false);
  auto* d = o->AddComponent<Velmora::Android::Dialog::SimpleDialog>();
  d->title = "t";
  d->open = true;
  d->autoClose = true;
  o->SetActive(true);
  Frames(2);
  EXPECT_EQ(managerPlugin->calls().size(), 1u);
  EXPECT_EQ(managerPlugin->calls()[0].method, "openDialog");
  // The icon travels here as text at index 11, unlike AlertDialog, which passes a number first.
  EXPECT_EQ(std::get<std::string>(managerPlugin->calls()[0].args[11]), "17301543");
  // Of these three switches just the first deactivation adds a call: the dialog is neither
  // reopened by the reactivation nor closed twice.
  o->SetActive(false);
  o->SetActive(true);
  o->SetActive(false);
  EXPECT_EQ(managerPlugin->calls().size(), 2u);
  EXPECT_EQ(managerPlugin->calls()[1].method, "closeAllDialog");
}

// Counting from the first press, the second falls inside the lock and is dropped, whereas the
// forced action is kept. It is still waiting at frame 34 and has run by frame 74.
TEST_F(DialogsAndKeysTest, KeyActsOncePerSecondAndForcedActionsWaitForTheLock) {
  auto* k = engine().CreateObject("Key")->AddComponent<Counter>();
  k->keyCode = engine::Key::Menu;
  Press(engine::Key::Menu);
  Press(engine::Key::Menu);
  EXPECT_EQ(k->runs, 1);
  k->ForceExecute();
  Frames(30);
  EXPECT_EQ(k->runs, 1);
  Frames(40);
  EXPECT_EQ(k->runs, 2);
  // Long enough for the lock to expire again, so a request left set after running would show up as
  // a third run.
  Frames(70);
  EXPECT_EQ(k->runs, 2);  // once

  // A resume clears the lock.
  Press(engine::Key::Menu);
  EXPECT_EQ(k->runs, 3);
  engine().SetPaused(true);
  engine().SetPaused(false);
  Press(engine::Key::Menu);
  EXPECT_EQ(k->runs, 4);

  // Off the phone nothing acts, and a forced action stays pending.
  foundation::Platform::SetHardwareKeys(false);
  // Waits out the lock of the last press, so that the missing hardware keys alone hold the action
  // back.
  Frames(70);
  k->ForceExecute();
  Press(engine::Key::Menu);
  EXPECT_EQ(k->runs, 4);
  EXPECT_TRUE(k->execute);
  // The switch is global to the process, so it is put back for the tests that follow.
  foundation::Platform::SetHardwareKeys(true);
}

TEST_F(DialogsAndKeysTest, QuitButtonAsksInTheDeviceCountrysLanguage) {
  auto user = std::make_shared<engine::ScriptedPlugin>();
  // The plugin answers read this variable by reference, so changing it changes the device's
  // country without registering again.
  std::string country;
  user->AllowConstruction();
  user->OnCall("getCountryCode",
               [&](const engine::PluginArgs&) { return engine::PluginValue(country); });
  user->OnStatic("getCountryCode",
                 [&](const engine::PluginArgs&) { return engine::PluginValue(country); });
  engine::PluginBridge::Register(Zorvan::Android::UserData::kClassName, user);
  engine().CreateObject("UserData")->AddComponent<Zorvan::Android::UserData>();
  auto* quit =
      engine().CreateObject("Quit")->AddComponent<Zorvan::Android::AndroidButtonDialogQuit>();
  // Called once, before any country is set: the titles below differ because the language is chosen
  // on Execute, not here. Calling Execute directly also bypasses the key lock.
  quit->SetDefaultDialogs();
  for (auto [code, title] :
       {std::pair{"JP", "確認"}, {"jp", "確認"}, {"Jp", "確認"}, {"", "Check"}, {"US", "Check"}}) {
    country = code;
    quit->Execute();
    EXPECT_EQ(std::get<std::string>(dialogPlugin->calls().back().args[1]), title) << code;
  }
  EXPECT_EQ(std::get<std::string>(dialogPlugin->calls().back().args[4]), "Quit");
}

TEST_F(DialogsAndKeysTest, OlderMenuJoinsItsItemsFieldByField) {
  using Item = Zorvan::Android::AndroidMenuButtonItem;
  engine::GameObject* x = engine().CreateObject("X");
  std::vector<std::optional<Item>> items;
  items.push_back(Item{"A", Zorvan::Android::R::drawable::none, x, "M"});
  items.push_back(std::nullopt);
  items.push_back(Item{"", Zorvan::Android::R::drawable::ic_menu_help, nullptr, ""});
  // One string per field, with the items' values joined by underscores. The null item is skipped,
  // since two items give one separator, but an empty value keeps its place: the texts "A" and ""
  // give "A_", and no icon followed by the help icon gives "_17301568".
  EXPECT_EQ(Zorvan::Android::AndroidMenuButton::JoinItems(items),
            (std::vector<std::string>{"A_", "_17301568", "X_", "M_"}));
}

TEST_F(DialogsAndKeysTest, DesktopDialogsAnswerByNameAndCloseThemselves) {
  // Removes the scripted plugins of the fixture; the manager's handle must be dropped too, or it
  // would go on using the old one.
  engine::PluginBridge::Clear();
  shell::RegisterDesktopDialogPlugins();
  Velmora::Android::Dialog::DialogManager::ForgetPlugin();
  auto* r = engine().CreateObject("Receiver")->AddComponent<Receiver>();
  auto* manager = Velmora::Android::Dialog::DialogManager::Instance();
  Velmora::Android::Dialog::SimpleDialog::Open(manager, "Title", "Text", "OK", &r->gameObject(),
                                               "Positive", "", nullptr, "", "Cancel", nullptr, "",
                                               "17301543", "p1");
  auto shown = shell::NativeDialogs::Shown(engine());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->view.title, "Title");
  shown[0]->Press(0);
  Frames(1);
  EXPECT_EQ(r->heard, std::vector<std::string>{"positive p1"});
  EXPECT_TRUE(shell::NativeDialogs::Shown(engine()).empty());

  // The progress dialog shows one at a time and closes on request.
  engine().CreateObject("ProgressDialog")->AddComponent<Zorvan::Android::ProgressDialog>();
  Zorvan::Android::ProgressDialog::Show(0, "Wait", "Loading");
  // The second request finds a dialog already up and adds none.
  Zorvan::Android::ProgressDialog::Show(0, "Wait", "Loading");
  EXPECT_EQ(shell::NativeDialogs::Shown(engine()).size(), 1u);
  EXPECT_TRUE(Zorvan::Android::ProgressDialog::IsShow());
  Zorvan::Android::ProgressDialog::Close();
  EXPECT_TRUE(shell::NativeDialogs::Shown(engine()).empty());
  EXPECT_FALSE(Zorvan::Android::ProgressDialog::IsShow());
}

TEST_F(DialogsAndKeysTest, ExitDialogQuitsAfterItsAnswer) {
  engine::PluginBridge::Clear();
  shell::RegisterDesktopDialogPlugins();
  Velmora::Android::AppExitDialog::ForgetPlugin();
  auto* r = engine().CreateObject("Receiver")->AddComponent<Receiver>();
  engine::GameObject* o = engine().CreateObject("Exit");
  o->SetActive(false);
  auto* exit = o->AddComponent<Velmora::Android::AppExitDialog>();
  // The id is set before activation because activating the object is what creates the dialog, as
  // isCreate shows.
  exit->id = "exit1";
  o->SetActive(true);
  EXPECT_TRUE(exit->isCreate);
  exit->Open("Yes", "Receiver", "Positive", "bye", "More", "No", "https://example.invalid/");
  auto shown = shell::NativeDialogs::Shown(engine());
  ASSERT_EQ(shown.size(), 1u);
  shown[0]->Press(0);
  Frames(1);
  EXPECT_EQ(r->heard, std::vector<std::string>{"positive bye"});
  // The answer is delivered and the quit requested within the same frame, so the receiver still
  // hears it.
  EXPECT_TRUE(engine().quitRequested());
  // The fixture's destructor drops the DialogManager's handle, not this one.
  Velmora::Android::AppExitDialog::ForgetPlugin();
}

TEST_F(DialogsAndKeysTest, NotificationTimersAreStartedWithoutAShellAndCancelledById) {
  std::vector<std::vector<std::string>> launched;
  bool present = true;
  // The first callable receives the command lines instead of running them, the second says whether
  // a tool is installed.
  auto plugin = std::make_shared<shell::DesktopNotificationPlugin>(
      [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return 0;
      },
      [&](const std::string&) { return present; });
  engine::PluginBridge::Register(Zqv::LocalNotification::ClassName, plugin);
  ASSERT_TRUE(Zqv::LocalNotification::SetNotificationAndroid(1, "Fizzmelt", "a; rm -rf ~", "", "",
                                                             2400, true));
  ASSERT_EQ(launched.size(), 2u);  // a stale timer of the same id is stopped first
  EXPECT_EQ(launched[0], (std::vector<std::string>{"systemctl", "--user", "--quiet", "stop",
                                                   "fizzmelt-life-1.timer"}));
  const auto& argv = launched[1];
  EXPECT_EQ(argv[0], "systemd-run");
  EXPECT_NE(std::find(argv.begin(), argv.end(), "--on-active=2400s"), argv.end());
  EXPECT_EQ(argv.back(), "a; rm -rf ~");  // one argument, never read by a shell
  Zqv::LocalNotification::SetNotificationAndroid(7, "t", "x", "", "", 60, true);
  Zqv::LocalNotification::CancelLocalNotification(1);
  EXPECT_EQ(Zqv::LocalNotification::Ids(), std::vector<int>{7});
  // Emptied so that the count below covers the cancel-all alone: id 1 is already gone from the
  // list, so one stop remains, for id 7.
  launched.clear();
  Zqv::LocalNotification::CancelAllLocalNotifications();
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0].back(), "fizzmelt-life-7.timer");
  EXPECT_TRUE(Zqv::LocalNotification::Ids().empty());

  // Without the tools nothing is started, and the calls still succeed.
  present = false;
  launched.clear();
  EXPECT_TRUE(Zqv::LocalNotification::SetNotificationAndroid(1, "t", "x", "", "", 60, true));
  EXPECT_TRUE(launched.empty());
}

// A missing plugin is reported as failure and leaves the id list untouched, whereas missing tools
// behind a present plugin still count as success.
TEST_F(DialogsAndKeysTest, WithoutThePluginNoIdIsRecorded) {
  engine::PluginBridge::Unregister(Zqv::LocalNotification::ClassName);
  EXPECT_FALSE(Zqv::LocalNotification::SetNotificationAndroid(1, "t", "x", "", "", 60, true));
  EXPECT_TRUE(Zqv::LocalNotification::Ids().empty());
}

}  // namespace
