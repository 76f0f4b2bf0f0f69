/*
 * Turns text into glyphs through chains of fallback faces. Load reads a JSON file into a list of
 * installed faces and, per font name, a chain of indices into it. Split cuts a string into
 * segments that each use one face, and Render and the measuring methods then work per segment.
 * Each face is opened on first use and kept as a single font that is resized as needed, so a font
 * pointer has the requested size only until the next Open of that face. Without a loaded face,
 * measuring falls back to estimates and nothing is drawn.
 */
#include "platform/gl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/JsonFieldReader.h"
#include "engine/JsonReader.h"
#include "engine/ui/internal/Utf8.h"

namespace platform {
namespace {

// Characters every script uses: they join the face of the text around them instead of splitting the run.
bool IsNeutral(char32_t c) {
    // 0xA0 is the no-break space. Letters must stay out of this list, or they would stick to the
    // preceding run even where the chain prefers another face for them.
    return c == ' ' || c == 0xA0 || (c >= '0' && c <= '9') || c == '.' || c == ',' || c == ':' || c == '%' ||
           c == '+' || c == '-' || c == '(' || c == ')' || c == '!' || c == '?' || c == '/';
}

using engine::internal::AppendUtf8;
using Json = nlohmann::ordered_json;

// One entry of "faces"; a wrongly typed field keeps its default and is named in the log by the field reader.
struct FaceEntry {
    std::string file;
    int face = 0;        // index inside a font collection
    std::string script;  // HarfBuzz script tag or ""
    void Visit(engine::FieldVisitor& v) {
        v.Field("file", file);
        v.Field("face", face);
        v.Field("script", script);
    }
};

// An empty result makes Load skip this one entry; the other faces still load.
std::optional<FaceEntry> ReadFace(const Json& f, const std::string& path, const std::string& name) {
    if (!f.is_object()) {
        engine::Debug::LogWarning("FONT: face '" + name + "' in " + path + " is not an object, skipped");
        return std::nullopt;
    }
    FaceEntry entry;
    engine::JsonFieldReader reader(f, path + " face '" + name + "'");
    entry.Visit(reader);
    if (entry.face < 0) {
        engine::Debug::LogWarning("FONT: face '" + name + "' in " + path + " has a negative 'face', used 0");
        entry.face = 0;
    }
    return entry;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    // NextCodepoint moves i forward itself, which is why the loop has no increment.
    for (std::size_t i = 0; i < s.size();) out += engine::internal::NextCodepoint(s, i);
    return out;
}

FontLibrary::FontLibrary() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        engine::Debug::LogError(std::string("FONT: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    ttfStarted_ = true;
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit shuts the library down. A null entry marks a face that
    // failed to open.
    for (auto& [face, open] : open_)
        if (open.font != nullptr) TTF_CloseFont(open.font);
    open_.clear();
    if (ttfStarted_) TTF_Quit();
}

bool FontLibrary::Load(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    const Json j = engine::JsonReader::ParseOrdered(ss.str(), path);
    if (!in || j.is_discarded() || !j.is_object()) {
        engine::Debug::LogError("FONT: cannot read font chains '" + path + "', text will not draw");
        return false;
    }
    std::vector<std::string> roots;
    // Bind the sections to locals: ranges over a temporary's items() would dangle.
    const Json paths = j.value("searchPaths", Json::array());
    const Json faces = j.value("faces", Json::object());
    const Json fonts = j.value("fonts", Json::object());
    for (const auto& p : paths)
        if (p.is_string()) roots.push_back(p.get<std::string>());
    std::map<std::string, int> byName;
    for (const auto& [name, f] : faces.items()) {
        const std::optional<FaceEntry> entry = ReadFace(f, path, name);
        if (!entry) continue;
        std::string found;
        // The first search path that holds the file wins, so the order in the JSON is a priority.
        // The error_code overload makes an unreadable path count as not found instead of throwing.
        for (const std::string& r : roots) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(std::filesystem::path(r) / entry->file, ec)) {
                found = (std::filesystem::path(r) / entry->file).string();
                break;
            }
        }
        if (found.empty()) {
            engine::Debug::LogWarning("FONT: face '" + name + "' (" + entry->file + ") not installed, skipped");
            continue;
        }
        // The index is taken before the push, and skipped faces use none up. If A is not installed
        // while B and C are, B gets 0 and C gets 1, and a chain listing A and C becomes just {1}.
        byName[name] = static_cast<int>(faces_.size());
        faces_.push_back(Face{name, found, entry->face, entry->script});
    }
    for (const auto& [name, list] : fonts.items()) {
        std::vector<int>& chain = chains_[name];
        // Names of faces that were skipped or never defined drop out here. A chain may end up
        // empty, and Chain then treats it as absent.
        for (const auto& n : list)
            if (n.is_string())
                if (auto it = byName.find(n.get<std::string>()); it != byName.end()) chain.push_back(it->second);
    }
    if (faces_.empty()) {
        engine::Debug::LogError("FONT: no font face found, text will not draw");
        return false;
    }
    return true;
}

// Tries ever more general chains. For a bold "Title" the order is "TitleBold", "Title",
// "defaultBold", then face 0; for a regular one it is "Title", "default", then face 0. The result
// is never an empty chain, which FaceFor and the callers of front() rely on.
const std::vector<int>& FontLibrary::Chain(std::string_view font, bool bold) const {
    if (bold) {
        if (auto it = chains_.find(std::string(font) + "Bold"); it != chains_.end() && !it->second.empty())
            return it->second;
    }
    if (auto it = chains_.find(font); it != chains_.end() && !it->second.empty()) return it->second;
    if (auto it = chains_.find(bold ? "defaultBold" : "default"); it != chains_.end() && !it->second.empty())
        return it->second;
    // Index 0 exists only once a face has loaded, so the methods below check faces_ for emptiness
    // before they use a chain.
    static const std::vector<int> kFirst{0};
    return kFirst;
}

TTF_Font* FontLibrary::OpenAnySize(int face) const {
    // A failed open is remembered as a null font, so the file is not tried again and the warning
    // appears once per face.
    if (auto it = open_.find(face); it != open_.end()) return it->second.font;
    const Face& f = faces_[static_cast<std::size_t>(face)];
    constexpr int kFirstSize = 32;
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), kFirstSize, f.index);
    if (font == nullptr) {
        engine::Debug::LogWarning("FONT: cannot open '" + f.path + "': " + TTF_GetError());
    } else if (!f.script.empty()) {
        // The script tag steers HarfBuzz shaping for every text drawn with this face.
        TTF_SetFontScriptName(font, f.script.c_str());
    }
    open_[face] = OpenFace{font, kFirstSize};
    return font;
}

TTF_Font* FontLibrary::Open(int face, int pixelSize) const {
    // One open font per face, resized on demand: each open font holds its own copy of the face's tables and
    // shaping data (hundreds of KB, megabytes for CJK), and a screen uses a dozen sizes.
    pixelSize = std::clamp(pixelSize, 4, 512);
    TTF_Font* font = OpenAnySize(face);
    if (font == nullptr) return nullptr;
    // OpenAnySize has just made sure of this entry, so the lookup finds it rather than adding one.
    OpenFace& open = open_[face];
    // The stored size changes only when SDL_ttf accepts the new one. After a failed resize the
    // sizes differ and the caller gets null instead of a font of the wrong size.
    if (open.size != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) open.size = pixelSize;
    return open.size == pixelSize ? font : nullptr;
}

bool FontLibrary::Covers(int face, char32_t cp) const {
    const auto key = std::make_pair(face, cp);
    auto it = coverage_.find(key);
    if (it == coverage_.end()) {
        TTF_Font* f = OpenAnySize(face);  // coverage does not depend on the size
        // The answer is cached per face and character, because Split and the glyph report ask for
        // it character by character. A face that cannot be opened covers nothing, so the search
        // moves on to the next one.
        it = coverage_.emplace(key, f != nullptr && TTF_GlyphIsProvided32(f, cp) != 0).first;
    }
    return it->second;
}

int FontLibrary::FaceFor(const std::vector<int>& chain, char32_t cp) const {
    for (int face : chain)
        if (Covers(face, cp)) return face;
    // When no face has the character, the first one takes it and draws its placeholder box, which
    // ReportMissingGlyphs logs.
    return chain.front();
}

std::vector<FontLibrary::Segment> FontLibrary::Split(std::string_view font, bool bold, std::string_view utf8) const {
    std::vector<Segment> out;
    if (faces_.empty()) return out;
    const std::vector<int>& chain = Chain(font, bold);
    const std::u32string cps = DecodeUtf8(utf8);
    int current = -1;
    std::string pending;  // neutral characters waiting for the next face decision
    for (char32_t c : cps) {
        // A neutral character at the very start has no run to join, so it goes through the normal
        // face choice below.
        if (IsNeutral(c) && current >= 0) {
            // Keep digits and punctuation with the run unless its face lacks them (the Thai face has no
            // digits, '.', ':' or '?'): then they take the first face of the chain that has them.
            if (Covers(current, c)) {
                AppendUtf8(out.back().text, c);
                continue;
            }
        }
        // Suppose face 0 has Latin and digits and face 1 has Thai and the space but no digits. A
        // Thai letter, a space and "5" then give two segments: the letter with the space in face
        // 1, and "5" in face 0.
        const int face = FaceFor(chain, c);
        if (face != current || out.empty()) {
            out.push_back(Segment{face, {}});
            current = face;
        }
        AppendUtf8(out.back().text, c);
    }
    return out;
}

SDL_Surface* FontLibrary::Render(const Segment& segment, int pixelSize) const {
    if (faces_.empty() || segment.text.empty()) return nullptr;
    ReportMissingGlyphs(segment);
    TTF_Font* f = Open(segment.face, pixelSize);  // last: the font is shared by every size of its face
    if (f == nullptr) return nullptr;
    // The text comes out white with its shape in the alpha channel. The caller owns the surface
    // and has to free it.
    return TTF_RenderUTF8_Blended(f, segment.text.c_str(), SDL_Color{255, 255, 255, 255});
}

void FontLibrary::ReportMissingGlyphs(const Segment& segment) const {
    // A box reads as text to a pixel count and to a player skimming a screenshot; say which face lacked what.
    for (const char32_t cp : DecodeUtf8(segment.text)) {
        // The emplace comes last on purpose: it records the pair and is false for one already
        // reported, so each missing glyph is logged once per face. Control characters below 0x20
        // are left out, as they have no glyph to miss.
        if (cp < 0x20 || Covers(segment.face, cp) || !reportedMissing_.emplace(segment.face, cp).second) continue;
        engine::Debug::LogWarning(fmt::format("FONT: no glyph for U+{:04X} in face '{}' ({}), drawn as a box",
                                              static_cast<std::uint32_t>(cp), FaceName(segment.face),
                                              faces_[static_cast<std::size_t>(segment.face)].path));
    }
}

// An index out of range gives an empty name. The view points into faces_, so it must not outlive
// the library or a further Load.
std::string_view FontLibrary::FaceName(int face) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return {};
    return faces_[static_cast<std::size_t>(face)].name;
}

// Width stays 0 when the font cannot be opened, matching Render, which then draws nothing.
int FontLibrary::SegmentWidth(const Segment& segment, int pixelSize) const {
    TTF_Font* f = faces_.empty() ? nullptr : Open(segment.face, pixelSize);
    int w = 0, h = 0;
    if (f != nullptr) TTF_SizeUTF8(f, segment.text.c_str(), &w, &h);
    return w;
}

int FontLibrary::SegmentAscent(const Segment& segment, int pixelSize) const {
    TTF_Font* f = faces_.empty() ? nullptr : Open(segment.face, pixelSize);
    return f != nullptr ? TTF_FontAscent(f) : pixelSize;
}

float FontLibrary::Advance(std::string_view font, int size, char32_t cp, bool bold) const {
    if (faces_.empty()) return static_cast<float>(size) * 0.55f;
    if (cp == '\n') return 0.0f;
    // Measures with the face Split would pick for a character that starts a run. Kerning and
    // shaping between neighbours are not part of this number.
    TTF_Font* f = Open(FaceFor(Chain(font, bold), cp), size);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A failed open or metrics call uses the same estimate as having no faces: size 20 gives 11
    // pixels.
    if (f == nullptr || TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0)
        return static_cast<float>(size) * 0.55f;
    return static_cast<float>(advance);
}

// Only the first face of the regular chain counts, so a fallback or bold glyph in the text does
// not change the line spacing. Without a font, size 20 gives 24.
float FontLibrary::LineHeight(std::string_view font, int size) const {
    TTF_Font* f = faces_.empty() ? nullptr : Open(Chain(font, false).front(), size);
    return f != nullptr ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(size) * 1.2f;
}

// Uses the same face as LineHeight, so baseline and spacing fit together; without a font, size 20
// gives 18.
float FontLibrary::Ascent(std::string_view font, int size) const {
    TTF_Font* f = faces_.empty() ? nullptr : Open(Chain(font, false).front(), size);
    return f != nullptr ? static_cast<float>(TTF_FontAscent(f)) : static_cast<float>(size) * 0.9f;
}

}  // namespace platform
