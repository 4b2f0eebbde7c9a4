// Pages open without the game waiting: the title's privacy-policy button starts the desktop's
// opener (a stand-in program on the PATH) and the game goes on answering while it runs, also
// when it never returns; an opener that ends is reaped, none is left a zombie. An opener that
// fails, or none at all, is told to the player in a notice with the address, in the player's
// language and readable in its window.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "MapFixture.h"
#include "engine/Clipboard.h"
#include "engine/Renderer.h"
#include "engine/SceneRenderer.h"
#include "engine/WindowStack.h"
#include "shell/ExternalUrl.h"
#include "shell/MessageWindow.h"
#include "shell/NativeDialogs.h"
#include "shell/PageOpener.h"
#include "shell/SceneManager2.h"
#include "shell/Setting.h"
#include "support/TextSize.h"

namespace maptest {
namespace {

constexpr const char* kSite = "https://fizzmelt.example";

class PageOpenerTest : public MapEngineTest {
 protected:
  void SetUp() override {
    MapEngineTest::SetUp();
    for (const char* name : {"PATH", "DISPLAY", "WAYLAND_DISPLAY"})
      if (const char* v = std::getenv(name)) saved[name] = v;
    std::filesystem::create_directories(bin());
    setenv("PATH", bin().c_str(), 1);
    setenv("DISPLAY", ":99", 1);
    unsetenv("WAYLAND_DISPLAY");
    Setting::UseSiteUrl(kSite);
  }
  void TearDown() override {
    for (const char* name : {"PATH", "DISPLAY", "WAYLAND_DISPLAY"}) {
      if (saved.count(name))
        setenv(name, saved[name].c_str(), 1);
      else
        unsetenv(name);
    }
    MapEngineTest::TearDown();
  }
  std::filesystem::path bin() const { return dir / "bin"; }
  std::filesystem::path pidFile() const { return dir / "opener.pid"; }
  // The stand-in opener: a shell script that notes its pid, then runs `body`.
  void Opener(const std::string& body) {
    std::filesystem::path p = bin() / shell::PageOpener::kProgram;
    std::ofstream(p) << "#!/bin/sh\necho $$ > '" << pidFile().string() << "'\n" << body << "\n";
    ::chmod(p.c_str(), 0755);
  }
  bool SettingOpen() {
    Setting* s = engine->FindObjectOfType<Setting>(true);
    return s && s->window && s->window->openFlag();
  }
  // The gear, then its privacy-policy button.
  void TapPolicy() {
    engine::GameObject* gear = engine->Find("Setting Button");
    ASSERT_TRUE(gear);
    Tap(*gear, 40);
    engine::GameObject* policy = engine->FindIncludingInactive("Policy Button");
    ASSERT_TRUE(policy && policy->activeInHierarchy());
    Tap(*policy, 3);
  }
  // Frames, with a little real time for the opener program between them, until `done`.
  template <class F>
  bool FramesUntil(F done) {
    for (int i = 0; i < 3000; ++i) {
      if (done()) return true;
      engine->Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
  pid_t OpenerPid() {
    pid_t pid = 0;
    std::ifstream(pidFile()) >> pid;
    return pid;
  }
  std::vector<shell::NativeDialog*> Notices() {
    std::vector<shell::NativeDialog*> out;
    for (shell::NativeDialog* d : shell::NativeDialogs::Shown(*engine))
      if (d->view.kind == "notice") out.push_back(d);
    return out;
  }
  std::map<std::string, std::string> saved;
};

TEST_F(PageOpenerTest, AnOpenerThatNeverReturnsLeavesTheGameAnswering) {
  Opener("exec /bin/sleep 600");
  ToTitle();
  TapPolicy();
  EXPECT_EQ(shell::PageOpener::Running(), 1u);
  ASSERT_TRUE(FramesUntil([&] { return OpenerPid() > 0; }));
  pid_t pid = OpenerPid();
  // The game goes on: the back key closes the setting window while the opener still runs.
  ASSERT_TRUE(SettingOpen());
  input.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
  engine->RunFrames(40);
  EXPECT_FALSE(SettingOpen());
  EXPECT_EQ(shell::PageOpener::Running(), 1u);
  EXPECT_EQ(::kill(pid, 0), 0);
  // Once it ends it is reaped: no zombie is left behind.
  ::kill(pid, SIGKILL);
  ASSERT_TRUE(FramesUntil([] { return shell::PageOpener::Running() == 0; }));
  errno = 0;
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

// The opener gets its standard streams and nothing else of the game's: not a socket, not a file
// a library left open across a program start.
TEST_F(PageOpenerTest, TheOpenerHoldsNoneOfTheGamesDescriptors) {
  std::filesystem::path listing = dir / "fds.txt";
  Opener("/bin/ls -l /proc/$$/fd > '" + listing.string() + "'");
  int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  std::filesystem::path held = dir / "held.bin";
  int file = ::open(held.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(sock, 0);
  ASSERT_GE(file, 0);
  ToTitle();
  TapPolicy();
  ASSERT_TRUE(FramesUntil([] { return shell::PageOpener::Running() == 0; }));
  std::ifstream in(listing);
  std::string fds((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ::close(sock);
  ::close(file);
  EXPECT_NE(fds.find("/dev/null"), std::string::npos) << fds;
  EXPECT_EQ(fds.find("socket:"), std::string::npos) << fds;
  EXPECT_EQ(fds.find(held.string()), std::string::npos) << fds;
}

TEST_F(PageOpenerTest, AFailedOrMissingOpenerIsToldWithTheAddressInThePlayersLanguage) {
  struct Case {
    bool japanese;
    bool installed;
    const char* title;
  };
  for (Case c :
       {Case{true, true, "ページを開けませんでした"}, Case{false, true, "Could not open the page"},
        Case{false, false, "Could not open the page"}}) {
    SCOPED_TRACE(c.title + std::string(c.installed ? " (fails)" : " (none)"));
    std::filesystem::remove(bin() / shell::PageOpener::kProgram);
    if (c.installed) Opener("exit 3");
    Language(c.japanese);
    ToTitle();
    engine::HeadlessRenderer drawn;
    engine::SceneRenderer painter{*engine, drawn};
    TapPolicy();
    ASSERT_TRUE(FramesUntil([&] { return !Notices().empty(); }));
    EXPECT_EQ(shell::PageOpener::Running(), 0u);
    shell::NativeDialog* notice = Notices().back();
    EXPECT_EQ(notice->view.title, c.title);
    std::string message = notice->view.message;
    std::erase(message, '\n');
    EXPECT_NE(message.find(std::string(kSite) + "/policy.html"), std::string::npos);
    engine->RunFrames(3);
    EXPECT_EQ(testsupport::TooSmallText(drawn, "notice"), "");
    // Its button (or the back key) closes it.
    input.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
    engine->RunFrames(5);
    EXPECT_TRUE(Notices().empty());
  }
}

// With no opener installed the notice is the topmost window, over the setting window that asked:
// a tap on the setting window does not reach it, and the back key closes the notice first. The
// address is on the clipboard, and the notice says so.
TEST_F(PageOpenerTest, WithNoOpenerTheNoticeIsAboveTheWindowThatAskedAndClosesFirst) {
  for (bool japanese : {true, false}) {
    SCOPED_TRACE(japanese ? "Japanese" : "English");
    std::filesystem::remove(bin() / shell::PageOpener::kProgram);
    Language(japanese);
    ToTitle();
    TapPolicy();
    ASSERT_EQ(Notices().size(), 1u);
    std::vector<engine::GameObject*> open = engine->Service<engine::WindowStack>().Open();
    ASSERT_GE(open.size(), 2u);
    EXPECT_EQ(open.back(), &Notices().back()->gameObject());
    EXPECT_EQ(engine->Service<engine::Clipboard>().Text(), std::string(kSite) + "/policy.html");
    EXPECT_NE(Notices().back()->view.message.find(japanese ? "コピーしました" : "copied"),
              std::string::npos);
    // The setting window under it takes no touch: its policy button opens no second notice.
    Tap(*engine->FindIncludingInactive("Policy Button"), 3);
    EXPECT_EQ(Notices().size(), 1u);
    input.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
    engine->RunFrames(40);
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(SettingOpen());
    input.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
    engine->RunFrames(40);
    EXPECT_FALSE(SettingOpen());
  }
}

// An address without end from the server: the page button refuses it past its limit and says so
// in a notice of a few lines whose Close stays on the screen; one at the limit goes to the
// opener whole, and its notice (the opener fails) shows a bounded part of it.
TEST_F(PageOpenerTest, AnAddressWithoutEndGivesANoticeOfBoundedSizeWithCloseOnTheScreen) {
  struct Case {
    size_t bytes;  // the whole address
    bool opened;   // it reached the opener
  };
  for (Case c : {Case{1'000'000, false}, Case{shell::ExternalUrl::kMaxAddressBytes, true}}) {
    SCOPED_TRACE(c.bytes);
    std::string site = std::string(kSite) + "/?q=";
    site += std::string(c.bytes - site.size() - std::string("/policy.html").size(), 'x');
    Setting::UseSiteUrl(site);
    std::filesystem::remove(pidFile());
    Opener("exit 3");
    engine->Service<engine::Clipboard>().SetText("");
    Language(false);
    ToTitle();
    engine::HeadlessRenderer drawn;
    engine::SceneRenderer painter{*engine, drawn};
    TapPolicy();
    ASSERT_TRUE(
        FramesUntil([&] { return !Notices().empty() && shell::PageOpener::Running() == 0; }));
    EXPECT_EQ(std::filesystem::exists(pidFile()), c.opened);
    const std::string& message = Notices().back()->view.message;
    EXPECT_LT(message.size(), 1000u);
    EXPECT_LE(std::count(message.begin(), message.end(), '\n'),
              static_cast<long>(shell::PageOpener::kShownAddressLines) + 1);
    EXPECT_NE(message.find("…"), std::string::npos);
    EXPECT_EQ(message.rfind(c.opened ? "Please open" : "The address is too long", 0), 0u);
    EXPECT_EQ(engine->Service<engine::Clipboard>().Text().size(), c.opened ? c.bytes : 0u);
    engine->RunFrames(3);
    int closes = 0;
    for (const engine::WidgetDraw& d : drawn.drawn) {
      if (!d.widget || d.widget->gameObject().name != "Dialog Button 0") continue;
      ++closes;
      EXPECT_GE(d.cy - d.h / 2, 0);
      EXPECT_LE(d.cy + d.h / 2, 960);
    }
    EXPECT_GT(closes, 0);
    EXPECT_EQ(testsupport::TooSmallText(drawn, "notice"), "");
    Tap(*engine->Find("Dialog Button 0"), 5);
    EXPECT_TRUE(Notices().empty());
  }
}

TEST(PageOpenerText, TheAddressIsShownDecodedAndWholeInLines) {
  struct Case {
    std::string url;
    std::vector<std::string> lines;  // the address's lines, as shown
  };
  const std::string tweet = "https://twitter.com/intent/tweet?text=";
  for (const Case& c : std::vector<Case>{
           {"https://a.example/", {"https://a.example/"}},
           // A share text reads as it was written, its line breaks included, none of it cut.
           {tweet + "%E3%82%B9%E3%83%86%E3%83%BC%E3%82%B8%0A%23fizzmelt_game",
            {"https://twitter.com/intent/tweet?text=", "ステージ", "#fizzmelt_game"}},
           {tweet + std::string(60, 'a'),
            {"https://twitter.com/intent/tweet?text=", std::string(38, 'a'), std::string(22, 'a')}},
           // Escapes that make no text stay as they are.
           {"https://a.example/%FF%41", {"https://a.example/%FF%41"}},
       }) {
    SCOPED_TRACE(c.url);
    std::string text = shell::PageOpener::NotOpenedText(c.url, false, false);
    std::string want = "Please open this address in your browser.";
    for (const auto& line : c.lines) want += "\n" + line;
    EXPECT_EQ(text, want);
  }
  EXPECT_EQ(shell::PageOpener::NotOpenedText("https://a.example/", true, true),
            "このアドレスをブラウザで開いてね。\nhttps://a.example/\n"
            "アドレスをクリップボードにコピーしました。");
}

TEST(PageOpenerText, ALongAddressShowsItsStartInBoundedLinesCutOnACharacter) {
  const std::string kana = "%E3%82%B9";  // ス
  const size_t lines = shell::PageOpener::kShownAddressLines;
  struct Case {
    std::string url;
    const char* lead;
  };
  // Both long enough that the part read for the lines ends inside a character.
  std::string escaped = "https://a.example/?";
  while (escaped.size() < 5000) escaped += kana;
  std::string plain = "https://a.example/?";
  while (plain.size() < 5000) plain += "ス";
  for (const Case& c : {
           Case{"https://a.example/?" + std::string(1'000'000, 'a'), "The address is too long"},
           Case{"https://a.example/?" + std::string(5000, 'a'), "Please open"},
           Case{escaped, "Please open"},
           Case{plain, "Please open"},
       }) {
    SCOPED_TRACE(c.url.substr(0, 40) + "... " + std::to_string(c.url.size()));
    std::string text = shell::PageOpener::NotOpenedText(c.url, false, false);
    EXPECT_EQ(text.rfind(c.lead, 0), 0u);
    std::vector<std::string> shown;
    for (size_t at = text.find('\n'); at != std::string::npos;) {
      size_t next = text.find('\n', at + 1);
      shown.push_back(text.substr(at + 1, next == std::string::npos ? next : next - at - 1));
      at = next;
    }
    ASSERT_EQ(shown.size(), lines);
    EXPECT_EQ(shown[0].rfind("https://a.example/?", 0), 0u);
    const std::string& last = shown.back();
    ASSERT_GE(last.size(), 3u);
    EXPECT_EQ(last.substr(last.size() - 3), "…");
    // Only whole characters before it: the wide ones decoded.
    if (c.url.find("ス") != std::string::npos || c.url.find(kana) != std::string::npos) {
      EXPECT_EQ(text.find('%'), std::string::npos);
      EXPECT_EQ(last.size() % 3, 0u);
      for (size_t i = 0; i < last.size(); i += 3)
        EXPECT_TRUE(last.compare(i, 3, "ス") == 0 || last.compare(i, 3, "…") == 0) << i;
    }
  }
}

}  // namespace
}  // namespace maptest
