#pragma once
// A number drawn as one sprite per character ("number/" + character), centred on this object and shrunk in
// width when it is wider than maxWidth. Digit objects are copies of numOne (the child "numOne" when unset),
// made as needed and kept for reuse. Units are those of this object's parent (world or canvas).

#include <map>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

class ImgNumberTool_Rs final : public engine::Behaviour {
public:
    float maxWidth = 1.0f;                       // = 1
    float fontWidth = 0.25f;                     // = 0.25; advance of one character
    engine::Ref<engine::GameObject> numOne;      // digit model; prefab field "numOne" is a node path
    std::string strNum;                          // the number now shown
    std::map<std::string, std::string> imgPool;  // character -> sprite name, filled on first use
    engine::Vec3 initScale = engine::Vec3::One();

    void setNum(const std::string& number);  // same text as shown: nothing

    std::string_view TypeName() const override { return "ImgNumberTool_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    const std::string& SpriteFor(const std::string& character);
    std::string numOnePath_;
};
