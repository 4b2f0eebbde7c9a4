// The data folder as a careless user meets it: two copies started together on one folder (one
// runs, the other says why it cannot and stops with a non-zero status), and the config folder
// kept owner-only like the data folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "desktop/GameProcess.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

struct Copy {
  pid_t pid = -1;
  std::filesystem::path err;
};

Copy Spawn(const std::filesystem::path& data, const std::filesystem::path& err) {
  std::string dataDir = data.string();
  const char* argv[] = {FIZZMELT_GAME_BIN, "--headless",    "--frames", "300",
                        "--data-dir",      dataDir.c_str(), nullptr};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Copy copy{-1, err};
  if (posix_spawn(&copy.pid, FIZZMELT_GAME_BIN, &files, nullptr, const_cast<char**>(argv),
                  environ) != 0)
    copy.pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return copy;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Mode(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

TEST(DataFolder, OfTwoCopiesStartedTogetherOneRunsAndTheOtherSaysWhy) {
  testsupport::TempDir dir;
  auto data = dir / "data";
  Copy a = Spawn(data, dir / "a.txt");
  Copy b = Spawn(data, dir / "b.txt");
  ASSERT_GT(a.pid, 0);
  ASSERT_GT(b.pid, 0);
  int statusA = ExitStatus(a.pid), statusB = ExitStatus(b.pid);
  std::string errA = desktoptest::ReadAll(a.err), errB = desktoptest::ReadAll(b.err);
  const std::string says = "already running with the data folder";
  ASSERT_TRUE((statusA == 0) != (statusB == 0)) << errA << "\n---\n" << errB;
  const std::string& refused = statusA == 0 ? errB : errA;
  const std::string& ran = statusA == 0 ? errA : errB;
  EXPECT_NE(refused.find(says), std::string::npos) << refused;
  EXPECT_NE(statusA == 0 ? statusB : statusA, 0);
  EXPECT_EQ(ran.find(says), std::string::npos) << ran;
  // The running copy's databases were left alone: nothing set aside.
  for (const auto& f : std::filesystem::recursive_directory_iterator(data))
    EXPECT_EQ(f.path().filename().string().find(".corrupt-"), std::string::npos) << f.path();

  // Once it has ended, the folder is free again.
  auto again =
      desktoptest::RunGame(dir.path(), "--headless --frames 3 --data-dir '" + data.string() + "'");
  EXPECT_EQ(again.status, 0) << again.err;
}

// A data folder the player may only read still plays (without saving) and is left as it was.
// Root writes whatever the modes say, so as root the game runs without that privilege.
TEST(DataFolder, AReadOnlyFolderPlaysAndIsLeftUntouched) {
  testsupport::TempDir dir;
  auto data = dir / "data";
  std::string args = "--headless --frames 60 --data-dir '" + data.string() + "' --config-dir '" +
                     (dir / "config").string() + "'";
  auto first = desktoptest::RunGame(dir.path(), args);
  ASSERT_EQ(first.status, 0) << first.err;
  auto contents = [&] {
    std::map<std::string, std::string> files;
    for (const auto& f : std::filesystem::recursive_directory_iterator(data))
      files[f.path().string()] = f.is_regular_file() ? desktoptest::ReadAll(f.path()) : "";
    return files;
  };
  auto before = contents();
  std::vector<std::filesystem::path> all;
  for (const auto& f : std::filesystem::recursive_directory_iterator(data)) all.push_back(f);
  all.push_back(data);
  for (const auto& p : all)
    std::filesystem::permissions(p, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
  desktoptest::GameRun run;
  if (::geteuid() == 0)
    run = desktoptest::RunGame(dir.path(),
                               "--bounding-set=-dac_override,-dac_read_search,-fowner '" +
                                   std::string(FIZZMELT_GAME_BIN) + "' " + args,
                               "setpriv");
  else
    run = desktoptest::RunGame(dir.path(), args);
  for (const auto& p : all)
    std::filesystem::permissions(p, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("read-only"), std::string::npos) << run.err;
  EXPECT_TRUE(contents() == before) << "the read-only folder was changed";
}

TEST(DataFolder, TheConfigFolderIsTheOwnersAlone) {
  testsupport::TempDir dir;
  auto config = dir / "config";
  std::string args = "--headless --frames 3 --data-dir '" + (dir / "data").string() +
                     "' --config-dir '" + config.string() + "'";
  auto run = desktoptest::RunGame(dir.path(), args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Mode(config), 0700);
  // A folder made loose by an older version is tightened.
  std::filesystem::permissions(config, std::filesystem::perms(0755));
  run = desktoptest::RunGame(dir.path(), args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Mode(config), 0700);
}

}  // namespace
