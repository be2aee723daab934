// Certificate checks of the web request against a local TLS server (openssl s_server with a throw-away
// self-signed certificate).
#include "engine/web/WebRequest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

using Engine::WebRequest;
using TestSupport::ChildProcess;

namespace {

// openssl is started by its bare name, so it has to be looked up on the search path.
const TestSupport::ChildOptions kSystemTool{.searchPath = true};

// Each test gets its own certificate, key and running TLS server, and the tests differ in the CA
// file they pass and the host name they ask for.
class WebRequestTlsTest : public ::testing::Test {
protected:
    std::filesystem::path dir = TestSupport::FreshTempDir("web-tls");
    ChildProcess server;
    std::uint16_t port = 0;

    void SetUp() override {
        auto cert = (dir / "cert.pem").string();
        auto maker = TestSupport::Run("openssl",
                                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                                       (dir / "key.pem").string(), "-out", cert, "-days", "1", "-subj",
                                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
                                      kSystemTool);
        // Separates a tool that could not be run from one that ran and failed, which the exit code
        // check below covers.
        ASSERT_TRUE(maker.status.known)
            << maker.err << "\nthe openssl tool is needed (Debian package openssl)";
        ASSERT_EQ(maker.code, 0) << "openssl req failed: " << maker.err;
        port = TestSupport::FreeLoopbackPort();
        // With -www the server answers a GET with a status page, which gives the accepted request
        // its 200.
        server = ChildProcess::Start("openssl",
                                     {"s_server", "-accept", "127.0.0.1:" + std::to_string(port), "-cert",
                                      cert, "-key", (dir / "key.pem").string(), "-www", "-quiet"},
                                     kSystemTool);
        ASSERT_TRUE(server.Started()) << server.StartError();
        // A started process is not yet a listening one. Without this wait the first request could
        // be refused and look like a certificate failure.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!TestSupport::AcceptsOnLoopback(port) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(TestSupport::AcceptsOnLoopback(port)) << server.Stdout() << server.Stderr();
    }

    // googletest calls this even when an ASSERT in SetUp failed, so it can run before any server
    // was started.
    void TearDown() override { server.Kill(SIGTERM); }

    // Gives up after ten seconds and returns false, so a stuck request fails the test instead of
    // hanging it.
    static bool WaitDone(const WebRequest& request) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request.IsDone() && std::chrono::steady_clock::now() < until)
            WebRequest::WaitForActivity(20);
        return request.IsDone();
    }
};

} // namespace

TEST_F(WebRequestTlsTest, UntrustedCertificateIsRefused) {
    auto request = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/");
    ASSERT_TRUE(WaitDone(request));
    EXPECT_FALSE(request.Succeeded());
    // The message must mention the certificate, otherwise a plain connection error would pass as a
    // refusal.
    EXPECT_NE(request.Error().find("certificate"), std::string::npos) << request.Error();
}

TEST_F(WebRequestTlsTest, TrustedCertificateForTheRightHostIsAccepted) {
    Engine::WebRequestOptions options;
    // The certificate is self-signed, so it serves as its own CA file.
    options.caFile = (dir / "cert.pem").string();
    auto request = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/", options);
    ASSERT_TRUE(WaitDone(request));
    EXPECT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.StatusCode(), 200);
}

TEST_F(WebRequestTlsTest, TrustedCertificateForAnotherHostNameIsRefused) {
    Engine::WebRequestOptions options;
    // The same CA file as in the accepted case, so the host name is the only difference: localhost
    // is not among the names in the certificate.
    options.caFile = (dir / "cert.pem").string();
    auto request = WebRequest::Get("https://localhost:" + std::to_string(port) + "/", options);
    ASSERT_TRUE(WaitDone(request));
    EXPECT_FALSE(request.Succeeded());
    EXPECT_FALSE(request.Error().empty());
}
