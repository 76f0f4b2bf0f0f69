#pragma once
// A panel with nothing of its own: the identifier 0 names it, nothing in the game opens it. Tests and the
// panel scripts use it as the plainest panel there is (the base's OnEnter, no animation).

#include "ui/UIBase.h"

class UITest final : public UIBase {
public:
    std::string_view TypeName() const override { return "UITest"; }
};
