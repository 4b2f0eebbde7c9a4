// Builds the master database the game ships from its SQL source:
//   fizzmelt-build-master-db SOURCE.sql OUTPUT.db
// The output is written beside its final name and renamed into place, so an interrupted build
// never leaves half a database behind.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/AtomicFile.h"
#include "engine/Database.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE.sql OUTPUT.db\n", argv[0]);
    return 2;
  }
  std::filesystem::path source = argv[1];
  std::filesystem::path output = argv[2];
  std::string sql;
  if (!engine::ReadWholeFile(source, sql)) {
    std::fprintf(stderr, "cannot read %s\n", source.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(output.parent_path(), ec);
  auto temp = output;
  temp += ".building";
  std::filesystem::remove(temp, ec);
  {
    std::string error;
    auto db =
        engine::sql::Database::Open(temp, engine::sql::Database::Mode::ReadWriteCreate, &error);
    if (!db) {
      std::fprintf(stderr, "cannot create %s: %s\n", temp.c_str(), error.c_str());
      return 1;
    }
    if (!db->ExecScript("BEGIN;" + sql + "COMMIT;")) {
      std::fprintf(stderr, "%s: %s\n", source.c_str(), db->lastError().c_str());
      db.reset();
      std::filesystem::remove(temp, ec);
      return 1;
    }
  }
  std::filesystem::rename(temp, output, ec);
  if (ec) {
    std::fprintf(stderr, "cannot move %s into place: %s\n", output.c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}
