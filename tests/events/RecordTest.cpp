// Records and trophies: the table of times and counts read from the player record.
#include <gtest/gtest.h>

#include "EventsFixture.h"
#include "engine/SceneRegistry.h"
#include "engine/UILabel.h"
#include "events/RecordManager.h"
#include "scenes/RankingScene.h"

namespace {

// Checks the records and trophies first as plain tables, then on the built screen. The table tests
// call RecordManager's static functions, which compute their answers from the seconds passed in or
// from the fixture's player data as it stands at the call. The screen tests set the data or
// language first, build the scene, run two frames and then read its rows, tabs and labels.
class RecordTest : public EventsFixture {};

// Fractions of a second are cut, not rounded: 3599.9 stays at 00:59:59. A day part appears only
// from 86400 seconds on, so 90061 (one day, hour, minute and second) reads 1.01:01:01.
TEST_F(RecordTest, PlayTimeReadsAsATimeSpan) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},       {3599.9, "00:59:59"}, {3600, "01:00:00"},           {3725, "01:02:05"},
      {90061, "1.01:01:01"}, {86399, "23:59:59"},  {10 * 86400.0, "10.00:00:00"}};
  for (auto c : cases) EXPECT_EQ(RecordManager::PlayTimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(RecordTest, TrophiesLightAtTheirNumbers) {
  // Asks for the table anew on each call, so one lambda serves before and after the data changes;
  // titles keep table order.
  auto lit = [] {
    std::vector<std::string> out;
    for (auto& t : RecordManager::Trophies())
      if (t.reached) out.push_back(t.title);
    return out;
  };
  ASSERT_EQ(RecordManager::Trophies().size(), 45u);
  // A tenth of a second short of the hour, so no play trophy may light yet.
  Data().playTime = 3599.9;
  Data().loginTotal = 3;
  // Sixteen stages with one star each pass the marks at 3, 5, 10 and 15.
  Data().stageStars.assign(16, 1);
  EXPECT_EQ(lit(), (std::vector<std::string>{"3 logins", "3 stage clear", "5 stage clear",
                                             "10 stage clear", "15 stage clear"}));
  Data().playTime = 3600;
  // Play time trophies stand before the login ones, so the newly reached one comes first.
  EXPECT_EQ(lit().front(), "1 hour play");
  auto records = RecordManager::Records();
  EXPECT_EQ(records[0], (std::pair<std::string, std::string>{"Play time", "01:00:00"}));
  EXPECT_EQ(records[1].second, "3");
  EXPECT_EQ(records[2], (std::pair<std::string, std::string>{"Clear stage", "16"}));
  EXPECT_EQ(records[3].first, "Endless score");
}

TEST_F(RecordTest, TheScreenBuildsBothListsAndItsTabsSwitch) {
  Data().loginTotal = 5;
  scenes::BuildRecord(*engine);
  auto* m = engine->FindObjectOfType<RecordManager>();
  ASSERT_TRUE(m);
  engine->RunFrames(2);
  ASSERT_EQ(m->recordIndexList.size(), 4u);
  ASSERT_EQ(m->trophyIndexList.size(), 45u);
  EXPECT_EQ(m->recordIndexList[1]->valueText->text(), "5");
  float y0 = m->trophyIndexList[0]->gameObject().transform().localPosition.y;
  // Rows run downwards at a fixed pitch: the third lies two row heights below the first.
  EXPECT_FLOAT_EQ(m->trophyIndexList[2]->gameObject().transform().localPosition.y,
                  y0 - 2 * m->recordIndexHeight);
  EXPECT_EQ(m->trophyIndexList[15]->trophy->color.a, 1);           // 3 logins
  EXPECT_FLOAT_EQ(m->trophyIndexList[17]->trophy->color.a, 0.3f);  // 10 logins
  EXPECT_TRUE(m->recordWindowFlag);
  EXPECT_TRUE(m->recordWindow->activeSelf());
  m->SwitchTab("Trophy");
  EXPECT_FALSE(m->recordWindowFlag);
  EXPECT_TRUE(m->trophyWindow->activeSelf());
  EXPECT_FALSE(m->recordWindow->activeSelf());
  // The tab already shown: the list goes back to the top and nothing else changes.
  float top = m->draggableCamera->gameObject().transform().localPosition.y;
  // Moves the list off its top so that the second switch has something to undo.
  m->draggableCamera->gameObject().transform().localPosition.y = top + 300;
  m->SwitchTab("Trophy");
  EXPECT_EQ(m->draggableCamera->gameObject().transform().localPosition.y, top);
  EXPECT_FALSE(m->recordWindowFlag);
}

TEST_F(RecordTest, TheCaptionTabsAndBackSpeakThePlayersLanguage) {
  struct Case {
    bool japanese;
    const char* caption;
    const char* recordTab;
    const char* trophyTab;
    const char* back;
  } cases[] = {{true, "記録とトロフィー", "記録", "トロフィー", "もどる"},
               {false, "Records", "Record", "Trophy", "Back"}};
  engine::SceneRegistry::Clear();
  engine::SceneRegistry::Register("Record", scenes::BuildRecord);
  for (const Case& c : cases) {
    SetJapanese(c.japanese);
    ASSERT_TRUE(engine->LoadSceneNow("Record"));
    engine->RunFrames(2);
    // A missing object or label yields "(none)", so it fails the comparison instead of
    // dereferencing null.
    auto text = [&](const char* path) {
      engine::GameObject* o = engine->Find(path);
      auto* l = o ? o->GetComponent<engine::UILabel>() : nullptr;
      return l ? l->text() : std::string("(none)");
    };
    EXPECT_EQ(text("Caption"), c.caption) << c.japanese;
    EXPECT_EQ(text("Record Tab Label"), c.recordTab) << c.japanese;
    EXPECT_EQ(text("Trophy Tab Label"), c.trophyTab) << c.japanese;
    EXPECT_EQ(text("Back Button Label"), c.back) << c.japanese;
    // The tabs still name their pages to the manager, whatever their faces say.
    auto* m = engine->FindObjectOfType<RecordManager>();
    ASSERT_TRUE(m);
    // Clicks the tab object itself, so the path from button to manager is tested, not just
    // SwitchTab.
    engine->Find("Trophy Tab")->SendMessage("OnClick");
    EXPECT_FALSE(m->recordWindowFlag) << c.japanese;
  }
}

}  // namespace
