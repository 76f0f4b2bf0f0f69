#pragma once
// Tween shortcuts on UI widgets, in the style of engine/tween/TransformTweens.h: the start value is read when
// the tween starts, the widget is the target (the tween dies with it), and a nullptr widget gives an empty
// handle and one log line.
//   DOFade(Graphic* | CanvasGroup*, alpha, s)   colour alpha / group alpha, 0..1
//   DOColor(Graphic*, colour, s)                whole colour, alpha included
//   DOFillAmount(Image*, amount, s)             0..1

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class CanvasGroup;
class Image;

Tween DOFade(Graphic* graphic, float endAlpha, float duration);  // Image and Text
Tween DOFade(CanvasGroup* group, float endAlpha, float duration);
Tween DOColor(Graphic* graphic, Color endValue, float duration);
Tween DOFillAmount(Image* image, float endValue, float duration);

}  // namespace engine
