/*
 * Gives typed access to two stores: ZDatabase forwards to the global store component, while
 * Preferences and Serialize keep their texts in the engine's preferences. A save picks its path by
 * type at compile time, and a load undoes the same steps in reverse, answering a default or none
 * when a step fails. Preferences::Save writes the preferences out at once, but Serialize::Save
 * only sets the value, so a Commit() has to follow. Serialize also needs the same default pass
 * phrase and salt at load time as at save time.
 */
#pragma once
// Static helpers over the game's key/value stores:
//  - Data::ZDatabase: the store component's plain reads, and Save<T>/Load<T> of any value by
//    its type (records, those with Fields(), as their JSON text);
//  - Data::Preferences: an array of texts kept as one text joined by a separator;
//  - Data::Serialize: whole records kept encrypted (Security, default pass phrase) in the
//    preferences until Commit(). Only record types that name themselves with kSerializeName can
//    be stored, and a stored record is read back only as the type it was stored as.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Crypto.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "foundation/BasicSecurity.h"
#include "foundation/Debug.h"
#include "foundation/ZDatabase.h"

namespace Velmora::Basic::Data {

// Inside this class the bare name means the class itself, so the store component and its Vector4
// are reached with a leading "::".
class ZDatabase {
 public:
  static bool LoadBool(const std::string& key, bool d) { return Store()->ReadBool(key, d); }
  static int LoadInt(const std::string& key, int d) { return Store()->ReadInt(key, d); }
  static float LoadFloat(const std::string& key, float d) { return Store()->ReadFloat(key, d); }
  static std::string LoadString(const std::string& key) { return Store()->ReadString(key); }
  static std::optional<engine::crypto::Bytes> LoadBytes(const std::string& key) {
    return Store()->ReadBytes(key);
  }
  static engine::Vector2 LoadVector2(const std::string& key) { return Store()->ReadVector2(key); }
  static engine::Vector3 LoadVector3(const std::string& key) { return Store()->ReadVector3(key); }
  static ::ZDatabase::Vector4 LoadVector4(const std::string& key) {
    return Store()->ReadVector4(key);
  }
  static std::shared_ptr<engine::Texture2D> LoadEngineTexture2D(const std::string& key) {
    return Store()->ReadTexture2D(key);
  }

  // The type alone decides the stored form: a texture and the plain types go to the matching Write
  // overload, anything else becomes JSON text. The branches are "if constexpr", so a record type
  // needs only JsonWrite support and no Write overload of its own.
  template <class T>
  static void Save(const std::string& key, const T& data) {
    if (key.empty()) Debug::Log("keyが設定されていません。");
    constexpr bool plain =
        std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
        std::is_same_v<T, std::string> || std::is_same_v<T, engine::crypto::Bytes> ||
        std::is_same_v<T, engine::Vector2> || std::is_same_v<T, engine::Vector3> ||
        std::is_same_v<T, ::ZDatabase::Vector4>;
    // Kept apart from the plain types because its log line shows the texture's name; TextOf has no
    // text form for a texture.
    if constexpr (std::is_same_v<T, engine::Texture2D>) {
      Store()->Write(key, data);
      Debug::Log("Key : " + key + "\nSave : " + data.name);
    } else if constexpr (plain) {
      Store()->Write(key, data);
      Debug::Log("Key : " + key + "\nSave : " + TextOf(data));
    } else {
      std::string text = engine::DumpJson(engine::JsonWrite(data));
      // An empty text is not written, so the value stored earlier under the key stays, and Load
      // would take an empty text for a missing record anyway.
      if (text.empty()) {
        Debug::Log("jsonの生成に失敗しました。");
        return;
      }
      Store()->Write(key, text);
      Debug::Log("Key : " + key + "\nSave : " + text);
    }
  }

  // Reads back the JSON text that Save writes for a record. A missing or empty text gives the
  // default silently, and one that does not parse as T gives it with a log line, so a caller
  // cannot tell the two apart by the result.
  template <class T>
  static T Load(const std::string& key, T defaultValue) {
    std::string text = Store()->ReadString(key);
    if (text.empty()) return defaultValue;
    auto record = engine::JsonReadText<T>(text);
    if (!record) {
      Debug::Log("読み込みに失敗しました。");
      return defaultValue;
    }
    return *record;
  }

 private:
  static ::ZDatabase* Store() { return ::ZDatabase::Instance(); }
  // Builds text for the log only; the stored value does not pass through here. Save calls it just
  // for the plain types, so the last branch stands for the three vector types.
  template <class T>
  static std::string TextOf(const T& v) {
    if constexpr (std::is_same_v<T, std::string>)
      return v;
    else if constexpr (std::is_same_v<T, bool>)
      return v ? "True" : "False";
    else if constexpr (std::is_same_v<T, int>)
      return ::ZDatabase::NumberText(v);
    else if constexpr (std::is_same_v<T, float>)
      return ::ZDatabase::NumberText(v);
    else if constexpr (std::is_same_v<T, engine::crypto::Bytes>)
      return engine::crypto::Base64Encode(v);
    else
      return "(vector)";
  }
};

class Preferences {
 public:
  // Joins the texts (empty ones before the first non-empty disappear; later empty ones are
  // skipped, leaving two separators side by side) and stores text and separator.
  template <class T>
  static std::string Save(const std::string& key, const std::string& separator,
                          const std::vector<T>& values) {
    if (key.empty()) {
      Debug::Log("keyが設定されていません。");
      return "";
    }
    if (values.empty()) {
      Debug::Log("parameterが設定されていません。");
      return "";
    }
    if (separator.empty()) Debug::Log("separatorが設定されていません。");
    std::string joined;
    bool first = true;
    if constexpr (std::is_same_v<T, std::string>) {
      for (auto& v : values) {
        if (first) {
          // With "," the values "", "a", "", "b" give "a,,b": the leading empty text leaves no
          // trace, the later one leaves its separator. Load then answers three texts, "a", "" and
          // "b", so positions shift by the number of leading empty texts.
          if (!v.empty()) {
            joined = v;
            first = false;
          }
        } else {
          joined += separator;
          if (!v.empty()) joined += v;
        }
      }
    }
    auto& prefs = engine::Engine::Current().preferences();
    // The separator is kept beside the text so that Load needs only the key. A list under "x"
    // therefore also occupies "Separator_x", which must not be used for anything else. The texts
    // themselves must not contain the separator, because Load splits at each occurrence.
    prefs.SetString("Separator_" + key, separator);
    prefs.SetString(key, joined);
    prefs.Save();
    return joined;
  }

  template <class T>
  static std::optional<std::vector<T>> Load(const std::string& key, T defaultValue) {
    if (key.empty()) {
      Debug::Log("keyが設定されていません。");
      return std::nullopt;
    }
    auto& prefs = engine::Engine::Current().preferences();
    std::string text = prefs.GetString(key);
    // A list holding nothing but empty texts was joined to an empty text, so it also comes back as
    // none and not as an empty list.
    if (text.empty()) {
      Debug::Log("保存データがありません。");
      return std::nullopt;
    }
    std::string separator = prefs.GetString("Separator_" + key);
    std::vector<T> out;
    // Without a separator the whole text is the single element. This has to return before the loop
    // below: searching for an empty text matches at once and would never move pos forward.
    if (separator.empty()) {
      if constexpr (std::is_same_v<T, std::string>) return std::vector<T>{text};
      return std::nullopt;
    }
    size_t pos = 0;
    // For "a,,b" the separators are found at 1 and 2, giving "a" and then "", and the last round
    // finds none and takes "b" to the end. A text ending in a separator leaves pos equal to its
    // length, which substr accepts, so a final empty text is kept.
    while (true) {
      size_t at = text.find(separator, pos);
      std::string part = text.substr(pos, at == std::string::npos ? std::string::npos : at - pos);
      if constexpr (std::is_same_v<T, std::string>)
        out.push_back(part);
      else
        out.push_back(defaultValue);
      if (at == std::string::npos) break;
      pos = at + separator.size();
    }
    return out;
  }
};

class Serialize {
 public:
  enum class Key { SaveData_Wyrmglint = 0, StageStarsData = 1 };

  // Wraps the record with its type name, then turns it into JSON, Base64 and finally encrypted
  // text. A null pointer or a failed encryption returns before SetString, so the earlier value
  // under the key survives.
  template <class T>
  static void Save(const std::string& key, const T* value) {
    if (!value) {
      Debug::Log("serializableObjectが設定されていません。");
      return;
    }
    // The type name travels inside the encrypted text, which is how Load can refuse a record saved
    // as another type before mapping any field.
    nlohmann::json doc = {{"type", T::kSerializeName}, {"value", engine::JsonWrite(*value)}};
    auto sealed = Security::EncryptString(
        engine::crypto::Base64Encode(engine::crypto::ToBytes(engine::DumpJson(doc))));
    if (!sealed) {
      engine::Log::Error("Serialize: encryption failed for " + key);
      return;
    }
    engine::Engine::Current().preferences().SetString(key, *sealed);
  }

  // None when nothing is stored, or what is stored does not decrypt, or holds another type.
  template <class T>
  static std::optional<T> Load(const std::string& key) {
    auto& prefs = engine::Engine::Current().preferences();
    // A key that was never stored is an ordinary case and stays out of the error log, unlike a
    // value that is there but cannot be read.
    if (!prefs.HasKey(key)) return std::nullopt;
    // Each stage runs only if the one before gave a value, so a failure in decryption, Base64 or
    // JSON ends in the same empty doc and the same error.
    auto base64 = Security::DecryptString(prefs.GetString(key));
    auto bytes = base64 ? engine::crypto::Base64Decode(*base64) : std::nullopt;
    auto doc = bytes ? engine::ParseJsonObject(engine::crypto::ToText(*bytes)) : std::nullopt;
    if (!doc) {
      engine::Log::Error("Serialize: the value under " + key + " cannot be read");
      return std::nullopt;
    }
    auto type = doc->find("type");
    auto value = doc->find("value");
    // The order matters: both the end check and the string check on "type" come before its
    // comparison with the expected name.
    if (type == doc->end() || !type->is_string() || *type != T::kSerializeName ||
        value == doc->end()) {
      engine::Log::Error("Serialize: the value under " + key + " is not a " + T::kSerializeName);
      return std::nullopt;
    }
    // Fields are read into a local record, so a mapping that fails halfway never hands a partly
    // filled one to the caller.
    T out{};
    if (!engine::JsonRead(*value, out)) {
      engine::Log::Error("Serialize: the value under " + key + " does not map onto " +
                         T::kSerializeName);
      return std::nullopt;
    }
    return out;
  }

  // Saves the whole preferences, so several Serialize::Save calls can share one commit; the result
  // is that of the preferences' own save.
  static bool Commit() { return engine::Engine::Current().preferences().Save(); }
};

}  // namespace Velmora::Basic::Data
