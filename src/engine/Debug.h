#pragma once
// Engine log: every message goes to the registered sinks (stderr, the data-dir log file, test captures)
// and into a small ring of recent lines that crash reports include. Thread-safe. The log file is capped: past
// its size it becomes "<path>.1" and a new one starts.
//   Log / LogWarning / LogError   one line each, fixed texts passed verbatim
//   AddSink / RemoveSink          extra receivers (tests, crash reporter)
//   LogCapture                    RAII capture used by tests to assert expected lines

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Debug {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // sinks
    [[nodiscard]] static int AddSink(Sink sink);  // returns a handle for RemoveSink
    static void RemoveSink(int handle);
    static void SetStderrEnabled(bool enabled);             // = true; headless tools may silence it
    static constexpr long long kMaxLogFileBytes = 4 << 20;  // a log file past this moves to "<path>.1"
    static void SetLogFile(const std::string& path,
                           long long maxBytes = kMaxLogFileBytes);  // "" closes; appends otherwise; one old file kept

    // recent lines
    [[nodiscard]] static std::vector<LogLine> Recent(std::size_t count);  // newest last, at most 50 kept
};

// Collects every line logged while it lives; tests assert expected warnings through it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;  // a capture is tied to one sink handle
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<LogLine> Lines() const;
    [[nodiscard]] bool Contains(std::string_view fragment) const;  // any line containing fragment
    [[nodiscard]] std::size_t Count(std::string_view fragment) const;
    void Clear();

private:
    struct State;
    State* state_ = nullptr;
    int handle_ = 0;
};

}  // namespace engine
