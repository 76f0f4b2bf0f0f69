#include "StatsdProcess.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Reads up to the first newline, giving up after timeoutMs.
std::string ReadLine(int fd, int timeoutMs) {
    std::string line;
    while (line.find('\n') == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) break;
        std::array<char, 256> buffer{};
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n <= 0) break;
        line.append(buffer.data(), static_cast<std::size_t>(n));
    }
    // Without a newline, find gives npos and substr returns all that was read, so a partial line
    // still reaches FirstLine().
    return line.substr(0, line.find('\n'));
}

}  // namespace

std::string StatsdProcess::Binary() {
    return std::string(TINTMAZE_BUILD_DIR) + "/tools/statsd/statsd";
}

StatsdProcess::StatsdProcess(const std::string& db, const std::vector<std::string>& extraArgs,
                             const std::filesystem::path& errorLog) {
    std::vector<std::string> args{Binary(), "--db", db, "--port", "0"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2] = {-1, -1};
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (!errorLog.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        pid_ = -1;
        close(out[0]);
        return;
    }
    firstLine_ = ReadLine(out[0], 10000);
    close(out[0]);
    std::smatch m;
    static const std::regex pattern(R"(^statsd: listening on 127\.0\.0\.1:(\d+))");
    if (std::regex_search(firstLine_, m, pattern)) port_ = std::stoi(m[1].str());
}

StatsdProcess::~StatsdProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    (void)Wait();
}

void StatsdProcess::Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
}

int StatsdProcess::Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string StatsdProcess::Url(const std::string& scheme, const std::string& operation) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + "/wz/" + operation;
}

std::string StatsdProcess::Report(const std::string& db) {
    const std::string command = "'" + Binary() + "' --report --db '" + db + "'";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) text += buffer.data();
        pclose(pipe);
    }
    return text;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tm-net-XXXXXX").string();
    // mkdtemp fills in the X's in place; on failure path_ stays empty and the destructor removes
    // nothing.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}
