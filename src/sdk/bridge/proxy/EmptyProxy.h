/*
 * Declares a complete bridge whose behaviour subclasses adjust in small pieces. GetString does the
 * key matching and asks two protected virtual methods for the configuration texts, so a subclass
 * can change those texts without repeating the matching. The advert counters are protected for the
 * same reason: an override that replaces a rewarded call must keep the count itself, or GetInt
 * reports too few.
 */
#pragma once
// The fallback bridge when the native side cannot start: no adverts are shown, every completion and reward
// action runs at once, and the key/value answers are fixed (economy switches all off).

#include "sdk/bridge/interf/IBridge.h"

namespace sdk::bridge::proxy {

class EmptyProxy : public interf::IBridge {
public:
    [[nodiscard]] const char* TypeName() const override { return "EmptyProxy"; }

    void On(std::string_view key) override;
    void LoadAd(int position) override;
    // The result tells whether an advert was shown, not whether completion ran; here it is false
    // with completion already called.
    bool Load2ShowAd(int position, const interf::AdEvent* event, interf::Action completion) override;
    void LoadRewardAd(int position) override;
    void Load2ShowRewardAd(int position, const interf::AdEvent* event, interf::Action reward,
                           interf::Action failure) override;
    bool ShowOpenAd(int position, const interf::AdEvent* event, interf::Action completion) override;
    bool ShowAd(int position, const interf::AdEvent* event, interf::Action completion) override;
    // The reward has run by the time this returns true, so callers must have their own state ready
    // before the call.
    bool ShowRewardAd(int position, const interf::AdEvent* event, interf::Action reward,
                      interf::Action failure) override;
    void Load2ShowBanner(int position, const interf::AdEvent* event) override;
    void SetBannerVisible(bool visible) override;
    [[nodiscard]] bool HadCache(int position) override;
    void AdPageShow(int position, const interf::AdEvent* event) override;
    void AdPageClick(int position, const interf::AdEvent* event) override;
    void AddAdListener(int position, interf::AdAction action) override;

    void PostAbRequest(std::string_view name) override;
    void AddAbListener(std::string_view name, interf::AbAction action) override;
    void RemoveAbListener(std::string_view name) override;
    void AddNtpListener(interf::Action action) override;
    void Track(int src, std::string_view eventName, std::string_view expands) override;
    void Jump(std::string_view key, std::string_view url) override;

    [[nodiscard]] bool Is(std::string_view key) override;
    // extra matters for "AbContent" alone, and a key without an answer gives an empty text, not an
    // error.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view extra) override;
    [[nodiscard]] int GetInt(std::string_view key) override;
    [[nodiscard]] std::int64_t GetLong(std::string_view key) override;
    void SetKeyVal(std::string_view key, std::string_view value) override;
    void SetObject(std::string_view key, std::shared_ptr<engine::NativeObject> object) override;
    void SetFissionListener(interf::ShareAction action) override;

    static constexpr const char* kEmail = "support@tintmaze.example";  // placeholder contact address

protected:
    // Reached through GetString, so an override takes effect for callers that hold only an
    // IBridge.
    [[nodiscard]] virtual std::string TestConfig() const;  // answer to "TestConfig"
    [[nodiscard]] virtual std::string TestJson() const;    // answer to "AbContent" of any group

    // Raised by Load2ShowAd; ShowAd and ShowOpenAd do not count.
    int fullAdTimes = 0;    // interstitials "shown"
    // Raised by both rewarded calls, so an override that forwards one to the other must count in
    // just one of them.
    int rewardAdTimes = 0;  // rewarded adverts "shown"
};

}  // namespace sdk::bridge::proxy
