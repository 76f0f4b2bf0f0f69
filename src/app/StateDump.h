#pragma once
// The state dump: one JSON object describing the running game, printed by --dump-state and read by the
// script's `expect data`. Subsystems add named sections; each writer returns the section as JSON text.
// Field names are part of the tools' interface: keep them stable (README lists them).

#include <functional>
#include <string>
#include <string_view>

class StateDump {
public:
    using SectionWriter = std::function<std::string()>;  // returns JSON text ("null" when nothing to say)

    static void AddSection(std::string name, SectionWriter writer);  // replaces a section of the same name
    static void RemoveSection(std::string_view name);
    static void Clear();                                  // all sections gone (end of a run)
    static void AddBuiltInSections();                     // frame, time, clock, gameData, prefs, level
    [[nodiscard]] static std::string Build(bool pretty);  // every section, in name order
    // A value by dotted path ("gameData.zuanShi", "prefs.Level"); empty when the path does not exist.
    [[nodiscard]] static std::string Lookup(std::string_view path);
};
