/*
 * Builds shell command lines for the program under test, runs them through `std::system`, and
 * turns what they leave on disk into a `RunResult`. The headless, windowed and Xvfb runs differ
 * only in the launcher prefix and mode they hand to `Launch`, while `RunKilledAt` starts its own
 * background process because it must act before the program ends. Script, output and error files
 * sit in the harness's folder under a run number taken from `runs_`, so repeated runs keep
 * separate files while sharing one data folder.
 */
#include "Harness.h"

#include <unistd.h>

#include <signal.h>
#include <sys/wait.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Single quotes stop the shell from expanding anything inside; an embedded quote closes the
// string, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A file that can't be opened reads as an empty string, which the polling loops below rely on
// while a file does not exist yet.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

std::string PassFirstEntry() {
    const std::string choose = "GameScene(Clone)/UIRoot/MiddleRoot/UIChooseGame_Rs/content/";
    return "wait 8\nexpect panel UIChooseGame_Rs focused\n"
           "tap " +
           choose +
           "games/game1/choose/btnGameType\nwait 0.5\n"
           "tap " +
           choose +
           "btnContent/btnSunmit\nwait 1\n"
           "expect panel UIDiamond_Rs open\nclose UIDiamond_Rs\nwait 0.5\n";
}

Harness::Harness() {
    // `mkdtemp` replaces the six X characters in place, so the string must be writable and holds
    // the real folder name afterwards.
    std::string tmpl = (fs::temp_directory_path() / "tintmaze-e2e-XXXXXX").string();
    root_ = mkdtemp(tmpl.data()) != nullptr ? tmpl : (fs::temp_directory_path() / "tintmaze-e2e").string();
    dataDir_ = root_ + "/data";
    fs::create_directories(dataDir_);
}

Harness::~Harness() {
    // The `error_code` overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

RunResult Harness::Run(const std::vector<std::string>& args, const std::string& script) {
    return Launch("", " --headless", args, script);
}

RunResult Harness::RunWindowed(const std::vector<std::string>& args, const std::string& script) {
    return Launch("SDL_VIDEODRIVER=offscreen timeout 60 ", "", args, script);
}

namespace {

// A display number of this process's own: "xvfb-run -a" looks for a free number without a lock, so two test
// processes starting together can pick the same one, and one of them then runs without a server.
std::string XvfbLauncher(const std::string& serverArgs) {
    static int started = 0;
    // Each pid starts 16 numbers after the previous one, and `started` separates launches within a
    // process: pid 1000 gives 16200, then 16201. The modulo keeps results within 200 to 30199.
    const int display = 200 + static_cast<int>((static_cast<long>(getpid()) * 16 + started++) % 30000);
    return "env -u SDL_VIDEODRIVER -u LP_NUM_THREADS xvfb-run -n " + std::to_string(display) +
           " -s '-screen 0 1280x1024x24" + serverArgs + "' timeout 120 ";
}

}  // namespace

RunResult Harness::RunInXvfb(const std::vector<std::string>& args, const std::string& script) {
    return Launch(XvfbLauncher(""), "", args, script);
}

RunResult Harness::RunInXvfbWatching(const std::vector<std::string>& args, const std::string& script,
                                     const std::function<void(const std::string& screen)>& watch) {
    // The server keeps its screen in a file there, as an XWD image it draws into.
    const std::string fbDir = root_ + "/screen" + std::to_string(runs_ + 1);
    // The number is read before `Launch` increments `runs_`, so it matches that run's other files;
    // the folder has to exist before the server starts.
    fs::create_directories(fbDir);
    std::atomic<bool> done{false};
    RunResult r;
    // `Launch` blocks until the program exits, so it gets its own thread while `watch` is called
    // on the caller's. `r` is read only after the join.
    std::thread run([&] {
        r = Launch(XvfbLauncher(" -fbdir " + fbDir), "", args, script);
        done = true;
    });
    const std::string screen = fbDir + "/Xvfb_screen0";
    while (!done) {
        const std::string pixels = ReadFile(screen);
        if (!pixels.empty()) watch(pixels);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    run.join();
    return r;
}

bool Harness::HasXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0;
}

RunResult Harness::RunKilledAt(const std::string& marker, const std::vector<std::string>& args,
                               const std::string& script) {
    const std::string tag = std::to_string(++runs_);
    const std::string scriptPath = root_ + "/run" + tag + ".script";
    std::ofstream(scriptPath) << script;
    const std::string outPath = root_ + "/out" + tag, errPath = root_ + "/err" + tag, pidPath = root_ + "/pid" + tag;
    std::string cmd = Quote(TINTMAZE_BINARY) + " --headless --quiet --dump-state --assets " + Quote(TINTMAZE_ASSETS) +
                      " --data-dir " + Quote(dataDir_) + " --script " + Quote(scriptPath);
    for (const std::string& a : args) cmd += " " + Quote(a);
    // The shell returns at once, leaving the program in the background and its pid in a file. It
    // is then no child of this process, so the loops below probe it with signal 0 instead of
    // waiting on it.
    cmd += " >" + Quote(outPath) + " 2>" + Quote(errPath) + " & echo $! >" + Quote(pidPath);
    RunResult r;
    if (std::system(cmd.c_str()) != 0) return r;
    const pid_t pid = static_cast<pid_t>(std::atol(ReadFile(pidPath).c_str()));
    if (pid <= 0) return r;
    // The marker is the run's own output, so the kill lands after it whatever the machine's speed.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool seen = false;
    while (!seen && std::chrono::steady_clock::now() < giveUp && ::kill(pid, 0) == 0) {
        seen = ReadFile(outPath).find(marker) != std::string::npos;
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    while (::kill(pid, 0) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    r.exitCode = seen ? 128 + SIGKILL : -1;
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    return r;
}

RunResult Harness::Launch(const std::string& launcher, const std::string& mode, const std::vector<std::string>& args,
                          const std::string& script) {
    const std::string tag = std::to_string(++runs_);
    std::string cmd = launcher + Quote(TINTMAZE_BINARY) + mode + " --quiet --dump-state --assets " +
                      Quote(TINTMAZE_ASSETS) + " --data-dir " + Quote(dataDir_);
    if (!script.empty()) {
        const std::string path = root_ + "/run" + tag + ".script";
        std::ofstream(path) << script;
        cmd += " --script " + Quote(path);
    }
    for (const std::string& a : args) cmd += " " + Quote(a);
    const std::string outPath = root_ + "/out" + tag, errPath = root_ + "/err" + tag;
    cmd += " >" + Quote(outPath) + " 2>" + Quote(errPath);
    const int status = std::system(cmd.c_str());
    RunResult r;
    // A `timeout` that expires exits with 124, so it shows up here as an ordinary nonzero code; -1
    // means the shell did not exit normally.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    // The dump is the last JSON object printed; scripts may print earlier dumps.
    const std::size_t start = r.out.rfind("\n{");
    // Only a brace at the start of a line matches, so indented nested objects are passed over; the
    // +1 drops the newline. With no match the whole output is tried.
    const std::string json = start == std::string::npos ? r.out : r.out.substr(start + 1);
    // Exceptions are off, so unparsable output becomes a null dump and the test can still report
    // the exit code and stderr.
    r.dump = nlohmann::json::parse(json, nullptr, false);
    if (r.dump.is_discarded()) r.dump = nullptr;
    return r;
}
