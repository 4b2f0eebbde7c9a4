/*
 * Carries out one operator command on a data folder and answers the process's exit code.
 * RunOperatorCommand walks the arguments once, setting the clock and collecting the command with
 * its options, then opens the database with the same schema steps the route table holds and hands
 * it to the command's function. That function checks the options, calls the event or present store
 * and prints the outcome. Without a command the remaining arguments go back to the caller and no
 * database is opened.
 */
#include "Operator.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include "EventStore.h"
#include "PresentStore.h"
#include "Routes.h"

namespace server {
namespace {

using Options = std::map<std::string, std::string>;

// Answers 2, so a caller can report and leave in one return. The message goes to stderr, which
// keeps stdout for the ids and counts a script may read.
int Fail(const std::string& message) {
  std::fprintf(stderr, "fizzmelt-server: %s\n", message.c_str());
  return 2;
}

std::unique_ptr<engine::sql::Database> OpenData(const std::string& dir, std::string* error) {
  std::error_code ec;
  // The error code is not looked at here: a folder that could not be made shows itself when the
  // database file in it fails to open.
  std::filesystem::create_directories(dir, ec);
  auto db = engine::sql::Database::Open(std::filesystem::path(dir) / "server.db",
                                        engine::sql::Database::Mode::ReadWriteCreate, error);
  // A serving server may hold the write lock for a moment: wait for it.
  if (!db || !db->ExecScript("PRAGMA busy_timeout = 5000; PRAGMA journal_mode = WAL;"))
    return nullptr;
  RouteTable routes = BuildRouteTable();
  // These steps run again for each command, on a database that may already have them, so every
  // schema step must bear being repeated.
  for (const auto& sql : routes.schema())
    if (!db->ExecScript(sql)) {
      if (error) *error = db->lastError();
      return nullptr;
    }
  return db;
}

// None stands for an option that is absent, unreadable or outside 32 bits (3000000000 is above
// 2147483647), so a caller's value_or gives its default in all three cases.
std::optional<int> Number(const Options& o, const std::string& name) {
  auto it = o.find(name);
  if (it == o.end()) return std::nullopt;
  auto v = ParseInteger(it->second);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int>(*v);
}

std::string Text(const Options& o, const std::string& name) {
  auto it = o.find(name);
  return it == o.end() ? std::string() : it->second;
}

int AddEventCommand(engine::sql::Database& db, const Options& o) {
  events::NewEvent e;
  auto kind = Number(o, "--kind");
  if (!kind) return Fail("add-event needs --kind 0, 1 or 2");
  e.kind = *kind;
  e.weekly = o.count("--weekly") != 0;
  e.name = Text(o, "--name");
  e.nameEn = Text(o, "--name-en");
  int64_t now = UtcSeconds();
  auto start = o.count("--start") ? ParseUtcDateTime(Text(o, "--start")) : now;
  auto end = o.count("--end") ? ParseUtcDateTime(Text(o, "--end")) : *start + 7 * 86400;
  if (!start || !end) return Fail("--start and --end are \"yyyy-MM-dd HH:mm:ss\" (UTC)");
  e.start = *start;
  e.end = *end;
  e.mapNo = Number(o, "--map").value_or(1);
  e.stageSet = Number(o, "--set").value_or(2);
  auto id = events::AddEvent(db, e);
  if (!id) return Fail("the event was refused (kind, period, map or stage set)");
  std::printf("%lld\n", static_cast<long long>(*id));
  return 0;
}

int AddPresentCommand(engine::sql::Database& db, const Options& o) {
  auto category = Number(o, "--category"), item = Number(o, "--item"),
       amount = Number(o, "--amount");
  std::string device = Text(o, "--device");
  if (device.empty() || !category || !item || !amount)
    return Fail("add-present needs --device, --category, --item and --amount");
  // The last field, the origin, is empty: running the same command twice gives two presents.
  auto id = AddPresent(db, {device, *category, *item, *amount, Text(o, "--message"), ""});
  if (!id) return Fail("the present was refused (an amount below 1?)");
  std::printf("%lld\n", static_cast<long long>(*id));
  return 0;
}

int EndEventsCommand(engine::sql::Database& db) {
  // Opened before the events are ended, and the counts are printed only once the commit has
  // succeeded.
  engine::sql::Transaction tx(db);
  auto r = events::EndEvents(db, UtcSeconds());
  if (!tx.Commit()) return Fail("the ended events could not be stored");
  std::printf("%d events ended, %lld presents given\n", r.events,
              static_cast<long long>(r.presents));
  return 0;
}

}  // namespace

std::optional<int> RunOperatorCommand(std::vector<std::string>& args) {
  std::vector<std::string> rest;
  std::string command, dataDir;
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool hasValue = i + 1 < args.size();
    if (a == "--clock") {
      auto at = hasValue ? ParseUtcDateTime(args[++i]) : std::nullopt;
      if (!at) return Fail("--clock needs \"yyyy-MM-dd HH:mm:ss\" (UTC)");
      // The clock is kept as a distance from the real time, so it runs on from the given moment:
      // one set a day ahead gets an offset of 86400.
      SetClockOffset(*at - static_cast<int64_t>(std::time(nullptr)));
    } else if (a == "add-event" || a == "add-present" || a == "end-events") {
      command = a;
    } else if (!command.empty() && a == "--weekly") {
      // A flag without a value: only its presence is asked for later, and the argument after it is
      // read as the next option.
      options.emplace(a, std::string(1, '1'));
    } else if (!command.empty() && a.rfind("--", 0) == 0 && hasValue) {
      // Taking the value along with its option keeps a name or message that reads like a command
      // from being taken for one. An option given twice keeps its last value.
      options[a] = args[++i];
    } else {
      // The index is not moved on, so the folder's name follows into the remaining arguments on
      // the next pass. After a command this option would land in the branch above instead, which
      // is why it must come first.
      if (a == "--data-dir" && hasValue) dataDir = args[i + 1];
      rest.push_back(a);
    }
  }
  if (command.empty()) {
    args = std::move(rest);
    return std::nullopt;
  }
  if (dataDir.empty()) return Fail(command + " needs --data-dir DIR before it");
  std::string error;
  auto db = OpenData(dataDir, &error);
  if (!db) return Fail("cannot open the data in " + dataDir + ": " + error);
  if (command == "add-event") return AddEventCommand(*db, options);
  if (command == "add-present") return AddPresentCommand(*db, options);
  return EndEventsCommand(*db);
}

}  // namespace server
