/*
 * Flies a bird in a rising spiral: RefreshSet starts tweens that move the child in the root's
 * local space, while Update turns the root and so swings the child around it. When the sequence
 * ends, its callback clears isRun and hides the root. A pause must stop both halves, the turn
 * through isPause and the tweens through flight_.
 */
#include "game/NiaoGift.h"

#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "ui/UIManager.h"

void NiaoGift::Awake() {
    if (!niao) niao = transform()->Find(niaoPath_);
}

void NiaoGift::Visit(engine::FieldVisitor& v) {
    v.Field("niao", niaoPath_);
    v.Field("rotateX", rotateX);
}

void NiaoGift::RefreshSet(engine::Vec3 size) {
    gameObject()->SetActive(true);
    engine::Transform* bird = niao.Get();
    if (bird == nullptr) return;
    bird->gameObject()->SetActive(true);
    isRun = true;
    (void)engine::Tweens::KillByTarget(bird);
    flight_.Kill();
    rotateX = -90.0f;
    transform()->SetLocalEulerAngles({0, -90, 0});
    // The orbit radius is half the X/Z diagonal plus 0.5: a 6 by 8 area gives 10 * 0.5 + 0.5 =
    // 5.5, and the exit leg ends at 11.
    const float maxX = std::sqrt(size.x * size.x + size.z * size.z) * 0.5f + 0.5f;
    bird->localPosition = {maxX, 1.5f, 0.0f};
    const engine::Ref<NiaoGift> self(this);
    flight_ = engine::Tweens::NewSequence()
                  .Append(engine::DOLocalMoveY(bird, size.z, kRiseSeconds))
                  .Append(engine::DOLocalMoveX(bird, 2.0f * maxX, kLeaveSeconds))
                  .AppendCallback([self] {
                      // The callback runs about 65 seconds later, so the component is looked up
                      // again through the Ref.
                      if (NiaoGift* me = self.Get()) {
                          me->isRun = false;
                          me->gameObject()->SetActive(false);
                      }
                  });
}

void NiaoGift::Update() {
    if (isPause || !isRun) return;
    rotateX -= kTurnSpeed * engine::Time::deltaTime;
    transform()->SetLocalEulerAngles({0, rotateX, 0});
}

void NiaoGift::OnPointerEnterGift() {
    if (UIManager* ui = UIManager::Instance()) (void)ui->OpenUI(EUITYPE::UIGift2_Rs);
    CloseGift();
}

void NiaoGift::CloseGift() {
    gameObject()->SetActive(false);
}

void NiaoGift::PauseMove() {
    isPause = true;
    flight_.Pause();
}

void NiaoGift::RestoreMove() {
    isPause = false;
    flight_.Play();
}
