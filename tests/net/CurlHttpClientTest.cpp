#include "NetTestUtil.h"
#include "StatsdProcess.h"

#include "platform/net/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kRegister = R"({"id":"tintmaze-c1","origin":"default","cash":0,"region":"US"})";

// A throw-away self-signed certificate; san is its subjectAltName, e.g. "IP:127.0.0.1".
bool MakeCertificate(const std::filesystem::path& dir, const std::string& san) {
    // The paths are quoted so that a folder name with spaces survives the shell; san is inserted
    // bare, so it must not contain spaces. The -nodes option leaves the key without a passphrase,
    // so loading it needs no prompt.
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
        "-subj /CN=statsd-test -addext subjectAltName=" +
        san + " -keyout '" + (dir / "key.pem").string() + "' -out '" + (dir / "cert.pem").string() +
        "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing server binary
        // gives this one message instead of a string of connection errors.
        ASSERT_TRUE(std::filesystem::exists(StatsdProcess::Binary()))
            << "build the statsd target first: " << StatsdProcess::Binary();
    }
    // GoogleTest builds a new fixture for every test, so no database is shared. Servers are locals
    // of the test bodies and are destroyed before this member.
    TempDir dir;
};

TEST_F(CurlHttpClientTest, PostOverHttpDeliversTheAnswerOnALaterPoll) {
    StatsdProcess server(dir.Path() / "s.db");
    ASSERT_TRUE(server.Started()) << server.FirstLine();
    platform::CurlHttpClient client;

    bool called = false;
    client.Post(JsonPost(server.Url("http", "insert"), kRegister),
                [&called](const engine::HttpResponse&) { called = true; });
    // Post has to return before its callback runs, even if the answer is quick, so the request is
    // still pending here.
    EXPECT_FALSE(called);
    EXPECT_EQ(client.PendingCount(), 1u);

    const auto r = Pump(client, JsonPost(server.Url("http", "insert"), kRegister));
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->status, 200);
    EXPECT_NE(r->body.find("\"regTime\""), std::string::npos);
    EXPECT_TRUE(r->error.empty());
}

TEST_F(CurlHttpClientTest, CallbackMayPostAgain) {
    StatsdProcess server(dir.Path() / "s.db");
    ASSERT_TRUE(server.Started());
    platform::CurlHttpClient client;
    std::vector<long> statuses;
    const std::string url = server.Url("http", "insert");
    client.Post(JsonPost(url, kRegister), [&](const engine::HttpResponse& first) {
        statuses.push_back(first.status);
        // This second Post happens while the client is still delivering the first answer, so the
        // client must accept new requests during that delivery.
        client.Post(JsonPost(url, kRegister),
                    [&](const engine::HttpResponse& second) { statuses.push_back(second.status); });
    });
    // The loop ends once both answers are in; otherwise 10000 rounds of 2 ms give up after at
    // least 20 seconds instead of hanging.
    for (int frame = 0; frame < 10000 && statuses.size() < 2; ++frame) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(statuses, (std::vector<long>{200, 200}));
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, HttpsNeedsATrustedCertificateForTheRightHost) {
    ASSERT_TRUE(MakeCertificate(dir.Path(), "IP:127.0.0.1"));
    const std::string cert = (dir.Path() / "cert.pem").string();
    StatsdProcess server(dir.Path() / "s.db", {"--cert", cert, "--key", (dir.Path() / "key.pem").string()});
    ASSERT_TRUE(server.Started()) << server.FirstLine();

    struct Case {
        const char* name;
        std::string caFile;
        bool ok;
    };
    // Server and certificate stay the same and only the CA file changes, so the middle row shows
    // that the two failures come from trust and not from a broken server.
    const Case cases[] = {
        {"system trust store does not know the self-signed certificate", "", false},
        {"the certificate itself as CA file", cert, true},
        {"a CA file that does not exist", (dir.Path() / "missing.pem").string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::HttpClientOptions options;
        options.caFile = c.caFile;
        platform::CurlHttpClient client(options);
        const auto r = Pump(client, JsonPost(server.Url("https", "insert"), kRegister));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->ok, c.ok) << r->error;
        if (!c.ok) {
            // The TLS handshake fails before any HTTP answer exists, so there is no status to
            // report.
            EXPECT_EQ(r->status, 0);
            EXPECT_FALSE(r->error.empty());
        }
    }
}

TEST_F(CurlHttpClientTest, HttpsRefusesATrustedCertificateIssuedForAnotherHost) {
    ASSERT_TRUE(MakeCertificate(dir.Path(), "DNS:elsewhere.test"));
    const std::string cert = (dir.Path() / "cert.pem").string();
    StatsdProcess server(dir.Path() / "s.db", {"--cert", cert, "--key", (dir.Path() / "key.pem").string()});
    ASSERT_TRUE(server.Started()) << server.FirstLine();
    engine::HttpClientOptions options;
    // The certificate is its own CA file, so trust is settled and only the host name can cause the
    // refusal.
    options.caFile = cert;
    platform::CurlHttpClient client(options);
    const auto r = Pump(client, JsonPost(server.Url("https", "insert"), kRegister));
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->status, 0);
}

TEST_F(CurlHttpClientTest, MisbehavingServerAnswersAreReportedForWhatTheyAre) {
    struct Case {
        const char* mode;
        bool ok;
        long status;
    };
    // Garbage with status 200 is a transport success; judging the body is the caller's job.
    const Case cases[] = {
        {"slow", false, 0},      {"500", false, 500},     {"garbage", true, 200},
        {"truncated", false, 0}, {"oversized", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        StatsdProcess server(dir.Path() / (std::string(c.mode) + ".db"), {"--misbehave", c.mode});
        ASSERT_TRUE(server.Started()) << server.FirstLine();
        engine::HttpClientOptions options;
        options.totalTimeoutMs = 1000;  // the slow mode waits 3 s
        platform::CurlHttpClient client(options);
        const auto r = Pump(client, JsonPost(server.Url("http", "insert"), kRegister));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->ok, c.ok) << r->error;
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->error.empty(), c.ok);
        EXPECT_LE(r->body.size(), options.maxResponseBytes);
        // Only the client is judged here; a clean stop would wait out the slow mode's answer.
        server.Kill();
    }
}

TEST_F(CurlHttpClientTest, RequestsThatCannotStartFailOnALaterPoll) {
    struct Case {
        const char* name;
        std::string url;
    };
    // libcurl can itself read local files through file URLs, so the second row shows that the
    // client does not let such a request through.
    const Case cases[] = {
        {"nobody listens", "http://127.0.0.1:1/wz/insert"},
        {"scheme other than http or https", "file:///etc/passwd"},
        {"not an address", "::::"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::CurlHttpClient client;
        bool called = false;
        client.Post(JsonPost(c.url, "{}"), [&called](const engine::HttpResponse&) { called = true; });
        // Even an unusable URL is not reported from inside Post, so callers have a single path for
        // failures.
        EXPECT_FALSE(called);
        const auto r = Pump(client, JsonPost(c.url, "{}"));
        ASSERT_TRUE(r.has_value());
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->status, 0);
        EXPECT_FALSE(r->error.empty());
    }
}

TEST_F(CurlHttpClientTest, DestroyingTheClientAbandonsOpenRequestsSilently) {
    StatsdProcess server(dir.Path() / "s.db", {"--misbehave", "slow"});
    ASSERT_TRUE(server.Started());
    bool called = false;
    {
        // The inner block destroys the client while the slow server still holds back its answer.
        // The flag lives outside the block, so it can be checked after the client is gone.
        platform::CurlHttpClient client;
        client.Post(JsonPost(server.Url("http", "insert"), kRegister),
                    [&called](const engine::HttpResponse&) { called = true; });
        client.Poll();
    }
    EXPECT_FALSE(called);
}

}  // namespace
