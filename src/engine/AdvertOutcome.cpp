#include "engine/AdvertOutcome.h"

#include <mutex>

namespace engine {
namespace {

struct State {
    std::mutex lock;
    AdvertAnswer runDefault = AdvertAnswer::Reward;
    std::optional<AdvertAnswer> next;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void AdvertOutcome::SetNext(AdvertAnswer answer) {
    std::lock_guard guard(S().lock);
    S().next = answer;
}

void AdvertOutcome::SetRunDefault(AdvertAnswer answer) {
    std::lock_guard guard(S().lock);
    S().runDefault = answer;
}

AdvertAnswer AdvertOutcome::TakeNext() {
    std::lock_guard guard(S().lock);
    const AdvertAnswer answer = S().next.value_or(S().runDefault);
    S().next.reset();
    return answer;
}

AdvertAnswer AdvertOutcome::PeekNext() {
    std::lock_guard guard(S().lock);
    return S().next.value_or(S().runDefault);
}

void AdvertOutcome::Reset() {
    std::lock_guard guard(S().lock);
    S().runDefault = AdvertAnswer::Reward;
    S().next.reset();
}

std::optional<AdvertAnswer> AdvertOutcome::Parse(std::string_view text) {
    if (text == "reward") return AdvertAnswer::Reward;
    if (text == "closed") return AdvertAnswer::Closed;
    if (text == "failed") return AdvertAnswer::Failed;
    return std::nullopt;
}

const char* AdvertOutcome::ToString(AdvertAnswer answer) {
    switch (answer) {
        case AdvertAnswer::Reward: return "reward";
        case AdvertAnswer::Closed: return "closed";
        case AdvertAnswer::Failed: return "failed";
    }
    return "reward";
}

}  // namespace engine
