#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/Http.h"
#include "support/FrameDriver.h"
#include "support/SelfSignedCertificate.h"

namespace {

// A server with a certificate nobody vouches for: the game must refuse to talk to it, whatever
// the certificate names.
class SelfSignedServer {
 public:
  explicit SelfSignedServer(const std::string& name) {
    char pattern[] = "/tmp/fizzmelt-tls-XXXXXX";
    dir_ = mkdtemp(pattern);
    std::string cert = dir_ + "/cert.pem", key = dir_ + "/key.pem";
    const testsupport::SelfSignedCertificate made(name);
    made.WriteCertificate(cert);
    made.WriteKey(key);
    server_ = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    server_->Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{}", "application/json");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return;
    // Bound is listening: a connection made before the loop runs waits in the backlog.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the loop runs would be missed, and the join would wait for ever.
    while (!server_->is_running()) std::this_thread::yield();
  }
  ~SelfSignedServer() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
    std::filesystem::remove_all(dir_);
  }
  bool ok() const { return server_->is_valid() && port_ > 0; }
  std::string Url(const std::string& host) const {
    return "https://" + host + ":" + std::to_string(port_) + "/ok";
  }

 private:
  std::string dir_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = -1;
  std::thread thread_;
};

TEST(HttpsClient, RefusesAServerWhoseCertificateNobodyVouchesFor) {
  engine::Engine engine;
  // The certificate names the host asked for, and one names another: both are refused, since
  // no authority the system trusts signed either.
  for (const char* named : {"localhost", "game.example"}) {
    SelfSignedServer server(named);
    ASSERT_TRUE(server.ok());
    auto t = engine::HttpClient::Shared().Start(
        {engine::HttpRequest::Method::Get, server.Url("localhost"), {}, {}});
    ASSERT_TRUE(testsupport::RunFramesUntil(engine, [&] { return t->done(); })) << named;
    EXPECT_FALSE(t->error().empty()) << named;
    EXPECT_NE(t->status(), 200) << named;
    EXPECT_EQ(t->text(), "") << named;
  }
}

}  // namespace
