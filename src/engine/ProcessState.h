#pragma once
// One owner of the state that lives as long as the process: singletons, caches, installed backends, hooks
// and static settings. Each holder registers its reset once, at static initialisation: in the .cpp that keeps
// the state, or, for public static fields that code writes directly, in the header that declares them (a
// registration in a .cpp nothing calls into would be left out by the linker). ResetAll puts every holder
// back to its start state; test fixtures call it in SetUp and TearDown, so no case sees another's leftovers.
//   stages         the order holders are reset in
//   registration   Register, from a namespace-scope constant next to the state
//   reset          ResetAll, Names

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Holders are reset stage by stage; inside a stage, in registration order (which is unspecified across files,
// so a holder that needs another reset first belongs in a later stage).
enum class ResetStage {
    Scene,     // the object tree first: OnDestroy still finds the services it hands things back to
    Services,  // queues, caches, listeners, installed backends and bridges
    Settings,  // plain values: time, screen, paths, language
};

class ProcessState {
public:
    using ResetFn = void (*)();

    // registration: once per name, at static initialisation; returns true so it can initialise a constant
    static bool Register(std::string_view name, ResetStage stage, ResetFn reset);

    // reset
    static void ResetAll();                                 // every holder, Scene, then Services, then Settings
    [[nodiscard]] static std::vector<std::string> Names();  // registered holders, in reset order
};

}  // namespace engine
