#pragma once
// The maze's sounds (slide, wall, landing, fireworks, win jingle, button click), clips under "Music/", played when
// isSound is on. One instance in the scene (Instance). Relies on Awake (Instance), Start (reads the player's sound
// switch) and OnDestroy.

#include <string>
#include <string_view>

#include "engine/Behaviour.h"

class AudioManager final : public engine::Behaviour {
public:
    [[nodiscard]] static AudioManager* Instance() { return instance_; }

    void slideMusic();      // "Music/slide1"
    void CollisionMusic();  // "Music/wall"
    void luodiMusic();      // "Music/luodi"
    void LiHua();           // "Music/lihua"
    void WinMusic();        // "Music/win", replaces the source's main clip
    void ClickButton();     // "Music/bottom", replaces the source's main clip

    bool isSound = true;  // effects allowed; follows GameData.SoundEnabled

    [[nodiscard]] const std::string& mainClip() const { return mainClip_; }  // last clip set on the effect source

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "AudioManager"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void OneShot(std::string_view clip);
    void PlayMain(std::string_view clip);

    static inline AudioManager* instance_ = nullptr;
    std::string mainClip_;
};
