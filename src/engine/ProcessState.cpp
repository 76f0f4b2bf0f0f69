#include "engine/ProcessState.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

struct Holder {
    std::string name;
    ResetStage stage = ResetStage::Scene;
    ProcessState::ResetFn reset = nullptr;
};

// A function-local list: registrations run during static initialisation of other files, before any
// namespace-scope list here could be relied on to exist.
std::vector<Holder>& Holders() {
    static std::vector<Holder> holders;
    return holders;
}

}  // namespace

bool ProcessState::Register(std::string_view name, ResetStage stage, ResetFn reset) {
    assert(reset != nullptr && "ProcessState::Register needs a reset function");
    std::vector<Holder>& holders = Holders();
    const bool known = std::any_of(holders.begin(), holders.end(), [&](const Holder& h) { return h.name == name; });
    assert(!known && "ProcessState::Register: the same holder registered twice");
    if (known || reset == nullptr) return true;
    // Kept sorted by stage, stable inside a stage, so ResetAll is one pass.
    const auto at = std::upper_bound(holders.begin(), holders.end(), stage,
                                     [](ResetStage s, const Holder& h) { return s < h.stage; });
    holders.insert(at, Holder{std::string(name), stage, reset});
    return true;
}

void ProcessState::ResetAll() {
    for (const Holder& h : Holders()) h.reset();
}

std::vector<std::string> ProcessState::Names() {
    std::vector<std::string> names;
    for (const Holder& h : Holders()) names.push_back(h.name);
    return names;
}

}  // namespace engine
