#pragma once
// The formats the game reads, each with the shipped files it starts from and the game's own reader to feed.
// Readers run in this process, as the game calls them, so a sanitizer sees every byte they touch.
//   Formats        every format, in a fixed order
//   FindFormat     by name; nullptr when unknown
//   Prepare        once before the first input: engine paths, component registry, data folder

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct FuzzFormat {
    std::string name;                              // command-line name
    std::vector<std::string> seeds;                // files under the asset folder, read once
    std::vector<std::string> builtInSeeds;         // texts the game makes itself (the A/B answer, stored records)
    std::string extension;                         // of a saved input
    std::function<void(const std::string&)> read;  // feeds one input to the game's reader
};

[[nodiscard]] const std::vector<FuzzFormat>& Formats();
[[nodiscard]] const FuzzFormat* FindFormat(std::string_view name);
void Prepare(const std::string& assets, const std::string& workDir);
