/*
 * Runs the game as a child process and gathers its exit status and printed text. The shell-based
 * runs send both output streams to files, wait for the process to end, then read the files back.
 * The watched run also polls the error file and interrupts the game once the wanted text is there.
 * The headless start returns while the game runs, leaving the caller to signal and reap it.
 */
#include "desktop/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace desktoptest {

// A file that cannot be opened reads as empty, so polling may begin before the shell has created
// it.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

std::string Command(const std::filesystem::path& dir, const std::string& args,
                    const std::string& game) {
  return "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + game + "' " + args + " >'" +
         (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
}

// Runs after the process has ended, so the files are complete. raw is a wait status, not an exit
// code: 256 gives status 1, and -1 counts as no normal exit.
GameRun Collect(const std::filesystem::path& dir, int raw) {
  GameRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadAll(dir / "out.txt");
  run.err = ReadAll(dir / "err.txt");
  return run;
}

}  // namespace

GameRun RunGameUntil(const std::filesystem::path& dir, const std::string& args,
                     const std::vector<std::string>& until, double seconds,
                     const std::string& game) {
  // exec, so that the signal reaches the game and not a shell in front of it.
  std::string cmd = "exec env " + Command(dir, args, game);
  std::filesystem::remove(dir / "err.txt");
  const char* argv[] = {"sh", "-c", cmd.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    return {};
  using namespace std::chrono;
  auto deadline = steady_clock::now() + duration<double>(seconds);
  int raw = 0;
  bool exited = false;
  while (steady_clock::now() < deadline) {
    // A wait that returns pid has reaped the child, so exited must keep the later code from
    // signalling or waiting for it again.
    if (waitpid(pid, &raw, WNOHANG) == pid) {
      exited = true;
      break;
    }
    std::string err = ReadAll(dir / "err.txt");
    auto seen = [&](const std::string& text) { return err.find(text) != std::string::npos; };
    // The texts may appear in any order; an empty list holds at once and stops the game on the
    // first pass.
    if (std::all_of(until.begin(), until.end(), seen)) break;
    std::this_thread::sleep_for(milliseconds(20));
  }
  if (!exited) {
    kill(pid, SIGINT);
    auto grace = steady_clock::now() + seconds * 1s;
    while (!exited && steady_clock::now() < grace) {
      exited = waitpid(pid, &raw, WNOHANG) == pid;
      if (!exited) std::this_thread::sleep_for(milliseconds(20));
    }
    if (!exited) {
      kill(pid, SIGKILL);
      waitpid(pid, &raw, 0);
    }
  }
  return Collect(dir, exited ? raw : -1);
}

GameRun RunGame(const std::filesystem::path& dir, const std::string& args,
                const std::string& game) {
  return Collect(dir, std::system(Command(dir, args, game).c_str()));
}

int SpawnHeadlessGame(const std::string& dataDir, const std::string& errFile,
                      const std::vector<std::string>& more) {
  // These pointers borrow from dataDir and more, which outlive the spawn call.
  std::vector<const char*> argv = {FIZZMELT_GAME_BIN, "--headless", "--data-dir", dataDir.c_str()};
  for (const auto& m : more) argv.push_back(m.c_str());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  if (posix_spawn(&pid, FIZZMELT_GAME_BIN, &files, nullptr, const_cast<char**>(argv.data()),
                  environ) != 0)
    pid = 0;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

}  // namespace desktoptest
