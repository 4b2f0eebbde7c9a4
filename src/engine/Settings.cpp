/*
 * Builds the game's settings as one map of text values and answers typed lookups from it. Load
 * starts from the built-in defaults and lays settings.json, then the environment, then the command
 * line over them, so a later source wins. One table of flags drives the parsing, the checks, the
 * key names and the usage text. A bad argument is recorded as an error and a bad file or
 * environment value as a warning; either way the value is skipped and loading goes on. Values stay
 * text until a getter converts them, and the folder lookups fall back to the XDG variables and
 * HOME.
 */
#include "engine/Settings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/AtomicFile.h"
#include "engine/Http.h"

namespace engine {
namespace {

// A key listed here has a value even when no source sets it, so a caller's fallback is not used
// for it: GetInt("width", 100) gives 540 after a plain start.
const std::map<std::string, std::string>& Defaults() {
  static const std::map<std::string, std::string> d = {
      {"headless", "false"}, {"frames", "0"},  {"seed", "0"},     {"development", "false"},
      {"server_url", ""},    {"width", "540"}, {"height", "960"}, {"screenshot", ""},
  };
  return d;
}

std::string FlagToKey(std::string flag) {
  std::replace(flag.begin(), flag.end(), '-', '_');
  return flag;
}

// The cast to unsigned char matters because toupper is undefined for negative values, and a key
// taken from settings.json may hold bytes outside ASCII.
std::string KeyToEnv(const std::string& key) {
  std::string env = "FIZZMELT_";
  for (char c : key) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return env;
}

// Why a flag's value is not one it takes, or empty when it is.
std::string BadValue(const Settings::Flag& flag, const std::string& v) {
  using K = Settings::FlagKind;
  // Shared with the lambda below: whole() fills n, so the range checks read n only after whole()
  // has succeeded.
  long long n = 0;
  auto whole = [&] {
    auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars stops at the first character it can't use, so the end pointer is compared as
    // well: "12x" parses 12 but is refused. A leading space or plus sign is refused too, while
    // "-5" passes here and is left to the range checks.
    return !v.empty() && r.ec == std::errc() && r.ptr == v.data() + v.size();
  };
  switch (flag.kind) {
    case K::Count:
      if (!whole() || n < 0 || n > 1'000'000'000) return "\"" + v + "\" is not a whole number >= 0";
      return {};
    case K::Number:
      if (!whole()) return "\"" + v + "\" is not a whole number";
      return {};
    case K::Pixels:
      if (!whole() || n < Settings::kMinPixels || n > Settings::kMaxPixels)
        return "\"" + v + "\" is not a size from " + std::to_string(Settings::kMinPixels) + " to " +
               std::to_string(Settings::kMaxPixels) + " pixels";
      return {};
    case K::Renderer:
      if (v != "software" && v != "accelerated")
        return "\"" + v + "\" is not software or accelerated";
      return {};
    case K::Text:
      if (v.empty()) return "empty";
      return {};
    case K::Address: {
      if (v.empty()) return "empty";
      std::string why;
      if (!HttpClient::AllowedUrl(v, &why))
        return "\"" + v + "\" is not an address the game can use (" + why + ")";
      return {};
    }
    // Switches are not checked here because the accepted spellings depend on the source: Load
    // allows only true and false on the command line, while the file and the environment go
    // through SwitchValue.
    case K::Switch:
      return {};
  }
  return {};
}

// Spellings are matched exactly, so "TRUE" or an empty text gives no value, which callers treat as
// a bad switch. GetBool must accept the same spellings, because Load stores the text of a switch
// unconverted.
std::optional<bool> SwitchValue(const std::string& v) {
  if (v == "true" || v == "1" || v == "yes") return true;
  if (v == "false" || v == "0" || v == "no") return false;
  return std::nullopt;
}

std::string JsonToText(const nlohmann::json& v) {
  // Strings are taken out directly because dump() would put quotes around them.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return v.dump();
}

// A value of settings.json as the file writes it, cut short.
std::string JsonShown(const nlohmann::json& v) {
  std::string text = v.dump();
  // 37 characters and three dots make 40, so a shown value is never longer than the limit tested.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Why a value of settings.json is not one its key takes, or empty when it is (or the key is
// not one the game reads). A key with a flag takes what the flag takes, in the JSON type of
// its kind or as text; the keys without a flag are text, but for the referrer's number.
std::string BadFileValue(const std::string& key, const nlohmann::json& v) {
  using K = Settings::FlagKind;
  std::optional<Settings::Flag> flag;
  for (const auto& f : Settings::Flags())
    if (FlagToKey(f.name) == key) flag = f;
  if (!flag) {
    if (key == "referrer_type") {
      flag = Settings::Flag{"referrer-type", K::Number, "N", ""};
    } else {
      const auto& keys = Settings::EnvironmentKeys();
      // A key nobody knows is not an error: Load still stores it, and it can then be overridden
      // from the environment like the others.
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) return {};
      flag = Settings::Flag{"", K::Text, "", ""};
    }
  }
  switch (flag->kind) {
    case K::Text:
    case K::Renderer:
    case K::Address:
      // An empty text is the same as none: the default.
      if (!v.is_string()) return JsonShown(v) + " is not text";
      // Returns before BadValue, which refuses an empty text; in the file an empty text or address
      // is allowed.
      if (flag->kind == K::Text || (flag->kind == K::Address && v.get<std::string>().empty()))
        return {};
      break;
    case K::Switch:
      if (v.is_boolean()) return {};
      if (!v.is_string() || !SwitchValue(v.get<std::string>()))
        return JsonShown(v) + " is not true or false";
      return {};
    case K::Count:
    case K::Number:
    case K::Pixels:
      // A number written with a fraction, such as 540.0, is refused although it is whole; 540 and
      // "540" both go on to the range check.
      if (!v.is_number_integer() && !v.is_string()) return JsonShown(v) + " is not a whole number";
      break;
  }
  return BadValue(*flag, JsonToText(v));
}

// What the game does without a value of its own, where a player could not guess it.
std::string DefaultShown(const std::string& key) {
  return key == "server_url" ? " (the game's own server)" : "";
}

}  // namespace

Settings::Settings() : values_(Defaults()) {}

const std::vector<Settings::Flag>& Settings::Flags() {
  using K = FlagKind;
  // Built once and handed out by reference. Load compares iterators from separate calls of
  // Flags(), which works only because each call returns this same vector.
  static const std::vector<Flag> flags = {
      {"help", K::Switch, "", "print this usage and exit"},
      {"version", K::Switch, "", "print the version and exit"},
      {"headless", K::Switch, "",
       "run without a window (N frames with --frames, else until stopped)"},
      {"frames", K::Count, "N", "run N frames and exit (0: until the window closes)"},
      {"screenshot", K::Text, "FILE", "write the screen as PNG after the frames and exit"},
      {"scene", K::Text, "NAME", "open the scene NAME after the boot scene"},
      {"ready-stage", K::Count, "N", "open the ready window of stage N on the map"},
      {"data-dir", K::Text, "DIR", "keep saves and settings in DIR"},
      {"config-dir", K::Text, "DIR", "read settings.json and secrets from DIR"},
      {"server-url", K::Address, "URL",
       "use the game server at URL, https (default: one in the game)"},
      {"site-url", K::Text, "URL", "the site the help and policy pages open"},
      {"seed", K::Number, "S", "seed of the random streams"},
      {"width", K::Pixels, "PX", "game area width (120 to 8192)"},
      {"height", K::Pixels, "PX", "game area height (120 to 8192)"},
      {"renderer", K::Renderer, "software|accelerated", "how the window draws"},
      {"verbose", K::Switch, "", "log every request (secrets masked) and reply (cut short)"},
      {"development", K::Switch, "", "development build behaviour (verbose logs)"},
      {"release", K::Switch, "", "player build behaviour (the default)"},
      {"debug-device-ids", K::Text, "IDS", "device ids that see the debug worlds"},
  };
  return flags;
}

const std::vector<std::string>& Settings::SwitchFlags() {
  static const std::vector<std::string> s = [] {
    std::vector<std::string> out;
    for (auto& f : Flags())
      if (f.kind == FlagKind::Switch) out.push_back(f.name);
    return out;
  }();
  return s;
}

const std::vector<std::string>& Settings::EnvironmentKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    // Help and version are actions of a single run, so they can't be switched on from the
    // environment.
    for (auto& f : Flags())
      if (std::string_view(f.name) != "help" && std::string_view(f.name) != "version")
        out.push_back(FlagToKey(f.name));
    // Keys without a flag: secrets and the services' addresses, kept out of command lines.
    for (const char* key :
         {"db_key", "security_password", "security_salt", "referrer_type", "ad_link",
          "analytics_tracking_id", "analytics_url", "error_image_url", "promotion_url"})
      out.push_back(key);
    return out;
  }();
  return keys;
}

std::string Settings::EnvironmentName(const std::string& key) {
  return KeyToEnv(key);
}

std::string Settings::Usage() {
  std::string out =
      "usage: fizzmelt [FLAG...]\n\nFlags (each also --FLAG=VALUE; each but --help and "
      "--version also FIZZMELT_<FLAG> in the environment, as FIZZMELT_SERVER_URL for "
      "--server-url, or a key of settings.json such as \"server_url\"):\n";
  for (auto& f : Flags()) {
    std::string left = std::string("  --") + f.name + (*f.value ? std::string(" ") + f.value : "");
    // Pads the flag column so the help texts line up. The renderer line is the tightest at 33
    // characters; a longer name or value would push its own help text to the right.
    if (left.size() < 34) left.resize(34, ' ');
    out += left + " " + f.help + "\n";
  }
  return out;
}

Settings::EnvLookup Settings::SystemEnv() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    // Copied because the memory getenv points to may change with a later change of the
    // environment. A variable set to nothing comes back as an empty text, not as absent.
    return std::string(v);
  };
}

Settings Settings::Load(int argc, const char* const* argv, const EnvLookup& env) {
  Settings s;
  // Flags first into their own map: they win, but the config folder they name must be known
  // before settings.json can be read.
  std::map<std::string, std::string> flags;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // A bare "--" and single-dash arguments are refused; there is no marker for the end of flags.
    if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
      s.errors_.push_back("unexpected argument: " + arg);
      continue;
    }
    std::string name = arg.substr(2), value;
    // Only the first equals sign splits, so "--scene=a=b" gives the scene "a=b".
    auto eq = name.find('=');
    bool inlineValue = eq != std::string::npos;
    if (inlineValue) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    auto flag =
        std::find_if(Flags().begin(), Flags().end(), [&](const Flag& f) { return name == f.name; });
    if (flag == Flags().end()) {
      s.errors_.push_back("unknown flag --" + name);
      continue;
    }
    if (flag->kind == FlagKind::Switch) {
      if (!inlineValue) value = "true";
      if (value != "true" && value != "false") {
        s.errors_.push_back("flag --" + name + " is a switch: true or false, not " + value);
        continue;
      }
    } else if (!inlineValue) {
      // The next flag is not this one's value: "--frames --headless" lacks the count.
      if (i + 1 >= argc || std::string_view(argv[i + 1]).rfind("--", 0) == 0) {
        s.errors_.push_back("flag --" + name + " needs a value (" + flag->value + ")");
        continue;
      }
      // Takes the next argument and steps past it, so the loop does not read it as a flag. Only a
      // double dash marks a flag, so "--seed -5" works.
      value = argv[++i];
    }
    if (std::string why = BadValue(*flag, value); !why.empty()) {
      s.errors_.push_back("bad value for --" + name + ": " + why);
      continue;
    }
    if (name == "help") s.help_ = value == "true";
    if (name == "version") s.version_ = value == "true";
    std::string key = FlagToKey(name);
    // Release is stored as the opposite of development. Both flags write the same key, so the
    // later one on the command line wins, and "--release=false" turns development on.
    if (key == "release") {
      key = "development";
      value = value == "true" ? "false" : "true";
    }
    if (key == "help" || key == "version") continue;
    flags[key] = value;
  }

  // An empty lookup function counts as an environment with nothing set.
  auto envValue = [&](const std::string& key) { return env ? env(KeyToEnv(key)) : std::nullopt; };
  // ConfigDir reads these two keys from the map, so they have to be in place before the file is
  // located, with the flag over the environment.
  for (const char* key : {"data_dir", "config_dir"}) {
    if (auto v = envValue(key)) s.values_[key] = *v;
    if (flags.count(key)) s.values_[key] = flags[key];
  }

  std::string text;
  auto file = s.ConfigDir() / "settings.json";
  std::error_code ec;
  bool present = std::filesystem::exists(file, ec);
  if (present && !ReadWholeFile(file, text)) {
    s.warnings_.push_back("settings: " + file.string() + " cannot be read; ignored");
  } else if (present) {
    // With exceptions turned off, broken JSON gives a discarded value that is not an object, so it
    // gets the same warning as a valid array or number.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
      s.warnings_.push_back("settings: " + file.string() + " is not a JSON object; ignored");
    } else {
      for (auto& [key, v] : doc.items()) {
        if (std::string why = BadFileValue(key, v); !why.empty()) {
          s.warnings_.push_back("settings: \"" + key + "\" in " + file.string() + ": " + why +
                                "; its default is used" + DefaultShown(key));
          continue;
        }
        // This may overwrite a folder taken from the environment above; the environment pass and
        // the flags put their own values back afterwards.
        s.values_[key] = JsonToText(v);
      }
    }
  }

  // Environment for every flag, every other key the game reads, and those the file named. A
  // flag's value from the environment gets the flag's check; a bad one is dropped with a warning.
  std::vector<std::string> keys = EnvironmentKeys();
  // Adds keys known only from the defaults or the file. The list is a copy, so the shared one
  // stays as it was.
  for (auto& [key, v] : s.values_)
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  for (auto& key : keys) {
    auto v = envValue(key);
    if (!v) continue;
    auto flag = std::find_if(Flags().begin(), Flags().end(),
                             [&](const Flag& f) { return FlagToKey(f.name) == key; });
    // Keys without a flag have no kind to check against and are taken as they are.
    std::string why = flag == Flags().end() ? std::string() : BadValue(*flag, *v);
    std::optional<bool> on = SwitchValue(*v);
    if (flag != Flags().end() && flag->kind == FlagKind::Switch && !on)
      why = "\"" + *v + "\" is not true or false";
    if (!why.empty()) {
      s.warnings_.push_back("settings: " + KeyToEnv(key) + " " + why + "; ignored" +
                            (s.Get(key).empty() ? DefaultShown(key) : ""));
      continue;
    }
    // The value is known to be present here, since an unreadable switch was dropped just above.
    // Release comes after development in the flag table, so it wins when the environment sets
    // both.
    if (key == "release") {
      s.values_["development"] = *on ? "false" : "true";
      continue;
    }
    s.values_[key] = *v;
  }
  // Must stay after the file and the environment for the command line to win. These values were
  // checked while parsing.
  for (auto& [key, value] : flags) s.values_[key] = value;
  // A size from the file or the environment gets the flag's check too; a bad one is dropped
  // with a warning and the game opens at its usual size.
  for (const auto& f : Flags()) {
    if (f.kind != FlagKind::Pixels) continue;
    auto it = s.values_.find(FlagToKey(f.name));
    if (it == s.values_.end()) continue;
    if (std::string why = BadValue(f, it->second); !why.empty()) {
      s.warnings_.push_back("settings: " + it->first + " " + why + "; the usual size is used");
      s.values_.erase(it);
    }
  }
  return s;
}

// The fallback is only for a key that is absent: one stored as an empty text returns that empty
// text.
std::string Settings::Get(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

// The whole text must be a number that fits an int. Empty text, "540px" and an overflowing value
// all give the fallback, even if some leading digits were read.
int Settings::GetInt(const std::string& key, int fallback) const {
  auto v = Get(key);
  int out = fallback;
  auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  return r.ec == std::errc() && r.ptr == v.data() + v.size() ? out : fallback;
}

double Settings::GetDouble(const std::string& key, double fallback) const {
  auto v = Get(key);
  double out = fallback;
  auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  return r.ec == std::errc() && r.ptr == v.data() + v.size() ? out : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) const {
  auto v = Get(key);
  if (v == "true" || v == "1" || v == "yes") return true;
  if (v == "false" || v == "0" || v == "no") return false;
  return fallback;
}

// An explicit folder wins, then XDG_DATA_HOME, then HOME; without HOME the path is relative to the
// working directory. The last two are read from the process itself, not through the lookup given
// to Load.
std::filesystem::path Settings::DataDir() const {
  if (auto v = Get("data_dir"); !v.empty()) return v;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::filesystem::path(xdg) / "fizzmelt";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share/fizzmelt";
}

std::filesystem::path Settings::ConfigDir() const {
  if (auto v = Get("config_dir"); !v.empty()) return v;
  // A chosen data folder takes the configuration with it, ahead of XDG_CONFIG_HOME: with data_dir
  // "/tmp/a", settings.json is looked for in "/tmp/a/config".
  if (auto v = Get("data_dir"); !v.empty()) return std::filesystem::path(v) / "config";
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg) return std::filesystem::path(xdg) / "fizzmelt";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".config/fizzmelt";
}

}  // namespace engine
