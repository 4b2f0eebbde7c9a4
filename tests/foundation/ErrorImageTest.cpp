// The error-image test against the picture a real download of a web page gives: the stand-in
// server's privacy page, which is HTML, loads as the loader's error picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "foundation/ExtensionMethod.h"
#include "support/LogCapture.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

using Zorvan::ExtensionMethod;

namespace {

// A 2 x 1 picture that is not the error picture.
std::shared_ptr<engine::Texture2D> Picture() {
  return std::make_shared<engine::Texture2D>(2, 1,
                                             std::vector<uint8_t>{10, 20, 30, 255, 1, 2, 3, 255});
}

TEST(ErrorImageTest, APageLoadedAsAPictureIsTheErrorPictureAndARealOneIsNot) {
  testsupport::TempDir dir;
  testsupport::ServerProcess server(dir.path());
  ASSERT_TRUE(server.ok());
  const bool development = engine::Log::IsDevelopment();
  engine::Log::SetDevelopment(true);  // the log lines are a development aid
  testsupport::LogCapture log;
  ExtensionMethod::UseErrorImageAddress(server.url() + "/policy.html");

  // Asked before a sample was taken: it warns, takes one, and answers.
  EXPECT_TRUE(ExtensionMethod::matchesCurrentErrorImage(engine::Texture2D::ErrorImage()));
  EXPECT_TRUE(log.Contains("TextureBogusExtensions matchesCurrentErrorImage was called before"));
  EXPECT_TRUE(log.Contains("bogusTexture error,8,8,"));
  EXPECT_TRUE(ExtensionMethod::ready);
  EXPECT_FALSE(ExtensionMethod::matchesCurrentErrorImage(Picture()));
  EXPECT_FALSE(ExtensionMethod::matchesCurrentErrorImage(nullptr));

  // The stored reference bytes say the same without a download.
  EXPECT_TRUE(ExtensionMethod::isBogus(ExtensionMethod::bogusTexture()));
  EXPECT_TRUE(ExtensionMethod::isBogus(nullptr));
  EXPECT_FALSE(ExtensionMethod::isBogus(Picture()));
  // A picture survives its own PNG bytes; the error picture is what bytes that are no picture
  // load as.
  auto again = engine::Texture2D::Load(Picture()->EncodeToPNG());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->pixels(), Picture()->pixels());
  const std::vector<uint8_t> html = {'<', 'h', 't', 'm', 'l', '>'};
  EXPECT_TRUE(ExtensionMethod::isBogus(engine::Texture2D::Load(html)));
  EXPECT_FALSE(engine::Texture2D::Load({}));
  engine::Log::SetDevelopment(development);
}

TEST(ErrorImageTest, ADownloadThatFailsGivesNoSample) {
  // Nothing listens on the discard port of loopback.
  ExtensionMethod::UseErrorImageAddress("http://127.0.0.1:9/policy.html");
  ExtensionMethod::Init();
  EXPECT_FALSE(ExtensionMethod::ready);
  ASSERT_TRUE(ExtensionMethod::bogusTexture());
  EXPECT_EQ(ExtensionMethod::bogusTexture()->width(), 0);
  EXPECT_FALSE(ExtensionMethod::matchesCurrentErrorImage(engine::Texture2D::ErrorImage()));
}

TEST(ErrorImageTest, ThePngDeclarationListsEveryByte) {
  auto picture = Picture();
  std::vector<uint8_t> png = picture->EncodeToPNG();
  ASSERT_FALSE(png.empty());
  std::string text = ExtensionMethod::asPNGDeclaration(*picture);
  EXPECT_EQ(text.rfind("new byte[] {137,80,78,71,", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 3), ",};");
  EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), ',')), png.size());
}

}  // namespace
