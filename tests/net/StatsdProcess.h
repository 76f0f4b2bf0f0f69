#pragma once
// Runs the reference statistics service as a child process on a free loopback port for one test.

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

class StatsdProcess {
public:
    // Starts statsd with --db (a SQLite file or a postgresql:// URI) and extra arguments; Started() tells
    // whether it printed its port in time. stderr goes to errorLog when one is given.
    StatsdProcess(const std::string& db, const std::vector<std::string>& extraArgs = {},
                  const std::filesystem::path& errorLog = {});
    ~StatsdProcess();  // SIGTERM, then waits for the child
    StatsdProcess(const StatsdProcess&) = delete;
    StatsdProcess& operator=(const StatsdProcess&) = delete;

    [[nodiscard]] bool Started() const { return port_ > 0; }
    [[nodiscard]] int Port() const { return port_; }
    [[nodiscard]] std::string Url(const std::string& scheme, const std::string& operation) const;  // .../wz/op
    [[nodiscard]] const std::string& FirstLine() const { return firstLine_; }
    void Kill();  // SIGKILL: no clean stop, nothing flushed
    int Wait();   // exit status once the child ended; -1 when it was killed or never ran

    [[nodiscard]] static std::string Binary();                       // path of the built statsd
    [[nodiscard]] static std::string Report(const std::string& db);  // stdout of --report

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string firstLine_;
};

// A fresh directory under the system temp folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
