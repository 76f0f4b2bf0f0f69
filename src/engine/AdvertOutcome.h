#pragma once
// What the desktop and recording stand-ins answer to a rewarded advert request, so runs and tests can walk
// the closed and failed paths through the real buttons. A one-shot "next" answer wins over the run's answer,
// which is "reward" unless a run sets another (a fixed one, or one drawn per request from a seed). A held
// answer keeps the request open until Release, so a test can deliver it after its panel moved on.
// Thread-safe (the recording runtime reads it on show calls); deliveries run outside the lock.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

enum class AdvertAnswer {
    Reward,  // watched to the end: the reward action runs
    Closed,  // closed early: neither action runs
    Failed,  // could not show: the failure action runs
    Hold,    // no answer yet: the stand-in holds the request until Release (a "next" answer only)
};

class AdvertOutcome {
public:
    using Delivery = std::function<void(AdvertAnswer)>;  // ends a held request as Reward, Closed or Failed

    static void SetNext(AdvertAnswer answer);        // the next rewarded request only
    static void SetRunDefault(AdvertAnswer answer);  // every request without a "next" answer; = Reward
    static void SetRunRandom(std::uint32_t seed);    // run answer drawn per request: reward, closed, failed
    [[nodiscard]] static AdvertAnswer TakeNext();    // the answer for a request now being shown (uses "next")
    [[nodiscard]] static AdvertAnswer PeekNext();    // the answer the next request will get (random: reward)
    static void Reset();                             // back to "reward", no "next", nothing held (tests)

    // held requests, oldest first
    static void Hold(Delivery deliver);                      // a stand-in parks a request that answered Hold
    [[nodiscard]] static bool Release(AdvertAnswer answer);  // ends the oldest held request; false: none held
    [[nodiscard]] static int HeldCount();
    static void DropHeld();  // forgets them unanswered (their stand-in is gone)

    // "reward" / "closed" / "failed" / "hold"; nullopt for anything else
    [[nodiscard]] static std::optional<AdvertAnswer> Parse(std::string_view text);
    // A run's answer: "reward" / "closed" / "failed", or "random:SEED" (SEED a whole number below 2^32)
    [[nodiscard]] static bool IsRunOption(std::string_view text);
    [[nodiscard]] static bool ApplyRunOption(std::string_view text);  // false: not a run answer, nothing changed
    [[nodiscard]] static const char* ToString(AdvertAnswer answer);
};

}  // namespace engine
