#pragma once
// What draws the World each frame: the 3D pass (cameras, mesh renderers, particles) then every canvas.
// The platform implements it with OpenGL; headless runs without screenshots use NullRenderer.
//   RenderFrame     draws the current scene at Screen::width × Screen::height pixels
//   ReadPixels      the last frame as RGBA8 rows, top row first; false when nothing was drawn
//   Stats           counts of the last frame, for benchmarks and tests

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RenderStats {
    int drawCalls = 0;          // GL draw calls of the last frame
    int meshes = 0;             // mesh renderers drawn
    int quads = 0;              // UI and particle quads
    int textRuns = 0;           // text runs drawn
    double milliseconds = 0.0;  // CPU time spent in RenderFrame (GPU time is not waited for)
    bool unchanged = false;     // the frame equals the last one: nothing was drawn, presenting it again shows no change
    bool sceneHidden = false;   // an opaque backdrop covered the screen: the 3D scene was not drawn
};

class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void RenderFrame() = 0;
    [[nodiscard]] virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    [[nodiscard]] virtual RenderStats Stats() const = 0;
};

class NullRenderer final : public IRenderer {
public:
    void RenderFrame() override {}
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    RenderStats Stats() const override { return {}; }
};

}  // namespace engine
