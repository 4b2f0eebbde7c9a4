#pragma once
// The stand-in server's operations: a route table of (path, handler). A handler takes the parsed
// form fields and the server's database and answers one JSON object. Each group of operations
// lives in its own file and adds its schema and routes through a Register function listed in
// Routes.cpp. Handlers that only read are added with AddRead: they run beside each other and
// beside the writers, each in one snapshot; every other handler runs alone among the writers, so
// it may use transactions freely.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Database.h"

namespace server {

// The two service roots the game talks to.
inline constexpr std::string_view kMainRoot = "/Fizzmelt_2Web/rest/";
inline constexpr std::string_view kCustomRoot = "/Fizzmelt_2CustomWeb/rest/";

// Form fields in the order received; a name may repeat.
class Form {
 public:
  Form() = default;
  explicit Form(std::vector<std::pair<std::string, std::string>> fields)
      : fields_(std::move(fields)) {}
  // Decodes "a=1&b=x%20y"; false for a body that is not a well-formed form.
  static bool Parse(std::string_view body, Form& out);

  bool Has(const std::string& name) const;
  // The first value of `name`, or the fallback.
  std::string Get(const std::string& name, const std::string& fallback = "") const;
  // A decimal integer; the fallback when absent or not a number (C locale, whole text).
  int64_t GetInt(const std::string& name, int64_t fallback = 0) const;
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
  // "name=value ..." for the log, secret values masked.
  std::string ForLog() const;
  static bool IsSecretName(std::string_view name);

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

using Handler = std::function<nlohmann::json(const Form&, engine::sql::Database&)>;
// A read that answers its JSON object already written, so parts kept between requests are sent
// as they are (RankingCache.h).
using TextHandler = std::function<std::string(const Form&, engine::sql::Database&)>;

// A write split around the one writer thread so that it does only the database part: the
// handler reads the form on the request's own thread and answers a StagedWrite; its Write runs
// on the writer (in the request's savepoint) and keeps plain values; Reply turns them into the
// answer on the request's thread once the batch is committed.
class StagedWrite {
 public:
  virtual ~StagedWrite() = default;
  virtual void Write(engine::sql::Database& db) = 0;
  virtual nlohmann::json Reply() = 0;
};
using StagedHandler = std::function<std::unique_ptr<StagedWrite>(const Form&)>;

class RouteTable {
 public:
  // `root` is one of the service roots, `operation` the path under it ("user/register"). An
  // operation answers POST only; one added with AddRead changes nothing and answers GET too.
  void Add(std::string_view root, std::string_view operation, Handler handler);
  void AddRead(std::string_view root, std::string_view operation, Handler handler);
  void AddReadText(std::string_view root, std::string_view operation, TextHandler handler);
  // A write whose protocol sends it as a GET with a query (a measurement hit): it answers GET too.
  void AddGetWrite(std::string_view root, std::string_view operation, Handler handler);
  // A write in stages (its Handler runs the stages one after the other).
  void AddStaged(std::string_view root, std::string_view operation, StagedHandler handler);
  // Kept for the server's life: without the room a script built piece by piece grew into.
  void AddSchema(std::string sql) {
    sql.shrink_to_fit();
    schema_.push_back(std::move(sql));
  }
  // Every operation has a Handler (a text one's parses its text); a read added with a
  // TextHandler has that too.
  const Handler* Find(const std::string& path) const;
  const TextHandler* FindText(const std::string& path) const;
  const StagedHandler* FindStaged(const std::string& path) const;
  bool IsRead(const std::string& path) const { return reads_.count(path) != 0; }
  bool AcceptsGet(const std::string& path) const {
    return IsRead(path) || getWrites_.count(path) != 0;
  }
  const std::vector<std::string>& schema() const { return schema_; }
  std::vector<std::string> Paths() const;

 private:
  std::unordered_map<std::string, Handler> routes_;
  std::unordered_map<std::string, TextHandler> texts_;
  std::unordered_map<std::string, StagedHandler> staged_;
  std::unordered_set<std::string> reads_;
  std::unordered_set<std::string> getWrites_;
  std::vector<std::string> schema_;
};

// Every group of operations; add a new group's Register call in Routes.cpp.
RouteTable BuildRouteTable();
void RegisterAccountOperations(RouteTable& table);
void RegisterHistoryOperations(RouteTable& table);
void RegisterCustomOperations(RouteTable& table);
void RegisterStageOperations(RouteTable& table);
void RegisterHouseOperations(RouteTable& table);
void RegisterShopOperations(RouteTable& table);
void RegisterEventOperations(RouteTable& table);
void RegisterBonusOperations(RouteTable& table);
void RegisterIncentiveOperations(RouteTable& table);
void RegisterWeeklyOperations(RouteTable& table);
void RegisterRankingOperations(RouteTable& table);
void RegisterPresentOperations(RouteTable& table);
void RegisterAdOperations(RouteTable& table);
void RegisterShareOperations(RouteTable& table);
void RegisterRewardOperations(RouteTable& table);

// The reward server's root, beside the two game roots.
inline constexpr std::string_view kRewardRoot = "/ZqvReward/rest/";
// The device's install-reward count ("user/updateUserStatus" with "user_state06"): stored on
// its own, never taken for a backup upload.
bool IsInstallRewardCount(const Form& form);
nlohmann::json StoreInstallRewardCount(const Form& form, engine::sql::Database& db);
// The operator's list of promoted apps (a JSON array of app rows), replacing the old one.
bool ReplaceRewardApps(engine::sql::Database& db, const nlohmann::json& apps, std::string* error);

// Shared by the handlers.
std::string NewToken(size_t hexDigits);              // random lower-case hex
std::string NewDigits(size_t digits);                // random decimal digits
std::string UtcDateTime(int64_t offsetSeconds = 0);  // "yyyy-MM-dd HH:mm:ss"
int64_t UtcSeconds();
// The server's clock runs this many seconds ahead of the wall clock (an operator setting, so a
// test can serve a given day); 0 by default.
void SetClockOffset(int64_t seconds);
// "yyyy-MM-dd HH:mm:ss" (UTC) as seconds since the epoch, or none.
std::optional<int64_t> ParseUtcDateTime(std::string_view text);
std::string FormatUtcDateTime(int64_t seconds);
// A whole decimal number (C locale, the whole text), or none.
std::optional<int64_t> ParseInteger(std::string_view text);
nlohmann::json FormAsJson(const Form& form);  // {"name": "value", ...}, the last value of a name
// A JSON object of values already written as JSON, its keys in the order a JSON object of the
// library writes them (sorted), so a reply is the same text however it was made.
std::string ObjectText(std::vector<std::pair<std::string, std::string>> fields);

// The house part of a device's backup: "userCats" and the furniture arrays put into `reply`;
// moved to another device (whose own house backup is dropped) by a transfer.
void AddHouseBackup(engine::sql::Database& db, const std::string& deviceId, nlohmann::json& reply);
bool MoveHouseBackup(engine::sql::Database& db, const std::string& from, const std::string& to);

}  // namespace server
