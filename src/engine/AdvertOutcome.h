#pragma once
// What the desktop and recording stand-ins answer to a rewarded advert request, so runs and tests can walk
// the closed and failed paths through the real buttons. A one-shot "next" answer wins over the run's answer,
// which is "reward" unless a run sets another. Thread-safe (the recording runtime reads it on show calls).

#include <optional>
#include <string_view>

namespace engine {

enum class AdvertAnswer {
    Reward,  // watched to the end: the reward action runs
    Closed,  // closed early: neither action runs
    Failed,  // could not show: the failure action runs
};

class AdvertOutcome {
public:
    static void SetNext(AdvertAnswer answer);          // the next rewarded request only
    static void SetRunDefault(AdvertAnswer answer);    // every request without a "next" answer; = Reward
    [[nodiscard]] static AdvertAnswer TakeNext();      // the answer for a request now being shown (uses "next")
    [[nodiscard]] static AdvertAnswer PeekNext();      // the answer the next request will get
    static void Reset();                               // back to "reward" with no "next" (tests)

    // "reward" / "closed" / "failed"; nullopt for anything else
    [[nodiscard]] static std::optional<AdvertAnswer> Parse(std::string_view text);
    [[nodiscard]] static const char* ToString(AdvertAnswer answer);
};

}  // namespace engine
