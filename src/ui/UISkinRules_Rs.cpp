/*
 * Shows the skin rules in a pop-up, adapting the label's font and alignment to the current
 * language at opening before the text is applied.
 */
#include "ui/UISkinRules_Rs.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "text/ArabicLabelText.h"
#include "text/Localization.h"

// The English text is itself the key handed to ArabicLabelText::Apply, so changing even a space or
// line break makes it a different key.
const char* UISkinRules_Rs::RulesKey() {
    return "·Collect skin pieces by playing the game. \n\n·Watch the video to speed up the collection of pieces. "
           "\n\n·Cheating is strictly prohibited.\n\n·Once collected, enter the correct Player ID to redeem.";
}

void UISkinRules_Rs::OnEnter() {
    UIBaseAni_Rs::OnEnter();
    engine::Text* text = contentText.Get();
    if (text == nullptr) return;
    // An empty curFont keeps the template's font. It is set before Apply, so the text is laid out
    // on a label that already has its final font.
    if (!Localization::curFont.empty()) text->font = Localization::curFont;
    if (Localization::curLanguage == "ar") text->alignment = ArabicLabelText::MirroredAlignment(text->alignment);
    // The label wraps, so Arabic is broken into lines before it is fixed.
    ArabicLabelText::Apply(*text, RulesKey());
}

void UISkinRules_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnClose") {
        CloseAni({});
    } else {
        UIBaseAni_Rs::MyClick(btnTag, obj);
    }
}

void UISkinRules_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAni_Rs::Visit(v);
    nodes_.Field(v, "contentText", contentText);
}
