#pragma once
// The OpenGL 3.3 renderer: draws the World into an off-screen frame buffer of the screen's pixel size,
// then shows it in the window (if any). ReadPixels reads that buffer, so screenshots equal the window.
//   3D pass   the main camera: mesh renderers batched by mesh/material look and drawn instanced, soft
//             directional light, particles as camera-facing quads
//   UI pass   every canvas in sorting order: images (simple, sliced, filled), text runs with their Shadow and
//             Outline copies underneath; one atlas texture, batches break only on clip rectangle changes
// Needs a current GL 3.3 core context when constructed and used.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/IRenderer.h"
#include "engine/Math.h"
#include "platform/gl/FontLibrary.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Canvas;
class Material;
class ParticleSystem;
}  // namespace engine

namespace platform {

class TextureAtlas;

class GlRenderer final : public engine::IRenderer {
public:
    explicit GlRenderer(FontLibrary* fonts);  // fonts may be null: text is skipped
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;  // owns GL objects
    GlRenderer& operator=(const GlRenderer&) = delete;

    [[nodiscard]] bool ok() const { return ok_; }
    void RenderFrame() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    engine::RenderStats Stats() const override { return stats_; }
    void PresentToWindow(int drawableWidth, int drawableHeight);  // blits the frame to the default buffer

    // UI vertices: pixels, atlas UV, colour, gray flag
    struct UiVertex {
        float x, y, u, v, r, g, b, a, gray;
    };

private:
    struct MeshBuffers {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Instance {
        float model[16];
        float color[4];
    };
    struct DrawItem {
        const std::string* mesh = nullptr;  // the renderer's mesh name, alive for the frame
        engine::Material* material = nullptr;
        std::array<float, 16> model{};  // column-major world matrix
    };
    bool EnsureTarget(int width, int height);  // true when the frame buffer was (re)made
    void BuildMeshes();
    void DrawScene();
    void CollectScene(engine::GameObject* go);  // mesh renderers into drawItems_, live particles into particles_
    void DrawParticles(const float* viewProj);
    void DrawCanvases();
    // parentAlpha: the groups' alpha above node; parentClip: the masks' rectangle above it (nullptr: none)
    void DrawGraphicTree(engine::GameObject* node, engine::Canvas* canvas, float parentAlpha,
                         const engine::Rect* parentClip);
    void DrawImage(engine::Image& image, float groupAlpha);  // groupAlpha: the groups' alpha at the image
    void DrawText(engine::Text& text, float groupAlpha);
    void PushTextEffects(const engine::Text& text, std::size_t firstVertex, float groupAlpha);  // Shadow/Outline
    void PushQuad(const engine::Vec2 p[4], engine::Vec4 uv, engine::Color c, bool gray);
    void PushTriangle(const engine::Vec2 p[3], const engine::Vec2 uv[3], engine::Color c, bool gray);
    void SetClip(const engine::Rect* clip);
    void FlushUi();  // draws the queued UI quads, or while recording closes them into a batch

    // frame record (GlRenderer_frame.cpp): the UI pass is recorded, compared with the last frame and drawn
    // only when something differs; the frame buffer keeps the last picture otherwise
    struct UiBatch {
        std::size_t first = 0;  // vertex range in the frame's vertices
        std::size_t count = 0;
        bool clipOn = false;
        engine::Rect clip{};
    };
    [[nodiscard]] std::uint64_t SceneKey();  // hash of everything the scene pass draws (collects it too)
    void CloseBatch();
    void DrawRecordedSoFar();  // before an atlas repack: the queued quads still point at the old texels
    void DrawScenePass();      // DrawScene without disturbing the UI record
    void DrawBatches();
    void DrawUiRange(std::size_t first, std::size_t count, bool clipOn, engine::Rect clip);
    [[nodiscard]] bool SameAsLastFrame() const;
    unsigned MeshTexture(const std::string& path);
    [[nodiscard]] engine::Vec4 SpriteUv(const std::string& sprite, int w, int h);
    [[nodiscard]] std::pair<int, int> NativeSize(const std::string& sprite);  // cached; 64×64 when unreadable
    [[nodiscard]] const std::vector<FontLibrary::Segment>& Segments(const std::string& font, bool bold,
                                                                    const std::string& utf8);  // cached Split

    bool ok_ = false;
    FontLibrary* fonts_ = nullptr;
    std::unique_ptr<TextureAtlas> atlas_;
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int targetW_ = 0, targetH_ = 0;
    unsigned meshProgram_ = 0, uiProgram_ = 0;
    unsigned instanceVbo_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0;
    std::map<std::string, MeshBuffers> meshes_;
    std::map<std::string, unsigned> meshTextures_;
    std::vector<UiVertex> uiVertices_;
    int uiScreenLoc_ = -1, uiTexLoc_ = -1;  // uniform locations of the UI program
    int meshViewProjLoc_ = -1, meshEyeLoc_ = -1, meshTexLoc_ = -1, meshUseTexLoc_ = -1, meshModeLoc_ = -1,
        meshGlossLoc_ = -1, meshTexOffsetLoc_ = -1, meshTexScaleLoc_ = -1;

    // Caches and scratch kept across frames, so a warm frame reads no file and allocates nothing.
    std::map<std::string, std::pair<int, int>, std::less<>> nativeSizes_;             // sprite → native px
    std::map<std::string, std::vector<FontLibrary::Segment>, std::less<>> segments_;  // font, bold, text → split
    std::string keyScratch_, segmentKeyScratch_;
    std::vector<engine::Vec2> shapeScratch_;
    std::vector<engine::Canvas*> canvasOrder_;
    std::vector<DrawItem> drawItems_;
    std::vector<engine::ParticleSystem*> particles_;
    std::vector<Instance> batch_;

    bool recording_ = false;      // inside the UI pass: FlushUi records instead of drawing
    bool sceneDrawn_ = false;     // this frame's scene pass ran (a repack can force it early)
    bool sceneHidden_ = false;    // this frame records an opaque backdrop over the whole screen
    bool partial_ = false;        // part of this frame was drawn before it was complete: no comparing
    bool lastValid_ = false;      // the last frame's record is whole and in the frame buffer
    std::size_t batchStart_ = 0;  // first vertex of the open batch
    std::uint64_t sceneKey_ = 0, lastSceneKey_ = 0;
    std::vector<UiBatch> batches_, lastBatches_;
    std::vector<UiVertex> lastVertices_, sceneVertices_;  // last frame's UI; the scene pass's particle quads
    unsigned uiFlushes_ = 0;  // FlushUi calls so far (wraps); tells a text whether its queued glyphs were drawn already
    engine::Rect clip_{};
    bool clipOn_ = false;
    engine::RenderStats stats_{};
    void* frameFence_ = nullptr;  // GLsync of the last frame
};

}  // namespace platform
