/*
 * Builds one script that plays from a first start to the draw after a won level, runs it under
 * Xvfb, and returns the run with the paths of its pictures. The script is strictly sequential: an
 * expect line confirms a panel before the steps that depend on it. A separate reader takes a PNG's
 * size from its first bytes without decoding the picture, so a caller can compare it with the size
 * asked for.
 */
#include "WindowShots.h"

#include <filesystem>
#include <fstream>

WindowShots TakeFirstStartAndLevelEndShots(Harness& h, int width, int height) {
    const std::string flags = h.Path("economy_on.json");
    std::ofstream(flags) << R"({"isWzForceOpen": true, "isRateForceOpen": false})";
    const std::string dir = h.Path("shots");
    std::filesystem::create_directories(dir);
    // The script picks its screenshot paths from this list by index, so the order here must stay
    // the order of the steps.
    const std::vector<WindowShot> files = {
        {"choice", dir + "/choice.png"}, {"maze", dir + "/maze.png"}, {"level_end", dir + "/level_end.png"}};
    const std::string choose = "GameScene(Clone)/UIRoot/MiddleRoot/UIChooseGame_Rs/content/";
    // The game choice takes the focus 4.4 s in, the diamond draw 1.2 s after the last slide.
    std::string script = "wait 6\nexpect panel UIChooseGame_Rs focused\nscreenshot " + files[0].path +
                         "\n"
                         "tap " +
                         choose +
                         "games/game1/choose/btnGameType\nwait 0.5\n"
                         "tap " +
                         choose +
                         "btnContent/btnSunmit\nwait 1\n"
                         "expect panel UIDiamond_Rs open\nclose UIDiamond_Rs\nwait 0.5\nscreenshot " +
                         files[1].path + "\n";
    // The first level is three swipes; each waits out its slide.
    for (int i = 0; i < 3; ++i) script += "hint\nswipe hint\nframes 40\nwait 0.3\n";
    script += "wait 3.5\nexpect panel UIDiamondMore_Rs focused\nscreenshot " + files[2].path + "\nquit\n";
    WindowShots shots;
    shots.run = h.RunInXvfb(
        {"--debug-config", flags, "--seed", "3", "--width", std::to_string(width), "--height", std::to_string(height)},
        script);
    // After a failed run the list stays empty, so check exitCode before indexing into it.
    if (shots.run.exitCode == 0) shots.files = files;
    return shots;
}

PngSize ReadPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    unsigned char head[24] = {};
    // A file that is missing or shorter than that gives 0 × 0.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {};
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[i] != signature[i]) return {};
    // The first chunk is IHDR: width and height as big-endian 32-bit numbers.
    auto be32 = [&](int at) {
        // The bytes are unsigned, so none is sign-extended: 00 00 01 95 gives 256 + 149 = 405.
        return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]);
    };
    return {be32(16), be32(20)};
}
