#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

#include "engine/AtomicFile.h"
#include "engine/Preferences.h"
#include "engine/Settings.h"
#include "support/TempDir.h"

using namespace engine;
using testsupport::TempDir;

namespace {

TEST(Preferences, SurviveARestartWithTheirTypes) {
  TempDir dir;
  {
    Preferences p(dir / "prefs.json");
    p.SetInt("lives", 5);
    p.SetFloat("volume", 0.25f);
    p.SetString("name", "たま");
    ASSERT_TRUE(p.Save());
  }
  Preferences p(dir / "prefs.json");
  EXPECT_EQ(p.GetInt("lives"), 5);
  EXPECT_FLOAT_EQ(p.GetFloat("volume"), 0.25f);
  EXPECT_EQ(p.GetString("name"), "たま");
  // A value read as another type answers the caller's default, like a missing key.
  EXPECT_EQ(p.GetInt("name", -1), -1);
  EXPECT_EQ(p.GetString("missing", "d"), "d");
}

TEST(Preferences, AnInterruptedWriteLeavesTheOldFile) {
  TempDir dir;
  auto file = dir / "prefs.json";
  {
    Preferences p(file);
    p.SetInt("a", 1);
    ASSERT_TRUE(p.Save());
  }
  // A crash mid-write leaves only a partial temporary file beside the real one.
  std::ofstream(file.string() + ".tmp") << "{\"a\": [\"i\", 2";
  Preferences p(file);
  EXPECT_EQ(p.GetInt("a"), 1);
}

// The start saves the same values a few times: those saves leave the file as it is (no rewrite,
// so no wait for the disk), while a changed value, or a file changed or removed behind the
// game's back, is written again.
TEST(Preferences, ASaveOfTheSameValuesLeavesTheFileAndAChangeRewritesIt) {
  TempDir dir;
  auto file = dir / "prefs.json";
  auto inode = [&] {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  Preferences p(file);
  p.SetInt("a", 1);
  ASSERT_TRUE(p.Save());
  auto first = inode();
  ASSERT_NE(first, 0u);
  p.SetInt("a", 1);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(inode(), first);
  EXPECT_FALSE(p.dirty());

  p.SetInt("a", 2);
  ASSERT_TRUE(p.Save());
  EXPECT_NE(inode(), first);
  EXPECT_EQ(Preferences(file).GetInt("a"), 2);

  std::ofstream(file) << "{}";
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(Preferences(file).GetInt("a"), 2);
  std::filesystem::remove(file);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(Preferences(file).GetInt("a"), 2);
}

TEST(Preferences, ACorruptFileIsSetAsideNotLost) {
  TempDir dir;
  auto file = dir / "prefs.json";
  std::ofstream(file) << "not json";
  Preferences p(file);
  EXPECT_FALSE(p.HasKey("a"));
  std::ofstream(file) << "not json again";
  Preferences again(file);
  // Both damaged files are kept; the second never replaces the first.
  int aside = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir.path()))
    aside += entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0;
  EXPECT_EQ(aside, 2);
}

TEST(Settings, EachLayerOverridesTheOneBefore) {
  TempDir dir;
  std::filesystem::create_directories(dir / "config");
  std::ofstream(dir / "config/settings.json")
      << R"({"server_url": "https://file", "seed": 3, "width": 600})";
  std::string dataDir = dir.path().string();
  const char* argv[] = {"fizzmelt", "--data-dir", dataDir.c_str(), "--seed=9", "--headless"};
  auto env = [](const std::string& name) -> std::optional<std::string> {
    if (name == "FIZZMELT_SERVER_URL") return "https://env";
    if (name == "FIZZMELT_SEED") return "5";
    return std::nullopt;
  };
  Settings s = Settings::Load(5, argv, env);
  EXPECT_TRUE(s.errors().empty());
  EXPECT_EQ(s.Get("server_url"), "https://env");  // environment over file
  EXPECT_EQ(s.GetInt("seed"), 9);                 // flag over environment
  EXPECT_EQ(s.GetInt("width"), 600);              // file over default
  EXPECT_EQ(s.GetInt("height"), 960);             // default
  EXPECT_TRUE(s.GetBool("headless"));
  EXPECT_EQ(s.DataDir(), dir.path());
  EXPECT_EQ(s.ConfigDir(), dir.path() / "config");
}

TEST(Settings, EveryFlagAndKeyIsTakenFromTheEnvironment) {
  using K = Settings::FlagKind;
  // A value each kind takes that differs from the default.
  auto sample = [](K kind) -> std::string {
    switch (kind) {
      case K::Switch:
        return "true";
      case K::Count:
      case K::Number:
        return "7";
      case K::Pixels:
        return "700";
      case K::Renderer:
        return "software";
      case K::Text:
        return "some-text";
      case K::Address:
        return "https://example.test/";
    }
    return "";
  };
  TempDir dir;
  std::string dataDir = (dir / "data").string();
  std::map<std::string, std::string> env;
  for (const auto& f : Settings::Flags()) {
    std::string key = f.name;
    std::replace(key.begin(), key.end(), '-', '_');
    if (key == "help" || key == "version") continue;
    env[Settings::EnvironmentName(key)] = key == "data_dir" ? dataDir : sample(f.kind);
  }
  for (const std::string& key : Settings::EnvironmentKeys())
    if (!env.count(Settings::EnvironmentName(key))) env[Settings::EnvironmentName(key)] = "v";
  const char* argv[] = {"fizzmelt"};
  Settings s = Settings::Load(1, argv, [&](const std::string& name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  });
  EXPECT_TRUE(s.errors().empty());
  EXPECT_TRUE(s.warnings().empty());
  for (const std::string& key : Settings::EnvironmentKeys()) {
    SCOPED_TRACE(key);
    // FIZZMELT_RELEASE, set too, turns "development" off after FIZZMELT_DEVELOPMENT.
    if (key == "release" || key == "development") continue;
    EXPECT_EQ(s.Get(key, "<not taken>"), env[Settings::EnvironmentName(key)]);
  }
  EXPECT_EQ(Settings::EnvironmentName("server_url"), "FIZZMELT_SERVER_URL");
  EXPECT_FALSE(s.GetBool("development", true));
  // The usage says which flags the environment does not set.
  EXPECT_NE(Settings::Usage().find("each but --help and --version"), std::string::npos);

  // A value the flag would not take is dropped with a warning; a flag still wins.
  const char* flagged[] = {"fizzmelt", "--renderer", "accelerated"};
  Settings bad = Settings::Load(3, flagged, [](const std::string& name) {
    std::map<std::string, std::string> e = {{"FIZZMELT_FRAMES", "lots"},
                                            {"FIZZMELT_VERBOSE", "maybe"},
                                            {"FIZZMELT_RENDERER", "software"},
                                            {"FIZZMELT_RELEASE", "0"}};
    auto it = e.find(name);
    return it == e.end() ? std::nullopt : std::optional<std::string>(it->second);
  });
  EXPECT_EQ(bad.warnings().size(), 2u);
  EXPECT_EQ(bad.GetInt("frames"), 0);
  EXPECT_FALSE(bad.Has("verbose"));
  EXPECT_EQ(bad.Get("renderer"), "accelerated");
  EXPECT_TRUE(bad.GetBool("development"));
}

TEST(Settings, BadInputIsReportedNotFatal) {
  TempDir dir;
  std::filesystem::create_directories(dir / "config");
  std::ofstream(dir / "config/settings.json") << "[1,2";
  std::string dataDir = dir.path().string();
  const char* argv[] = {"fizzmelt", "--data-dir", dataDir.c_str(), "stray", "--frames"};
  Settings s = Settings::Load(5, argv, nullptr);
  // The stray argument and the flag without a value stop the game; the file is only ignored.
  EXPECT_EQ(s.errors().size(), 2u);
  ASSERT_EQ(s.warnings().size(), 1u);
  EXPECT_NE(s.warnings()[0].find("ignored"), std::string::npos);
  EXPECT_EQ(s.GetInt("frames"), 0);
}

TEST(Settings, AValueOfTheWrongTypeInTheFileIsNamedAndItsDefaultStays) {
  struct Case {
    const char* json;  // one setting
    const char* key;
    const char* kept;  // what the game reads then
  };
  for (const Case& c : {
           Case{R"("server_url": 7)", "server_url", ""},
           Case{R"("server_url": ["https://a"])", "server_url", ""},
           // Addresses no request may go to: another scheme, plain http to another machine.
           Case{R"("server_url": "ftp://127.0.0.1:1/")", "server_url", ""},
           Case{R"("server_url": "http://example.com/")", "server_url", ""},
           Case{R"("site_url": null)", "site_url", "<none>"},
           Case{R"("db_key": false)", "db_key", "<none>"},
           Case{R"("headless": "maybe")", "headless", "false"},
           Case{R"("verbose": 2)", "verbose", "<none>"},
           Case{R"("frames": 2.5)", "frames", "0"},
           Case{R"("frames": "lots")", "frames", "0"},
           Case{R"("width": 60)", "width", "540"},
           Case{R"("renderer": 1)", "renderer", "<none>"},
           Case{R"("referrer_type": "some")", "referrer_type", "<none>"},
       }) {
    SCOPED_TRACE(c.json);
    TempDir dir;
    std::filesystem::create_directories(dir / "config");
    std::ofstream(dir / "config/settings.json")
        << "{" << c.json << R"(, "seed": 4, "scene": "Title", "own_note": 1})";
    std::string dataDir = dir.path().string();
    const char* argv[] = {"fizzmelt", "--data-dir", dataDir.c_str()};
    Settings s = Settings::Load(3, argv, nullptr);
    EXPECT_TRUE(s.errors().empty());
    ASSERT_EQ(s.warnings().size(), 1u);
    EXPECT_NE(s.warnings()[0].find(std::string("\"") + c.key + "\""), std::string::npos)
        << s.warnings()[0];
    EXPECT_NE(s.warnings()[0].find("its default is used"), std::string::npos);
    EXPECT_EQ(s.Get(c.key, "<none>"), c.kept);
    // The file's other settings are taken.
    EXPECT_EQ(s.GetInt("seed"), 4);
    EXPECT_EQ(s.Get("scene"), "Title");
  }
  // Each type the keys take, also as text, warns of nothing.
  TempDir dir;
  std::filesystem::create_directories(dir / "config");
  std::ofstream(dir / "config/settings.json") << R"({"server_url": "", "headless": true,
      "verbose": "yes", "frames": "3", "height": 800, "referrer_type": 2, "renderer": "software",
      "development": false})";
  std::string dataDir = dir.path().string();
  const char* argv[] = {"fizzmelt", "--data-dir", dataDir.c_str()};
  Settings s = Settings::Load(3, argv, nullptr);
  EXPECT_TRUE(s.warnings().empty()) << s.warnings()[0];
  EXPECT_TRUE(s.GetBool("headless") && s.GetBool("verbose"));
  EXPECT_EQ(s.GetInt("frames"), 3);
  EXPECT_EQ(s.GetInt("height"), 800);
  EXPECT_EQ(s.GetInt("referrer_type"), 2);
}

TEST(Settings, AServerAddressNoRequestMayUseIsRefusedFromEveryLayer) {
  auto load = [](std::vector<const char*> argv, const std::string& env) {
    argv.insert(argv.begin(), "fizzmelt");
    return Settings::Load(static_cast<int>(argv.size()), argv.data(),
                          [env](const std::string& name) -> std::optional<std::string> {
                            if (name != "FIZZMELT_SERVER_URL" || env.empty()) return std::nullopt;
                            return env;
                          });
  };
  // A flag's wrong value stops the start, as any flag's does.
  Settings flag = load({"--server-url", "ftp://127.0.0.1:1/"}, "");
  ASSERT_EQ(flag.errors().size(), 1u);
  EXPECT_NE(flag.errors()[0].find("--server-url"), std::string::npos) << flag.errors()[0];
  // The environment's is dropped with one warning, and the game's own server answers.
  Settings env = load({}, "gopher://host/");
  EXPECT_TRUE(env.errors().empty());
  ASSERT_EQ(env.warnings().size(), 1u);
  EXPECT_NE(env.warnings()[0].find("FIZZMELT_SERVER_URL"), std::string::npos);
  EXPECT_NE(env.warnings()[0].find("the game's own server"), std::string::npos);
  EXPECT_EQ(env.Get("server_url"), "");
  // Addresses the requests may use are taken as they are.
  for (const char* good : {"https://example.test/", "http://127.0.0.1:8080/"}) {
    Settings s = load({"--server-url", good}, good);
    EXPECT_TRUE(s.errors().empty() && s.warnings().empty()) << good;
    EXPECT_EQ(s.Get("server_url"), good);
  }
}

// A server address of another scheme in settings.json: the start says so once, naming the key,
// and runs the game's own server; no request of the run tries the address.
TEST(Settings, TheGameWithAWrongSchemeServerAddressWarnsOnceAndRunsItsOwnServer) {
  TempDir dir;
  std::filesystem::create_directories(dir / "config");
  std::ofstream(dir / "config/settings.json") << R"({"server_url": "ftp://127.0.0.1:1/"})";
  std::string out = (dir / "out").string();
  std::string command = std::string(FIZZMELT_GAME_BIN) + " --headless --frames 600 --data-dir " +
                        dir.path().string() + " > " + out + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  auto count = [&](const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("server_url"), 1u) << text.substr(0, 2000);
  EXPECT_EQ(count("only http and https"), 1u) << text.substr(0, 2000);
  EXPECT_TRUE(std::filesystem::exists(dir / "server")) << "the game's own server kept its data";
}

TEST(Settings, AnUnreadableSettingsFileDoesNotStopTheGame) {
  // Not JSON, and a file that cannot be read at all (a folder in its place): both are ignored
  // with a warning, as the message says, and the game runs.
  for (bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder" : "not JSON");
    TempDir dir;
    std::filesystem::create_directories(dir / "config");
    if (folder)
      std::filesystem::create_directories(dir / "config/settings.json");
    else
      std::ofstream(dir / "config/settings.json") << "{\"seed\": ";
    std::string out = (dir / "out").string();
    std::string command = std::string(FIZZMELT_GAME_BIN) + " --headless --frames 2 --data-dir " +
                          dir.path().string() + " > " + out + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("ignored"), std::string::npos) << text.substr(0, 400);
  }
}

}  // namespace
