/*
 * Checks that secret field names are recognised and that a reply's text loses the values under
 * them while its other fields stay readable.
 */
#include <gtest/gtest.h>

#include "engine/Redact.h"

namespace {

TEST(Redact, SecretNamesInEverySpelling) {
  for (const char* name :
       {"device_id", "deviceId", "newDeviceChangeCode", "change_code", "invitation_code",
        "resistered_id", "db_key", "password", "security_salt", "token"}) {
    EXPECT_TRUE(engine::IsSecretFieldName(name)) << name;
  }
  // Ordinary names must not match, or masking would also blank the fields that make a logged reply
  // useful.
  for (const char* name : {"user_name", "stage", "diamond_point", "status"}) {
    EXPECT_FALSE(engine::IsSecretFieldName(name)) << name;
  }
}

TEST(Redact, RepliesAreMaskedAtAnyDepthAndNonJsonIsNotEchoed) {
  std::string masked = engine::MaskedReply(
      R"({"status":true,"deviceId":"abcd-1234","list":[{"resistered_id":"R99","name":"tama"}],"empty":""})");
  EXPECT_EQ(masked.find("abcd-1234"), std::string::npos);
  EXPECT_EQ(masked.find("R99"), std::string::npos);
  EXPECT_NE(masked.find("tama"), std::string::npos);
  EXPECT_NE(masked.find("\"status\":true"), std::string::npos);
  // Text that does not parse is replaced by its length alone: "device_id=" is 10 bytes and
  // "secret-value" 12, hence 22.
  EXPECT_EQ(engine::MaskedReply("device_id=secret-value"), "(22 bytes, not JSON)");
}

TEST(Redact, ASecretWrappedInArraysOrObjectsIsMaskedWhole) {
  const char* replies[] = {
      R"({"deviceId":[["sec-1"]],"name":"tama"})",
      R"({"list":[{"device_id":{"value":"sec-1","more":[7, true]}}],"name":"tama"})",
      R"({"token":[{"a":{"b":["sec-1"]}}],"name":"tama"})",
      R"({"security_salt":[1234567],"name":"tama"})",
  };
  // Each reply hides one of the two values; "tama" must survive, so dropping the whole reply would
  // not pass.
  for (const char* reply : replies) {
    std::string masked = engine::MaskedReply(reply);
    EXPECT_EQ(masked.find("sec-1"), std::string::npos) << masked;
    EXPECT_EQ(masked.find("1234567"), std::string::npos) << masked;
    EXPECT_NE(masked.find("tama"), std::string::npos) << masked;
  }
}

}  // namespace
