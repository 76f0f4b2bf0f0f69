#pragma once
// The full-screen panel base. Entrance (OnEnter → OpenAni): arrList hidden, the panel fades in over 0.5 s
// from the next frame while its body bounces from 0.8 to full size; then arrList shows and cb runs. Exit
// (CloseAni): arrList hidden, the panel fades out while the body grows to 1.2 (linear, 0.5 s); at the end it
// closes itself through UIManager and cb runs. Each holds one count of isPlayAnction until its end.
// content is a node path from the panel root, found in Awake (or by the first entrance).

#include <string>

#include "ui/UIBase.h"

class UIBaseAniFull_Rs : public UIBase {
public:
    engine::Ref<engine::Transform> content;  // the body that scales

    void OnEnter() override;  // UIBase::OnEnter, then OpenAni without callback
    virtual void OpenAni(std::function<void()> cb);
    virtual void CloseAni(std::function<void()> cb);

    static constexpr float kFadeTime = 0.5f;
    static constexpr float kEnterScale = 0.8f;
    static constexpr float kExitScale = 1.2f;

    std::string_view TypeName() const override { return "UIBaseAniFull_Rs"; }
    void Visit(engine::FieldVisitor& v) override;
};
