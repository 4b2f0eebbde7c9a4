/*
 * Decodes form bodies, keeps the table of paths and handlers, and supplies the token, number,
 * clock and JSON text helpers. Each registration goes through RouteTable::Add, which clears the
 * path's earlier marks before the variant sets its own, so a path registered twice keeps only its
 * latest kind. Lookups return pointers into the table's maps, so a path must not be registered
 * again while its handler is in use. UtcDateTime takes its time from UtcSeconds, so both move with
 * the one process-wide offset.
 */
#include "Routes.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <ctime>

#include "engine/Crypto.h"
#include "engine/Redact.h"

namespace server {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Decode(std::string_view in, std::string& out) {
  out.clear();
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both digits must lie inside the input: "%2" has i + 2 equal to the size and fails, "%20"
      // passes.
      if (i + 2 >= in.size()) return false;
      int hi = HexValue(in[i + 1]), lo = HexValue(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      // "%4A" becomes 4 * 16 + 10 = 74, the letter J.
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return true;
}

}  // namespace

// Splits on '&' and '=' before decoding, so an encoded "%26" or "%3D" stays part of its value. On
// failure the fields read before the bad piece remain in `out`.
bool Form::Parse(std::string_view body, Form& out) {
  out.fields_.clear();
  if (body.empty()) return true;
  size_t pos = 0;
  // A trailing '&' leaves pos equal to the size, which substr accepts as an empty piece; after the
  // last piece pos is size + 1 and the loop ends.
  while (pos <= body.size()) {
    size_t amp = body.find('&', pos);
    if (amp == std::string_view::npos) amp = body.size();
    std::string_view piece = body.substr(pos, amp - pos);
    if (!piece.empty()) {
      size_t eq = piece.find('=');
      // "a" and "=1" are refused, "a=" is an empty value, and "a=b=c" gives the value "b=c".
      if (eq == std::string_view::npos || eq == 0) return false;
      std::string name, value;
      if (!Decode(piece.substr(0, eq), name) || !Decode(piece.substr(eq + 1), value)) return false;
      out.fields_.emplace_back(std::move(name), std::move(value));
    }
    pos = amp + 1;
  }
  return true;
}

bool Form::Has(const std::string& name) const {
  return std::any_of(fields_.begin(), fields_.end(), [&](auto& f) { return f.first == name; });
}

std::string Form::Get(const std::string& name, const std::string& fallback) const {
  for (auto& [n, v] : fields_) {
    if (n == name) return v;
  }
  return fallback;
}

int64_t Form::GetInt(const std::string& name, int64_t fallback) const {
  std::string v = Get(name);
  int64_t out = fallback;
  auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  // For "12x" from_chars stores 12 and stops early, so the end pointer is checked as well as the
  // error. Overflow also gives the fallback.
  return r.ec == std::errc() && r.ptr == v.data() + v.size() && !v.empty() ? out : fallback;
}

bool Form::IsSecretName(std::string_view name) {
  return engine::IsSecretFieldName(name);
}

std::string Form::ForLog() const {
  std::string out;
  for (auto& [n, v] : fields_) {
    if (!out.empty()) out += ' ';
    std::string name = n.size() > 64 ? n.substr(0, 64) + "..." : n;
    out += name + "=";
    // The test uses the full name, not the shortened one. An empty value stays empty, so the log
    // shows that nothing was sent.
    if (IsSecretName(n) || engine::LooksLikeIdentifier(v))
      out += v.empty() ? "" : "***";
    else
      out += v.size() > 64 ? v.substr(0, 64) + "..." : v;
  }
  // Keep a log line readable whatever a client sends.
  for (char& c : out) {
    // The cast matters where char is signed: UTF-8 bytes would be negative and turn into '?'.
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return out;
}

void RouteTable::Add(std::string_view root, std::string_view operation, Handler handler) {
  // Joined without a separator, so the root must end in '/'.
  std::string path = std::string(root) + std::string(operation);
  reads_.erase(path);
  getWrites_.erase(path);
  texts_.erase(path);
  staged_.erase(path);
  routes_[path] = std::move(handler);
}

void RouteTable::AddStaged(std::string_view root, std::string_view operation,
                           StagedHandler handler) {
  // Captures a copy, because the original is moved into staged_ below.
  Add(root, operation, [handler](const Form& form, engine::sql::Database& db) {
    auto write = handler(form);
    write->Write(db);
    return write->Reply();
  });
  // Must follow Add, which erases the path's staged entry.
  staged_[std::string(root) + std::string(operation)] = std::move(handler);
}

const StagedHandler* RouteTable::FindStaged(const std::string& path) const {
  auto it = staged_.find(path);
  return it == staged_.end() ? nullptr : &it->second;
}

void RouteTable::AddGetWrite(std::string_view root, std::string_view operation, Handler handler) {
  Add(root, operation, std::move(handler));
  getWrites_.insert(std::string(root) + std::string(operation));
}

void RouteTable::AddRead(std::string_view root, std::string_view operation, Handler handler) {
  Add(root, operation, std::move(handler));
  reads_.insert(std::string(root) + std::string(operation));
}

void RouteTable::AddReadText(std::string_view root, std::string_view operation,
                             TextHandler handler) {
  AddRead(root, operation, [handler](const Form& form, engine::sql::Database& db) {
    // With exceptions off, malformed text gives a discarded JSON value instead of a throw.
    return nlohmann::json::parse(handler(form, db), nullptr, false);
  });
  // Set after AddRead, whose call to Add erases the path's text entry.
  texts_[std::string(root) + std::string(operation)] = std::move(handler);
}

const TextHandler* RouteTable::FindText(const std::string& path) const {
  auto it = texts_.find(path);
  return it == texts_.end() ? nullptr : &it->second;
}

const Handler* RouteTable::Find(const std::string& path) const {
  auto it = routes_.find(path);
  return it == routes_.end() ? nullptr : &it->second;
}

std::vector<std::string> RouteTable::Paths() const {
  std::vector<std::string> out;
  for (auto& [p, h] : routes_) out.push_back(p);
  // The map has no fixed order; sorting makes the list repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

RouteTable BuildRouteTable() {
  RouteTable table;
  RegisterAccountOperations(table);
  RegisterHistoryOperations(table);
  RegisterCustomOperations(table);
  RegisterStageOperations(table);
  RegisterHouseOperations(table);
  RegisterShopOperations(table);
  RegisterEventOperations(table);
  RegisterBonusOperations(table);
  RegisterIncentiveOperations(table);
  RegisterWeeklyOperations(table);
  RegisterRankingOperations(table);
  RegisterPresentOperations(table);
  RegisterAdOperations(table);
  RegisterShareOperations(table);
  RegisterRewardOperations(table);
  return table;
}

std::string NewToken(size_t hexDigits) {
  // Rounds up for odd lengths: 5 digits take 3 bytes, which give 6 digits, cut to 5 below.
  auto bytes = engine::crypto::RandomBytes((hexDigits + 1) / 2);
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (auto b : bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  out.resize(hexDigits);
  return out;
}

std::string NewDigits(size_t digits) {
  auto bytes = engine::crypto::RandomBytes(digits);
  std::string out;
  for (auto b : bytes) out += static_cast<char>('0' + b % 10);
  return out;
}

// Unlike GetInt, tells a failed parse from every valid number. "-7" and "007" parse; "+7", " 7"
// and "7x" do not.
std::optional<int64_t> ParseInteger(std::string_view text) {
  int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
    return std::nullopt;
  return v;
}

namespace {
// Atomic, so the offset can change while other threads read the clock.
std::atomic<int64_t> g_clockOffset{0};
}  // namespace

void SetClockOffset(int64_t seconds) {
  g_clockOffset = seconds;
}

int64_t UtcSeconds() {
  return static_cast<int64_t>(std::time(nullptr)) + g_clockOffset.load();
}

std::optional<int64_t> ParseUtcDateTime(std::string_view text) {
  std::tm tm{};
  // strptime needs a terminated string, which a string_view does not promise.
  std::string copy(text);
  const char* end = strptime(copy.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
  if (!end || *end != '\0') return std::nullopt;
  // timegm reads the fields as UTC; mktime would apply the machine's time zone.
  return static_cast<int64_t>(timegm(&tm));
}

std::string UtcDateTime(int64_t offsetSeconds) {
  return FormatUtcDateTime(UtcSeconds() + offsetSeconds);
}

std::string FormatUtcDateTime(int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// Values go in verbatim, so a string value must arrive already quoted; only keys are escaped.
// {"eof", "true"} and {"a", "[1]"} give {"a":[1],"eof":true}.
std::string ObjectText(std::vector<std::pair<std::string, std::string>> fields) {
  std::sort(fields.begin(), fields.end());
  std::string out = "{";
  for (auto& [key, value] : fields) {
    if (out.size() > 1) out += ',';
    out += nlohmann::json(key).dump() + ":" + value;
  }
  return out + "}";
}

nlohmann::json FormAsJson(const Form& form) {
  nlohmann::json o = nlohmann::json::object();
  // Assignment lets a repeated name's later value win, while Form::Get returns the first:
  // "a=1&a=2" gives "2" here and "1" there.
  for (auto& [n, v] : form.fields()) o[n] = v;
  return o;
}

}  // namespace server
