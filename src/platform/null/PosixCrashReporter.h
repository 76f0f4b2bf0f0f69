#pragma once
// Crash reports on POSIX systems: on a fatal signal (SEGV, ABRT, FPE, ILL, BUS) or an uncaught exception it
// writes "crashes/crash-<unix seconds>-<pid>.txt" in the data directory with the time, the reason, the stack
// (backtrace), the app id and version and the last 50 log lines, then lets the process die as it would have.
// Start logs every report an earlier run left behind and offers it to UploadReport, which sends nothing.
// One reporter is active per process: the signal handlers are process-wide.

#include "engine/ICrashReporter.h"

#include <string>
#include <vector>

namespace engine {

class PosixCrashReporter final : public ICrashReporter {
public:
    PosixCrashReporter(std::string dataDir, std::string version);  // reports go to dataDir + "/crashes"
    ~PosixCrashReporter() override;                                // Stop

    void Start(std::string_view appId) override;
    void EnableUncaughtErrorHandler() override;
    void Stop() override;

    [[nodiscard]] std::string ReportDir() const { return reportDir_; }
    [[nodiscard]] std::vector<std::string> PendingReports() const;  // report files, sorted

    // The upload seam: reports stay on this device, so this only says so and keeps the file.
    static bool UploadReport(const std::string& path);  // true would mean sent (and the file may go)

private:
    std::string reportDir_;
    std::string version_;
    bool started_ = false;
    int sinkHandle_ = 0;
};

}  // namespace engine
