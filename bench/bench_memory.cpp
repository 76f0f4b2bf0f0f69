// Resident memory while rendering at 540×960 under the off-screen GL driver, against a bare window in the
// same run. Each case runs in its own child process (resident memory only grows), renders 300 frames and
// reports VmRSS from /proc/self/status:
//   bare   the SDL window and GL 3.3 context with one shader drawing one triangle a frame (the driver's
//          shader compiler and rasteriser are loaded, as in any GL program)
//   game   the whole game booted headless on its game screen, drawn by the renderer every frame
// Run: SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 build/release/bench/bench_memory
// Prints one line per case in MB and the ratio game / bare. Exit code 1 when a case could not run.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <epoxy/gl.h>

#include "app/Boot.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "platform/sdl/DesktopPlatform.h"
#include "platform/sdl/SdlWindow.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFrames = 300;

long ResidentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

platform::WindowConfig Config() {
    platform::WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.hidden = true;
    config.vsync = false;
    return config;
}

GLuint Shader(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

long Bare() {
    platform::DesktopPlatform::PrepareOffscreen();
    platform::SdlWindow window;
    if (!window.Open(Config())) return 0;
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
    const long kb = ResidentKb();
    window.Close();
    return kb;
}

long Game() {
    const fs::path dir = fs::temp_directory_path() / ("tintmaze_bench_memory_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Options o;
    o.headless = true;
    o.quiet = true;
    o.seed = 1;
    o.seedGiven = true;
    o.clock = "2026-12-23T09:00:00";
    o.dataDir = dir.string();
    o.assets = TINTMAZE_ASSETS;
    long kb = 0;
    {
        Boot boot(o);
        if (!boot.Start()) return 0;
        platform::DesktopPlatform::PrepareOffscreen();
        platform::DesktopPlatform desktop;
        if (desktop.Open(Config(), false)) {
            engine::Screen::SetResolution(kWidth, kHeight);
            engine::Input::Install();
            for (int i = 0; i < 480; ++i) boot.Frame(1.0f / 60.0f);  // the loading panel opens the game screen
            for (int i = 0; i < kFrames; ++i) {
                boot.Frame(1.0f / 60.0f);
                desktop.Draw();
            }
            kb = ResidentKb();
        }
        boot.Stop();
        engine::Input::Reset();
        desktop.Close();
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return kb;
}

// Runs fn in a child process and returns what it measured (0 when it failed).
long InChild(long (*fn)()) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const long kb = fn();
        (void)!write(fds[1], &kb, sizeof kb);
        _exit(0);
    }
    close(fds[1]);
    long kb = 0;
    if (read(fds[0], &kb, sizeof kb) != static_cast<ssize_t>(sizeof kb)) kb = 0;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return kb;
}

}  // namespace

int main() {
    const long bare = InChild(Bare);
    const long game = InChild(Game);
    std::printf("resident after %d frames at %dx%d\n", kFrames, kWidth, kHeight);
    std::printf("  bare SDL+GL window  %7.1f MB\n", static_cast<double>(bare) / 1024.0);
    std::printf("  game screen         %7.1f MB\n", static_cast<double>(game) / 1024.0);
    if (bare == 0 || game == 0) {
        std::printf("  a case could not run (no off-screen GL 3.3?)\n");
        return 1;
    }
    std::printf("  game / bare         %7.2f\n", static_cast<double>(game) / static_cast<double>(bare));
    return 0;
}
