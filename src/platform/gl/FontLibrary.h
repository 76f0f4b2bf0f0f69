#pragma once
// Fonts through SDL_ttf: named chains from Resources "Fonts/fonts.json", a face per character by coverage
// (SDL_ttf does no fallback itself), HarfBuzz script per face, and measurements for the text layout.
//   Load        reads the chain file; missing faces are logged and skipped; no face at all → false
//   Split       cuts a UTF-8 run into segments that one face can draw (digits and spaces stay with their neighbours)
//   Render      one segment as a white RGBA surface with alpha coverage (caller frees); a character its face
//               has no glyph for is drawn as a box and logged once
//   FaceName    a face's name in the chain file ("thai"), to tell which face a segment got

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/IFontMetrics.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace platform {

class FontLibrary final : public engine::IFontMetrics {
public:
    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;  // owns TTF handles
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Load(const std::string& fontsJsonPath);

    struct Segment {
        int face = 0;      // index into the face table
        std::string text;  // UTF-8
    };
    [[nodiscard]] std::vector<Segment> Split(std::string_view font, bool bold, std::string_view utf8) const;
    [[nodiscard]] SDL_Surface* Render(const Segment& segment, int pixelSize) const;
    [[nodiscard]] int SegmentWidth(const Segment& segment, int pixelSize) const;   // shaped width in pixels
    [[nodiscard]] int SegmentAscent(const Segment& segment, int pixelSize) const;  // top of the strip to baseline
    [[nodiscard]] std::string_view FaceName(int face) const;                       // "" outside the face table

    // IFontMetrics (sizes in canvas units = pixels at scale 1)
    float Advance(std::string_view font, int size, char32_t codepoint, bool bold) const override;
    float LineHeight(std::string_view font, int size) const override;
    float Ascent(std::string_view font, int size) const override;

private:
    struct Face {
        std::string name;  // key in the chain file
        std::string path;
        int index = 0;
        std::string script;  // HarfBuzz script tag ("Arab", "Thai", "Deva") or ""
    };
    [[nodiscard]] const std::vector<int>& Chain(std::string_view font, bool bold) const;
    [[nodiscard]] int FaceFor(const std::vector<int>& chain, char32_t cp) const;
    [[nodiscard]] bool Covers(int face, char32_t cp) const;  // the face has a glyph for cp (cached)
    // The face's one font at pixelSize (valid until the next Open of the same face), nullptr when unusable.
    [[nodiscard]] TTF_Font* Open(int face, int pixelSize) const;
    [[nodiscard]] TTF_Font* OpenAnySize(int face) const;  // for size-free queries (glyph coverage)
    void ReportMissingGlyphs(const Segment& segment) const;

    std::vector<Face> faces_;
    std::map<std::string, std::vector<int>, std::less<>> chains_;
    struct OpenFace {
        TTF_Font* font = nullptr;  // nullptr: the file did not open (logged once)
        int size = 0;              // pixel size it is set to now
    };
    mutable std::map<int, OpenFace> open_;                        // face → its font
    mutable std::map<std::pair<int, char32_t>, bool> coverage_;   // (face, codepoint) → has glyph
    mutable std::set<std::pair<int, char32_t>> reportedMissing_;  // boxes already logged
    bool ttfStarted_ = false;
};

// UTF-8 → code points; invalid bytes become U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);

}  // namespace platform
