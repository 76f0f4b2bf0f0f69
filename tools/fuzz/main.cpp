// Mutation fuzzer for every content format the game reads: broken copies of the shipped files go through the
// game's own readers in this process. A crash, sanitizer report or hang stops the run, prints the input and
// leaves it in the output folder; a clean run prints a summary and exits 0.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "FuzzTargets.h"
#include "Mutator.h"
#include "engine/Debug.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace fs = std::filesystem;

namespace {

// What a crash or hang report prints; built before each input so the handlers only write bytes.
std::string gReport;
std::atomic<long long> gStartedMs{0};  // when the current input started; 0 between inputs

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// No allocation here: a crash inside the allocator must not deadlock its own report.
void WriteText(const char* text) {
    (void)!write(STDERR_FILENO, text, std::strlen(text));
}

void WriteReport(const char* what) {
    WriteText("\nfuzz: FAILED (");
    WriteText(what);
    WriteText(") ");
    (void)!write(STDERR_FILENO, gReport.data(), gReport.size());
}

volatile sig_atomic_t gReported = 0;  // the sanitizer's death callback already wrote the report

void OnFatalSignal(int sig) {
    if (gReported == 0) WriteReport(sig == SIGABRT ? "abort" : "crash");
    signal(sig, SIG_DFL);
    raise(sig);
}

void InstallCrashReport() {
    // Stack overflows are among the findings, so the handler runs on a stack of its own.
    static std::vector<char> altStack(1 << 16);
    stack_t ss{};
    ss.ss_sp = altStack.data();
    ss.ss_size = altStack.size();
    sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_handler = OnFatalSignal;
    sa.sa_flags = SA_ONSTACK;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer reports faults itself (with the stack, which is what a finding needs); it leaves aborts
    // (an exception nobody caught) to us.
    for (int sig : {SIGABRT, SIGILL}) sigaction(sig, &sa, nullptr);
    __sanitizer_set_death_callback([] {
        WriteReport("sanitizer report above");
        gReported = 1;
    });
#else
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) sigaction(sig, &sa, nullptr);
#endif
}

void StartWatchdog(double timeoutSeconds) {
    std::thread([timeoutMs = static_cast<long long>(timeoutSeconds * 1000.0)] {
        while (true) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const long long started = gStartedMs.load();
            if (started != 0 && NowMs() - started > timeoutMs) {
                WriteReport("hang");
                _exit(3);
            }
        }
    }).detach();
}

std::string Preview(const std::string& input) {
    // The first bytes, escaped: enough to see the shape; the whole input is in the saved file.
    constexpr std::size_t kShown = 240;
    std::string out;
    for (std::size_t i = 0; i < input.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(input[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    if (input.size() > kShown) out += "... (" + std::to_string(input.size()) + " bytes)";
    return out;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream ss(list);
    for (std::string item; std::getline(ss, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

struct Config {
    std::uint64_t seed = 1;  // = 1; the same seed gives the same inputs
    long long inputs = 300;  // = 300
    std::string formats;     // "" = every format
    std::string kinds;       // "" = every mutation kind
    std::string assets = TINTMAZE_FUZZ_ASSETS;
    std::string out = "fuzz-out";  // saved findings and scratch files
    double timeout = 30.0;         // seconds one input may take before it counts as a hang
    std::string replay;            // a saved input to feed once (with one --formats name)
};

struct Plan {
    std::vector<const FuzzFormat*> formats;
    std::vector<MutationKind> kinds;
    std::vector<std::vector<std::string>> seeds;  // per format
};

bool MakePlan(const Config& c, Plan& plan) {
    for (const std::string& name : c.formats.empty() ? std::vector<std::string>{} : Split(c.formats)) {
        const FuzzFormat* f = FindFormat(name);
        if (f == nullptr) {
            std::cerr << "fuzz: unknown format '" << name << "'" << std::endl;
            return false;
        }
        plan.formats.push_back(f);
    }
    if (plan.formats.empty())
        for (const FuzzFormat& f : Formats()) plan.formats.push_back(&f);
    for (const std::string& name : Split(c.kinds)) {
        const std::optional<MutationKind> k = KindByName(name);
        if (!k) {
            std::cerr << "fuzz: unknown mutation kind '" << name << "'" << std::endl;
            return false;
        }
        plan.kinds.push_back(*k);
    }
    if (plan.kinds.empty()) plan.kinds.assign(std::begin(kAllKinds), std::end(kAllKinds));
    for (const FuzzFormat* f : plan.formats) {
        std::vector<std::string> seeds = f->builtInSeeds;
        for (const std::string& file : f->seeds) {
            const std::optional<std::string> text = ReadFile(fs::path(c.assets) / file);
            if (!text) {
                std::cerr << "fuzz: cannot read the seed " << (fs::path(c.assets) / file).string() << std::endl;
                return false;
            }
            seeds.push_back(*text);
        }
        plan.seeds.push_back(std::move(seeds));
    }
    return true;
}

// Feeds one input; the file stays behind only if the reader never returns.
void RunOne(const FuzzFormat& format, const std::string& input, const fs::path& saved, const std::string& label,
            const std::string& replay) {
    std::ofstream(saved, std::ios::binary | std::ios::trunc) << input;
    gReport =
        label + "\n  saved to " + saved.string() + "\n  input: " + Preview(input) + "\n  replay: " + replay + "\n";
    gStartedMs = NowMs();
    format.read(input);
    gStartedMs = 0;
    std::error_code ec;
    fs::remove(saved, ec);
}

}  // namespace

int main(int argc, char** argv) {
    Config c;
    CLI::App app{"Feeds mutated copies of the game's content files to the game's readers."};
    app.add_option("--seed", c.seed, "Random seed (default 1)");
    app.add_option("--inputs", c.inputs, "Number of inputs (default 300)")->check(CLI::Range(0LL, 100000000LL));
    app.add_option("--formats", c.formats, "Comma-separated formats (default: all; see --list)");
    app.add_option("--kinds", c.kinds, "Comma-separated mutation kinds: truncate,bytes,nesting,number,type");
    app.add_option("--assets", c.assets, "Asset folder with the seed files")->check(CLI::ExistingDirectory);
    app.add_option("--out", c.out, "Folder for findings and scratch files (default ./fuzz-out)");
    app.add_option("--timeout", c.timeout, "Seconds one input may take (default 30)")->check(CLI::Range(0.1, 3600.0));
    app.add_option("--replay", c.replay, "Feed this saved input once, to the one format given")
        ->check(CLI::ExistingFile);
    bool list = false;
    app.add_flag("--list", list, "List the formats and their seed files");
    CLI11_PARSE(app, argc, argv);

    if (list) {
        for (const FuzzFormat& f : Formats()) {
            std::cout << f.name;
            for (const std::string& s : f.seeds) std::cout << " " << s;
            if (!f.builtInSeeds.empty()) std::cout << " (+" << f.builtInSeeds.size() << " built-in)";
            std::cout << "\n";
        }
        return 0;
    }
    Plan plan;
    if (!MakePlan(c, plan)) return 2;
    const fs::path out = fs::absolute(c.out);
    fs::create_directories(out);
    // Readers log every broken input; thousands of those lines would bury a finding.
    engine::Debug::SetStderrEnabled(false);
    Prepare(c.assets, (out / "work").string());
    InstallCrashReport();
    StartWatchdog(c.timeout);

    if (!c.replay.empty()) {
        if (plan.formats.size() != 1) {
            std::cerr << "fuzz: --replay needs exactly one --formats name" << std::endl;
            return 2;
        }
        const std::string input = ReadFile(c.replay).value_or("");
        const fs::path saved = out / "replay.input";
        RunOne(*plan.formats[0], input, saved, "replaying " + c.replay, "(this run)");
        std::cout << "fuzz: " << c.replay << " read without a fault" << std::endl;
        return 0;
    }

    const auto start = std::chrono::steady_clock::now();
    for (long long i = 0; i < c.inputs; ++i) {
        const std::size_t f = static_cast<std::size_t>(i) % plan.formats.size();
        const FuzzFormat& format = *plan.formats[f];
        // Each input has its own stream, so one can be replayed alone by seed and index.
        Mutator m(c.seed * 0x9e3779b97f4a7c15ULL + static_cast<std::uint64_t>(i));
        const MutationKind kind = plan.kinds[(static_cast<std::size_t>(i) / plan.formats.size()) % plan.kinds.size()];
        const std::vector<std::string>& seeds = plan.seeds[f];
        std::string input = seeds.empty() ? std::string() : seeds[m.Below(seeds.size())];
        input = m.Mutate(input, kind);
        // Now and then a second, smaller fault on top of the first.
        if (m.Below(4) == 0)
            input = m.Mutate(input, m.Below(2) == 0 ? MutationKind::RandomBytes : MutationKind::WrongType);
        const std::string name = format.name + "-" + std::to_string(i) + "." + format.extension;
        const std::string label = "on input " + std::to_string(i) + " (format " + format.name + ", mutation " +
                                  std::string(KindName(kind)) + ", seed " + std::to_string(c.seed) + ")";
        const std::string replay =
            std::string(argv[0]) + " --replay " + (out / name).string() + " --formats " + format.name;
        RunOne(format, input, out / name, label, replay);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "fuzz: " << c.inputs << " inputs over " << plan.formats.size() << " formats and " << plan.kinds.size()
              << " mutation kinds (seed " << c.seed << ") read without a fault in " << seconds << " s" << std::endl;
    return 0;
}
