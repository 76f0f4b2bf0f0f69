#pragma once
// An image that switches between the sprites of a list by index, resizing itself to each sprite.

#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Image;
}

class ChangeImgTool_Rs final : public engine::Behaviour {
public:
    std::vector<std::string> arrSprite;  // sprite names, set in the template
    engine::Ref<engine::Image> com;      // the image; the one on this object when unset

    void ChangImg(int index);  // negative: nothing; past the list: logged, nothing

    std::string_view TypeName() const override { return "ChangeImgTool_Rs"; }
    void Visit(engine::FieldVisitor& v) override;
};
