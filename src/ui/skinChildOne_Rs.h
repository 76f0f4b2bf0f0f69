#pragma once
// An item of the snapping scroll list (ScrollTool_Rs): it keeps its index and the list it belongs to; its
// refresh, scale and close operations do nothing in the present game.

#include "engine/Behaviour.h"

class ScrollTool_Rs;

class skinChildOne_Rs final : public engine::Behaviour {
public:
    void Init(int index, ScrollTool_Rs* list);
    void Refresh(int toIndex, int chooseIndex);  // nothing
    void RefreshScale();                         // nothing
    void Close();                                // nothing

    int index = 0;
    engine::Ref<ScrollTool_Rs> scrollTool;

    std::string_view TypeName() const override { return "skinChildOne_Rs"; }
};
