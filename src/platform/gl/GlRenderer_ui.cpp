// UI pass of GlRenderer: canvases in sorting order, images and text from one atlas texture.

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "platform/gl/FontLibrary.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/SpriteLoader.h"
#include "platform/gl/TextureAtlas.h"

namespace platform {
namespace {

// Rasterised sprites are cached per size bucket, so a scale tween does not re-rasterise every frame.
int Bucket(int px) {
    // Sizes up to 256 round up to a multiple of 16, larger ones to a multiple of 64: 100 gives 112
    // and 300 gives 320. Zero and negative sizes also give 16.
    if (px <= 16) return 16;
    const int step = px <= 256 ? 16 : 64;
    return (px + step - 1) / step * step;
}

// std::to_string would build a temporary string; this appends in place.
void AppendInt(std::string& out, int value) {
    char digits[12];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    if (ec == std::errc{}) out.append(digits, end);
}

engine::Rect Intersect(engine::Rect a, engine::Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// fx and fy are fractions of r, 0 to 1 from its left and bottom edges. Each corner goes through
// the full transform, so rotated and scaled rects keep their shape; the resulting z is dropped.
engine::Vec2 Corner(const engine::RectTransform& rt, engine::Rect r, float fx, float fy) {
    const engine::Vec3 w = rt.TransformPoint({r.x + r.width * fx, r.y + r.height * fy, 0});
    return {w.x, w.y};
}

}  // namespace

engine::Vec4 GlRenderer::SpriteUv(const std::string& sprite, int w, int h) {
    // Sprites are rasterised at most 512 px a side: a huge on-screen size is drawn from the capped copy.
    constexpr int kMaxSide = 512;
    if (w > kMaxSide || h > kMaxSide) {
        const float k = static_cast<float>(kMaxSide) / static_cast<float>(std::max(w, h));
        w = std::max(1, static_cast<int>(static_cast<float>(w) * k));
        h = std::max(1, static_cast<int>(static_cast<float>(h) * k));
    }
    std::string& key = keyScratch_;  // reused: a warm frame builds its keys without allocating
    key.assign(sprite).append("@");
    AppendInt(key, w);
    key.append("x");
    AppendInt(key, h);
    if (const TextureAtlas::Entry* e = atlas_->Find(key)) return e->uv;
    Pixels px;
    if (sprite == "__dot") {
        // A soft round dot for particles.
        px.width = w, px.height = h;
        px.rgba.resize(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                const auto a = static_cast<std::uint8_t>(std::clamp(1.0f - d, 0.0f, 1.0f) * 255.0f);
                std::uint8_t* p = &px.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = a;
            }
    } else {
        px = SpriteLoader::Load(sprite, w, h);
    }
    const TextureAtlas::Entry* e = atlas_->Add(key, px.width, px.height, px.rgba.data());
    return e != nullptr ? e->uv : atlas_->whiteUv();
}

std::pair<int, int> GlRenderer::NativeSize(const std::string& sprite) {
    // Reading the size means parsing (and for SVG rasterising) the file: once per sprite, never per frame.
    if (auto it = nativeSizes_.find(sprite); it != nativeSizes_.end()) return it->second;
    int w = 0, h = 0;
    if (!SpriteLoader::NativeSize(sprite, w, h)) w = h = 64;
    return nativeSizes_.emplace(sprite, std::pair{w, h}).first->second;
}

void GlRenderer::PushQuad(const engine::Vec2 p[4], engine::Vec4 uv, engine::Color c, bool gray) {
    // p: bottom-left, bottom-right, top-right, top-left; atlas v grows downwards.
    const float g = gray ? 1.0f : 0.0f;
    const UiVertex v[4] = {{p[0].x, p[0].y, uv.x, uv.w, c.r, c.g, c.b, c.a, g},
                           {p[1].x, p[1].y, uv.z, uv.w, c.r, c.g, c.b, c.a, g},
                           {p[2].x, p[2].y, uv.z, uv.y, c.r, c.g, c.b, c.a, g},
                           {p[3].x, p[3].y, uv.x, uv.y, c.r, c.g, c.b, c.a, g}};
    // Two triangles share the diagonal from corner 0 to corner 2. PushTextEffects relies on six
    // vertices per quad when it updates the statistics.
    uiVertices_.insert(uiVertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
    ++stats_.quads;
}

// Does not touch the quad count, because DrawImage counts a whole fan as one quad.
void GlRenderer::PushTriangle(const engine::Vec2 p[3], const engine::Vec2 uv[3], engine::Color c, bool gray) {
    const float g = gray ? 1.0f : 0.0f;
    for (int i = 0; i < 3; ++i) uiVertices_.push_back({p[i].x, p[i].y, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a, g});
}

// A null clip means no clipping. The rectangle is copied, so the caller may pass a temporary.
void GlRenderer::SetClip(const engine::Rect* clip) {
    const bool on = clip != nullptr;
    // Compared by value, so neighbouring graphics under equal masks stay in one batch. When
    // clipping is off before and after, the stored rectangle is irrelevant.
    if (on == clipOn_ && (!on || (clip->x == clip_.x && clip->y == clip_.y && clip->width == clip_.width &&
                                  clip->height == clip_.height)))
        return;
    // Queued vertices belong to the old clip, and FlushUi reads clipOn_ and clip_, so they must be
    // drawn before either changes.
    FlushUi();
    clipOn_ = on;
    if (on) clip_ = *clip;
}

void GlRenderer::FlushUi() {
    if (recording_) {
        CloseBatch();
        return;
    }
    if (uiVertices_.empty()) return;
    DrawUiRange(0, uiVertices_.size(), clipOn_, clip_);
    uiVertices_.clear();
    ++uiFlushes_;
}

void GlRenderer::DrawCanvases() {
    engine::Canvas::ForceUpdateCanvases();
    std::vector<engine::Canvas*>& order = canvasOrder_;
    order.clear();
    for (engine::Canvas* c : engine::Canvas::AllCanvases())
        if (c->isRootCanvas() || c->overrideSorting) order.push_back(c);
    // A stable insertion sort: a handful of canvases, and std::stable_sort would allocate every frame.
    for (std::size_t k = 1; k < order.size(); ++k)
        for (std::size_t j = k; j > 0 && order[j]->EffectiveSortingOrder() < order[j - 1]->EffectiveSortingOrder(); --j)
            std::swap(order[j], order[j - 1]);
    for (engine::Canvas* c : order) {
        // A nested canvas with its own turn still fades with the groups and clips with the masks above it.
        const engine::Transform* parent = c->transform()->parent();
        const float alpha = parent != nullptr ? engine::CanvasGroup::EffectiveAlpha(*parent->gameObject()) : 1.0f;
        const auto clip = parent != nullptr ? engine::Mask::ClipRectFor(*parent->gameObject()) : std::nullopt;
        DrawGraphicTree(c->gameObject(), c, alpha, clip ? &*clip : nullptr);
    }
    SetClip(nullptr);
    FlushUi();
}

void GlRenderer::DrawGraphicTree(engine::GameObject* node, engine::Canvas* canvas, float parentAlpha,
                                 const engine::Rect* parentClip) {
    if (!node->activeInHierarchy()) return;
    // Group alpha and mask clip are carried down the tree instead of walking up from every graphic.
    float groupAlpha = 1.0f;
    bool ignoreParents = false, masked = false, maskSeen = false, showMask = true;
    for (const auto& comp : node->Components()) {
        if (auto* own = engine::ComponentCast<engine::Canvas>(comp.get());
            own != nullptr && own != canvas && own->enabled() && (own->overrideSorting || own->isRootCanvas()))
            return;  // drawn in its own turn
        if (const auto* g = engine::ComponentCast<const engine::CanvasGroup>(comp.get());
            g != nullptr && g->enabled()) {
            groupAlpha *= g->alpha;
            ignoreParents = ignoreParents || g->ignoreParentGroups;
        }
        if (!comp->IsKind(engine::ComponentKind::Mask)) continue;
        masked = masked || static_cast<const engine::Behaviour*>(comp.get())->enabled();
        // The first Mask decides whether this node's own graphic shows, enabled or not.
        if (const auto* mask = engine::ComponentCast<const engine::Mask>(comp.get()); mask != nullptr && !maskSeen) {
            maskSeen = true;
            showMask = mask->showMaskGraphic;
        }
    }
    if (!ignoreParents) groupAlpha *= parentAlpha;
    if (groupAlpha <= 0.0f) return;  // an invisible group hides its whole subtree
    engine::Rect clipRect{};
    const engine::Rect* clip = parentClip;
    if (masked) {
        if (const engine::RectTransform* rt = node->rectTransform()) {
            clipRect = parentClip != nullptr ? Intersect(*parentClip, rt->WorldRect()) : rt->WorldRect();
            clip = &clipRect;
        }
    }
    if (clip == nullptr || (clip->width > 0 && clip->height > 0)) {
        for (const auto& comp : node->Components()) {
            if (!showMask || !comp->IsKind(engine::ComponentKind::Graphic)) continue;
            auto* g = static_cast<engine::Graphic*>(comp.get());
            if (!g->enabled()) continue;
            SetClip(clip);
            if (auto* img = dynamic_cast<engine::Image*>(g))
                DrawImage(*img, groupAlpha);
            else if (auto* txt = dynamic_cast<engine::Text*>(g))
                DrawText(*txt, groupAlpha);
        }
    }
    engine::Transform* t = node->transform();
    for (int i = 0; i < t->childCount(); ++i) DrawGraphicTree(t->GetChild(i)->gameObject(), canvas, groupAlpha, clip);
}

void GlRenderer::DrawImage(engine::Image& image, float groupAlpha) {
    engine::RectTransform* rt = image.rectTransform();
    if (rt == nullptr) return;
    engine::Color col = engine::Multiply(image.color, image.tint);
    col.a *= groupAlpha;
    if (col.a <= 0.001f) return;
    const bool gray = image.material == "shader/gray";
    const engine::Rect full = rt->rect();
    const engine::Rect world = rt->WorldRect();
    const int pw = Bucket(std::max(1, static_cast<int>(std::lround(world.width)))),
              ph = Bucket(std::max(1, static_cast<int>(std::lround(world.height))));

    if (image.type == engine::ImageType::Sliced && !image.sprite.empty()) {
        const engine::Vec4 b = image.SlicedBorder();  // left, bottom, right, top in canvas units
        if (b.x + b.z > 0 || b.y + b.w > 0) {
            // Rasterise at a size whose border matches the on-screen border, then cut nine pieces.
            const float sx = full.width > 0 ? world.width / full.width : 1,
                        sy = full.height > 0 ? world.height / full.height : 1;
            const auto [nw, nh] = NativeSize(image.sprite);
            const int tw = std::max(4, static_cast<int>(std::lround(nw * sx))),
                      th = std::max(4, static_cast<int>(std::lround(nh * sy)));
            const engine::Vec4 uv = SpriteUv(image.sprite, tw, th);
            const float bl = std::min(b.x, full.width / 2), br = std::min(b.z, full.width / 2);
            const float bb = std::min(b.y, full.height / 2), bt = std::min(b.w, full.height / 2);
            const float xs[4] = {0, bl / full.width, 1 - br / full.width, 1};
            const float ys[4] = {0, bb / full.height, 1 - bt / full.height, 1};
            const float us[4] = {uv.x, uv.x + (uv.z - uv.x) * (b.x / nw), uv.z - (uv.z - uv.x) * (b.z / nw), uv.z};
            const float vs[4] = {uv.w, uv.w - (uv.w - uv.y) * (b.y / nh), uv.y + (uv.w - uv.y) * (b.w / nh), uv.y};
            for (int yi = 0; yi < 3; ++yi)
                for (int xi = 0; xi < 3; ++xi) {
                    if (xi == 1 && yi == 1 && !image.fillCenter) continue;
                    const engine::Vec2 q[4] = {Corner(*rt, full, xs[xi], ys[yi]), Corner(*rt, full, xs[xi + 1], ys[yi]),
                                               Corner(*rt, full, xs[xi + 1], ys[yi + 1]),
                                               Corner(*rt, full, xs[xi], ys[yi + 1])};
                    PushQuad(q, {us[xi], vs[yi + 1], us[xi + 1], vs[yi]}, col, gray);
                }
            return;
        }
    }
    const engine::Vec4 uv = image.sprite.empty() ? atlas_->whiteUv() : SpriteUv(image.sprite, pw, ph);
    const engine::Rect r = image.DrawRect();
    if (image.coversScene && col.a >= 0.999f && !image.preserveAspect && image.type == engine::ImageType::Simple &&
        world.x <= 0.5f && world.y <= 0.5f && world.x + world.width >= static_cast<float>(targetW_) - 0.5f &&
        world.y + world.height >= static_cast<float>(targetH_) - 0.5f)
        sceneHidden_ = true;
    std::vector<engine::Vec2>& shape = shapeScratch_;
    image.FillShapeInto(shape);
    if (shape.size() < 3) return;
    auto toUv = [&](engine::Vec2 n) { return engine::Vec2{uv.x + (uv.z - uv.x) * n.x, uv.w - (uv.w - uv.y) * n.y}; };
    for (std::size_t i = 1; i + 1 < shape.size(); ++i) {
        const engine::Vec2 p[3] = {Corner(*rt, r, shape[0].x, shape[0].y), Corner(*rt, r, shape[i].x, shape[i].y),
                                   Corner(*rt, r, shape[i + 1].x, shape[i + 1].y)};
        const engine::Vec2 t[3] = {toUv(shape[0]), toUv(shape[i]), toUv(shape[i + 1])};
        PushTriangle(p, t, col, gray);
    }
    ++stats_.quads;
}

void GlRenderer::DrawText(engine::Text& text, float groupAlpha) {
    engine::RectTransform* rt = text.rectTransform();
    if (rt == nullptr || fonts_ == nullptr || text.text.empty()) return;
    if (engine::Multiply(text.color, text.tint).a * groupAlpha <= 0.001f) return;
    const bool gray = text.material == "shader/gray";
    const engine::Rect r = rt->rect();
    const engine::Rect world = rt->WorldRect();
    const float scale = r.width > 0 ? world.width / r.width : 1.0f;  // pixels per canvas unit
    const engine::TextLayoutResult& layout = text.Layout();
    const std::size_t firstVertex = uiVertices_.size();
    const unsigned flushesBefore = uiFlushes_;
    for (const engine::TextLine& line : layout.lines) {
        for (const engine::GlyphRun& run : line.runs) {
            const int px = std::max(4, static_cast<int>(std::lround(run.size * scale)));
            float x = run.x;
            for (const FontLibrary::Segment& seg : Segments(text.font, run.bold, run.text)) {
                // Appended piece by piece: GCC 12 at -O3 misreads the chained operator+ as overlapping copies.
                std::string& key = keyScratch_;
                key.assign("t");
                AppendInt(key, seg.face);
                key.append(":");
                AppendInt(key, px);
                key.append(":").append(seg.text);
                const TextureAtlas::Entry* e = atlas_->Find(key);
                if (e == nullptr) {
                    SDL_Surface* s = fonts_->Render(seg, px);
                    if (s == nullptr) continue;
                    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
                    SDL_FreeSurface(s);
                    if (conv == nullptr) continue;
                    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(conv->w) * conv->h * 4);
                    for (int y = 0; y < conv->h; ++y)
                        SDL_memcpy(
                            rgba.data() + static_cast<std::size_t>(y) * conv->w * 4,
                            static_cast<const std::uint8_t*>(conv->pixels) + static_cast<std::size_t>(y) * conv->pitch,
                            static_cast<std::size_t>(conv->w) * 4);
                    e = atlas_->Add(key, conv->w, conv->h, rgba.data());
                    SDL_FreeSurface(conv);
                    if (e == nullptr) continue;
                }
                const float w = static_cast<float>(e->width) / scale, h = static_cast<float>(e->height) / scale;
                // The rendered strip starts at the font's ascent above the baseline.
                const float top = line.baseline - static_cast<float>(fonts_->SegmentAscent(seg, px)) / scale;
                const float y0 = r.y + r.height - top;  // rect-local y of the strip's top edge
                const engine::Vec3 a = rt->TransformPoint({r.x + x, y0 - h, 0});
                const engine::Vec3 b = rt->TransformPoint({r.x + x + w, y0 - h, 0});
                const engine::Vec3 c = rt->TransformPoint({r.x + x + w, y0, 0});
                const engine::Vec3 d = rt->TransformPoint({r.x + x, y0, 0});
                const engine::Vec2 q[4] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}, {d.x, d.y}};
                engine::Color col = run.color;
                col.r *= text.tint.r, col.g *= text.tint.g, col.b *= text.tint.b;
                col.a *= text.tint.a * groupAlpha;
                PushQuad(q, e->uv, col, gray);
                ++stats_.textRuns;
                x += w;
            }
        }
    }
    // An atlas repack flushes what was queued, so only the glyphs queued since then are still ours to copy.
    PushTextEffects(text, uiFlushes_ == flushesBefore ? firstVertex : 0, groupAlpha);
}

const std::vector<FontLibrary::Segment>& GlRenderer::Segments(const std::string& font, bool bold,
                                                              const std::string& utf8) {
    // Splitting by glyph coverage walks every character; a label's runs stay the same from frame to frame.
    std::string& key = segmentKeyScratch_;
    key.assign(font).append(bold ? "\x01" : "\x02").append(utf8);
    if (auto it = segments_.find(key); it != segments_.end()) return it->second;
    // Counters and timers make new texts all the time: start over rather than grow without end.
    constexpr std::size_t kMaxSplits = 4096;
    if (segments_.size() >= kMaxSplits) segments_.clear();
    return segments_.emplace(key, fonts_->Split(font, bold, utf8)).first->second;
}

void GlRenderer::PushTextEffects(const engine::Text& text, std::size_t firstVertex, float groupAlpha) {
    // Copies reuse the glyph quads just queued (same shaped run, same clip), so right-to-left text and the
    // atlas UVs come out identical; they are moved in front of the glyphs in the batch to draw underneath.
    int copies = 0;
    // Counts copies first so the buffer grows once. Outline is a kind of Shadow, so the cast finds
    // both; an outline needs four copies, a shadow one.
    for (const auto& comp : text.gameObject()->Components()) {
        const auto* fx = dynamic_cast<const engine::Shadow*>(comp.get());
        if (fx != nullptr && fx->enabled()) copies += dynamic_cast<const engine::Outline*>(fx) != nullptr ? 4 : 1;
    }
    // This is a number of vertices, not of characters: two queued strips give 12.
    const std::size_t glyphs = uiVertices_.size() - firstVertex;
    if (copies == 0 || glyphs == 0) return;
    uiVertices_.resize(uiVertices_.size() + glyphs * static_cast<std::size_t>(copies));
    const auto glyphBegin = uiVertices_.begin() + static_cast<std::ptrdiff_t>(firstVertex);
    // Moves the glyphs to the end and leaves the gap before them for the copies. With 12 vertices
    // and 5 copies, they move 60 places up.
    std::move_backward(glyphBegin, glyphBegin + static_cast<std::ptrdiff_t>(glyphs), uiVertices_.end());
    // Taken after the resize, which may reallocate. The vector must not grow again while src is in
    // use.
    const UiVertex* src = &uiVertices_[uiVertices_.size() - glyphs];

    engine::RectTransform* rt = text.rectTransform();
    // Subtracting the transformed origin removes the label's position and leaves only the rotated
    // and scaled offset.
    const engine::Vec3 origin = rt->TransformPoint({0, 0, 0});
    // The first effect on the object sits right behind the glyphs, later ones further back.
    std::size_t slot = firstVertex + glyphs * static_cast<std::size_t>(copies);
    for (const auto& comp : text.gameObject()->Components()) {
        const auto* fx = dynamic_cast<const engine::Shadow*>(comp.get());
        if (fx == nullptr || !fx->enabled()) continue;
        const engine::Vec2 d = fx->effectDistance;
        const bool outline = dynamic_cast<const engine::Outline*>(fx) != nullptr;
        const engine::Vec2 shadowOnly[1] = {{d.x, d.y}};
        const engine::Vec2 ring[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
        const engine::Vec2* offsets = outline ? ring : shadowOnly;
        engine::Color c = fx->effectColor;
        c.r *= text.tint.r, c.g *= text.tint.g, c.b *= text.tint.b;
        // Without graphic alpha the copy still fades with the group and a pressed button's tint.
        const float alphaOwn = c.a * (fx->useGraphicAlpha ? 1.0f : text.tint.a * groupAlpha);
        for (int k = 0; k < (outline ? 4 : 1); ++k) {
            // Distances are in the label's own units: rotate and scale them as its rect is.
            const engine::Vec3 o = rt->TransformPoint({offsets[k].x, offsets[k].y, 0});
            const float ox = o.x - origin.x, oy = o.y - origin.y;
            // Fills the gap from back to front and ends exactly at firstVertex. That holds only
            // while this loop selects the same effects and copy counts as the counting loop above.
            slot -= glyphs;
            for (std::size_t i = 0; i < glyphs; ++i) {
                // Starting from the whole source vertex keeps its UVs and gray flag.
                UiVertex v = src[i];
                v.x += ox, v.y += oy;
                v.r = c.r, v.g = c.g, v.b = c.b;
                v.a = fx->useGraphicAlpha ? alphaOwn * src[i].a : alphaOwn;
                uiVertices_[slot + i] = v;
            }
        }
    }
    stats_.quads += static_cast<int>(glyphs / 6) * copies;
}

}  // namespace platform
