#pragma once
// Files that hold a credential (the account's device and registered ids, the server's change
// codes) are readable by their owner only: folders 0700, files 0600. Existing ones made before
// are tightened when they are opened.
#include <filesystem>
#include <string>

namespace engine {

// Creates the folder (and missing parents) owner-only and tightens it if it exists; false (with
// the reason) when it cannot be made.
bool MakePrivateFolder(const std::filesystem::path& folder, std::string* error = nullptr);
// Tightens a file to 0600 if it exists, and the SQLite side files beside it.
void MakePrivateFile(const std::filesystem::path& file);

}  // namespace engine
