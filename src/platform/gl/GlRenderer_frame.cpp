// Frame record of GlRenderer: the UI pass is recorded as batches of vertices, the scene pass reduced to a hash
// of what it would draw. A frame equal to the last one (same scene, same batches, same atlas) draws nothing:
// the frame buffer still holds it. So an idle screen costs its layout and the comparison, not its pixels.

#include <epoxy/gl.h>

#include <cmath>
#include <cstring>

#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/TextureAtlas.h"

namespace platform {
namespace {

// FNV-1a over raw bytes: equal inputs give equal keys, which is all the comparison needs.
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    [[nodiscard]] std::uint64_t key() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t GlRenderer::SceneKey() {
    Hasher h;
    engine::Camera* cam = engine::Camera::main();
    h.Value(cam != nullptr);
    if (cam == nullptr) return h.key();
    h.Value(cam->backgroundColor);
    h.Value(cam->ViewMatrix());
    h.Value(cam->ProjectionMatrix());
    drawItems_.clear();
    particles_.clear();
    for (engine::GameObject* root : engine::World::Get().Roots()) CollectScene(root);
    for (const DrawItem& d : drawItems_) {
        h.Text(*d.mesh);
        h.Value(d.model);
        const engine::Material& m = *d.material;
        h.Value(m.color);
        h.Text(m.mainTexture);
        h.Text(m.shader);
        h.Value(m.mainTextureOffset);
        h.Value(m.mainTextureScale);
        h.Value(m.glossiness);
    }
    for (const engine::ParticleSystem* ps : particles_)
        for (const auto& pt : ps->Particles()) {
            h.Value(pt.position);
            h.Value(pt.size);
            h.Value(pt.color);
        }
    return h.key();
}

void GlRenderer::CloseBatch() {
    if (uiVertices_.size() > batchStart_)
        batches_.push_back({batchStart_, uiVertices_.size() - batchStart_, clipOn_, clip_});
    batchStart_ = uiVertices_.size();
}

bool GlRenderer::SameAsLastFrame() const {
    if (!lastValid_ || partial_ || sceneKey_ != lastSceneKey_ || batches_.size() != lastBatches_.size() ||
        uiVertices_.size() != lastVertices_.size())
        return false;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const UiBatch &a = batches_[i], &b = lastBatches_[i];
        if (a.first != b.first || a.count != b.count || a.clipOn != b.clipOn ||
            (a.clipOn && std::memcmp(&a.clip, &b.clip, sizeof a.clip) != 0))
            return false;
    }
    return uiVertices_.empty() ||
           std::memcmp(uiVertices_.data(), lastVertices_.data(), uiVertices_.size() * sizeof(UiVertex)) == 0;
}

void GlRenderer::DrawScenePass() {
    // The scene pass queues its particles through the UI path and draws them at once; the UI record waits.
    sceneVertices_.swap(uiVertices_);
    const bool wasRecording = recording_;
    recording_ = false;
    DrawScene();
    recording_ = wasRecording;
    uiVertices_.swap(sceneVertices_);
    sceneDrawn_ = true;
}

void GlRenderer::DrawBatches() {
    for (const UiBatch& b : batches_) DrawUiRange(b.first, b.count, b.clipOn, b.clip);
}

void GlRenderer::DrawRecordedSoFar() {
    CloseBatch();
    if (!sceneDrawn_) DrawScenePass();
    DrawBatches();
    batches_.clear();
    uiVertices_.clear();
    batchStart_ = 0;
    ++uiFlushes_;
    partial_ = true;
}

void GlRenderer::DrawUiRange(std::size_t first, std::size_t count, bool clipOn, engine::Rect clip) {
    if (count == 0) return;
    glUseProgram(uiProgram_);
    glUniform2f(uiScreenLoc_, static_cast<float>(targetW_), static_cast<float>(targetH_));
    glUniform1i(uiTexLoc_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_->texture());
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    if (clipOn) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(clip.x)), static_cast<GLint>(std::floor(clip.y)),
                  static_cast<GLsizei>(std::ceil(clip.width)), static_cast<GLsizei>(std::ceil(clip.height)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(UiVertex)), uiVertices_.data() + first,
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    ++stats_.drawCalls;
}

}  // namespace platform
