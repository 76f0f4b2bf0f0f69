/*
 * Fills the registry it is given with pairs of a component type and a name string, one call per
 * type, and keeps nothing of its own. Each string is typed by hand and equals the class name, so
 * renaming a class does not change the string: prefabs that use a name depend on the literal, not
 * on the C++ type.
 */
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollIndicator.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Every engine component a prefab may name. Game components register in the game's RegisterGameComponents.
void RegisterEngineComponents(ComponentRegistry& r) {
    r.Register<Canvas>("Canvas");
    r.Register<CanvasScaler>("CanvasScaler");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<Image>("Image");
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<Toggle>("Toggle");
    r.Register<ScrollRect>("ScrollRect");
    r.Register<ScrollIndicator>("ScrollIndicator");
    r.Register<InputField>("InputField");
    r.Register<Dropdown>("Dropdown");
    r.Register<Mask>("Mask");
    r.Register<RectMask2D>("RectMask2D");
    // The horizontal and vertical groups need an entry each, as they are two types, though neither
    // has a header named after it in the includes above.
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<GridLayoutGroup>("GridLayoutGroup");
    r.Register<ContentSizeFitter>("ContentSizeFitter");
    r.Register<LayoutElement>("LayoutElement");
    r.Register<Shadow>("Shadow");
    r.Register<Outline>("Outline");
}

}  // namespace engine
