/*
 * Fans each log line out to stderr, a size-capped file, a short history and the registered sinks.
 * One LogState behind a mutex holds all of it; Write updates it under the lock, copies the sinks,
 * and calls the copies after unlocking. LogCapture is itself a sink with its own buffer and mutex,
 * and its handle is also recorded so that the reset at the end leaves it registered.
 */
#include "engine/Debug.h"

#include "engine/ProcessState.h"

#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace engine {
namespace {

constexpr std::size_t kRecentLines = 50;

struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Sink> sinks;
    std::set<int> captures;  // sinks of live LogCaptures, which remove themselves
    int nextHandle = 1;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::string path;
    long long fileBytes = 0;
    long long maxFileBytes = Debug::kMaxLogFileBytes;
    std::deque<LogLine> recent;
};

LogState& Logs() {
    static LogState state;
    return state;
}

// The file reaches its cap: it becomes "<path>.1" (the one before is dropped) and a new file starts, so the log
// can never fill the folder the saves live in.
void RotateIfFull(LogState& s) {
    // Write calls this after adding a line, so the file can pass the cap by part of that line:
    // with a cap of 100 and 90 bytes used, a 20-byte line brings it to 110 and then it rotates.
    if (s.fileBytes < s.maxFileBytes) return;
    std::fclose(s.file);
    std::rename(s.path.c_str(), (s.path + ".1").c_str());
    // If the reopen fails, file is null and Write skips file output until SetLogFile opens
    // another.
    s.file = std::fopen(s.path.c_str(), "a");
    s.fileBytes = 0;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[warn] ";
        case LogLevel::Error:
            return "[error] ";
        case LogLevel::Info:
            break;
    }
    return "";
}

}  // namespace

void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Debug::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    std::vector<Sink> sinks;
    {
        LogState& s = Logs();
        std::lock_guard lock(s.mutex);
        if (s.toStderr) std::fprintf(stderr, "%s%s\n", Prefix(level), line.text.c_str());
        if (s.file != nullptr) {
            const int written = std::fprintf(s.file, "%s%s\n", Prefix(level), line.text.c_str());
            std::fflush(s.file);
            // fprintf returns a negative value on failure, which must not lower the count.
            s.fileBytes += written > 0 ? written : 0;
            RotateIfFull(s);
        }
        s.recent.push_back(line);
        if (s.recent.size() > kRecentLines) s.recent.pop_front();
        // Copied, because a sink that adds or removes sinks would change the map while it is being
        // walked.
        for (auto& [handle, sink] : s.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so a sink may log or remove itself.
    for (auto& sink : sinks) sink(line);
}

int Debug::AddSink(Sink sink) {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    const int handle = s.nextHandle++;
    s.sinks.emplace(handle, std::move(sink));
    return handle;
}

void Debug::RemoveSink(int handle) {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(handle);
    s.captures.erase(handle);
}

void Debug::SetStderrEnabled(bool enabled) {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

void Debug::SetLogFile(const std::string& path, long long maxBytes) {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    if (s.file != nullptr) std::fclose(s.file);
    s.path = path;
    // Zero or less selects the default cap; taken literally, it would rotate the file after every
    // line.
    s.maxFileBytes = maxBytes > 0 ? maxBytes : kMaxLogFileBytes;
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    s.fileBytes = 0;
    // Append mode keeps earlier content, so counting starts at the existing size and the cap
    // covers old and new bytes together.
    if (s.file != nullptr && std::fseek(s.file, 0, SEEK_END) == 0) s.fileBytes = std::ftell(s.file);
}

std::vector<LogLine> Debug::Recent(std::size_t count) {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    // Clamped so the start never falls before the first line: asking for 80 with 12 kept returns
    // those 12.
    const std::size_t n = std::min(count, s.recent.size());
    return {s.recent.end() - static_cast<std::ptrdiff_t>(n), s.recent.end()};
}

struct LogCapture::State {
    std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : state_(new State) {
    // The sink holds the heap state by pointer, so the copies that Write makes of it all append to
    // the same list.
    State* st = state_;
    handle_ = Debug::AddSink([st](const LogLine& line) {
        std::lock_guard lock(st->mutex);
        st->lines.push_back(line);
    });
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    s.captures.insert(handle_);
}

LogCapture::~LogCapture() {
    Debug::RemoveSink(handle_);
    delete state_;
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts matching lines, not occurrences: a line holding the fragment twice adds one, and an empty
// fragment matches every line.
std::size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    std::size_t n = 0;
    for (const LogLine& line : state_->lines)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace engine

// Back to a fresh process: no recent lines, stderr on, no log file, and no sinks but those of live captures (a
// sink added and never removed would otherwise hear every later test).
REGISTER_PROCESS_STATE("Debug", engine::ResetStage::Settings, [] {
    // nextHandle is left alone, so a handle kept from before the reset cannot name a sink added
    // after it.
    engine::LogState& s = engine::Logs();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [&](const auto& entry) { return !s.captures.contains(entry.first); });
    s.recent.clear();
    s.toStderr = true;
    if (s.file != nullptr) std::fclose(s.file);
    s.file = nullptr;
    s.path.clear();
    s.fileBytes = 0;
    s.maxFileBytes = engine::Debug::kMaxLogFileBytes;
});
