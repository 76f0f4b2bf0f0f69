/*
 * Draws frames with OpenGL into an off-screen frame buffer, from which they can be read back or
 * copied to a window. RenderFrame first records the canvases as quads and compares them with the
 * previous frame; only if something differs are the 3D scene and the quads drawn. DrawScene walks
 * the world's objects into a draw list, sorts it, and sends items of equal look as instanced
 * batches, then turns particles into screen quads. Meshes are built once in the constructor,
 * textures are loaded on first use and kept, and UI sprites share one atlas. These calls need the
 * GL context to be current.
 */
#include "platform/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <numbers>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "platform/gl/SpriteLoader.h"
#include "platform/gl/TextureAtlas.h"

namespace platform {
namespace {

// The mat4 attribute takes four locations, 3 to 6, which is why the colour sits at 7. The normal
// goes through the model matrix itself: right for rotation and even scaling, and for box faces
// under axis scaling too. The texture scale applies before the offset, so u = 1 with scale 3 and
// offset 0.5 gives 3.5.
const char* kMeshVs = R"(#version 330 core
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec2 aUv;
layout(location=3) in mat4 iModel;
layout(location=7) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec2 uTexOffset;
uniform vec2 uTexScale;
out vec3 vNormal; out vec2 vUv; out vec4 vColor; out vec3 vWorld;
void main() {
  vec4 w = iModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = normalize(mat3(iModel) * aNormal);
  vUv = aUv * uTexScale + uTexOffset;
  vColor = iColor;
  gl_Position = uViewProj * w;
})";

// uMode 1 returns the plain colour before any lighting, 2 turns the lit result gray, and other
// values give the lit colour. Light runs from 0.52 on faces turned away to 1.0 on faces square to
// the light. A level top has dot(N, L) of about 0.84 and gets about 0.92; a side facing -z has
// 0.46 and gets about 0.74.
const char* kMeshFs = R"(#version 330 core
in vec3 vNormal; in vec2 vUv; in vec4 vColor; in vec3 vWorld;
uniform sampler2D uTex; uniform int uUseTex; uniform int uMode; uniform float uGloss; uniform vec3 uEye;
out vec4 frag;
void main() {
  vec4 base = vColor;
  if (uUseTex == 1) base *= texture(uTex, vUv);
  if (uMode == 1) { frag = base; return; }
  vec3 L = normalize(vec3(-0.35, 1.0, -0.55));
  vec3 N = normalize(vNormal);
  float diff = max(dot(N, L), 0.0);
  // Soft wrap-around light: walls keep readable sides, tops stay brightest.
  float light = 0.52 + 0.48 * diff;
  vec3 V = normalize(uEye - vWorld);
  vec3 H = normalize(L + V);
  float spec = pow(max(dot(N, H), 0.0), 48.0) * uGloss;
  vec3 c = base.rgb * light + vec3(spec);
  if (uMode == 2) { float g = dot(c, vec3(0.299, 0.587, 0.114)); c = vec3(g); }
  frag = vec4(c, base.a);
})";

// Positions are pixels with the origin at the bottom left and y up. On a 540×960 screen (0, 0)
// maps to (-1, -1) and (270, 480) to the centre (0, 0). Depth is fixed at 0, so draw order alone
// decides what lies on top.
const char* kUiVs = R"(#version 330 core
layout(location=0) in vec2 aPos; layout(location=1) in vec2 aUv; layout(location=2) in vec4 aColor;
layout(location=3) in float aGray;
uniform vec2 uScreen;
out vec2 vUv; out vec4 vColor; out float vGray;
void main() {
  vUv = aUv; vColor = aColor; vGray = aGray;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// The gray switch is a vertex attribute and not a uniform, so gray and coloured quads can share
// one draw call. It is interpolated, so the corners of a quad must carry the same value.
const char* kUiFs = R"(#version 330 core
in vec2 vUv; in vec4 vColor; in float vGray;
uniform sampler2D uTex;
out vec4 frag;
void main() {
  vec4 c = texture(uTex, vUv) * vColor;
  if (vGray > 0.5) { float g = dot(c.rgb, vec3(0.299, 0.587, 0.114)); c.rgb = vec3(g); }
  frag = c;
})";

// Returns the shader name even when compiling failed. The failure is logged here and then stops
// the program from linking, so Link is the place that reports it to the caller as 0.
unsigned Compile(GLenum type, const char* src) {
    const unsigned s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        engine::Debug::LogError(std::string("RENDER: shader did not compile: ") + log);
    }
    return s;
}

// Returns the program, or 0 after logging why it did not link. The constructor takes 0 as the sign
// to give up.
unsigned Link(const char* vs, const char* fs) {
    const unsigned p = glCreateProgram();
    const unsigned v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader still attached to a program is only marked for deletion, so it lives on until the
    // program is deleted and needs no handle of its own.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        engine::Debug::LogError(std::string("RENDER: shader did not link: ") + log);
        return 0;
    }
    return p;
}

// Eight tightly packed floats: position, normal, UV. The attribute offsets in BuildMeshes (0, 3
// and 6 floats) depend on this order.
struct MeshVertex {
    float px, py, pz, nx, ny, nz, u, v;
};

// Appends 24 vertices and 36 indices for the box between lo and hi. The corners are not shared
// between faces, because each face needs its own normal and UVs.
void AddBox(std::vector<MeshVertex>& v, std::vector<unsigned>& idx, glm::vec3 lo, glm::vec3 hi) {
    const glm::vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& nn : n) {
        // Two axes spanning the face.
        const glm::vec3 a = std::abs(nn.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // For the face (1, 0, 0), a is (0, 1, 0) and b becomes (0, 0, 1). With lo = -0.5 and hi =
        // 0.5 the first corner is then (0.5, -0.5, -0.5).
        const glm::vec3 b = glm::cross(nn, a);
        // Indices count from the vertices already in v, so several shapes could be appended to one
        // list.
        const auto base = static_cast<unsigned>(v.size());
        const glm::vec3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
        const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const float sa[4] = {-1, 1, 1, -1}, sb[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            const glm::vec3 p = c + nn * h + (a * sa[k] + b * sb[k]) * h;
            v.push_back({p.x, p.y, p.z, nn.x, nn.y, nn.z, uvs[k][0], uvs[k][1]});
        }
        // Winding does not matter: faces are not culled.
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// Builds a grid of (rings + 1) × (segs + 1) vertices from the top pole (th = 0) to the bottom one.
// The last column repeats the position of the first but has u = 1 instead of 0; without it the
// texture would run backwards across the seam. Both counts must be above zero, as they are
// divisors.
void AddSphere(std::vector<MeshVertex>& v, std::vector<unsigned>& idx, float r, int rings, int segs) {
    for (int i = 0; i <= rings; ++i) {
        const float th = static_cast<float>(i) / rings * std::numbers::pi_v<float>;
        for (int j = 0; j <= segs; ++j) {
            const float ph = static_cast<float>(j) / segs * 2.0f * std::numbers::pi_v<float>;
            const glm::vec3 n(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
            v.push_back({n.x * r, n.y * r, n.z * r, n.x, n.y, n.z, static_cast<float>(j) / segs,
                         static_cast<float>(i) / rings});
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segs; ++j) {
            // b is the vertex right below a on the next ring. With 28 segments the first cell has
            // a = 0 and b = 29, giving the triangles 0, 29, 1 and 1, 29, 30.
            const auto a = static_cast<unsigned>(i * (segs + 1) + j), b = a + static_cast<unsigned>(segs + 1);
            idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

}  // namespace

// Compiles the shaders, looks up their uniforms and creates the buffers. ok_ is set only at the
// very end, and RenderFrame and ReadPixels do nothing without it. The font library is held by
// plain pointer and not deleted by the destructor.
GlRenderer::GlRenderer(FontLibrary* fonts) : fonts_(fonts) {
    meshProgram_ = Link(kMeshVs, kMeshFs);
    uiProgram_ = Link(kUiVs, kUiFs);
    if (meshProgram_ == 0 || uiProgram_ == 0) return;
    uiScreenLoc_ = glGetUniformLocation(uiProgram_, "uScreen");
    uiTexLoc_ = glGetUniformLocation(uiProgram_, "uTex");
    meshViewProjLoc_ = glGetUniformLocation(meshProgram_, "uViewProj");
    meshEyeLoc_ = glGetUniformLocation(meshProgram_, "uEye");
    meshTexLoc_ = glGetUniformLocation(meshProgram_, "uTex");
    meshUseTexLoc_ = glGetUniformLocation(meshProgram_, "uUseTex");
    meshModeLoc_ = glGetUniformLocation(meshProgram_, "uMode");
    meshGlossLoc_ = glGetUniformLocation(meshProgram_, "uGloss");
    meshTexOffsetLoc_ = glGetUniformLocation(meshProgram_, "uTexOffset");
    meshTexScaleLoc_ = glGetUniformLocation(meshProgram_, "uTexScale");
    // 2048² RGBA holds a whole screen of sprites and text runs at 1080×1920 but costs 16 MB; a 540×960 game
    // screen with its pop-ups fits in 1024² (4 MB), so start there and grow only when the content asks.
    atlas_ = std::make_unique<TextureAtlas>(512, 2048);
    // The atlas belongs to this renderer and dies with it, so the hook may hold `this`.
    atlas_->SetBeforeRepack([this] {
        // Quads queued so far hold UVs into the atlas as it is now, so they must be drawn before
        // the repack moves the images. Which queue they are in depends on whether RenderFrame is
        // recording the canvases.
        if (recording_)
            DrawRecordedSoFar();
        else
            FlushUi();
    });
    BuildMeshes();
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // A UiVertex is read as nine floats: position at 0, UV at 2, colour at 4 and gray at 8.
    // Changing the struct means changing these offsets and the locations in kUiVs.
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glBindVertexArray(0);
    // GL keeps the first error until it is read, so this one check covers all the set-up calls
    // above.
    ok_ = glGetError() == GL_NO_ERROR;
    if (!ok_) engine::Debug::LogError("RENDER: GL set-up failed");
}

// Must run while the GL context is still current. Names that are still 0 are ignored by the delete
// calls, so this also works after a constructor that returned early.
GlRenderer::~GlRenderer() {
    for (auto& [name, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [name, t] : meshTextures_) glDeleteTextures(1, &t);
    atlas_.reset();
    if (frameFence_ != nullptr) glDeleteSync(static_cast<GLsync>(frameFence_));
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_ != 0) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_ != 0) glDeleteRenderbuffers(1, &depthRb_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(uiProgram_);
}

// Fills meshes_ with the built-in shapes, under the names that a MeshRenderer's mesh string is
// looked up by in DrawScene.
void GlRenderer::BuildMeshes() {
    auto upload = [this](const std::string& name, const std::vector<MeshVertex>& v, const std::vector<unsigned>& idx) {
        MeshBuffers m;
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(), GL_STATIC_DRAW);
        // The index buffer binding is stored in the vertex array, so this has to happen while
        // m.vao is bound. DrawScene then binds only the vertex array to get the indices as well.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)), idx.data(),
                     GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_ == 0 ? 0 : instanceVbo_);
        m.indexCount = static_cast<int>(idx.size());
        meshes_[name] = m;
    };
    std::vector<MeshVertex> v;
    std::vector<unsigned> i;
    AddBox(v, i, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    upload("cube", v, i);
    // The Add functions append, so both lists must be emptied between shapes or the next mesh
    // would contain the previous one too.
    v.clear(), i.clear();
    AddBox(v, i, {-0.5f, -0.1f, -0.5f}, {0.5f, 0.0f, 0.5f});  // floor tile: top face at y = 0
    upload("tile", v, i);
    v.clear(), i.clear();
    AddSphere(v, i, 0.5f, 18, 28);
    upload("sphere", v, i);
    v = {{-0.5f, 0, -0.5f, 0, 1, 0, 0, 0},
         {0.5f, 0, -0.5f, 0, 1, 0, 1, 0},
         {0.5f, 0, 0.5f, 0, 1, 0, 1, 1},
         {-0.5f, 0, 0.5f, 0, 1, 0, 0, 1}};
    i = {0, 1, 2, 0, 2, 3};
    upload("plane", v, i);
    v = {{-0.5f, -0.5f, 0, 0, 0, -1, 0, 0},
         {0.5f, -0.5f, 0, 0, 0, -1, 1, 0},
         {0.5f, 0.5f, 0, 0, 0, -1, 1, 1},
         {-0.5f, 0.5f, 0, 0, 0, -1, 0, 1}};
    // The index list of the plane is still in i and fits here too: four corners in the same order.
    upload("quad", v, i);
    glBindVertexArray(0);
}

// Returns true when the storage was made anew, in which case the old picture is gone and
// RenderFrame must draw even if the content is unchanged. The names are created once; a new size
// only replaces their storage.
bool GlRenderer::EnsureTarget(int w, int h) {
    if (w == targetW_ && h == targetH_ && fbo_ != 0) return false;
    if (fbo_ == 0) glGenFramebuffers(1, &fbo_);
    if (colorRb_ == 0) glGenRenderbuffers(1, &colorRb_);
    if (depthRb_ == 0) glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    // Masks clip with the scissor, so no stencil; 16 bits of depth separate the maze's few layers well and
    // take half the memory.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        engine::Debug::LogError("RENDER: off-screen frame buffer incomplete");
    targetW_ = w;
    targetH_ = h;
    return true;
}

// Draws one frame, or keeps the picture in the frame buffer when the scene key, the recorded quads
// and the atlas are as they were. The order matters: the target size must be known before anything
// is drawn, and the canvases are recorded before the scene because they can show that it is
// hidden.
void GlRenderer::RenderFrame() {
    if (!ok_) return;
    const auto t0 = std::chrono::steady_clock::now();
    // At most one frame in flight: without a swap (hidden windows) the driver would queue frames for ever.
    if (frameFence_ != nullptr) {
        // The timeout is in nanoseconds, so this waits one second at most and then goes on
        // regardless. The flush bit makes sure the fence has been sent to the GPU; otherwise the
        // wait could run out for nothing.
        glClientWaitSync(static_cast<GLsync>(frameFence_), GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000);
        glDeleteSync(static_cast<GLsync>(frameFence_));
        frameFence_ = nullptr;
    }
    stats_ = {};
    atlas_->BeginFrame();
    // A window of size 0 still gets a 1×1 target, since a frame buffer with an empty attachment is
    // not complete.
    const bool remade = EnsureTarget(std::max(1, engine::Screen::width), std::max(1, engine::Screen::height));
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, targetW_, targetH_);
    // Record the frame, and draw it only when it differs from the one already in the frame buffer.
    sceneKey_ = SceneKey();
    // Taken before the canvases are recorded, because recording can repack the atlas. If the
    // number has changed afterwards, the frame is drawn without relying on the comparison.
    const int generation = atlas_->generation();
    sceneDrawn_ = partial_ = sceneHidden_ = false;
    batches_.clear();
    uiVertices_.clear();
    batchStart_ = 0;
    recording_ = true;
    DrawCanvases();
    recording_ = false;
    stats_.unchanged = !remade && generation == atlas_->generation() && SameAsLastFrame();
    if (!stats_.unchanged) {
        // Under an opaque backdrop the scene would be drawn only to be painted over.
        if (!sceneDrawn_ && !sceneHidden_) DrawScenePass();
        stats_.sceneHidden = !sceneDrawn_;
        DrawBatches();
    }
    // A frame marked partial is not a valid base for the next comparison, so the following frame
    // is drawn in full.
    lastValid_ = !partial_;
    lastSceneKey_ = sceneKey_;
    // Swapping keeps the storage of both vectors in use, so a steady frame needs no new allocation
    // here. uiVertices_ then holds older data and is cleared below.
    lastVertices_.swap(uiVertices_);
    lastBatches_.swap(batches_);
    uiVertices_.clear();
    // Set on unchanged frames too, so the next RenderFrame always has a fence to wait for. The
    // time below is CPU time including the wait at the top, not the time the GPU spends.
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    stats_.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

namespace {

// Levels 1… of the bound texture from level 0's pixels, each texel the mean of the 2×2 above it. Done here
// because the software driver's glGenerateMipmap first compiles a blit shader, which costs a start-up tens
// of milliseconds.
void UploadMipmaps(std::vector<std::uint8_t> level, int width, int height) {
    std::vector<std::uint8_t> next;
    // Halves both sides until they are 1: 4×2 gives 2×1 and then 1×1. The chain must reach 1×1, or
    // a texture with a mipmap filter counts as incomplete.
    for (int lod = 1; width > 1 || height > 1; ++lod) {
        const int w = std::max(1, width / 2), h = std::max(1, height / 2);
        next.assign(static_cast<std::size_t>(w) * h * 4, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The clamp matters once a side is 1: both samples then read the same column or
                // row, so the mean stays correct. For an odd side such as 5 the last column is
                // left out.
                const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
                const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
                for (int c = 0; c < 4; ++c) {
                    const auto at = [&](int xx, int yy) {
                        return level[(static_cast<std::size_t>(yy) * width + xx) * 4 + c];
                    };
                    // Adding 2 before dividing rounds to nearest: 1 + 2 + 2 + 2 = 7 gives 2, not
                    // 1. The sum is an int, so four times 255 does not overflow.
                    next[(static_cast<std::size_t>(y) * w + x) * 4 + c] =
                        static_cast<std::uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
                }
            }
        glTexImage2D(GL_TEXTURE_2D, lod, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        level.swap(next);
        width = w;
        height = h;
    }
}

}  // namespace

// Returns the GL texture for a path, loading it on first use; 0 means no texture and is what an
// empty path gives. The size follows the target at the time of that first request and stays so
// after a later resize.
unsigned GlRenderer::MeshTexture(const std::string& path) {
    if (path.empty()) return 0;
    if (auto it = meshTextures_.find(path); it != meshTextures_.end()) return it->second;
    // Floor, skin and background textures never cover more than about a quarter of the long screen side
    // per repeat, so rasterising them larger only costs memory (each 512² copy with mipmaps is 1.4 MB).
    const int side = static_cast<int>(
        std::clamp(std::bit_ceil(static_cast<unsigned>(std::max(targetW_, targetH_)) / 4u), 128u, 512u));
    // For a 540×960 target the side is 960 / 4 = 240, rounded up to 256; 1920 gives 480 and so
    // 512. Smaller targets stop at 128.
    Pixels px = SpriteLoader::Load(path, side, side);
    unsigned tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are stored top first; mesh UVs have v up, so upload flipped. In place, and the pixels then move into
    // the mip chain: one copy of the image at a time besides the driver's.
    const auto row = static_cast<std::ptrdiff_t>(px.width) * 4;
    // Swaps rows from both ends towards the middle; with an odd height the middle row stays where
    // it is.
    for (int top = 0, bottom = px.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(px.rgba.begin() + top * row, px.rgba.begin() + (top + 1) * row,
                         px.rgba.begin() + bottom * row);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, px.width, px.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.rgba.data());
    // Has to follow the level 0 upload, because the pixels are moved out of px here.
    UploadMipmaps(std::move(px.rgba), px.width, px.height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    meshTextures_[path] = tex;
    return tex;
}

// Adds the visible meshes and live particle systems of go and its children to drawItems_ and
// particles_. An inactive object ends the walk for its whole subtree. The entries point into the
// components, so they are good only for the scene pass that collected them.
void GlRenderer::CollectScene(engine::GameObject* go) {
    if (!go->activeInHierarchy()) return;
    for (const auto& c : go->Components()) {
        if (auto* r = dynamic_cast<engine::MeshRenderer*>(c.get()); r != nullptr && r->enabled) {
            engine::Material* m = r->HasOwnMaterial() ? &r->material() : r->sharedMaterial().get();
            drawItems_.push_back({&r->mesh, m, go->transform()->LocalToWorldMatrix()});
        } else if (auto* p = dynamic_cast<engine::ParticleSystem*>(c.get())) {
            if (!p->Particles().empty()) particles_.push_back(p);
        }
    }
    for (int i = 0; i < go->transform()->childCount(); ++i) CollectScene(go->transform()->GetChild(i)->gameObject());
}

void GlRenderer::DrawScene() {
    engine::Camera* cam = engine::Camera::main();
    const engine::Color bg = cam != nullptr ? cam->backgroundColor : engine::Color{0.06f, 0.09f, 0.2f, 1.0f};
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearDepth(1.0);
    // glClear obeys the scissor, so a mask rectangle left on would leave the rest of the old
    // picture standing.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the frame is just the default background colour.
    if (cam == nullptr) return;

    drawItems_.clear();
    particles_.clear();
    for (engine::GameObject* root : engine::World::Get().Roots()) CollectScene(root);
    std::vector<DrawItem>& items = drawItems_;
    std::vector<engine::ParticleSystem*>& particles = particles_;

    const engine::Mat4 v = cam->ViewMatrix(), p = cam->ProjectionMatrix();
    const glm::mat4 viewProj = glm::make_mat4(p.data()) * glm::make_mat4(v.data());
    const engine::Vec3 eye = cam->transform()->position();

    // Opaque first, then transparent ones back to front would be ideal; the maze has none but the plane.
    // By hand, in place: std::stable_partition would take a buffer from the heap every frame.
    // The full-screen background goes after the other opaque items: the depth test then skips its pixels under
    // the maze, which a software rasteriser would otherwise shade twice.
    const auto rank = [](const DrawItem& d) {
        // Alpha is tested first, so a see-through background counts as transparent and is drawn
        // last.
        if (d.material->color.a < 1.0f) return 2;
        return d.material->shader == "background" ? 1 : 0;
    };
    // An insertion sort that moves an item only past strictly higher ranks, so equal ones keep
    // their scene order. Ranks 2, 0, 1 become 0, 2, 1 and then 0, 1, 2.
    for (std::size_t k = 1; k < items.size(); ++k)
        for (std::size_t j = k; j > 0 && rank(items[j]) < rank(items[j - 1]); --j) std::swap(items[j], items[j - 1]);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(meshViewProjLoc_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(meshEyeLoc_, eye.x, eye.y, eye.z);
    glUniform1i(meshTexLoc_, 0);
    glActiveTexture(GL_TEXTURE0);

    // Batch consecutive items that share mesh and look; instances carry matrix and colour.
    std::vector<Instance>& batch = batch_;
    std::size_t i = 0;
    // Each round takes the first item left, gathers everything of the same look from the whole
    // rest of the list, and removes it. i itself never moves; the loop ends because the list
    // shrinks by at least one item. From A B A C the first batch is A A, leaving B C.
    while (i < items.size()) {
        const DrawItem first = items[i];  // a copy: the compaction below overwrites items[i]
        const engine::Material& m = *first.material;
        auto sameLook = [&](const DrawItem& o) {
            // The colour is not compared, since it travels with each instance. Shader and
            // transparency are, and they decide the rank above, so a batch never mixes ranks and
            // the sorted order holds.
            const engine::Material& n = *o.material;
            return *o.mesh == *first.mesh && n.mainTexture == m.mainTexture && n.shader == m.shader &&
                   n.mainTextureOffset == m.mainTextureOffset && n.mainTextureScale == m.mainTextureScale &&
                   n.glossiness == m.glossiness && (n.color.a < 1.0f) == (m.color.a < 1.0f);
        };
        batch.clear();
        std::size_t j = i;
        for (; j < items.size(); ++j) {
            if (!sameLook(items[j])) continue;
            Instance inst{};
            std::copy_n(items[j].model.data(), 16, inst.model);
            const engine::Color c = items[j].material->color;
            inst.color[0] = c.r, inst.color[1] = c.g, inst.color[2] = c.b, inst.color[3] = c.a;
            batch.push_back(inst);
        }
        // Remove the batched items so the next batch starts at the first different one.
        std::size_t w = i;
        // w never passes k, so an item is read before its slot can be overwritten, and the
        // remaining ones keep their order.
        for (std::size_t k = i; k < items.size(); ++k)
            if (!sameLook(items[k])) items[w++] = items[k];
        items.resize(w);

        // An unknown mesh name is drawn as a cube, so the object still shows up.
        auto mesh = meshes_.find(*first.mesh);
        if (mesh == meshes_.end()) mesh = meshes_.find("cube");
        const unsigned tex = MeshTexture(m.mainTexture);
        // Bound after MeshTexture returns, since a cached texture is returned without being bound.
        glBindTexture(GL_TEXTURE_2D, tex);
        glUniform1i(meshUseTexLoc_, tex != 0 ? 1 : 0);
        const int mode = m.shader == "unlit" || m.shader == "background" ? 1 : m.shader == "gray" ? 2 : 0;
        glUniform1i(meshModeLoc_, mode);
        glUniform1f(meshGlossLoc_, m.glossiness);
        glUniform2f(meshTexOffsetLoc_, m.mainTextureOffset.x, m.mainTextureOffset.y);
        glUniform2f(meshTexScaleLoc_, m.mainTextureScale.x, m.mainTextureScale.y);
        glBindVertexArray(mesh->second.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Instance)), batch.data(),
                     GL_STREAM_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        for (int col = 0; col < 4; ++col) {
            // A matrix attribute is set one column at a time, each four floats wide, at locations
            // 3 to 6. The colour follows after 16 floats, as laid out in Instance.
            glEnableVertexAttribArray(static_cast<GLuint>(3 + col));
            glVertexAttribPointer(static_cast<GLuint>(3 + col), 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(static_cast<std::size_t>(col) * 4 * sizeof(float)));
            // A divisor of 1 moves on once per instance instead of once per vertex, so all
            // vertices of one copy share a matrix and colour.
            glVertexAttribDivisor(static_cast<GLuint>(3 + col), 1);
        }
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16 * sizeof(float)));
        glVertexAttribDivisor(7, 1);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->second.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.size()));
        ++stats_.drawCalls;
        stats_.meshes += static_cast<int>(batch.size());
    }
    glBindVertexArray(0);
    // The UI shader puts every quad at depth 0, which says nothing about where a particle is in
    // the scene, so a depth test would cut it arbitrarily.
    glDisable(GL_DEPTH_TEST);
    if (!particles.empty()) {
        // Particles become screen-space quads through the UI batch (same shader): the system's own sprite, or a
        // soft dot from the atlas.
        for (engine::ParticleSystem* ps : particles) {
            const engine::Vec4 uv = ps->texture.empty() ? SpriteUv("__dot", 32, 32) : SpriteUv(ps->texture, 64, 64);
            for (const auto& pt : ps->Particles()) {
                const engine::Vec3 s = cam->WorldToScreenPoint(pt.position);
                if (s.z <= 0.0f) continue;
                const engine::Vec3 edge = cam->WorldToScreenPoint(pt.position + engine::Vec3{pt.size, 0, 0});
                // The size is found by projecting a second point, pt.size further along world x.
                // With s.x = 100 and edge.x = 106, r is 6 and the quad 12 pixels wide. The lower
                // limit of 1 keeps tiny or distant particles at 2 pixels.
                const float r = std::max(1.0f, std::fabs(edge.x - s.x));
                const engine::Vec2 q[4] = {
                    {s.x - r, s.y - r}, {s.x + r, s.y - r}, {s.x + r, s.y + r}, {s.x - r, s.y + r}};
                PushQuad(q, uv, pt.color, false);
            }
        }
        // Sends the particle quads out before the scene pass ends, so they do not mix with quads
        // queued later.
        FlushUi();
    }
}

// Copies the last frame out as tightly packed RGBA, top row first, and returns false when there is
// no frame buffer yet. glReadPixels waits until the GPU has finished drawing, so this is slow next
// to a normal frame.
bool GlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!ok_ || fbo_ == 0) return false;
    width = targetW_;
    height = targetH_;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL delivers the bottom row first, so the rows are reversed: with a height of 3, output row 0
    // comes from raw row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<std::size_t>(y) * row);
    // Blending also changes the stored alpha: a half-transparent quad over an opaque pixel leaves
    // 0.5 × 0.5 + 1 × 0.5 = 0.75, which would make the saved picture see-through.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the screen is opaque
    return true;
}

// Stretches the whole target over a w×h window without keeping its proportions. Swapping the
// window's buffers is left to the caller.
void GlRenderer::PresentToWindow(int w, int h) {
    if (fbo_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Same size (the usual case): a plain copy, which the software driver does without a filtering shader.
    const GLenum filter = w == targetW_ && h == targetH_ ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, targetW_, targetH_, 0, 0, w, h, GL_COLOR_BUFFER_BIT, filter);
    // Leaves the window's own frame buffer bound; RenderFrame binds the off-screen one again
    // before it draws.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace platform
