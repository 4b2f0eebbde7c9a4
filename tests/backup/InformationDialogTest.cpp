// The information dialog's rules (interval, version, progress, one-time marks), its buttons
// and reward, and its request against the real server.
#include "backup/BackupFixture.h"
#include "engine/Database.h"
#include "scenes/InstallOwners.h"
#include "shell/InformationDialog.h"
#include "shell/MessageWindow.h"
#include "shell/TouchMessage.h"
#include "support/DiamondCountForTests.h"

namespace {

using Attribute = MainManagerIncentiveFlag::Attribute;

// Checks when the manager opens the information dialog for an offered entry, what the dialog then
// shows, and what its two buttons do to the record. SetUp builds the manager and dialog once per
// test, Entry() gives a plain entry, and Offer() hands a list straight to ShowIncentive, so the
// rules run without a server. Only the last test goes through OpenInformationDialog and a real
// reply. The dialog and the save record carry over from one offer to the next, so a test that
// offers twice has to close the dialog and run frames in between.
class InformationDialog : public BackupFixture {
 protected:
  void SetUp() override {
    BackupFixture::SetUp();
    AddManager();
    shell::AddInformationDialog(*engine, nullptr, *manager);
    // The two places must differ from zero and be set before the first frame, because that frame
    // records them as home. Later tests read x 0 as "moved to the centre" and x 100 as "back
    // home".
    manager->informationDialogPositiveObject.Get()->transform().localPosition = {100, -140, 0};
    manager->informationDialogNegativeObject.Get()->transform().localPosition = {-100, -140, 0};
    engine->RunFrames(1);  // the opening steps take the buttons' home positions
    save->data.loginTotal = 1;
    save->data.stageStars = {3, 3, 3};
  }
  // A baseline that is shown as it stands with SetUp's record; each test changes just the fields
  // its rule is about.
  static Attribute Entry() {
    Attribute a;
    a.id = 2;
    a.activeFlg = 1;
    a.dispType = 0;
    a.title = "News";
    a.message = "Hello";
    a.textOk = "OK";
    a.textNg = "Later";
    a.url = "https://example.com/news";
    return a;
  }
  // Offers the entries as one reply; answers whether the dialog opened.
  bool Offer(std::vector<Attribute> entries) {
    // The result is simply the dialog's open flag, read without running a frame. A dialog left
    // open by an earlier offer would therefore count as shown, which is why callers close it
    // first.
    MainManagerIncentiveFlag flag;
    flag.incentive_list.emplace();
    for (auto& e : entries) flag.incentive_list->push_back(e);
    manager->incentiveFlag = flag;
    manager->ShowIncentive(flag);
    return Dialog().openFlag();
  }
  MessageWindow& Dialog() { return *manager->informationDialog.Get(); }
  bool TitleAsked() const { return manager->incentiveMessageEndFlags[0]; }
  engine::GameObject& Positive() { return *manager->informationDialogPositiveObject.Get(); }
  engine::GameObject& Negative() { return *manager->informationDialogNegativeObject.Get(); }
};

// Each case alters one fresh entry and a freshly reset record, then states two outcomes: whether
// the dialog opens, and whether the first end flag is set. In this table that flag is expected
// only for version entries (dispType 3) that are not shown.
TEST_F(InformationDialog, TheRulesDecideWhetherTheEntryIsShown) {
  struct Case {
    const char* what;
    std::function<void(Attribute&, SaveDataRecord&)> set;
    bool shown;
    bool titleAsked;
  };
  const Case cases[] = {
      {"every third start, at the third",
       [](Attribute& a, SaveDataRecord& d) {
         // The start count must be a multiple of the interval: 6 leaves no remainder with 3 and is
         // shown, while 4 in the next case leaves 1 and is not.
         a.intervalVolume = 3;
         d.loginTotal = 6;
       },
       true, false},
      {"every third start, at the fourth",
       [](Attribute& a, SaveDataRecord& d) {
         a.intervalVolume = 3;
         d.loginTotal = 4;
       },
       false, false},
      {"no newer version",
       [](Attribute& a, SaveDataRecord&) {
         a.dispType = 3;
         // 65 must count as not newer and 66 as newer, so these two cases pin the exact boundary
         // of the version comparison.
         a.intervalType = 65;
       },
       false, true},
      {"a newer version",
       [](Attribute& a, SaveDataRecord&) {
         a.dispType = 3;
         a.intervalType = 66;
       },
       true, false},
      {"a version entry skipped by its interval",
       [](Attribute& a, SaveDataRecord& d) {
         a.dispType = 3;
         // 70 would pass as a newer version, but 3 starts with an interval of 2 leave 1, so the
         // interval alone holds the entry back.
         a.intervalType = 70;
         a.intervalVolume = 2;
         d.loginTotal = 3;
       },
       false, true},
      {"ten stages needed, ten reached",
       [](Attribute& a, SaveDataRecord& d) {
         // The stage count has to exceed the number, not just equal it: 10 stages against 10 is
         // refused, 11 is enough.
         a.intervalType = 10;
         d.stageStars.assign(10, 3);
       },
       false, false},
      {"ten stages needed, eleven reached",
       [](Attribute& a, SaveDataRecord& d) {
         a.intervalType = 10;
         d.stageStars.assign(11, 3);
       },
       true, false},
      {"accepted once before (its digit)",
       [](Attribute& a, SaveDataRecord& d) {
         a.id = 3;
         a.isOneTimeOnly = -1;
         // Marks are decimal digits placed by entry id. Id 3 owns the third digit, so 100 retires
         // it; the 10 in the next case is the second digit and leaves id 3 on offer.
         d.incentiveParam = 100;
       },
       false, false},
      {"the digit of another entry",
       [](Attribute& a, SaveDataRecord& d) {
         a.id = 3;
         a.isOneTimeOnly = -1;
         d.incentiveParam = 10;
       },
       true, false},
      {"no captions at all",
       [](Attribute& a, SaveDataRecord&) {
         a.textOk.clear();
         a.textNg.clear();
       },
       false, false},
  };
  for (const Case& c : cases) {
    // The cases share one manager, dialog and record, so whatever the previous case changed is put
    // back first, and the frames let the closing finish.
    manager->incentiveMessageEndFlags = {};
    Dialog().Close();
    engine->RunFrames(40);
    save->data.loginTotal = 1;
    save->data.stageStars = {3, 3, 3};
    save->data.incentiveParam = 0;
    Attribute a = Entry();
    c.set(a, save->data);
    EXPECT_EQ(Offer({a}), c.shown) << c.what;
    EXPECT_EQ(TitleAsked(), c.titleAsked) << c.what;
  }
}

TEST_F(InformationDialog, OnlyTheFirstActiveEntryCountsAndItsButtonsFollowTheCaptions) {
  Attribute off = Entry();
  off.activeFlg = 0;
  off.title = "Old";
  Attribute one = Entry();
  one.textCode = 1;
  one.dispType = 3;
  one.intervalType = 66;
  ASSERT_TRUE(Offer({off, one, Entry()}));
  // The index counts from 0 over the whole list, inactive entries included: the switched-off entry
  // is 0, so the first active one is 1.
  EXPECT_EQ(manager->attributeIndex, 1);
  EXPECT_EQ(manager->informationDialogTitle.Get()->text(), "News");
  EXPECT_EQ(Dialog().text(), "Hello");
  EXPECT_TRUE(Positive().activeSelf());
  EXPECT_FALSE(Negative().activeSelf());
  // With the negative button hidden, the remaining one moves from x 100 to the centre.
  EXPECT_EQ(Positive().transform().localPosition.x, 0);
  // The positive button carries two click messages, and one of them is armed at a time. The plain
  // entry further down must flip the pair back.
  EXPECT_TRUE(manager->positiveMessageVerCheck.Get()->onClickFlag);
  EXPECT_FALSE(manager->positiveMessage.Get()->onClickFlag);

  // The next dialog of the run puts both buttons home again.
  Dialog().Close();
  engine->RunFrames(40);
  ASSERT_TRUE(Offer({Entry()}));
  EXPECT_TRUE(Negative().activeSelf());
  EXPECT_EQ(Positive().transform().localPosition.x, 100);
  EXPECT_EQ(manager->informationDialogNegativeLabel.Get()->text(), "Later");
  EXPECT_EQ(manager->informationDialogPositiveLabel.Get()->text(), "OK");
  EXPECT_TRUE(manager->positiveMessage.Get()->onClickFlag);
  EXPECT_FALSE(manager->positiveMessageVerCheck.Get()->onClickFlag);
}

TEST_F(InformationDialog, ThePositiveButtonGrantsMarksAndOpensTheLink) {
  Attribute a = Entry();
  a.id = 3;
  a.isOneTimeOnly = -1;
  a.incentiveType = 21;
  a.incentiveVolume = 50;
  // Starting from 5 shows that the reward is added, 5 + 50 = 55, rather than written over the old
  // count.
  DiamondCountForTests::Set(save->data.diamondPoint, 5);
  // The diamonds go through the shop's central grant, as the game wires it.
  scenes::InstallOwners();
  ASSERT_TRUE(Offer({a}));
  manager->InformationDialogPositive();
  EXPECT_EQ(save->data.diamondPoint, 55);
  EXPECT_EQ(save->data.incentiveParam, 100);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/news"}));
  // Kept at once, and the entry is not offered again.
  Restart();
  EXPECT_EQ(save->data.diamondPoint, 55);
  // The stars are put back so that the refusal below rests on the kept mark and not on too few
  // stages.
  save->data.stageStars = {3, 3, 3};
  Dialog().Close();
  engine->RunFrames(40);
  EXPECT_FALSE(Offer({a}));
  // A link that is not a web address is never handed to the opener.
  Attribute other = Entry();
  other.url = "file:///etc/passwd";
  ASSERT_TRUE(Offer({other}));
  manager->InformationDialogPositive();
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(InformationDialog, FiveDeclinesRetireAOneTimeEntry) {
  Attribute a = Entry();
  a.isOneTimeOnly = -1;
  // Rounds 0 to 4 must all still open the dialog; only after the fifth decline is the sixth offer
  // refused.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(Offer({a})) << i;
    manager->InformationDialogNegative();
    Dialog().Close();
    engine->RunFrames(40);
  }
  EXPECT_FALSE(Offer({a}));
}

TEST_F(InformationDialog, TheServersEntryIsAskedForOncePerOccasion) {
  UseServer();
  {
    // The row goes straight into the server's own database file, and the handle leaves scope
    // before the request is made.
    auto db = engine::sql::Database::Open(dir / "server" / "server.db");
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Execute(
        "INSERT INTO incentives (id, disp_type, title, message, text_ok, url, incentive_type, "
        "incentive_volume) VALUES (1, 1, ?, ?, 'OK', 'https://example.com', 3, 2)",
        {"お知らせ", "ライフをどうぞ"}));
  }
  manager->OpenInformationDialog(1);
  Settle();
  ASSERT_TRUE(Dialog().openFlag());
  save->data.chancePoint = 1;
  EXPECT_EQ(manager->informationDialogTitle.Get()->text(), "お知らせ");
  // The inserted row names no negative caption, so only the positive button may appear.
  EXPECT_FALSE(Negative().activeSelf());
  // The server's caption stands over the frames, in a Japanese game too.
  engine->RunFrames(3);
  EXPECT_EQ(manager->informationDialogPositiveLabel.Get()->text(), "OK");
  // The button the player sees does the work: the reward, the link and the close.
  Positive().SendMessage("OnClick");
  // One point was set after the reply came in, and the row's volume of 2 brings it to 3.
  EXPECT_EQ(save->data.chancePoint, 3);
  EXPECT_EQ(opened.size(), 1u);
  // Nothing here calls Close, so the click itself must have closed the dialog.
  engine->RunFrames(40);
  EXPECT_FALSE(Dialog().openFlag());
  manager->OpenInformationDialog(1);
  Settle();
  EXPECT_FALSE(Dialog().openFlag());
}

}  // namespace
