#pragma once
// Ctrl+C, a polite kill and a closed terminal (SIGINT, SIGTERM, SIGHUP) ask the game to stop
// like closing its window does: the frame loops see the request, and the normal exit flow (save,
// final upload) runs.
namespace engine {

// Installs the handlers (once; before SDL, which is told to keep its own out of the way).
void InstallStopSignals();
bool StopRequested();
// Tests ask for a stop without a signal.
void RequestStop();

}  // namespace engine
