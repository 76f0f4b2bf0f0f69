// Cold start to the first frame in a window, against the least a windowed game with a preference store
// needs, in one run. Each start is a process of its own, timed from fork to the first line it prints once its
// first frame is shown, kRuns times each, alternating; the medians and their ratio are printed:
//   bare   an SQLite database opened, SDL's video and a GL 3.3 window of the game's default size, one clear
//          and swap, then exit
//   game   the tintmaze program of this build on a fresh data folder, windowed, stopped after its first frame
//          (its state dump, printed after that frame, is the line)
// Under a display: xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_startup
// Exit code 1 when a start failed.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/sdl/SdlWindow.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRuns = 7;

// The bare start, run in the child as `bench_startup --bare DIR`: the same window the game opens first.
int BareStart(const char* dir) {
    sqlite3* db = nullptr;
    const std::string file = std::string(dir) + "/prefs.db";
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return 1;
    platform::SdlWindow window;
    if (!window.Open(platform::WindowConfig{})) return 1;
    glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    window.Swap();
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
    window.Close();
    sqlite3_close(db);
    return 0;
}

// Milliseconds from fork to the child's first byte on its standard output (written once its first frame is
// shown), 0 when it failed. The child's teardown after that is waited for but not counted.
double TimeStart(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return 0.0;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(fds[1], STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        close(fds[0]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    char byte = 0;
    const bool spoke = read(fds[0], &byte, 1) == 1;
    const auto first = std::chrono::steady_clock::now();
    char rest[4096];
    while (read(fds[0], rest, sizeof rest) > 0) {
    }
    close(fds[0]);
    int status = 0;
    const bool ok = pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok || !spoke) std::fprintf(stderr, "bench_startup: %s ended with status %d\n", args[0].c_str(), status);
    return ok && spoke ? std::chrono::duration<double, std::milli>(first - start).count() : 0.0;
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--bare") == 0) return BareStart(argv[2]);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<double> bare, game;
    for (int i = 0; i < kRuns; ++i) {
        const fs::path dir = fs::temp_directory_path() / ("tintmaze_bench_startup_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        bare.push_back(TimeStart({self, "--bare", dir.string()}));
        fs::remove_all(dir);
        fs::create_directories(dir);
        game.push_back(TimeStart({TINTMAZE_BINARY, "--data-dir", dir.string(), "--assets", TINTMAZE_ASSETS, "--frames",
                                  "1", "--seed", "1", "--dump-state"}));
        fs::remove_all(dir);
    }
    const bool failed = std::count(bare.begin(), bare.end(), 0.0) + std::count(game.begin(), game.end(), 0.0) > 0;
    std::printf("start to the first frame, median of %d (%s)\n", kRuns,
                std::getenv("DISPLAY") != nullptr ? "shown windows" : "off-screen");
    std::printf("  bare SDL + SQLite + GL window + swap  %8.1f ms\n", Median(bare));
    std::printf("  game, first frame                     %8.1f ms\n", Median(game));
    if (failed) {
        std::printf("  a start failed (no GL 3.3 window?)\n");
        return 1;
    }
    std::printf("  game / bare                           %8.2f\n", Median(game) / Median(bare));
    return 0;
}
