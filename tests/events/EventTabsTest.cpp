// The event window's pages filled from the stand-in server's event: the how-to text and the
// reward rows are written, drawn above the window's frame at full size, and the window opens
// on a page with words. Below the event's level the header's button meets the lock.
#include <gtest/gtest.h>

#include "EventsFixture.h"
#include "engine/UISprite.h"
#include "shell/MessageWindow.h"
#include "shell/SceneChrome.h"
#include "support/ServerProcess.h"

namespace {

class EventTabsTest : public EventsFixture {
 protected:
  static int Depth(engine::GameObject* window, const std::string& name) {
    engine::Transform* t = window->transform().Find(name);
    return t ? t->gameObject().GetComponent<engine::UISprite>()->depth : -1;
  }
  static bool Shown(const engine::Handle<engine::GameObject>& h) {
    return h.Get() && h->activeInHierarchy();
  }
};

TEST_F(EventTabsTest, ThePagesAreFilledFromTheServersEvent) {
  auto id = testsupport::RunServerCommand(dir.path() / "server", {"add-event", "--kind", "0"});
  ASSERT_TRUE(id);
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  SetEnglish(true);
  auto* m = AddManager();
  ASSERT_TRUE(RunUntil([&] { return EventRankingManager::EventId == std::stoi(*id); }));
  ASSERT_TRUE(RunUntil([] { return EventRankingManager::eventReward.has_value(); }));
  m->OpenEventWindow();
  engine->RunFrames(30);
  engine::GameObject* window = m->eventWindow.Get()->window.Get();
  const int frameDepth = Depth(window, "Event Frame");
  ASSERT_GT(frameDepth, 0);

  // The check chose the rewards: one row per reward, each with its words, over the frame.
  EXPECT_TRUE(Shown(m->rewardWindow));
  ASSERT_EQ(m->rewardIndexList.size(), 5u);
  for (auto& row : m->rewardIndexList) {
    EXPECT_FALSE(row->itemNameLabel->text().empty());
    EXPECT_EQ(row->getRankLabel->text().rfind("Rank.", 0), 0u);
    EXPECT_GT(row->getRankLabel->depth, frameDepth);
    EXPECT_GT(Depth(&row->gameObject(), "Frame"), frameDepth);
  }

  // The how-to page: the event's name, period and blocks, every line at its own size.
  m->SwitchTab("HowTo");
  engine->RunFrames(5);
  EXPECT_TRUE(Shown(m->informationWindow));
  EXPECT_FALSE(Shown(m->rewardWindow));
  engine::UILabel* how = m->informationLabel.Get();
  EXPECT_EQ(how->text().rfind("Cat Score Attack\n\nEvent period:\n", 0), 0u) << how->text();
  EXPECT_NE(how->text().find("◆Rule:\nYour best score enters the ranking."), std::string::npos);
  EXPECT_GT(how->depth, frameDepth);
  EXPECT_LE(how->printedSize().y, static_cast<float>(how->height));
  EXPECT_GE(static_cast<float>(how->height),
            static_cast<float>(how->printedLines().size() * how->fontSize));
}

// Without a page chosen, the window opens on the how-to page rather than on an empty frame.
TEST_F(EventTabsTest, TheWindowNeverOpensOnAnEmptyPage) {
  auto* m = AddManager();
  engine->RunFrames(1);
  EventRankingRecords::EventInfoDto dto;
  dto.eventName = "ねこ祭り";
  dto.eventNameEn = "Cat festival";
  m->eventInfoDto = dto;
  m->eventInfoHeld = true;
  SetEnglish(true);
  m->OpenEventWindow();
  engine->RunFrames(30);
  EXPECT_TRUE(Shown(m->informationWindow));
  EXPECT_EQ(m->informationLabel->text().rfind("Cat festival", 0), 0u);
}

// A new player below level 10 meets the lock: the header's level popup says which level opens
// the event, and the event window stays shut.
TEST_F(EventTabsTest, BelowTheEventsLevelTheButtonShowsTheLevelItNeeds) {
  scenes::InstallOwners();  // the header's button reaches the event manager
  Data().newUser = 1;
  Data().level = 1;
  Header* header = shell::AddHeader(*engine, *Root());
  auto* m = events::AddEventWindow(*engine, *Root(), header);
  engine->RunFrames(2);
  ASSERT_TRUE(Active(m->eventButtonLevelLockSprite));
  SetEnglish(true);
  header->gameObject().SendMessage("OpenEventWindow");
  engine->RunFrames(30);
  EXPECT_FALSE(m->eventWindow.Get()->openFlag());
  MessageWindow* level = header->levelShortageWindow.Get();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->openFlag());
  EXPECT_EQ(level->textMesh.Get()->text(), "Please level 10 to unlock.");
}

}  // namespace
