#pragma once
// One owner of the state that lives as long as the process: singletons, caches, installed backends, hooks
// and static settings. Each holder registers its reset once, at static initialisation: in the .cpp that keeps
// the state, or, for public static fields that code writes directly, in the header that declares them (a
// registration in a .cpp nothing calls into would be left out by the linker). ResetAll puts every holder
// back to its start state; test fixtures call it in SetUp and TearDown, so no case sees another's leftovers.
//   stages         the order holders are reset in
//   registration   REGISTER_PROCESS_STATE next to the state (Register underneath)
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

// Registers a holder at static initialisation, at namespace scope in the .cpp that keeps the state:
//   REGISTER_PROCESS_STATE("Input", engine::ResetStage::Services, &engine::Input::Reset);
// The constant it defines gets a name of its own in each use, so several files may share a translation unit.
// clang-format off
#define REGISTER_PROCESS_STATE(name, stage, ...)                                                  \
    namespace {                                                                                   \
    [[maybe_unused]] const bool PROCESS_STATE_CONCAT_(kProcessStateRegistered, __COUNTER__) =     \
        ::engine::ProcessState::Register(name, stage, __VA_ARGS__);                               \
    }                                                                                             \
    static_assert(true, "")
// clang-format on
#define PROCESS_STATE_CONCAT_(a, b) PROCESS_STATE_CONCAT2_(a, b)
#define PROCESS_STATE_CONCAT2_(a, b) a##b
