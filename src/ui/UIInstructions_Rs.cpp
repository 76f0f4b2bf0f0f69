/*
 * Fills one scrolling label with two localized paragraphs and holds scrolling back until the
 * entrance animation is over. OnEnter does both, with a separate text path for Arabic, and MyClick
 * handles the contact and close buttons.
 */
#include "ui/UIInstructions_Rs.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "sdk/SDKManager.h"
#include "text/ArabicLabelText.h"
#include "text/Localization.h"

// The whole string is the lookup key, so changing even a space or line break here needs the same
// change in the language table.
const char* UIInstructions_Rs::InstructionsKey() {
    return "· Collect skin pieces and rewards by playing the game. \n\n"
           "· Cheating is strictly prohibited, if found, we will cancel all rewards. \n\n\n"
           "NOTE: \n\n"
           "This app does not provide any cheating method to hack game tricks. We simply transfer the game currency "
           "from the official website for purchasing that product. By using our app your gamer account with any of "
           "game will not ban/suspend. \n\n"
           "* We won't collect, store or disclose any of your personal information or information related to you "
           "without authorization. \n\n"
           "* All game names, trademarks and pictures belong to their respective owners. \n\n"
           "* Any of the game company not affiliated with sponsors for this app. \n\n"
           "* Google is not the sponsor, nor is it involved in any this app promotions, competitions or prizes.";
}

const char* UIInstructions_Rs::SwipeCaptionKey() {
    return "· Under the level number: your swipes this try, the flag with par (the fewest swipes that paint the level) "
           "and the medal with your best win. A crown shows a level won at par.";
}

void UIInstructions_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAni_Rs::Visit(v);
    nodes_.Field(v, "contentText", contentText);
    nodes_.Field(v, "scroll", scroll);
}

void UIInstructions_Rs::OnEnter() {
    if (engine::ScrollRect* s = scroll.Get()) s->vertical = false;
    // The callback captures the scroll reference and not the panel, so an entrance that finishes
    // after the scroll view is destroyed does nothing.
    engine::Ref<engine::ScrollRect> scrollRef = scroll;
    OpenAni([scrollRef] {
        if (engine::ScrollRect* s = scrollRef.Get()) s->vertical = true;
    });
    engine::Text* text = contentText.Get();
    // Without a label the entrance still plays and scrolling is still released; only the text is
    // skipped.
    if (text == nullptr) return;
    // Font and alignment are set first because Wrapped below is handed the label itself.
    if (!Localization::curFont.empty()) text->font = Localization::curFont;
    if (Localization::curLanguage == "ar") text->alignment = ArabicLabelText::MirroredAlignment(text->alignment);
    // The label wraps, so Arabic is broken into lines before it is fixed, both paragraphs as one text.
    const std::string arabic =
        Localization::curLanguage == "ar"
            ? ArabicLabelText::RawArabic(SwipeCaptionKey()) + "\n\n" + ArabicLabelText::RawArabic(InstructionsKey())
            : std::string();
    // Two characters is the length of the separator alone: when both Arabic texts are empty the
    // string is just two line breaks, and the normal lookup is used. Other languages leave it
    // empty and take the same branch.
    text->text = arabic.size() > 2
                     ? ArabicLabelText::Wrapped(arabic, *text)
                     : Localization::GetValue(SwipeCaptionKey()) + "\n\n" + Localization::GetValue(InstructionsKey());
}

void UIInstructions_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnContactUs") {
        GF::SDKManager::Jump2Email("");
    } else if (btnTag == "btnClose") {
        CloseAni({});
    } else {
        UIBaseAni_Rs::MyClick(btnTag, obj);
    }
}
