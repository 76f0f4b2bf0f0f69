#include "platform/null/PosixCrashReporter.h"

#include "engine/Debug.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <mutex>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int kRingLines = 50;
constexpr int kLineBytes = 240;
constexpr std::size_t kAltStackBytes = 64 * 1024;

// Everything the handlers need is prepared before a crash: a handler may only use fixed buffers.
struct CrashState {
    char dir[1024] = {};
    char appId[128] = {};
    char version[64] = {};
    std::mutex ringLock;
    char ring[kRingLines][kLineBytes] = {};
    int ringNext = 0;   // guarded by ringLock
    int ringCount = 0;  // guarded by ringLock
    std::atomic<bool> active{false};
    std::atomic_flag writing = ATOMIC_FLAG_INIT;
    struct sigaction previous[NSIG] = {};
    std::terminate_handler previousTerminate = nullptr;
    bool terminateInstalled = false;
    void* altStack = nullptr;
};

CrashState& Crash() {
    static CrashState state;
    return state;
}

void CopyText(char* out, std::size_t size, std::string_view text) {
    const std::size_t n = std::min(size - 1, text.size());
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

void Remember(std::string_view text) {
    CrashState& c = Crash();
    std::lock_guard lock(c.ringLock);
    CopyText(c.ring[c.ringNext], kLineBytes, text);
    c.ringNext = (c.ringNext + 1) % kRingLines;
    c.ringCount = std::min(c.ringCount + 1, kRingLines);
}

// async-signal-safe text building: bounded, always terminated
void Append(char* out, std::size_t size, std::size_t& len, const char* text) {
    while (*text != '\0' && len + 1 < size) out[len++] = *text++;
    out[len] = '\0';
}

void AppendNumber(char* out, std::size_t size, std::size_t& len, long long value) {
    char digits[24];
    int n = 0;
    unsigned long long v = value < 0 ? 0ULL : static_cast<unsigned long long>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    char text[24];
    int k = 0;
    while (n > 0) text[k++] = digits[--n];
    text[k] = '\0';
    Append(out, size, len, text);
}

// async-signal-safe output helpers
void Put(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

void PutNumber(int fd, long long value, int minDigits = 1) {
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    unsigned long long v = negative ? static_cast<unsigned long long>(-value) : static_cast<unsigned long long>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 || n < minDigits);
    char out[26];
    int k = 0;
    if (negative) out[k++] = '-';
    while (n > 0) out[k++] = digits[--n];
    out[k] = '\0';
    Put(fd, out);
}

// UTC calendar date from Unix seconds without locale or allocation.
void PutUtcTime(int fd, long long seconds) {
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    PutNumber(fd, year, 4);
    Put(fd, "-");
    PutNumber(fd, month, 2);
    Put(fd, "-");
    PutNumber(fd, day, 2);
    Put(fd, "T");
    PutNumber(fd, rest / 3600, 2);
    Put(fd, ":");
    PutNumber(fd, rest % 3600 / 60, 2);
    Put(fd, ":");
    PutNumber(fd, rest % 60, 2);
    Put(fd, "Z");
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGBUS:
            return "SIGBUS";
        default:
            return "signal";
    }
}

void WriteReport(const char* reason, int sig, const char* detail) {
    CrashState& c = Crash();
    if (!c.active.load() || c.writing.test_and_set()) return;
    const long long now = static_cast<long long>(::time(nullptr));
    // "<dir>/crash-<seconds>-<pid>.txt", built by hand
    char path[1200];
    std::size_t len = 0;
    Append(path, sizeof(path), len, c.dir);
    Append(path, sizeof(path), len, "/crash-");
    AppendNumber(path, sizeof(path), len, now);
    Append(path, sizeof(path), len, "-");
    AppendNumber(path, sizeof(path), len, ::getpid());
    Append(path, sizeof(path), len, ".txt");
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    Put(fd, "Tintmaze crash report\napp: ");
    Put(fd, c.appId);
    Put(fd, "\nversion: ");
    Put(fd, c.version);
    Put(fd, "\ntime: ");
    PutUtcTime(fd, now);
    Put(fd, "\nreason: ");
    Put(fd, reason);
    if (sig != 0) {
        Put(fd, " ");
        PutNumber(fd, sig);
        Put(fd, " (");
        Put(fd, SignalName(sig));
        Put(fd, ")");
    }
    if (detail != nullptr) {
        Put(fd, ": ");
        Put(fd, detail);
    }
    Put(fd, "\nstack:\n");
    void* frames[64];
    const int depth = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, depth, fd);
    Put(fd, "recent log:\n");
    // The crash may have hit while a line was being remembered; then the ring is skipped, not waited for.
    if (c.ringLock.try_lock()) {
        const int first = (c.ringNext - c.ringCount + kRingLines) % kRingLines;
        for (int i = 0; i < c.ringCount; ++i) {
            Put(fd, c.ring[(first + i) % kRingLines]);
            Put(fd, "\n");
        }
        c.ringLock.unlock();
    }
    ::close(fd);
}

void OnSignal(int sig) {
    WriteReport("signal", sig, nullptr);
    // Die the way the signal would have killed us, so the parent and the system see the real cause.
    CrashState& c = Crash();
    ::sigaction(sig, &c.previous[sig], nullptr);
    if (c.previous[sig].sa_handler == SIG_IGN || c.previous[sig].sa_handler == OnSignal) ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void OnTerminate() {
    std::string what = "unknown";
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
            what = "not a std::exception";
        }
    }
    WriteReport("uncaught exception", 0, what.c_str());
    std::abort();  // the SIGABRT handler sees the report already written
}

}  // namespace

PosixCrashReporter::PosixCrashReporter(std::string dataDir, std::string version)
    : reportDir_(std::move(dataDir) + "/crashes"), version_(std::move(version)) {}

PosixCrashReporter::~PosixCrashReporter() {
    Stop();
}

void PosixCrashReporter::Start(std::string_view appId) {
    CrashState& c = Crash();
    if (started_ || c.active.load()) {
        Debug::LogWarning("CRASH: reporter already started, second start ignored");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(reportDir_, ec);
    if (ec) {
        Debug::LogError(fmt::format("CRASH: cannot create {} ({}), crash reports are off", reportDir_, ec.message()));
        return;
    }
    for (const std::string& report : PendingReports()) {
        Debug::LogWarning(fmt::format("CRASH: a crash report from an earlier run is waiting: {}", report));
        (void)UploadReport(report);
    }
    CopyText(c.dir, sizeof(c.dir), reportDir_);
    CopyText(c.appId, sizeof(c.appId), appId);
    CopyText(c.version, sizeof(c.version), version_);
    for (const LogLine& line : Debug::Recent(kRingLines)) Remember(line.text);
    sinkHandle_ = Debug::AddSink([](const LogLine& line) { Remember(line.text); });
    // backtrace loads its unwinder on first use; do that now rather than inside a handler.
    void* warm[2];
    (void)::backtrace(warm, 2);
    if (c.altStack == nullptr) {
        c.altStack = ::operator new(kAltStackBytes);
        stack_t stack{};
        stack.ss_sp = c.altStack;
        stack.ss_size = kAltStackBytes;
        ::sigaltstack(&stack, nullptr);  // a stack overflow still gets its report
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    for (const int sig : kSignals) ::sigaction(sig, &action, &c.previous[sig]);
    c.writing.clear();
    c.active.store(true);
    started_ = true;
}

void PosixCrashReporter::EnableUncaughtErrorHandler() {
    CrashState& c = Crash();
    if (!started_ || c.terminateInstalled) return;
    c.previousTerminate = std::set_terminate(OnTerminate);
    c.terminateInstalled = true;
}

void PosixCrashReporter::Stop() {
    if (!started_) return;
    CrashState& c = Crash();
    c.active.store(false);
    for (const int sig : kSignals) ::sigaction(sig, &c.previous[sig], nullptr);
    if (c.terminateInstalled) {
        std::set_terminate(c.previousTerminate);
        c.terminateInstalled = false;
    }
    Debug::RemoveSink(sinkHandle_);
    sinkHandle_ = 0;
    started_ = false;
}

std::vector<std::string> PosixCrashReporter::PendingReports() const {
    std::vector<std::string> reports;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(reportDir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.rfind("crash-", 0) == 0 && entry.path().extension() == ".txt")
            reports.push_back(entry.path().string());
    }
    std::sort(reports.begin(), reports.end());
    return reports;
}

bool PosixCrashReporter::UploadReport(const std::string& path) {
    Debug::Log(fmt::format("CRASH: {} kept on this device (no upload service)", path));
    return false;
}

}  // namespace engine
