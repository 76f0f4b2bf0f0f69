#include "PgCluster.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kServerUser = "nobody";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

fs::path PgCluster::FindServerBinaries() {
    // Debian keeps the server programs per major version, off the PATH; the newest one installed wins.
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const fs::path bin = entry.path() / "bin";
        if (fs::exists(bin / "initdb", ec) && fs::exists(bin / "pg_ctl", ec) && fs::exists(bin / "postgres", ec))
            found.push_back(bin);
    }
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
    });
    return found.empty() ? fs::path() : found.back();
}

PgCluster::PgCluster(Options options) : bin_(FindServerBinaries()), options_(options) {
    if (bin_.empty()) {
        error_ = "PostgreSQL's server programs (initdb, pg_ctl, postgres) are not installed";
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "tm-pg-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = "cannot make a temporary folder";
        return;
    }
    dir_ = pattern;
    if (geteuid() == 0) {
        const passwd* user = getpwnam(kServerUser);
        if (user == nullptr || chown(dir_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            error_ = std::string("cannot hand the cluster folder to the user ") + kServerUser;
            return;
        }
    }
    if (!Run({(bin_ / "initdb").string(), "-D", (dir_ / "data").string(), "-U", "tintmaze", "--auth=trust", "--no-sync",
              "-E", "UTF8", "--locale=C.UTF-8"},
             "initdb.log"))
        return;
    for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
        port_ = FreeLoopbackPort();
        (void)Start();
    }
}

PgCluster::~PgCluster() {
    Stop();
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
}

std::string PgCluster::Uri() const {
    return "postgresql://tintmaze@127.0.0.1:" + std::to_string(port_) + "/postgres";
}

bool PgCluster::Run(const std::vector<std::string>& command, const std::string& logName) {
    std::vector<std::string> args;
    if (geteuid() == 0) args = {"/usr/sbin/runuser", "-u", kServerUser, "--"};
    args.insert(args.end(), command.begin(), command.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const fs::path log = dir_ / logName;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc == 0) {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (rc == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    error_ = args[0] + " failed: " + ReadAll(log);
    return false;
}

bool PgCluster::Start() {
    if (running_) return true;
    std::string settings =
        "-p " + std::to_string(port_) + " -k " + dir_.string() + " -c listen_addresses=127.0.0.1 -c max_connections=60";
    if (!options_.durable) settings += " -c fsync=off -c full_page_writes=off";
    // The server's log goes to a file of its own: pg_ctl's output would hold its stdout open.
    running_ = Run({(bin_ / "pg_ctl").string(), "-D", (dir_ / "data").string(), "-l", (dir_ / "server.log").string(),
                    "-w", "-t", "20", "-o", settings, "start"},
                   "pg_ctl.log");
    if (!running_) error_ += ReadAll(dir_ / "server.log");
    return running_;
}

bool PgCluster::Stop() {
    if (!running_) return false;
    running_ = false;
    return Run({(bin_ / "pg_ctl").string(), "-D", (dir_ / "data").string(), "-m", "fast", "-w", "stop"}, "pg_ctl.log");
}
