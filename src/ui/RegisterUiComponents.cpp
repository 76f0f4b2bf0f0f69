/*
 * Fills the registry in two passes: first the types, each under the name a prefab uses for it,
 * then the methods a button may call by component name and method name. A method entry is a lambda
 * that unpacks MethodArgs, using the object, text or number as the target method needs, and calls
 * it on the component. Names are plain strings, so a misspelt one compiles without complaint. The
 * Camera entry depends on what the registry already holds.
 */
#include "core/GameComponents.h"
#include "engine/Camera.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/SkeletalAnimation.h"
#include "ui/ChangeImgTool_Rs.h"
#include "ui/ImgNumberTool_Rs.h"
#include "ui/Progress_Rs.h"
#include "ui/ScrollTool_Rs.h"
#include "ui/ShiPei1_Rs.h"
#include "ui/ShiPei_Rs.h"
#include "ui/TestUi_Rs.h"
#include "ui/UIAgree_Rs.h"
#include "ui/UIBase.h"
#include "ui/UIBaseAniFull_Rs.h"
#include "ui/UIBaseAni_Rs.h"
#include "ui/UIBonus_Rs.h"
#include "ui/UIChooseGame_Rs.h"
#include "ui/UICongrats_Rs.h"
#include "ui/UIDiamondMore_Rs.h"
#include "ui/UIDiamond_Rs.h"
#include "ui/UIEffect_Rs.h"
#include "ui/UIEnterID_Rs.h"
#include "ui/UIFiveStar_Rs.h"
#include "ui/UIGameTop_Rs.h"
#include "ui/UIGift2_Rs.h"
#include "ui/UIGift_Rs.h"
#include "ui/UIGuide_Rs.h"
#include "ui/UIGuoChang.h"
#include "ui/UIInstructions_Rs.h"
#include "ui/UILoading_Rs.h"
#include "ui/UIManager.h"
#include "ui/UIMorePieces_Rs.h"
#include "ui/UIOrderTip_Rs.h"
#include "ui/UIRoot.h"
#include "ui/UISet_Rs.h"
#include "ui/UISkinExchangeChild_Rs.h"
#include "ui/UISkinExchange_Rs.h"
#include "ui/UISkinRules_Rs.h"
#include "ui/UITest.h"
#include "ui/UIWithdrawChild_Rs.h"
#include "ui/UIWithdraw_Rs.h"
#include "ui/shipei_Rs_camera.h"
#include "ui/skinChildOne_Rs.h"

// Every behaviour of this folder that a prefab may name, and the methods button bindings may call.
// A panel type registers here too: registry.Register<UIBonus_Rs>("UIBonus_Rs") in its folder's function;
// the bindings below reach it through its bases.
void RegisterUiComponents(engine::ComponentRegistry& registry) {
    // scene
    registry.Register<UIRoot>("UIRoot");
    registry.Register<UIManager>("UIManager");
    // Camera may have been registered before this function ran, so it is added only when the name
    // is free and an existing entry stays in force.
    if (!registry.Has("Camera")) registry.Register<engine::Camera>("Camera");
    // panel bases (also usable as they are, for panels without code of their own)
    registry.Register<UIBase>("UIBase");
    registry.Register<UIBaseAni_Rs>("UIBaseAni_Rs");
    registry.Register<UIBaseAniFull_Rs>("UIBaseAniFull_Rs");
    registry.Register<UIGuoChang>("UIGuoChang");
    // widgets and screen fitting
    registry.Register<Progress_Rs>("Progress_Rs");
    registry.Register<ScrollTool_Rs>("ScrollTool_Rs");
    registry.Register<skinChildOne_Rs>("skinChildOne_Rs");
    registry.Register<ImgNumberTool_Rs>("ImgNumberTool_Rs");
    registry.Register<ChangeImgTool_Rs>("ChangeImgTool_Rs");
    registry.Register<ShiPei_Rs>("ShiPei_Rs");
    registry.Register<ShiPei1_Rs>("ShiPei1_Rs");
    // This name differs from ShiPei_Rs above only in the case of two letters, yet it is a separate
    // type; a prefab has to spell it exactly.
    registry.Register<shipei_Rs>("shipei_Rs");
    // Engine types go in without their namespace, so prefabs write the bare name.
    registry.Register<engine::RichLabel>("RichLabel");
    registry.Register<engine::SkeletalAnimation>("SkeletalAnimation");
    // start-up path and small pop-ups
    registry.Register<UILoading_Rs>("UILoading_Rs");
    registry.Register<UIAgree_Rs>("UIAgree_Rs");
    registry.Register<UISet_Rs>("UISet_Rs");
    registry.Register<UIFiveStar_Rs>("UIFiveStar_Rs");
    registry.Register<UIInstructions_Rs>("UIInstructions_Rs");
    // reward overlay and top bar
    registry.Register<UIEffect_Rs>("UIEffect_Rs");
    registry.Register<UIGameTop_Rs>("UIGameTop_Rs");
    registry.Register<UIGuide_Rs>("UIGuide_Rs");
    // redeem side
    registry.Register<UIWithdraw_Rs>("UIWithdraw_Rs");
    registry.Register<UIWithdrawChild_Rs>("UIWithdrawChild_Rs");
    registry.Register<UIEnterID_Rs>("UIEnterID_Rs");
    registry.Register<UIOrderTip_Rs>("UIOrderTip_Rs");
    registry.Register<UIBonus_Rs>("UIBonus_Rs");
    registry.Register<UICongrats_Rs>("UICongrats_Rs");
    registry.Register<UIDiamondMore_Rs>("UIDiamondMore_Rs");
    registry.Register<UIChooseGame_Rs>("UIChooseGame_Rs");
    registry.Register<UIDiamond_Rs>("UIDiamond_Rs");
    // skin screen
    registry.Register<UISkinExchange_Rs>("UISkinExchange_Rs");
    registry.Register<UISkinExchangeChild_Rs>("UISkinExchangeChild_Rs");
    registry.Register<UIMorePieces_Rs>("UIMorePieces_Rs");
    registry.Register<UISkinRules_Rs>("UISkinRules_Rs");
    registry.Register<UIGift_Rs>("UIGift_Rs");
    registry.Register<UIGift2_Rs>("UIGift2_Rs");
    // the tester's menu in the scene, and the empty panel of identifier 0
    registry.Register<TestUi_Rs>("TestUi_Rs");
    registry.Register<UITest>("UITest");
    // The cast drops any fraction, and TexLanguage clamps the index, so 99 picks the last language
    // and -1 the first.
    registry.RegisterMethod<TestUi_Rs>("TestUi_Rs", "TexLanguage", [](TestUi_Rs& ui, const engine::MethodArgs& a) {
        ui.TexLanguage(static_cast<int>(a.number));
    });

    // button bindings: {"component": "<panel type>", "method": "OnClick", "object": "."}
    registry.RegisterMethod<BaseUI>("BaseUI", "OnClick",
                                    [](BaseUI& ui, const engine::MethodArgs& a) { ui.OnClick(a.object); });
    // Only the binding's object is passed on; its number and text are ignored here.
    registry.RegisterMethod<BaseUI>("BaseUI", "OnClickNoAnction",
                                    [](BaseUI& ui, const engine::MethodArgs& a) { ui.OnClickNoAnction(a.object); });
    // The name comes from the binding's text instead of the object, so one button can act for
    // another name.
    registry.RegisterMethod<BaseUI>(
        "BaseUI", "ClickByName", [](BaseUI& ui, const engine::MethodArgs& a) { ui.ClickByName(std::string(a.text)); });
    registry.RegisterMethod<UIBase>("UIBase", "CloseSelf",
                                    [](UIBase& ui, const engine::MethodArgs&) { ui.CloseSelf(); });
    // The empty braces leave CloseAni's argument at its default value, since nothing in the
    // binding is used to fill it.
    registry.RegisterMethod<UIBaseAni_Rs>("UIBaseAni_Rs", "CloseAni",
                                          [](UIBaseAni_Rs& ui, const engine::MethodArgs&) { ui.CloseAni({}); });
    registry.RegisterMethod<UIBaseAni_Rs>("UIBaseAni_Rs", "RunLoad",
                                          [](UIBaseAni_Rs& ui, const engine::MethodArgs&) { ui.RunLoad(); });
    // The same method name again under a second component: this lambda takes a UIBaseAniFull_Rs,
    // so the call goes to the CloseAni that type offers.
    registry.RegisterMethod<UIBaseAniFull_Rs>("UIBaseAniFull_Rs", "CloseAni",
                                              [](UIBaseAniFull_Rs& ui, const engine::MethodArgs&) { ui.CloseAni({}); });
    // The number is cut to a whole index: 2.9 becomes 2.
    registry.RegisterMethod<ChangeImgTool_Rs>(
        "ChangeImgTool_Rs", "ChangImg",
        [](ChangeImgTool_Rs& t, const engine::MethodArgs& a) { t.ChangImg(static_cast<int>(a.number)); });
    // The value travels as text, so "007" arrives at setNum with its zeros.
    registry.RegisterMethod<ImgNumberTool_Rs>(
        "ImgNumberTool_Rs", "setNum",
        [](ImgNumberTool_Rs& t, const engine::MethodArgs& a) { t.setNum(std::string(a.text)); });
    // agreement labels: {"component": "UILoading_Rs", "method": "OnClickHy", "dynamic": true} on link taps,
    // "OnClickText" on taps on their plain words
    registry.RegisterMethod<UILoading_Rs>("UILoading_Rs", "OnClickHy",
                                          [](UILoading_Rs& ui, const engine::MethodArgs& a) { ui.OnClickHy(a.text); });
    // Both agreement entries end in OnClickHy; the false marks a tap on plain words, while the
    // link entry above leaves that argument at its default.
    registry.RegisterMethod<UILoading_Rs>(
        "UILoading_Rs", "OnClickText",
        [](UILoading_Rs& ui, const engine::MethodArgs& a) { ui.OnClickHy(a.text, false); });
}
