/*
 * Crashes a forked child in three ways and checks the report it leaves on disk. The child installs
 * the reporter and dies; the parent waits for it, then opens a second reporter on the same
 * directory, as the next start of the app would, reads the pending report and checks what starting
 * logs about it. The directory is what the two processes share, so it is made before the fork. A
 * second test covers a start with no crash behind it.
 */
#include "engine/Debug.h"
#include "platform/null/PosixCrashReporter.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string FreshDir(const std::string& name) {
    // The process id keeps parallel test runs apart, and wiping the directory first keeps a
    // leftover report from spoiling the count of one pending report.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("tintmaze-crash-" + name + "-" + std::to_string(::getpid())))
            .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A thread's exception has no catch above it, not even the test runner's.
void ThrowUncaught() {
    // An exception that leaves a thread's function ends in std::terminate, so the join below does
    // not return.
    std::thread worker([] { throw std::runtime_error("level file vanished"); });
    worker.join();
}

}  // namespace

TEST(PosixCrashReporter, ACrashingChildLeavesAReportWithItsStackAndTheNextStartLogsIt) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer takes over fatal signals; crash handling is checked in the other builds";
#endif
    struct Case {
        const char* name;
        std::function<void()> crash;
        int signal;
        const char* reason;
    };
    // std::terminate aborts by default, so the uncaught exception ends with SIGABRT like the plain
    // abort; only the reason line tells the two apart.
    const Case cases[] = {
        {"segfault", [] { std::raise(SIGSEGV); }, SIGSEGV, "reason: signal 11 (SIGSEGV)"},
        {"abort", [] { std::abort(); }, SIGABRT, "reason: signal 6 (SIGABRT)"},
        {"uncaught", [] { ThrowUncaught(); }, SIGABRT, "reason: uncaught exception: level file vanished"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = FreshDir(c.name);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Debug::SetStderrEnabled(false);
            engine::PosixCrashReporter reporter(dir, "9.8.7");
            reporter.Start("crash-test-app");
            reporter.EnableUncaughtErrorHandler();
            engine::Debug::Log("LEVEL: about to fall over");
            // If the crash returned, _exit would end the child normally and the WIFSIGNALED check
            // in the parent would fail, without the child running on into the parent's checks.
            c.crash();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
#if !defined(__SANITIZE_ADDRESS__)
        // Under the address sanitizer its own handler, which ours hands on to, ends the process by abort.
        EXPECT_EQ(WTERMSIG(status), c.signal);
#endif

        engine::PosixCrashReporter next(dir, "9.8.7");
        const auto reports = next.PendingReports();
        ASSERT_EQ(reports.size(), 1u);
        const std::string report = ReadAll(reports[0]);
        EXPECT_NE(report.find(c.reason), std::string::npos) << report;
        EXPECT_NE(report.find("app: crash-test-app"), std::string::npos);
        EXPECT_NE(report.find("version: 9.8.7"), std::string::npos);
        EXPECT_NE(report.find("time: 20"), std::string::npos);
        const std::size_t stack = report.find("stack:\n");
        const std::size_t recent = report.find("recent log:\n");
        ASSERT_NE(stack, std::string::npos);
        ASSERT_NE(recent, std::string::npos);
        // The heading itself is 7 characters, so a gap above 40 means that text stands between the
        // two headings.
        EXPECT_GT(recent - stack, 40u) << "the stack has no frames";
        EXPECT_NE(report.find("LEVEL: about to fall over", recent), std::string::npos);

        engine::LogCapture log;
        next.Start("crash-test-app");
        next.Stop();
        EXPECT_TRUE(log.Contains("CRASH: a crash report from an earlier run is waiting: " + reports[0]));
        EXPECT_TRUE(log.Contains("kept on this device (no upload service)"));
        std::filesystem::remove_all(dir);
    }
}

TEST(PosixCrashReporter, AStartWithoutEarlierCrashesLogsNothingAboutReports) {
    const std::string dir = FreshDir("clean");
    engine::PosixCrashReporter reporter(dir, "1");
    engine::LogCapture log;
    reporter.Start("app");
    reporter.Stop();
    EXPECT_FALSE(log.Contains("CRASH:"));
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/crashes"));
    std::filesystem::remove_all(dir);
}
