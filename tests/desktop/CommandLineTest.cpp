// The command line as a player meets it: help and version answer and exit 0, anything the game
// does not take is refused with the usage and status 2, and nothing starts then.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/GameProcess.h"
#include "engine/Settings.h"
#include "support/MisbehavingServer.h"
#include "support/TempDir.h"

namespace {

struct Case {
  const char* args;
  int status;
  const char* says;  // in the output (help, version) or the errors
  bool usageOnError;
};

TEST(CommandLine, HelpVersionUnknownFlagsAndBadValues) {
  const Case cases[] = {
      {"--help", 0, "--data-dir DIR", false},
      {"--version", 0, "fizzmelt " FIZZMELT_VERSION, false},
      {"--headless --frames 3 --help", 0, "usage: fizzmelt", false},
      {"--bogus", 2, "unknown flag --bogus", true},
      {"--frames abc", 2, "bad value for --frames", true},
      {"--frames -4", 2, "bad value for --frames", true},
      {"--renderer fancy", 2, "bad value for --renderer", true},
      {"--width 0", 2, "bad value for --width", true},
      {"--width 100000", 2, "bad value for --width", true},
      {"--height 119", 2, "bad value for --height", true},
      {"--headless=maybe", 2, "is a switch", true},
      {"--frames", 2, "--frames needs a value", true},
      {"stray", 2, "unexpected argument: stray", true},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    auto run = desktoptest::RunGame(
        dir.path(), std::string(c.args) + " --data-dir '" + (dir / "data").string() + "'");
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    const std::string& text = c.status == 0 ? run.out : run.err;
    EXPECT_NE(text.find(c.says), std::string::npos) << c.args << ":\n" << text;
    if (c.usageOnError) {
      EXPECT_NE(run.err.find("usage: fizzmelt"), std::string::npos) << c.args;
    }
    // Nothing ran: no save folder was made.
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << c.args;
  }
}

TEST(CommandLine, TheUsageNamesEveryFlag) {
  std::string usage = engine::Settings::Usage();
  for (auto& f : engine::Settings::Flags())
    EXPECT_NE(usage.find(std::string("--") + f.name), std::string::npos) << f.name;
}

// A player's terminal gets the start line and nothing of the requests; --verbose shows them.
TEST(CommandLine, QuietForAPlayerVerboseOnRequest) {
  testsupport::TempDir dir;
  std::string data = " --data-dir '" + (dir / "data").string() + "'";
  auto quiet = desktoptest::RunGame(dir.path(), "--headless --frames 30" + data);
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_NE(quiet.err.find("fizzmelt " FIZZMELT_VERSION), std::string::npos) << quiet.err;
  EXPECT_EQ(quiet.err.find("POST"), std::string::npos) << quiet.err;
  EXPECT_EQ(quiet.err.find("scene:"), std::string::npos) << quiet.err;
  // Runs until the title is up and the requests carry the device id that must show masked,
  // however long a loaded machine takes.
  auto verbose = desktoptest::RunGameUntil(dir.path(), "--headless --verbose" + data,
                                           {"scene: Title", "device_id=***"});
  EXPECT_EQ(verbose.status, 0);
  EXPECT_NE(verbose.err.find("scene: Title"), std::string::npos) << verbose.err;
  // Secrets stay masked in the verbose log.
  EXPECT_NE(verbose.err.find("device_id=***"), std::string::npos) << verbose.err;
}

// A development start does not wait on the network for the error picture's sample: a page that
// is accepted and never answered is not even asked for.
TEST(CommandLine, ADevelopmentStartDoesNotFetchTheErrorPictureSample) {
  testsupport::MisbehavingServer silent;
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir / "config");
  std::ofstream(dir / "config" / "settings.json")
      << R"({"error_image_url": ")" << silent.Url("/never") << R"("})";
  auto run = desktoptest::RunGame(
      dir.path(), "--headless --frames 30 --development --verbose --data-dir '" +
                      (dir / "data").string() + "' --config-dir '" + (dir / "config").string() +
                      "'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("bogus texture"), std::string::npos) << run.err;
  EXPECT_EQ(silent.requests(), 0);
}

}  // namespace
