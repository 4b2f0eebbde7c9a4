#pragma once
// Typed values in the engine's key/value preferences, plain or encrypted, each write flushed at
// once. Stored forms: numbers as preference numbers, bytes as Base64, vectors as one entry per
// component under "V1_".."V4_" + key. An encrypted value is its text (numbers in the C locale)
// encrypted by RijndaelCrypt under the pass phrase (the "db_key" setting), as Base64.
// Encrypted reads answer none when the stored text does not decrypt or parse; lastError() says why.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture2D.h"
#include "foundation/RijndaelCrypt.h"
#include "foundation/SceneScriptSingleton.h"

namespace engine {
class Preferences;
}

class ZDatabase : public engine::Behaviour<ZDatabase, SceneScriptSingleton<ZDatabase>> {
 public:
  using Bytes = engine::crypto::Bytes;
  using Vector4 = std::array<float, 4>;

  static constexpr const char* STR_PrefixFormat = "{0}{1}";
  static constexpr const char* PrefixV1 = "V1_";
  static constexpr const char* PrefixV2 = "V2_";
  static constexpr const char* PrefixV3 = "V3_";
  static constexpr const char* PrefixV4 = "V4_";
  static constexpr const char* PrefixT2DHeight = "T2DH_";
  static constexpr const char* PrefixT2DWidth = "T2DW_";
  // The longest side of a stored picture's blank stand-in.
  static constexpr int kMaxStoredSide = 4096;

  // The store's pass phrase (two braced GUIDs); set at start-up from the settings.
  static void SetDBKeyStr(std::string passPhrase);
  static const std::string& DBKeyStr();

  // The store of the running engine, found by type or made (and kept across loads) on first use.
  static ZDatabase* Instance() { return instance(); }

  // Replaces the base's creation step: the store registers through the lookup, not here.
  void Awake() override;
  void Start() override;

  // ---- plain
  void Write(const std::string& key, const std::string& value);
  void Write(const std::string& key, const char* value) { Write(key, std::string(value)); }
  void Write(const std::string& key, int value);
  void Write(const std::string& key, float value);
  void Write(const std::string& key, bool value);
  void Write(const std::string& key, const Bytes& value);
  // A GUID in its standard text form; anything else is refused.
  bool WriteGuid(const std::string& key, const std::string& guid);
  void Write(const std::string& key, engine::Vector2 value);
  void Write(const std::string& key, engine::Vector3 value);
  void Write(const std::string& key, const Vector4& value);
  // "T2DH_" + key and "T2DW_" + key: the picture's height and width; key: its PNG as Base64.
  void Write(const std::string& key, const engine::Texture2D& texture);

  std::string ReadString(const std::string& key);
  int ReadInt(const std::string& key, int defaultValue);
  float ReadFloat(const std::string& key, float defaultValue);
  bool ReadBool(const std::string& key, bool defaultValue);
  std::optional<Bytes> ReadBytes(const std::string& key);
  std::optional<std::string> ReadGuid(const std::string& key);
  engine::Vector2 ReadVector2(const std::string& key);
  engine::Vector3 ReadVector3(const std::string& key);
  Vector4 ReadVector4(const std::string& key);
  // None when key is missing. Otherwise the stored PNG decoded; bytes that do not decode leave
  // a blank picture of the stored size (0 for a missing size key).
  std::shared_ptr<engine::Texture2D> ReadTexture2D(const std::string& key);

  // ---- encrypted: false when nothing could be stored (an empty text, no key)
  bool WriteEnc(const std::string& key, const std::string& value);
  bool WriteEnc(const std::string& key, const char* value) {
    return WriteEnc(key, std::string(value));
  }
  bool WriteEnc(const std::string& key, int value);
  bool WriteEnc(const std::string& key, float value);
  bool WriteEnc(const std::string& key, bool value);
  bool WriteEnc(const std::string& key, const Bytes& value);
  bool WriteEncGuid(const std::string& key, const std::string& guid);
  bool WriteEnc(const std::string& key, engine::Vector2 value);
  bool WriteEnc(const std::string& key, engine::Vector3 value);
  bool WriteEnc(const std::string& key, const Vector4& value);

  // A missing key answers the empty text / the default / none / the zero vector; a stored
  // value that does not decrypt or parse answers none.
  std::optional<std::string> ReadEncString(const std::string& key);
  std::optional<int> ReadEncInt(const std::string& key, int defaultValue);
  std::optional<float> ReadEncFloat(const std::string& key, float defaultValue);
  std::optional<bool> ReadEncBool(const std::string& key, bool defaultValue);
  std::optional<std::optional<Bytes>> ReadEncBytes(const std::string& key);
  std::optional<std::optional<std::string>> ReadEncGuid(const std::string& key);
  std::optional<engine::Vector2> ReadEncVector2(const std::string& key);
  std::optional<engine::Vector3> ReadEncVector3(const std::string& key);
  std::optional<Vector4> ReadEncVector4(const std::string& key);

  // Fewer than 32 bytes: false ("Database key must be at least 32 bytes"), the old key stays.
  bool ChangeDBKey(const Bytes& newKey);

  const std::string& lastError() const { return error_; }

  static std::string NumberText(int v);
  static std::string NumberText(float v);
  static std::optional<std::string> NormalGuid(const std::string& text);

 private:
  engine::Preferences& prefs() const;
  void Flush();
  template <size_t N>
  void WriteComponents(const std::string& key, const std::array<float, N>& v);
  template <size_t N>
  std::optional<std::array<float, N>> ReadComponents(const std::string& key);
  template <size_t N>
  bool WriteEncComponents(const std::string& key, const std::array<float, N>& v);
  template <size_t N>
  std::optional<std::array<float, N>> ReadEncComponents(const std::string& key);
  bool StoreEnc(const std::string& key, const std::string& text);
  enum class Loaded { Missing, Ok, Failed };
  Loaded LoadEnc(const std::string& key, std::string& out);

  std::optional<RijndaelCrypt> crypt_;
  std::string error_;
};
