/*
 * Decides how rewarded advert requests end, from one process-wide state behind a mutex. TakeNext
 * settles a request: a one-shot answer wins, then a draw from the seeded generator, then the fixed
 * run default. A request that is to wait is parked as a callback in a first-in, first-out queue,
 * and Release later calls the oldest one. Run options arrive as text through ParseRunOption, which
 * the check and the apply step share, so both accept the same strings.
 */
#include "engine/AdvertOutcome.h"

#include "engine/ProcessState.h"

#include <charconv>
#include <deque>
#include <mutex>
#include <random>
#include <string>

namespace engine {
namespace {

struct AdvertState {
    std::mutex lock;
    AdvertAnswer runDefault = AdvertAnswer::Reward;
    std::optional<std::mt19937> random;  // set: the run's answer is drawn per request
    std::optional<AdvertAnswer> next;
    std::deque<AdvertOutcome::Delivery> held;
};

// Built on first use, so it is ready even for calls made during static initialization. The mutex
// is not recursive: a method that holds it must not call another one that locks.
AdvertState& Advert() {
    static AdvertState state;
    return state;
}

struct RunOption {
    AdvertAnswer answer = AdvertAnswer::Reward;
    std::optional<std::uint32_t> seed;  // set: answers drawn from this seed
};

// "random:42" yields seed 42. "random:", "random:-1", "random:7x" and "random:4294967296" yield
// nullopt: no digits, a sign that from_chars rejects for unsigned types, leftover text, and a
// value past 32 bits.
std::optional<RunOption> ParseRunOption(std::string_view text) {
    constexpr std::string_view kRandom = "random:";
    if (text.substr(0, kRandom.size()) == kRandom) {
        const std::string_view digits = text.substr(kRandom.size());
        std::uint32_t seed = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
        if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
        return RunOption{AdvertAnswer::Reward, seed};
    }
    const std::optional<AdvertAnswer> answer = AdvertOutcome::Parse(text);
    // Parse knows "hold", but a whole run cannot use it, so it is refused here instead of silently
    // becoming Reward in SetRunDefault.
    if (!answer || *answer == AdvertAnswer::Hold) return std::nullopt;
    return RunOption{*answer, std::nullopt};
}

}  // namespace

void AdvertOutcome::SetNext(AdvertAnswer answer) {
    std::lock_guard guard(Advert().lock);
    Advert().next = answer;
}

void AdvertOutcome::SetRunDefault(AdvertAnswer answer) {
    std::lock_guard guard(Advert().lock);
    // A run cannot hold every advert: nothing would ever release them.
    Advert().runDefault = answer == AdvertAnswer::Hold ? AdvertAnswer::Reward : answer;
    // TakeNext prefers the generator to the fixed answer, so one left in place would hide the
    // value just set.
    Advert().random.reset();
}

void AdvertOutcome::SetRunRandom(std::uint32_t seed) {
    std::lock_guard guard(Advert().lock);
    Advert().random.emplace(seed);
}

AdvertAnswer AdvertOutcome::TakeNext() {
    std::lock_guard guard(Advert().lock);
    AdvertAnswer answer = Advert().runDefault;
    // A one-shot answer skips the draw, so the seeded sequence does not advance for that request.
    // A draw modulo 3 gives 0, 1 or 2, which are Reward, Closed and Failed in enum order; Hold is
    // 3 and cannot come up.
    if (Advert().next) {
        answer = *Advert().next;
    } else if (Advert().random) {
        // mt19937's sequence is fixed by the standard, so a seed replays the same answers everywhere.
        answer = static_cast<AdvertAnswer>((*Advert().random)() % 3u);
    }
    Advert().next.reset();
    return answer;
}

AdvertAnswer AdvertOutcome::PeekNext() {
    std::lock_guard guard(Advert().lock);
    // Does not touch the generator, so peeking never shifts a seeded sequence.
    return Advert().next.value_or(Advert().runDefault);
}

void AdvertOutcome::Reset() {
    std::deque<Delivery> dropped;
    {
        std::lock_guard guard(Advert().lock);
        Advert().runDefault = AdvertAnswer::Reward;
        Advert().random.reset();
        Advert().next.reset();
        dropped.swap(Advert().held);
    }
    // Destroyed outside the lock: a delivery may own objects whose destructors call back in here.
}

void AdvertOutcome::Hold(Delivery deliver) {
    std::lock_guard guard(Advert().lock);
    Advert().held.push_back(std::move(deliver));
}

bool AdvertOutcome::Release(AdvertAnswer answer) {
    Delivery deliver;
    {
        std::lock_guard guard(Advert().lock);
        if (Advert().held.empty()) return false;
        // Moved out under the lock but called after it is released, so the callback may itself
        // call Hold or TakeNext without deadlocking.
        deliver = std::move(Advert().held.front());
        Advert().held.pop_front();
    }
    // An empty callback still counts as released. Hold would leave the request open with nothing
    // queued, so it is delivered as Reward.
    if (deliver) deliver(answer == AdvertAnswer::Hold ? AdvertAnswer::Reward : answer);
    return true;
}

void AdvertOutcome::DropHeld() {
    std::deque<Delivery> dropped;
    // Declared after dropped, so it is destroyed first: the callbacks die only once the mutex is
    // free.
    std::lock_guard guard(Advert().lock);
    dropped.swap(Advert().held);
}

int AdvertOutcome::HeldCount() {
    std::lock_guard guard(Advert().lock);
    return static_cast<int>(Advert().held.size());
}

std::optional<AdvertAnswer> AdvertOutcome::Parse(std::string_view text) {
    if (text == "reward") return AdvertAnswer::Reward;
    if (text == "closed") return AdvertAnswer::Closed;
    if (text == "failed") return AdvertAnswer::Failed;
    if (text == "hold") return AdvertAnswer::Hold;
    return std::nullopt;
}

bool AdvertOutcome::IsRunOption(std::string_view text) {
    return ParseRunOption(text).has_value();
}

bool AdvertOutcome::ApplyRunOption(std::string_view text) {
    const std::optional<RunOption> option = ParseRunOption(text);
    // Parsing finishes before any setter runs, so a refused text leaves the state as it was.
    if (!option) return false;
    if (option->seed) {
        SetRunRandom(*option->seed);
    } else {
        SetRunDefault(option->answer);
    }
    return true;
}

const char* AdvertOutcome::ToString(AdvertAnswer answer) {
    switch (answer) {
        case AdvertAnswer::Reward: return "reward";
        case AdvertAnswer::Closed: return "closed";
        case AdvertAnswer::Failed: return "failed";
        case AdvertAnswer::Hold:
            return "hold";
    }
    return "reward";
}

}  // namespace engine

// Held requests own the callbacks of the panels that asked; a test must not inherit another's.
REGISTER_PROCESS_STATE("engine::AdvertOutcome", engine::ResetStage::Services, [] { engine::AdvertOutcome::Reset(); });
