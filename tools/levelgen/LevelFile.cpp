/*
 * Converts between level JSON and a maze grid. Read loads the whole file and hands it to Parse,
 * which fills a grid entry by entry and stops at the first broken rule, returning an error text
 * and no grid. Write goes the other way, sending the text from ToJson to disk.
 */
#include "LevelFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace {

bool ReadInt(const nlohmann::json& entry, const char* key, int& out) {
    const auto it = entry.find(key);
    // A number written as 3.0 is refused too, since the JSON library stores it as a float.
    if (it == entry.end() || !it->is_number_integer()) return false;
    out = it->get<int>();
    return true;
}

}  // namespace

LevelFile::ReadResult LevelFile::Read(const std::string& path, int width, int height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot open file"};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), width, height);
}

LevelFile::ReadResult LevelFile::Parse(const std::string& text, int width, int height) {
    // With exceptions turned off, bad syntax gives a discarded value instead of a throw.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return {std::nullopt, "not valid JSON"};
    // The contains test must come first: operator[] on a const object requires the key to exist.
    if (!root.is_object() || !root.contains("arrToolData") || !root["arrToolData"].is_array()) {
        return {std::nullopt, "no arrToolData array"};
    }
    maze::LevelGrid grid(width, height);
    std::set<std::pair<int, int>> seen;
    int starts = 0;
    for (const nlohmann::json& entry : root["arrToolData"]) {
        int id = 0;
        maze::GridCell cell;
        if (!entry.is_object() || !ReadInt(entry, "id", id) || !ReadInt(entry, "x", cell.x) ||
            !ReadInt(entry, "y", cell.y)) {
            return {std::nullopt, "entry without integer id, x and y"};
        }
        const std::string where = "cell " + std::to_string(cell.x) + "," + std::to_string(cell.y);
        if (!grid.IsInside(cell)) return {std::nullopt, where + " outside the grid"};
        if (!seen.insert({cell.x, cell.y}).second) return {std::nullopt, where + " listed twice"};
        // Any id other than 1 counts as plain floor.
        if (id == 1) {
            ++starts;
            grid.SetStart(cell);
        } else {
            grid.SetFloor(cell, true);
        }
    }
    // An empty array ends here with "0 start cells instead of one".
    if (starts != 1) return {std::nullopt, std::to_string(starts) + " start cells instead of one"};
    return {std::move(grid), {}};
}

std::string LevelFile::ToJson(const maze::LevelGrid& grid) {
    nlohmann::json cells = nlohmann::json::array();
    const maze::GridCell start = grid.Start();
    cells.push_back({{"id", 1}, {"x", start.x}, {"y", start.y}});
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            // The start is already written above; a second entry would make Parse refuse the file
            // as "listed twice".
            if (grid.IsFloor({x, y}) && !(maze::GridCell{x, y} == start)) {
                cells.push_back({{"id", 0}, {"x", x}, {"y", y}});
            }
        }
    }
    return nlohmann::json{{"arrToolData", cells}}.dump() + "\n";
}

bool LevelFile::Write(const std::string& path, const maze::LevelGrid& grid, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot create " + path;
        return false;
    }
    out << ToJson(grid);
    // Closing flushes buffered bytes, so a late write failure shows in the check below.
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
