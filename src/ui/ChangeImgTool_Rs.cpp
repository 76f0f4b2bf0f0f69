/*
 * Swaps an image's sprite by list index; an index outside the list changes nothing.
 */
#include "ui/ChangeImgTool_Rs.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/ui/Image.h"

void ChangeImgTool_Rs::ChangImg(int index) {
    if (index < 0) return;
    if (index >= static_cast<int>(arrSprite.size())) {
        engine::Debug::LogWarning("UI: " + gameObject()->Path() + " has no sprite " + std::to_string(index) +
                                  " (list of " + std::to_string(arrSprite.size()) + "), image kept");
        return;
    }
    // Looked up on first use and kept; an image already set in com wins.
    if (!com) com = GetComponent<engine::Image>();
    engine::Image* image = com.Get();
    if (image == nullptr) return;
    image->sprite = arrSprite[static_cast<std::size_t>(index)];
    // Has to follow the sprite change, since the native size comes from the current sprite.
    image->SetNativeSize();
}

void ChangeImgTool_Rs::Visit(engine::FieldVisitor& v) {
    v.Field("arrSprite", arrSprite);
}
