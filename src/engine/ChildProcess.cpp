/*
 * Starts a program through posix_spawn: file actions set up its streams, attributes its signals
 * and process group, and the spawn applies both. The caller gets the process id at once; nothing
 * here waits for the child.
 */
#include "engine/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace engine {

pid_t ChildProcess::Start() const {
  if (argv.empty()) return -1;
  std::vector<char*> raw;
  for (const auto& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
  raw.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const int streams[] = {in, out, err};
  // Actions run in the order added, so these copies are made before the descriptors above stderr
  // are closed. kGamesOwn matches neither branch and leaves the stream inherited.
  for (int target = 0; target < 3; ++target) {
    const int given = streams[target];
    if (given == kNullDevice)
      posix_spawn_file_actions_addopen(&files, target, "/dev/null",
                                       target == 0 ? O_RDONLY : O_WRONLY, 0);
    else if (given >= 0)
      posix_spawn_file_actions_adddup2(&files, given, target);
  }
  // The game's own descriptors are close-on-exec; this also covers one a library or the game's
  // parent left open.
  posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (ownGroup) {
    flags |= POSIX_SPAWN_SETPGROUP;
    // Group 0 stands for a new group numbered after the child itself.
    posix_spawnattr_setpgroup(&attr, 0);
  }
  posix_spawnattr_setflags(&attr, flags);
  sigset_t none, defaults;
  // Blocked and ignored signals would otherwise carry over into the new program.
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  sigemptyset(&defaults);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&defaults, s);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  pid_t pid = 0;
  // Failure comes back as an error number, not through errno.
  const int failed = searchPath ? posix_spawnp(&pid, raw[0], &files, &attr, raw.data(), environ)
                                : posix_spawn(&pid, raw[0], &files, &attr, raw.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&files);
  return failed ? -1 : pid;
}

}  // namespace engine
