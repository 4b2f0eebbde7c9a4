// The loading and error messages of the event window, the weekly window and the rankings, as
// the player meets them: with the server's reply held back, "Loading..." is the window drawn
// last at its centre and over nothing of a lower rank, and a tap on the window under it reaches
// the message; with the server down, "Network error" is seen over the window that asked.
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "EventsFixture.h"
#include "engine/Renderer.h"
#include "engine/SceneRenderer.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIEventSystem.h"
#include "engine/WindowStack.h"
#include "events/RankingManager.h"
#include "events/WeeklyEventRankingManager.h"
#include "scenes/RankingScene.h"
#include "support/OnTop.h"

namespace {

// A loopback server that holds every reply until it is let go, then answers "{}".
class HoldingServer {
 public:
  HoldingServer() {
    http_.Post(".*", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      ++held_;
      released_.wait(lock, [this] { return free_; });
      res.set_content("{}", "application/json");
    });
    http_.set_keep_alive_max_count(1);
    port_ = http_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    for (int i = 0; i < 2000 && !http_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~HoldingServer() {
    Release();
    http_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int held() {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      free_ = true;
    }
    released_.notify_all();
  }

 private:
  httplib::Server http_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool free_ = false;
  int held_ = 0;
};

enum class Screen { Event, Weekly, Ranking };

class MessagesOnTopTest : public EventsFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    EventsFixture::SetUp();
    painter = std::make_unique<engine::SceneRenderer>(*engine, drawn);
  }
  void TearDown() override {
    painter.reset();
    ServerLocation::SetBaseUrl("");
    EventsFixture::TearDown();
  }
  // The screen with its window open, its own start over; then the server is `server` and `ask`
  // asks it something. Answers the message popup's object.
  engine::GameObject* Open(const std::string& server,
                           const std::function<void(EventWindowBase*)>& ask) {
    if (GetParam() == Screen::Ranking) {
      ServerLocation::SetBaseUrl(server);
      scenes::BuildRanking(*engine);  // its start asks for the list at once
      engine->RunFrames(20);
      return engine->FindObjectOfType<RankingManager>()->messageWindow.Get();
    }
    ServerLocation::SetBaseUrl("");
    EventWindowBase* m = GetParam() == Screen::Event
                             ? static_cast<EventWindowBase*>(AddManager())
                             : events::AddWeeklyEventWindow(*engine, *Root(), nullptr);
    engine->RunFrames(1);
    EXPECT_TRUE(RunUntil([] { return engine::HttpClient::Shared().running() == 0; }));
    EventRankingManager::EventId = WeeklyEventRankingManager::EventId = 3;
    m->eventWindow->Open();
    engine->RunFrames(40);
    window = &m->eventWindow->gameObject();
    ServerLocation::SetBaseUrl(server);
    ask(m);
    engine->RunFrames(20);
    return m->messageWindow.Get();
  }
  static std::string Says(engine::GameObject* message) {
    engine::UILabel* l = message->GetComponentInChildren<engine::UILabel>();
    return message->activeSelf() && l ? l->text() : "";
  }
  std::string Seen(engine::GameObject* message, const std::string& text) {
    std::string out;
    std::vector<engine::GameObject*> shown = engine->Service<engine::WindowStack>().Shown();
    if (shown.empty() || shown.back() != message) out += "the message is not the top window\n";
    if (Says(message) != text) out += "it does not say " + text + "\n";
    return out + testsupport::TopWindowNotOnTop(*engine, *painter);
  }
  engine::GameObject* window = nullptr;
  engine::HeadlessRenderer drawn;
  std::unique_ptr<engine::SceneRenderer> painter;
};

TEST_P(MessagesOnTopTest, AHeldReplyShowsLoadingOverItsWindowAndHoldsItsTaps) {
  HoldingServer server;
  engine::GameObject* message = Open(server.url(), [](EventWindowBase* m) {
    if (auto* weekly = dynamic_cast<WeeklyEventRankingManager*>(m))
      weekly->SetRankingWeek();
    else
      m->SetRanking();
  });
  ASSERT_TRUE(RunUntil([&] { return server.held() > 0; }));
  engine->RunFrames(5);
  EXPECT_EQ(Seen(message, "Loading..."), "");
  // The window's own buttons are the message's while it shows.
  if (window)
    for (engine::UIBoxCollider* b : window->GetComponentsInChildren<engine::UIBoxCollider>()) {
      auto at = testsupport::CentreOf(*engine, b->gameObject());
      if (!at) continue;
      engine::GameObject* hit = engine::UIEventSystem::ObjectAt(*engine, *at);
      EXPECT_TRUE(hit && hit->transform().IsChildOf(&message->transform()))
          << testsupport::PathOf(b->gameObject()) << " takes a tap under Loading...";
    }
  server.Release();
  EXPECT_TRUE(RunUntil([&] { return Says(message) != "Loading..."; }));
}

TEST_P(MessagesOnTopTest, AServerDownShowsNetworkErrorOverItsWindow) {
  // Nothing listens on the first port.
  engine::GameObject* message =
      Open("http://127.0.0.1:1", [](EventWindowBase* m) { m->SwitchTab("Gift"); });
  EXPECT_TRUE(RunUntil([&] { return Says(message) == "Network error"; }));
  engine->RunFrames(5);
  EXPECT_EQ(Seen(message, "Network error"), "");
}

std::string NameOf(const ::testing::TestParamInfo<Screen>& info) {
  static const char* const kNames[] = {"EventWindow", "WeeklyWindow", "Rankings"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Screens, MessagesOnTopTest,
                         ::testing::Values(Screen::Event, Screen::Weekly, Screen::Ranking), NameOf);

}  // namespace
