#pragma once
// Files that hold a credential (the account's device and registered ids, the server's change
// codes) are readable by their owner only: folders 0700, files 0600. Existing ones made before
// are tightened when they are opened: the group's and the others' access is taken away, the
// owner's own left as it is (a folder or file the player made read-only stays read-only).
#include <filesystem>
#include <string>

namespace engine {

// Creates the folder (and missing parents) owner-only and tightens it if it exists; false (with
// the reason) when it cannot be made.
bool MakePrivateFolder(const std::filesystem::path& folder, std::string* error = nullptr);
// Tightens a file (0600 as the game makes it) if it exists, and the SQLite side files beside it.
void MakePrivateFile(const std::filesystem::path& file);

}  // namespace engine
