// Peak resident memory of a 540×960 window, against a bare window in the same run. Each case is a process of
// its own (resident memory only grows); its peak comes from the kernel's account of the finished child
// (ru_maxrss), its current figure from /proc at its last frame where the case can read it:
//   bare   the SDL window and GL 3.3 context with one shader drawing one triangle a frame for 300 frames (the
//          driver's shader compiler and rasteriser are loaded, as in any GL program)
//   game   the tintmaze program of this build as a player starts it, windowed with its sound, on a fresh data
//          folder at its default window size (540×960 fitted to the screen), stopped after kGameFrames frames
//          (the loading screen, the first screens, the game screen)
// Under a display the windows are shown: xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_memory
// Without one they are hidden on the off-screen driver: SDL_VIDEODRIVER=offscreen build/release/bench/bench_memory
// Prints the peaks in MB and their ratio game / bare. Exit code 1 when a case could not run.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <epoxy/gl.h>

#include "platform/sdl/DesktopPlatform.h"
#include "platform/sdl/SdlWindow.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFrames = 300;
constexpr int kGameFrames = 900;  // about the loading screen, the first screens and five seconds of play

struct Resident {
    long peakKb = 0;  // VmHWM
    long nowKb = 0;   // VmRSS
};

Resident ResidentNow() {
    std::ifstream in("/proc/self/status");
    std::string line;
    Resident r;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) r.peakKb = std::stol(line.substr(6));
        if (line.rfind("VmRSS:", 0) == 0) r.nowKb = std::stol(line.substr(6));
    }
    return r;
}

bool HasDisplay() {
    return std::getenv("DISPLAY") != nullptr;
}

platform::WindowConfig Config() {
    platform::WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.hidden = !HasDisplay();
    config.vsync = false;
    return config;
}

GLuint Shader(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

Resident Bare() {
    platform::DesktopPlatform::PrepareOffscreen();
    platform::SdlWindow window;
    if (!window.Open(Config())) return {};
    const GLuint program = glCreateProgram();
    glAttachShader(program, Shader(GL_VERTEX_SHADER,
                                   "#version 330 core\n"
                                   "void main() {\n"
                                   "  vec2 p = vec2(gl_VertexID % 2, gl_VertexID / 2) * 2.0 - 0.5;\n"
                                   "  gl_Position = vec4(p, 0.0, 1.0);\n"
                                   "}\n"));
    glAttachShader(program, Shader(GL_FRAGMENT_SHADER,
                                   "#version 330 core\n"
                                   "out vec4 colour;\n"
                                   "void main() { colour = vec4(0.2, 0.3, 0.6, 1.0); }\n"));
    glLinkProgram(program);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    for (int i = 0; i < kFrames; ++i) {
        (void)window.Pump();
        glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        window.Swap();
    }
    glFinish();
    const Resident r = ResidentNow();
    window.Close();
    return r;
}

// Runs the real program and returns its peak (0 when it failed).
long GamePeakKb() {
    const fs::path dir = fs::temp_directory_path() / ("tintmaze_bench_memory_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string frames = std::to_string(kGameFrames);
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execl(TINTMAZE_BINARY, TINTMAZE_BINARY, "--data-dir", dir.c_str(), "--assets", TINTMAZE_ASSETS, "--frames",
              frames.c_str(), "--seed", "1", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    const bool ran = pid > 0 && wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::error_code ec;
    fs::remove_all(dir, ec);
    return ran ? usage.ru_maxrss : 0;
}

// Runs fn in a child process and returns what it measured (zeros when it failed), its peak from the kernel.
Resident InChild(Resident (*fn)()) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const Resident r = fn();
        (void)!write(fds[1], &r, sizeof r);
        _exit(0);
    }
    close(fds[1]);
    Resident r;
    if (read(fds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r = {};
    close(fds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid && r.nowKb > 0) r.peakKb = usage.ru_maxrss;
    return r;
}

double Mb(long kb) {
    return static_cast<double>(kb) / 1024.0;
}

}  // namespace

int main() {
    platform::DesktopPlatform::PrepareOffscreen();
    const Resident bare = InChild(Bare);
    const long game = GamePeakKb();
    std::printf("peak resident memory at %dx%d (%s windows)\n", kWidth, kHeight, HasDisplay() ? "shown" : "hidden");
    std::printf("  bare SDL+GL window  %7.1f MB\n", Mb(bare.peakKb));
    std::printf("  game (%d frames)   %7.1f MB\n", kGameFrames, Mb(game));
    if (bare.peakKb == 0 || game == 0) {
        std::printf("  a case could not run (no GL 3.3 window?)\n");
        return 1;
    }
    std::printf("  game / bare         %7.2f\n", static_cast<double>(game) / static_cast<double>(bare.peakKb));
    return 0;
}
