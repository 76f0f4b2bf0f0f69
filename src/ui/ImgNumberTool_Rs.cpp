/*
 * Turns a text into a row of sprite children: setNum cuts it into characters, gives child i the
 * sprite of character i, then places and scales the row. The children double as the pool, so a
 * shorter text hides the surplus ones and a longer one switches them back on before copying the
 * model again. Every child of this object counts as a digit, whatever its name.
 */
#include "ui/ImgNumberTool_Rs.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/RectTransform.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/prefab/PrefabWriter.h"
#include "engine/ui/Image.h"

namespace {

// Splits UTF-8 text into characters, so a multi-byte sign still maps to one sprite.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE2 starts a 3-byte character. A byte that fits no
        // pattern counts as 1, so the loop always moves on.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

const std::string& ImgNumberTool_Rs::SpriteFor(const std::string& character) {
    auto it = imgPool.find(character);
    // A map keeps its entries in place when it grows, so the returned reference stays valid after
    // later additions.
    if (it == imgPool.end()) it = imgPool.emplace(character, "number/" + character).first;
    return it->second;
}

// The model is looked up on the first call that needs it, since Visit delivers only its path.
void ImgNumberTool_Rs::setNum(const std::string& number) {
    if (number == strNum) return;
    if (!numOne) {
        engine::Transform* found = transform()->Find(numOnePath_.empty() ? "numOne" : numOnePath_);
        if (found != nullptr) numOne = found->gameObject();
    }
    engine::GameObject* model = numOne.Get();
    strNum = number;
    const std::vector<std::string> chars = Characters(number);
    const int n = static_cast<int>(chars.size());
    engine::Transform* self = transform();
    for (int i = 0; i < n; ++i) {
        if (self->childCount() < i + 1) {
            if (model == nullptr) {
                engine::Debug::LogWarning("UI: " + gameObject()->Path() + " has no numOne digit, number cut at " +
                                          std::to_string(i) + " characters");
                break;
            }
            (void)engine::PrefabLoader::InstantiateJson(engine::PrefabWriter::ToJsonText(model, false), self,
                                                        "numOne copy");
        }
        engine::Transform* child = self->GetChild(i);
        child->gameObject()->SetActive(true);
        if (auto* image = child->gameObject()->GetComponent<engine::Image>()) image->sprite = SpriteFor(chars[i]);
        // With 3 characters and fontWidth 0.25, i - 1 gives -0.25, 0, 0.25. An even count has no
        // middle character, so half an advance is added below: 4 give -0.375, -0.125, 0.125,
        // 0.375.
        float x = fontWidth * static_cast<float>(i - n / 2);
        if (n % 2 == 0) x += fontWidth / 2.0f;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(child))
            rt->anchoredPosition.x = x;
        else
            child->localPosition.x = x;
    }
    for (int i = n; i < self->childCount(); ++i) self->GetChild(i)->gameObject()->SetActive(false);
    const float width = fontWidth * static_cast<float>(n);
    if (width > maxWidth) {
        // 8 characters of 0.25 are 2 wide; with maxWidth 1, k is 0.5. Height stays, and starting
        // from initScale keeps repeated calls from shrinking the row further.
        const float k = maxWidth / width;
        self->localScale = {initScale.x * k, initScale.y, initScale.z * k};
    } else {
        self->localScale = initScale;
    }
}

void ImgNumberTool_Rs::Visit(engine::FieldVisitor& v) {
    v.Field("maxWidth", maxWidth);
    v.Field("fontWidth", fontWidth);
    v.Field("numOne", numOnePath_);
    v.Field("initScale", initScale);
}
