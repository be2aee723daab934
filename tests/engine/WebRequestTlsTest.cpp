// Certificate checks of the web request against a local TLS server (openssl s_server with a throw-away
// self-signed certificate).
#include "engine/web/WebRequest.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. Spawn hands it on so that the openssl child runs
// with the test's own environment.
extern char** environ;

using Engine::WebRequest;

namespace {

// Starts args[0], looked up in PATH, with an empty standard input and both output streams going to
// the log file. Returns the child's pid, or -1 if it could not be started. The caller has to wait
// for the child.
pid_t Spawn(std::vector<std::string> args, const std::filesystem::path& log) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which is taken by value and so lives until the
    // spawn call is over.
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The open for descriptor 1 has already emptied the log, so this one must not truncate it.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

class WebRequestTlsTest : public ::testing::Test {
protected:
    std::filesystem::path dir = TestSupport::FreshTempDir("web-tls");
    pid_t server = -1;
    std::uint16_t port = 0;

    // The order matters: the server reads the certificate and key at its start, so the maker must
    // have ended well before it is launched.
    void SetUp() override {
        auto cert = (dir / "cert.pem").string();
        pid_t maker = Spawn({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                             (dir / "key.pem").string(), "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1",
                             "-addext", "subjectAltName=IP:127.0.0.1"},
                            dir / "req.log");
        ASSERT_GT(maker, 0) << "the openssl tool is needed (Debian package openssl)";
        int status = 0;
        waitpid(maker, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "openssl req failed";
        port = TestSupport::FreeLoopbackPort();
        server = Spawn({"openssl", "s_server", "-accept", "127.0.0.1:" + std::to_string(port), "-cert", cert,
                        "-key", (dir / "key.pem").string(), "-www", "-quiet"},
                       dir / "server.log");
        ASSERT_GT(server, 0);
        // The server needs a moment before it listens. Without this wait the first request could
        // fail on the connection and never reach the certificate check.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!TestSupport::AcceptsOnLoopback(port) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(TestSupport::AcceptsOnLoopback(port));
    }

    void TearDown() override {
        // gtest calls TearDown even after a failed SetUp, when server may still be -1. kill with
        // pid -1 would signal every process the user may signal.
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }

    // Drives the request in slices of 20 ms for up to ten seconds. The last look at IsDone
    // decides, so a request that ends in the final slice still counts.
    static bool WaitDone(const WebRequest& request) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request.IsDone() && std::chrono::steady_clock::now() < until)
            WebRequest::WaitForActivity(20);
        return request.IsDone();
    }
};

} // namespace

TEST_F(WebRequestTlsTest, UntrustedCertificateIsRefused) {
    // No caFile is given, so nothing vouches for the self-signed certificate.
    auto request = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/");
    ASSERT_TRUE(WaitDone(request));
    EXPECT_FALSE(request.Succeeded());
    EXPECT_NE(request.Error().find("certificate"), std::string::npos) << request.Error();
}

TEST_F(WebRequestTlsTest, TrustedCertificateForTheRightHostIsAccepted) {
    Engine::WebRequestOptions options;
    // A self-signed certificate is its own issuer, so the same file serves as the trust root.
    options.caFile = (dir / "cert.pem").string();
    auto request = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/", options);
    ASSERT_TRUE(WaitDone(request));
    EXPECT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.StatusCode(), 200);
}

TEST_F(WebRequestTlsTest, TrustedCertificateForAnotherHostNameIsRefused) {
    Engine::WebRequestOptions options;
    options.caFile = (dir / "cert.pem").string();
    auto request = WebRequest::Get("https://localhost:" + std::to_string(port) + "/", options);
    ASSERT_TRUE(WaitDone(request));
    EXPECT_FALSE(request.Succeeded());
    EXPECT_FALSE(request.Error().empty());
}
