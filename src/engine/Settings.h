#pragma once
// Settings, each layer over the one before: built-in defaults < settings.json in the config
// folder < FIZZMELT_* environment < command-line flags. Keys are snake_case: "server_url" is
// FIZZMELT_SERVER_URL and --server-url. Secrets live here too and are never logged.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Settings {
 public:
  using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;

  Settings();  // defaults only

  // Every flag the game takes. A switch takes no value ("--headless" means headless=true); the
  // others take one, checked by their kind. An address must be one the game's requests may go
  // to (https, or http to this machine): any other could only fail on every request.
  enum class FlagKind { Switch, Count, Number, Text, Renderer, Pixels, Address };
  // The game area's sides a window can have: from a thumbnail to a large screen.
  static constexpr int kMinPixels = 120, kMaxPixels = 8192;
  struct Flag {
    const char* name;  // as typed, without "--"
    FlagKind kind;
    const char* value;  // what the value is, for the usage
    const char* help;
  };
  static const std::vector<Flag>& Flags();
  static const std::vector<std::string>& SwitchFlags();
  // Every key taken from the environment: each flag's but --help's and --version's, and the
  // keys without a flag; and FIZZMELT_SERVER_URL, the environment's name of "server_url".
  static const std::vector<std::string>& EnvironmentKeys();
  static std::string EnvironmentName(const std::string& key);
  // The usage text --help prints: every flag with its value and what it does.
  static std::string Usage();
  // --help and --version were given (they answer and exit, whatever else was given).
  bool helpAsked() const { return help_; }
  bool versionAsked() const { return version_; }

  // Reads every layer. Unknown flags are errors(); an unreadable settings.json is a warning: the
  // game starts without it. A value in it of the wrong type, or one its flag would not take, is
  // named in a warning and the default stays.
  static Settings Load(int argc, const char* const* argv, const EnvLookup& env = SystemEnv());
  static EnvLookup SystemEnv();

  std::string Get(const std::string& key, const std::string& fallback = "") const;
  int GetInt(const std::string& key, int fallback = 0) const;
  double GetDouble(const std::string& key, double fallback = 0) const;
  bool GetBool(const std::string& key, bool fallback = false) const;
  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  void Set(const std::string& key, std::string value) { values_[key] = std::move(value); }

  // $XDG_DATA_HOME/fizzmelt (~/.local/share/fizzmelt), or --data-dir.
  std::filesystem::path DataDir() const;
  // $XDG_CONFIG_HOME/fizzmelt (~/.config/fizzmelt), or <data dir>/config under --data-dir.
  std::filesystem::path ConfigDir() const;

  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  std::map<std::string, std::string> values_;
  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
  bool help_ = false, version_ = false;
};

}  // namespace engine
