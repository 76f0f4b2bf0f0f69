#include "Harness.h"

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

Harness::Harness() {
    std::string tmpl = (fs::temp_directory_path() / "tintmaze-e2e-XXXXXX").string();
    root_ = mkdtemp(tmpl.data()) != nullptr ? tmpl : (fs::temp_directory_path() / "tintmaze-e2e").string();
    dataDir_ = root_ + "/data";
    fs::create_directories(dataDir_);
}

Harness::~Harness() {
    std::error_code ec;
    fs::remove_all(root_, ec);
}

RunResult Harness::Run(const std::vector<std::string>& args, const std::string& script) {
    return Launch("", " --headless", args, script);
}

RunResult Harness::RunWindowed(const std::vector<std::string>& args, const std::string& script) {
    return Launch("SDL_VIDEODRIVER=offscreen timeout 60 ", "", args, script);
}

RunResult Harness::RunKilledAfter(int seconds, const std::vector<std::string>& args, const std::string& script) {
    return Launch("timeout -s KILL " + std::to_string(seconds) + " ", " --headless", args, script);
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
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    // The dump is the last JSON object printed; scripts may print earlier dumps.
    const std::size_t start = r.out.rfind("\n{");
    const std::string json = start == std::string::npos ? r.out : r.out.substr(start + 1);
    r.dump = nlohmann::json::parse(json, nullptr, false);
    if (r.dump.is_discarded()) r.dump = nullptr;
    return r;
}
