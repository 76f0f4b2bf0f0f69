/*
 * Keeps a label showing the text of its key through language changes. Awake finds the label,
 * registers OnLocalize on the event bus and runs it once, and OnDestroy takes the registration
 * back.
 */
#include "text/LocalizationText.h"

#include "engine/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "text/ArabicLabelText.h"
#include "text/Localization.h"
#include "text/LocalizationEvent.h"
#include "text/RtlMirror.h"

void LocalizationText::Awake() {
    label_ = GetComponent<engine::Text>();
    refresh_ = GF::CallBack<>(this, &LocalizationText::OnLocalize);
    LocalizationEvent::AddListener(LocalizationEventType::ChangeLanguage, refresh_);
    // With isOpen false AddListener does nothing, so this records whether OnDestroy has a listener
    // to remove.
    registered_ = Localization::isOpen;
    OnLocalize();
    if (auto* t = label_.Get(); t != nullptr && !Localization::curFont.empty()) t->font = Localization::curFont;
}

void LocalizationText::OnDestroy() {
    if (!registered_) return;
    try {
        LocalizationEvent::RemoveListener(LocalizationEventType::ChangeLanguage, refresh_);
    } catch (const LocalizationEventException&) {
        // Already gone (the bus was cleared): nothing left to remove.
    }
    registered_ = false;
}

void LocalizationText::SetKey(std::string value) {
    key = std::move(value);
    OnLocalize();
}

// Safe to repeat: MirroredAlignment turns left into right and leaves right alone, so a second
// refresh does not flip the label back.
void LocalizationText::OnLocalize() {
    engine::Text* t = label_.Get();
    if (t == nullptr) return;
    ArabicLabelText::Apply(*t, key);
    // A label in a mirrored row gets its alignment from the row, which swaps both sides.
    if (Localization::curLanguage == "ar" && !RtlMirror::IsInMirroredRow(*gameObject()))
        t->alignment = ArabicLabelText::MirroredAlignment(t->alignment);
}

void LocalizationText::Visit(engine::FieldVisitor& v) {
    v.Field("key", key);
}
