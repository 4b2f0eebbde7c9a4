/*
 * These tests run the storage and secret helpers for real, on preference files, databases and a
 * secrets file kept in temporary folders. Values go from a typed store or facade into engine
 * preferences, either plain or encrypted, and are read back through the same path. Many checks
 * then look at the raw preference keys or the file on disk, so the stored layout is held as well
 * as the round trip. The database key, the pass phrase and the salt are class-wide state, so each
 * test that relies on them sets them first. Failures are expected as empty results, not as
 * exceptions.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <set>

#include <filesystem>
#include <fstream>

#include "engine/Crypto.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "foundation/AppSecrets.h"
#include "foundation/BasicDataStores.h"
#include "foundation/BasicSecurity.h"
#include "foundation/RijndaelCrypt.h"
#include "foundation/SingleDatabaseSQLiteManager.h"
#include "foundation/ZDatabase.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::crypto::Bytes;

TEST(Crypto, KnownAnswers) {
  using namespace engine::crypto;
  // RFC 6070: PBKDF2-HMAC-SHA1("password", "salt", 2, 20).
  EXPECT_EQ(Base64Encode(Pbkdf2HmacSha1(ToBytes("password"), ToBytes("salt"), 2, 20)),
            "6mwBTcctb4zNHtkqzh1B8NjeiVc=");
  // Two bytes are 16 bits, which take three Base64 characters, and one "=" fills the group of
  // four.
  EXPECT_EQ(Base64Encode(ToBytes("fo")), "Zm8=");
  // In turn: padding left out, data after the padding, padding in the middle, a space, and a
  // character outside the alphabet. The decoder has to refuse each one rather than skip what it
  // does not know.
  for (const char* bad : {"Zm8", "Zm8=x===", "Z=8=", "Zm 8", "*m8="})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
  EXPECT_EQ(ToText(*Base64Decode("Zm9vYg==")), "foob");
  // The sizes below are in bytes: "a" and "た" take one UTF-16 unit of 2 bytes each, while the cat
  // lies beyond U+FFFF and needs a surrogate pair of 4, which makes 8.
  auto utf16 = Utf8ToUtf16LE("aた😺");
  ASSERT_TRUE(utf16);
  EXPECT_EQ(utf16->size(), 2u + 2u + 4u);
  EXPECT_EQ(*Utf16LEToUtf8(*utf16), "aた😺");
  EXPECT_FALSE(Utf8ToUtf16LE("\xC3"));  // truncated sequence
  // A wrong key fails the padding check rather than answering garbage, in nearly every case.
  Bytes key(32, 1), iv(16, 2), other(32, 3);
  auto sealed = AesCbcEncrypt(key, iv, ToBytes("secret text"));
  ASSERT_TRUE(sealed);
  EXPECT_EQ(ToText(*AesCbcDecrypt(key, iv, *sealed)), "secret text");
  // The padding can still come out valid by chance, so the check accepts either no result or a
  // text that differs from the sealed one.
  auto wrong = AesCbcDecrypt(other, iv, *sealed);
  EXPECT_TRUE(!wrong || ToText(*wrong) != "secret text");
  // A key one byte short of the 32 used above gives no result.
  EXPECT_FALSE(AesCbcEncrypt(Bytes(31), iv, {}));
}

// Text and raw bytes have separate length rules and separate messages: text needs 16 characters,
// while bytes must pass a limit of 16 and then one of 32.
TEST(RijndaelCrypt, KeyRulesAndRoundTrip) {
  std::string error;
  EXPECT_FALSE(RijndaelCrypt::FromText(std::string(15, 'a'), &error));
  EXPECT_EQ(error, "Password must be at least 16 char long");
  // Too short for the key: refused, not a cipher that has none.
  for (size_t n : {15, 16, 20, 31}) {
    // 15 bytes fail the first limit; 16, 20 and 31 pass it and fail the second, so each message is
    // seen at its boundary.
    SCOPED_TRACE(n);
    EXPECT_FALSE(RijndaelCrypt::FromBytes(Bytes(n, 7), &error));
    EXPECT_EQ(error, n < 16 ? "Password must be at least 16 bytes long"
                            : "Password must be at least 32 byte in length");
  }
  auto full = RijndaelCrypt::FromBytes(Bytes(32, 7));
  ASSERT_TRUE(full);
  EXPECT_TRUE(full->hasKey());
  auto c = RijndaelCrypt::FromText("{0123ABCD-0000-1111-2222-333344445555}");
  ASSERT_TRUE(c);
  auto e = c->EncryptToString(std::string("みけ 42"));
  ASSERT_TRUE(e);
  EXPECT_EQ(*c->DecryptToString(*e), "みけ 42");
  // An empty text is refused under the same message as a missing one, so a caller cannot store an
  // empty string encrypted.
  EXPECT_FALSE(c->EncryptToString(std::string()));
  EXPECT_EQ(c->lastError(), "Plaintext is null");
  EXPECT_FALSE(c->DecryptToString(std::string("not base64!")));
}

// Gives each test a store whose preferences live in a folder of its own. Members are destroyed in
// reverse order, so the engine goes before the folder that holds its file. The store pointer is
// borrowed and never deleted here.
class ZDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The key is two braced GUIDs of 38 characters each, 76 in all, the same length AppSecrets
    // makes. It is set before the instance is asked for.
    ZDatabase::SetDBKeyStr(
        "{11111111-2222-3333-4444-555555555555}{66666666-7777-8888-9999-AAAAAAAAAAAA}");
    engine.SetPreferencesFile(dir / "prefs.json");
    store = ZDatabase::Instance();
    ASSERT_NE(store, nullptr);
  }
  testsupport::TempDir dir;
  engine::Engine engine;
  ZDatabase* store = nullptr;
};

TEST_F(ZDatabaseTest, PlainFormsAndVectors) {
  store->Write("i", 42);
  store->Write("b", true);
  store->Write("bytes", Bytes{0, 255, 7});
  store->Write("v", engine::Vector3{1, 2, 3});
  EXPECT_EQ(store->ReadInt("i", 0), 42);
  // A bool is kept as the integer 1, so the raw preference reads as an int.
  EXPECT_EQ(engine.preferences().GetInt("b"), 1);
  EXPECT_TRUE(store->ReadBool("b", false));
  EXPECT_EQ(*store->ReadBytes("bytes"), (Bytes{0, 255, 7}));
  // A missing key gives no value, which a caller can tell from an array of zero bytes.
  EXPECT_FALSE(store->ReadBytes("missing"));
  EXPECT_TRUE(engine.preferences().HasKey("V3_v"));
  EXPECT_FALSE(engine.preferences().HasKey("V4_v"));
  EXPECT_EQ(store->ReadVector3("v"), (engine::Vector3{1, 2, 3}));
  // With one of its parts gone the vector is read as the default as a whole, not as a mix of
  // stored and default components.
  engine.preferences().DeleteKey("V2_v");
  EXPECT_EQ(store->ReadVector3("v"), engine::Vector3{});
  // Each write went to disk.
  engine::Preferences reread(dir / "prefs.json");
  reread.Load();
  EXPECT_EQ(reread.GetInt("i"), 42);
}

TEST_F(ZDatabaseTest, APictureComesBackPixelForPixelAndAMissingOneIsNone) {
  // Six pixels of four bytes each. Red runs from 0 to 200 and blue from 255 down to 250, both
  // within a byte, so no two pixels are equal and a swapped row, column or channel would show.
  std::vector<uint8_t> rgba;
  for (int i = 0; i < 3 * 2; ++i)
    rgba.insert(rgba.end(), {static_cast<uint8_t>(i * 40), 7, static_cast<uint8_t>(255 - i), 200});
  engine::Texture2D picture(3, 2, rgba);
  namespace D = Velmora::Basic::Data;
  D::ZDatabase::Save("cat", picture);
  EXPECT_EQ(engine.preferences().GetInt("T2DW_cat"), 3);
  EXPECT_EQ(engine.preferences().GetInt("T2DH_cat"), 2);
  auto back = D::ZDatabase::LoadEngineTexture2D("cat");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->pixels(), rgba);
  // The sizes alone are no picture.
  engine.preferences().SetInt("T2DW_gone", 4);
  engine.preferences().SetInt("T2DH_gone", 4);
  EXPECT_FALSE(store->ReadTexture2D("gone"));
  // Bytes that are no picture leave a blank one of the stored size, 0 for a missing size.
  engine.preferences().SetString("broken", "AAAA");
  engine.preferences().SetInt("T2DW_broken", 5);
  auto blank = store->ReadTexture2D("broken");
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->width(), 5);
  EXPECT_EQ(blank->height(), 0);
  // Sizes no picture has count as missing: no blank of gigabytes.
  engine.preferences().SetInt("T2DW_broken", 2000000000);
  // 4097 is one past the largest side accepted and 4096 below is the largest itself. Width and
  // height are judged apart: the last read keeps the width of 4096 while the height of -7 becomes
  // 0.
  engine.preferences().SetInt("T2DH_broken", 4097);
  blank = store->ReadTexture2D("broken");
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->width(), 0);
  EXPECT_EQ(blank->height(), 0);
  engine.preferences().SetInt("T2DW_broken", 4096);
  engine.preferences().SetInt("T2DH_broken", -7);
  blank = store->ReadTexture2D("broken");
  EXPECT_EQ(blank->width(), 4096);
  EXPECT_EQ(blank->height(), 0);
}

TEST_F(ZDatabaseTest, EncryptedFormsAndFailures) {
  ASSERT_TRUE(store->WriteEnc("n", 42));
  ASSERT_TRUE(store->WriteEnc("f", 0.25f));
  ASSERT_TRUE(store->WriteEnc("flag", true));
  // The GUID goes in with capitals and comes back in lower case, so callers must not compare it
  // with the text they wrote.
  ASSERT_TRUE(store->WriteEncGuid("g", "0F8FAD5B-D9CB-469F-A165-70867728950E"));
  EXPECT_NE(engine.preferences().GetString("n"), "42");
  EXPECT_EQ(*store->ReadEncInt("n", -1), 42);
  // A missing key is no failure: it gives the caller's default. Only a stored value that cannot be
  // decrypted gives an empty result, as "damaged" does below, so the two cases stay apart.
  EXPECT_EQ(*store->ReadEncInt("missing", -1), -1);
  EXPECT_FLOAT_EQ(*store->ReadEncFloat("f", 0), 0.25f);
  EXPECT_TRUE(*store->ReadEncBool("flag", false));
  EXPECT_EQ(**store->ReadEncGuid("g"), "0f8fad5b-d9cb-469f-a165-70867728950e");
  // The failed write leaves no key behind, so a later read finds it missing rather than damaged.
  EXPECT_FALSE(store->WriteEnc("empty", std::string()));
  EXPECT_FALSE(engine.preferences().HasKey("empty"));

  engine.preferences().SetString("damaged", "@@@");
  EXPECT_FALSE(store->ReadEncInt("damaged", 0));
  EXPECT_FALSE(store->ChangeDBKey(Bytes(31, 1)));
  EXPECT_EQ(*store->ReadEncInt("n", -1), 42);  // the old key stays
  // Changing the key does not encrypt stored values again. Whoever changes it has to read them out
  // beforehand and write them back afterwards.
  ASSERT_TRUE(store->ChangeDBKey(Bytes(32, 9)));
  EXPECT_FALSE(store->ReadEncInt("n", -1));  // values under the old key no longer decrypt
}

// A record type names itself in kSerializeName and shows each field to a visitor by name and
// reference. The references are not const, so one Fields function can serve both writing and
// reading.
struct Profile {
  static constexpr const char* kSerializeName = "Profile";
  int level = 1;
  std::string name;
  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("name", name);
  }
};
// Its one field also exists in a Profile record, so matching by fields alone would let it load.
// Only the type name tells the two apart.
struct Other {
  static constexpr const char* kSerializeName = "Other";
  int level = 0;
  template <class V>
  void Fields(V& v) {
    v("level", level);
  }
};

TEST_F(ZDatabaseTest, TypedFacadeSeparatedTextsAndSerializedRecords) {
  namespace D = Velmora::Basic::Data;
  using D::Preferences, D::Serialize;
  testsupport::LogCapture log;
  D::ZDatabase::Save("lvl", 7);
  EXPECT_EQ(D::ZDatabase::LoadInt("lvl", 0), 7);
  D::ZDatabase::Save("p", Profile{5, "たま"});
  EXPECT_EQ(D::ZDatabase::Load("p", Profile{}).level, 5);
  EXPECT_EQ(D::ZDatabase::Load("lvl", Profile{9, ""}).level, 9);  // not a record: the default

  EXPECT_EQ(Preferences::Save<std::string>("k", "_", {"a", "b", "c"}), "a_b_c");
  EXPECT_EQ(engine.preferences().GetString("Separator_k"), "_");
  EXPECT_EQ(*Preferences::Load<std::string>("k", ""), (std::vector<std::string>{"a", "b", "c"}));
  // An empty first item vanishes, but one in the middle is kept. This fits a separator that is
  // added only once the text so far is not empty: "" then "b" gives "b", while "b", "" and "c"
  // give "b_", then "b__c". A list that starts with empty items therefore comes back shorter.
  EXPECT_EQ(Preferences::Save<std::string>("k2", "_", {"", "b"}), "b");
  EXPECT_EQ(Preferences::Save<std::string>("k3", "_", {"b", "", "c"}), "b__c");
  engine.preferences().SetString("whole", "x_y");
  // No separator was saved for this key, so the text is one item and its underscore is plain text.
  EXPECT_EQ(*Preferences::Load<std::string>("whole", ""), std::vector<std::string>{"x_y"});
  // An item that is no number makes the load fail; the default passed in does not stand in for it.
  EXPECT_FALSE(Preferences::Load<int>("whole", 0));

  Velmora::Basic::Security::SetDefaults("Abcdefgh12345678", "abcdあいうえおかきく1");
  Profile p{12, "みけ"};
  Serialize::Save("rec", &p);
  auto back = Serialize::Load<Profile>("rec");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->level, 12);
  EXPECT_EQ(back->name, "みけ");
  EXPECT_FALSE(Serialize::Load<Other>("rec"));
  EXPECT_FALSE(Serialize::Load<Profile>("missing"));
}

TEST(Security, RoundTripsAndRefusesAnotherPassPhrase) {
  using Velmora::Basic::Security;
  Security::SetDefaults("Abcdefgh12345678", "abcdあいうえおかきく1");
  // The length is counted in UTF-8 bytes: five ASCII characters and eight kana of three bytes
  // each, 5 + 24 = 29.
  EXPECT_EQ(std::string("abcdあいうえおかきく1").size(), 29u);
  auto sealed = Security::EncryptString("ねこ cat");
  ASSERT_TRUE(sealed);
  EXPECT_EQ(*Security::DecryptString(*sealed), "ねこ cat");
  auto other = Security::DecryptString(*sealed, "Zyxwvuts87654321");
  EXPECT_TRUE(!other || *other != "ねこ cat");
  Bytes key, iv;
  // The sizes passed are in bits, so 256 and 128 become 32 and 16 bytes. One call fills both the
  // key and the iv.
  Security::GenerateKeyFromPassword("p", 256, key, 128, iv);
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(iv.size(), 16u);
}

TEST(AppSecrets, MadeOnceKeptOwnerOnlyAndSettingsWin) {
  testsupport::TempDir dir;
  std::string dataDir = dir.path().string();
  const char* argv[] = {"fizzmelt", "--data-dir", dataDir.c_str()};
  // The lookup answers nothing for any name, so it can supply no setting of its own.
  auto settings = engine::Settings::Load(3, argv, [](const std::string&) { return std::nullopt; });
  AppSecrets first = AppSecrets::LoadOrCreate(settings);
  EXPECT_EQ(first.dbKey.size(), 76u);
  EXPECT_EQ(first.password.size(), 16u);
  EXPECT_EQ(first.salt.size(), 29u);
  struct stat st {};
  ASSERT_EQ(::stat((settings.ConfigDir() / "secrets.json").c_str(), &st), 0);
  // The mask drops the file-type bits and leaves the permissions: read and write for the owner,
  // nothing for anyone else.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A second load must find the same key, since values encrypted under another one could no longer
  // be read.
  EXPECT_EQ(AppSecrets::LoadOrCreate(settings).dbKey, first.dbKey);
  settings.Set("security_password", "FromTheSettings1");
  EXPECT_EQ(AppSecrets::LoadOrCreate(settings).password, "FromTheSettings1");
}

TEST(AppSecrets, AnUnreadableFileIsSetAsideNotOverwritten) {
  testsupport::TempDir dir;
  std::string dataDir = dir.path().string();
  const char* argv[] = {"fizzmelt", "--data-dir", dataDir.c_str()};
  auto settings = engine::Settings::Load(3, argv, [](const std::string&) { return std::nullopt; });
  std::filesystem::create_directories(settings.ConfigDir());
  auto file = settings.ConfigDir() / "secrets.json";
  const std::string key = "{00000000-0000-0000-0000-000000000000}";
  // Each is set aside in turn; none replaces the one before.
  const std::vector<std::string> broken = {
      R"({"db_key":"short")",
      R"({"db_key":12345678901234567,"security_password":"p","security_salt":"s"})",
      R"({"db_key":")" + key + R"(","security_password":["p"],"security_salt":"s"})",
      R"({"db_key":")" + key + R"(","security_password":"p","security_salt":{"a":1}})",
      R"(["not", "an", "object"])",
  };
  // Each round writes its broken text over the good file that the round before left behind.
  for (const std::string& text : broken) {
    SCOPED_TRACE(text);
    std::ofstream(file, std::ios::trunc) << text;
    testsupport::LogCapture log;
    AppSecrets made;
    // JSON values of the wrong type must be handled inside the load, since an exception here would
    // reach its caller.
    ASSERT_NO_THROW(made = AppSecrets::LoadOrCreate(settings));
    EXPECT_EQ(made.dbKey.size(), 76u);
    EXPECT_TRUE(log.Contains("unreadable"));
    // The second load answers the same key, so the replacement was written to disk and is itself
    // readable.
    EXPECT_EQ(AppSecrets::LoadOrCreate(settings).dbKey, made.dbKey);
  }
  // Directory order is unspecified, so the contents are compared as a multiset, which also counts
  // repeats.
  std::multiset<std::string> kept;
  for (auto& entry : std::filesystem::directory_iterator(settings.ConfigDir())) {
    if (entry.path().filename().string().rfind("secrets.json.corrupt-", 0) != 0) continue;
    std::ifstream in(entry.path());
    kept.insert(std::string((std::istreambuf_iterator<char>(in)), {}));
  }
  EXPECT_EQ(kept, std::multiset<std::string>(broken.begin(), broken.end()));
}

TEST(SingleDatabaseSQLiteManager, CopiesOpensAndRefusesASecondOpen) {
  testsupport::TempDir dir;
  engine::Engine engine;
  std::filesystem::create_directories(dir / "ro");
  auto prepared = engine::sql::Database::Open(dir / "ro/master.db");
  ASSERT_TRUE(prepared &&
              prepared->ExecScript("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (1);"));
  // Closes the prepared database before the manager copies its file.
  prepared.reset();

  auto* m = Zorvan::SQLite::SingleDatabaseSQLiteManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m, Zorvan::SQLite::SingleDatabaseSQLiteManager::Instance());
  m->databaseFile = "master";
  m->readOnlyFolder = dir / "ro";
  m->writableFolder = dir / "rw";
  testsupport::LogCapture log;
  EXPECT_FALSE(m->LastInsertRowId());
  EXPECT_EQ(m->lastError(), "Error database not ready!");
  ASSERT_TRUE(m->Open("master"));
  EXPECT_FALSE(m->Open("master"));
  EXPECT_EQ(m->lastError(), "Error database already open!");
  // This row goes only into the writable copy, so the row count tells later which file is open: 2
  // for the kept copy, 1 for a fresh one from the prepared file.
  ASSERT_TRUE(m->Connection()->Execute("INSERT INTO t VALUES (2)"));
  m->Close();
  // Reopening keeps the writable copy; overwriting replaces it with the prepared file.
  ASSERT_TRUE(m->Open("master"));
  EXPECT_EQ(m->Connection()->Query("SELECT v FROM t").size(), 2u);
  m->Close();
  m->overwriteIfExists = true;
  ASSERT_TRUE(m->Open("master"));
  EXPECT_EQ(m->Connection()->Query("SELECT v FROM t").size(), 1u);
}

}  // namespace
