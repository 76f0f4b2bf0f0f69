#include "game/LevelSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <functional>
#include <set>
#include <tuple>
#include <utility>

// One file, past the usual size, because every section works on the same internal graph types.
// Sections:
//   [SECTION] Resting-cell graph and cell classes
//   [SECTION] Solvability on the condensation
//   [SECTION] Constructive walk
//   [SECTION] Exact search
//   [SECTION] Beam search
//   [SECTION] Guided search
//   [SECTION] LevelGrid
//   [SECTION] LevelSolver

namespace maze {

namespace {

constexpr std::array<Direction, 4> kDirections = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};

GridCell Step(GridCell cell, Direction dir) {
    switch (dir) {
        case Direction::Up:
            return {cell.x, cell.y + 1};
        case Direction::Down:
            return {cell.x, cell.y - 1};
        case Direction::Left:
            return {cell.x - 1, cell.y};
        case Direction::Right:
            return {cell.x + 1, cell.y};
    }
    return cell;
}

// [SECTION] Resting-cell graph and cell classes

// A growable bit set; the class sets are small, so plain words are enough.
struct Bits {
    std::vector<std::uint64_t> words;

    explicit Bits(std::size_t bitCount = 0) : words((bitCount + 63) / 64, 0) {}
    void Set(std::size_t bit) { words[bit / 64] |= std::uint64_t{1} << (bit % 64); }
    [[nodiscard]] bool Test(std::size_t bit) const { return (words[bit / 64] >> (bit % 64)) & 1U; }
    void Or(const Bits& other) {
        for (std::size_t i = 0; i < words.size(); ++i) words[i] |= other.words[i];
    }
    [[nodiscard]] bool Intersects(const Bits& other) const {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if ((words[i] & other.words[i]) != 0) return true;
        }
        return false;
    }
    [[nodiscard]] bool IsSubsetOf(const Bits& other) const {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if ((words[i] & ~other.words[i]) != 0) return false;
        }
        return true;
    }
    [[nodiscard]] Bits Minus(const Bits& other) const {
        Bits out = *this;
        for (std::size_t i = 0; i < words.size(); ++i) out.words[i] &= ~other.words[i];
        return out;
    }
    [[nodiscard]] bool Any() const {
        return std::any_of(words.begin(), words.end(), [](std::uint64_t w) { return w != 0; });
    }
    bool operator==(const Bits&) const = default;
    bool operator<(const Bits& other) const { return words < other.words; }
};

struct Edge {
    int from = 0;
    int to = 0;
    Direction dir = Direction::Up;
    std::vector<int> cells;  // cell indices painted by the slide, both ends included
    Bits classes;            // classes (below) the slide paints
};

// Resting cells reachable from the start and the slides between them. Floor cells are grouped into classes: cells
// painted by exactly the same slides are one class, and a class whose slides include all slides of another class is
// dropped, because painting the other one paints it too. Covering every class then covers every floor cell.
struct RestGraph {
    std::vector<GridCell> nodes;  // node 0 is the start
    std::vector<Edge> edges;
    std::vector<std::vector<int>> outEdges;  // per node
    std::size_t classCount = 0;
    bool hasUncoverableCell = false;  // a floor cell no slide ever paints
};

int IndexOf(const LevelGrid& grid, GridCell cell) {
    return cell.x + cell.y * grid.Width();
}

RestGraph BuildGraph(const LevelGrid& grid) {
    RestGraph graph;
    std::vector<int> nodeOf(static_cast<std::size_t>(grid.Width() * grid.Height()), -1);
    graph.nodes.push_back(grid.Start());
    graph.outEdges.emplace_back();
    nodeOf[IndexOf(grid, grid.Start())] = 0;
    for (std::size_t n = 0; n < graph.nodes.size(); ++n) {
        const GridCell from = graph.nodes[n];
        for (const Direction dir : kDirections) {
            const GridCell to = LevelSolver::FindStopCell(grid, from, dir);
            if (to == from) continue;  // a bump paints nothing new and leads nowhere
            int& target = nodeOf[IndexOf(grid, to)];
            if (target < 0) {
                target = static_cast<int>(graph.nodes.size());
                graph.nodes.push_back(to);
                graph.outEdges.emplace_back();
            }
            Edge edge{static_cast<int>(n), target, dir, {}, Bits{}};
            for (GridCell c = from;; c = Step(c, dir)) {
                edge.cells.push_back(IndexOf(grid, c));
                if (c == to) break;
            }
            graph.outEdges[n].push_back(static_cast<int>(graph.edges.size()));
            graph.edges.push_back(std::move(edge));
        }
    }
    return graph;
}

// `painted` (grid-sized, may be empty) marks cells that need no more paint, like the ball's own cell.
void AssignClasses(const LevelGrid& grid, RestGraph& graph, const std::vector<char>& painted = {}) {
    const std::size_t edgeCount = graph.edges.size();
    std::vector<Bits> coverOf(static_cast<std::size_t>(grid.Width() * grid.Height()), Bits(edgeCount));
    for (std::size_t e = 0; e < edgeCount; ++e) {
        for (const int cell : graph.edges[e].cells) coverOf[cell].Set(e);
    }
    std::set<Bits> uniqueCovers;
    const int startIndex = IndexOf(grid, grid.Start());
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            const int index = IndexOf(grid, {x, y});
            if (!grid.IsFloor({x, y}) || index == startIndex) continue;  // the ball's own cell starts painted
            if (!painted.empty() && painted[static_cast<std::size_t>(index)] != 0) continue;
            if (!coverOf[index].Any()) graph.hasUncoverableCell = true;
            uniqueCovers.insert(coverOf[index]);
        }
    }
    std::vector<Bits> covers(uniqueCovers.begin(), uniqueCovers.end());
    std::vector<Bits> kept;
    for (std::size_t i = 0; i < covers.size(); ++i) {
        const bool dominated = std::any_of(covers.begin(), covers.end(), [&](const Bits& other) {
            return !(other == covers[i]) && other.IsSubsetOf(covers[i]);
        });
        if (!dominated) kept.push_back(covers[i]);
    }
    graph.classCount = kept.size();
    for (std::size_t e = 0; e < edgeCount; ++e) {
        graph.edges[e].classes = Bits(kept.size());
        for (std::size_t k = 0; k < kept.size(); ++k) {
            if (kept[k].Test(e)) graph.edges[e].classes.Set(k);
        }
    }
}

// [SECTION] Solvability on the condensation

// Kosaraju, iterative so that large grids cannot overflow the stack.
std::vector<int> ComponentsOf(const RestGraph& graph, int& componentCount) {
    const std::size_t n = graph.nodes.size();
    std::vector<std::vector<int>> reverse(n);
    for (const Edge& e : graph.edges) reverse[e.to].push_back(e.from);
    std::vector<int> order;
    std::vector<char> seen(n, 0);
    for (std::size_t root = 0; root < n; ++root) {
        if (seen[root]) continue;
        std::vector<std::pair<int, std::size_t>> stack{{static_cast<int>(root), 0}};
        seen[root] = 1;
        while (!stack.empty()) {
            auto& [node, next] = stack.back();
            if (next < graph.outEdges[node].size()) {
                const int to = graph.edges[graph.outEdges[node][next++]].to;
                if (!seen[to]) {
                    seen[to] = 1;
                    stack.emplace_back(to, 0);
                }
            } else {
                order.push_back(node);
                stack.pop_back();
            }
        }
    }
    std::vector<int> component(n, -1);
    componentCount = 0;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (component[*it] >= 0) continue;
        std::vector<int> stack{*it};
        component[*it] = componentCount;
        while (!stack.empty()) {
            const int node = stack.back();
            stack.pop_back();
            for (const int from : reverse[node]) {
                if (component[from] < 0) {
                    component[from] = componentCount;
                    stack.push_back(from);
                }
            }
        }
        ++componentCount;
    }
    return component;
}

struct Chain {
    std::vector<int> components;  // visited in this order, the start's first
    std::vector<int> links;       // links[i] leads from components[i] to components[i + 1]
};

struct Condensation {
    std::vector<int> componentOf;         // per node
    std::vector<Bits> inner;              // per component: classes its inner slides paint
    std::vector<std::vector<int>> exits;  // per component: slides that leave it
};

Condensation Condense(const RestGraph& graph) {
    Condensation dag;
    int count = 0;
    dag.componentOf = ComponentsOf(graph, count);
    dag.inner.assign(static_cast<std::size_t>(count), Bits(graph.classCount));
    dag.exits.resize(static_cast<std::size_t>(count));
    for (std::size_t e = 0; e < graph.edges.size(); ++e) {
        const Edge& edge = graph.edges[e];
        const int from = dag.componentOf[edge.from];
        if (from == dag.componentOf[edge.to]) {
            dag.inner[from].Or(edge.classes);
        } else {
            dag.exits[from].push_back(static_cast<int>(e));
        }
    }
    return dag;
}

// Depth-first over (component, painted classes); a state seen once cannot lead anywhere new the second time.
std::optional<Chain> FindCoveringChain(const RestGraph& graph, const Condensation& dag) {
    Bits all(graph.classCount);
    for (std::size_t k = 0; k < graph.classCount; ++k) all.Set(k);
    std::set<std::pair<int, Bits>> tried;
    Chain chain;
    std::function<bool(int, const Bits&)> visit = [&](int component, const Bits& painted) {
        if (!tried.insert({component, painted}).second) return false;
        chain.components.push_back(component);
        if (painted == all) return true;
        for (const int e : dag.exits[component]) {
            const int next = dag.componentOf[graph.edges[e].to];
            Bits after = painted;
            after.Or(graph.edges[e].classes);
            after.Or(dag.inner[next]);
            chain.links.push_back(e);
            if (visit(next, after)) return true;
            chain.links.pop_back();
        }
        chain.components.pop_back();
        return false;
    };
    const int first = dag.componentOf[0];
    if (visit(first, dag.inner[first])) return chain;
    return std::nullopt;
}

// [SECTION] Constructive walk

// Shortest run of inner slides from `from` that ends with a slide accepted by `isGoal`; empty if there is none.
std::vector<int> PathInside(const RestGraph& graph, const Condensation& dag, int from,
                            const std::function<bool(const Edge&)>& isGoal) {
    const int component = dag.componentOf[from];
    std::vector<int> via(graph.nodes.size(), -2);  // edge that reached the node; -1 for the root
    std::deque<int> queue{from};
    via[from] = -1;
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop_front();
        for (const int e : graph.outEdges[node]) {
            const Edge& edge = graph.edges[e];
            if (dag.componentOf[edge.to] != component && !isGoal(edge)) continue;
            if (isGoal(edge)) {
                std::vector<int> path{e};
                for (int at = node; via[at] >= 0; at = graph.edges[via[at]].from) path.push_back(via[at]);
                std::reverse(path.begin(), path.end());
                return path;
            }
            if (via[edge.to] == -2) {
                via[edge.to] = e;
                queue.push_back(edge.to);
            }
        }
    }
    return {};
}

// Walks the chain: in each component it keeps taking the nearest slide that paints a class no later part of the
// chain will paint, then leaves by the chain's link. Valid, but not always the shortest.
std::vector<Direction> WalkChain(const RestGraph& graph, const Condensation& dag, const Chain& chain) {
    const std::size_t length = chain.components.size();
    std::vector<Bits> later(length, Bits(graph.classCount));
    for (std::size_t i = length - 1; i > 0; --i) {
        later[i - 1] = later[i];
        later[i - 1].Or(dag.inner[chain.components[i]]);
        later[i - 1].Or(graph.edges[chain.links[i - 1]].classes);
    }
    Bits all(graph.classCount);
    for (std::size_t k = 0; k < graph.classCount; ++k) all.Set(k);

    std::vector<Direction> moves;
    Bits painted(graph.classCount);
    int at = 0;
    auto take = [&](const std::vector<int>& path) {
        for (const int e : path) {
            moves.push_back(graph.edges[e].dir);
            painted.Or(graph.edges[e].classes);
            at = graph.edges[e].to;
        }
    };
    for (std::size_t i = 0; i < length; ++i) {
        const Bits need = all.Minus(later[i]);
        for (Bits missing = need.Minus(painted); missing.Any(); missing = need.Minus(painted)) {
            const std::vector<int> path = PathInside(graph, dag, at, [&](const Edge& edge) {
                return dag.componentOf[edge.from] == dag.componentOf[edge.to] && edge.classes.Intersects(missing);
            });
            if (path.empty()) break;  // cannot happen for a chain that covers everything
            take(path);
        }
        if (i + 1 < length) {
            const int link = chain.links[i];
            take(PathInside(graph, dag, at, [&](const Edge& edge) { return &edge == &graph.edges[link]; }));
        }
    }
    return moves;
}

// [SECTION] Exact search

struct SearchState {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;
    std::int32_t node = 0;
    std::int32_t parent = -1;
    Direction dir = Direction::Up;
};

constexpr std::size_t kKeptWindow = 32;
constexpr std::size_t kMaxReservedStates = std::size_t{1} << 22;  // 128 MiB of address space at most
constexpr std::size_t kPrefetchAhead = 4;  // states; enough to cover a cache miss with the work on one state

std::uint64_t HashOf(std::uint64_t lo, std::uint64_t hi, std::int32_t node) {
    std::uint64_t h = lo * 0x9E3779B97F4A7C15ULL;
    h ^= (hi + 0x632BE59BD9B4E019ULL + (h << 6) + (h >> 2)) * 0xC2B2AE3D27D4EB4FULL;
    h ^= static_cast<std::uint64_t>(node) * 0x165667B19E3779F9ULL;
    return h ^ (h >> 29);
}

// The newest kKeptWindow painted sets that reached one resting cell, for the dominance test: a state whose painted
// set is inside one already reached at the same cell (so no later) can never finish sooner. The newest few catch
// most such states at a bounded cost; which of them sits in which slot does not matter.
struct RecentSets {
    std::array<std::uint64_t, kKeptWindow> lo{};
    std::array<std::uint64_t, kKeptWindow> hi{};
    std::uint32_t added = 0;  // sets ever added; the newest goes to slot (added - 1) % kKeptWindow

    template <bool kWide>
    [[nodiscard]] bool Covers(std::uint64_t setLo, std::uint64_t setHi) const {
        // Unused slots hold the empty set, which covers only the empty set: that one case is answered here, so the
        // loop below can run over the whole window without a branch, which the compiler does two lanes at a time.
        if ((setLo | setHi) == 0) return added > 0;
        std::uint64_t zeroSeen = 0;  // top bit set once some slot leaves nothing of the set uncovered
        for (std::size_t i = 0; i < kKeptWindow; ++i) {
            std::uint64_t uncovered = setLo & ~lo[i];
            if constexpr (kWide) uncovered |= setHi & ~hi[i];
            zeroSeen |= (uncovered - 1) & ~uncovered;  // top bit set exactly when uncovered == 0
        }
        return (zeroSeen >> 63) != 0;
    }
    void Add(std::uint64_t setLo, std::uint64_t setHi) {
        lo[added % kKeptWindow] = setLo;
        hi[added % kKeptWindow] = setHi;
        ++added;
    }
};

// Every state the search kept, in the order found, and a table of them by (node, painted set). Open addressing with
// linear probing; a slot holds the state's index and 32 bits of its hash, so a probe past another state rarely has
// to read that state.
class VisitedStates {
public:
    explicit VisitedStates(std::size_t /*classCount*/) : slots_(1024, 0) {}

    void ReserveStates(std::size_t count) { states_.reserve(count); }
    [[nodiscard]] std::size_t Size() const { return states_.size(); }
    [[nodiscard]] SearchState Load(std::size_t index) const { return states_[index]; }
    void Prefetch(std::uint64_t lo, std::uint64_t hi, std::int32_t node) const {
        __builtin_prefetch(&slots_[SlotOf(HashOf(lo, hi, node))]);
    }
    // Appends the state unless it is already known; true when appended.
    bool Insert(const SearchState& s) {
        Reserve();
        const std::uint64_t hash = HashOf(s.lo, s.hi, s.node);
        const std::uint64_t tag = hash & 0xFFFFFFFFULL;
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = SlotOf(hash);
        for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
            if ((slots_[slot] & 0xFFFFFFFFULL) != tag) continue;
            const SearchState& o = states_[(slots_[slot] >> 32) - 1];
            if (o.lo == s.lo && o.hi == s.hi && o.node == s.node) return false;
        }
        slots_[slot] = (static_cast<std::uint64_t>(states_.size() + 1) << 32) | tag;
        states_.push_back(s);
        return true;
    }

private:
    // Keeps the table at most three quarters full.
    void Reserve() {
        if ((states_.size() + 1) * 4 < slots_.size() * 3) return;
        slots_.assign(slots_.size() * 2, 0);
        shift_ -= 1;
        for (std::size_t i = 0; i < states_.size(); ++i) {
            const SearchState& st = states_[i];
            const std::uint64_t hash = HashOf(st.lo, st.hi, st.node);
            const std::size_t mask = slots_.size() - 1;
            std::size_t slot = SlotOf(hash);
            while (slots_[slot] != 0) slot = (slot + 1) & mask;
            slots_[slot] = (static_cast<std::uint64_t>(i + 1) << 32) | (hash & 0xFFFFFFFFULL);
        }
    }
    // Slot from the hash's high bits, tag from its low ones, so the two stay independent.
    [[nodiscard]] std::size_t SlotOf(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> shift_); }

    std::vector<SearchState> states_;
    std::vector<std::uint64_t> slots_;  // 0 = empty, else (state index + 1) << 32 | low 32 bits of the hash
    int shift_ = 64 - 10;               // 64 - log2(slots_.size())
};

// The visited set of most levels: when the painted classes and the node number fit one word together, the word is
// the key and the table holds the keys themselves, so a look-up reads one slot and nothing else.
class PackedVisited {
public:
    explicit PackedVisited(std::size_t classCount)
        : nodeShift_(static_cast<int>(classCount)),
          classMask_((std::uint64_t{1} << classCount) - 1),
          slots_(1024, kEmpty) {}

    // Whether states of this graph pack: the top bit stays clear, so no key equals kEmpty.
    [[nodiscard]] static bool Fits(std::size_t classCount, std::size_t nodeCount) {
        return classCount + static_cast<std::size_t>(std::bit_width(nodeCount)) <= 63;
    }

    void ReserveStates(std::size_t count) { states_.reserve(count); }
    [[nodiscard]] std::size_t Size() const { return states_.size(); }
    [[nodiscard]] SearchState Load(std::size_t index) const {
        const Packed& p = states_[index];
        return {p.key & classMask_, 0, static_cast<std::int32_t>(p.key >> nodeShift_), p.parent, p.dir};
    }
    void Prefetch(std::uint64_t lo, std::uint64_t /*hi*/, std::int32_t node) const {
        __builtin_prefetch(&slots_[SlotOf(KeyOf(lo, node))]);
    }
    // Appends the state unless it is already known; true when appended.
    bool Insert(const SearchState& s) {
        Reserve();
        const std::uint64_t key = KeyOf(s.lo, s.node);
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = SlotOf(key);
        for (; slots_[slot] != kEmpty; slot = (slot + 1) & mask)
            if (slots_[slot] == key) return false;
        slots_[slot] = key;
        states_.push_back({key, s.parent, s.dir});
        return true;
    }

private:
    // Half the size of a SearchState: the states list is most of the search's memory.
    struct Packed {
        std::uint64_t key = 0;
        std::int32_t parent = -1;
        Direction dir = Direction::Up;
    };
    static constexpr std::uint64_t kEmpty = ~0ULL;

    // Keeps the table at most three quarters full.
    void Reserve() {
        if ((states_.size() + 1) * 4 < slots_.size() * 3) return;
        std::vector<std::uint64_t> old(slots_.size() * 2, kEmpty);
        old.swap(slots_);
        shift_ -= 1;
        for (const std::uint64_t key : old)
            if (key != kEmpty) slots_[FreeSlotFor(key)] = key;
    }

    [[nodiscard]] std::uint64_t KeyOf(std::uint64_t lo, std::int32_t node) const {
        return lo | (static_cast<std::uint64_t>(node) << nodeShift_);
    }
    // Fibonacci hashing: the top bits of key × 2^64/φ spread keys that differ only in low bits.
    [[nodiscard]] std::size_t SlotOf(std::uint64_t key) const {
        return static_cast<std::size_t>(((key ^ (key >> 31)) * 0x9E3779B97F4A7C15ULL) >> shift_);
    }
    [[nodiscard]] std::size_t FreeSlotFor(std::uint64_t key) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = SlotOf(key);
        while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
        return slot;
    }

    int nodeShift_ = 0;                 // the node number sits above the class bits
    std::uint64_t classMask_ = 0;       // the class bits of a key
    std::vector<Packed> states_;        // in the order found
    std::vector<std::uint64_t> slots_;  // kEmpty or a packed key
    int shift_ = 64 - 10;               // 64 - log2(slots_.size())
};

// Breadth-first over (resting node, painted classes). Returns nullopt when the cap is hit. kWide: more than 64
// classes, so the second word of a painted set is in use.
template <class Visited, bool kWide>
std::optional<std::vector<Direction>> SearchWith(const RestGraph& graph, std::size_t cap, std::size_t& searched) {
    // Each node's slides side by side with just what the search reads, in the graph's own order.
    struct Slide {
        std::uint64_t lo = 0;
        std::uint64_t hi = 0;
        std::int32_t to = 0;
        Direction dir = Direction::Up;
    };
    std::vector<Slide> slides;
    std::vector<std::uint32_t> firstSlide;  // per node, then one past the last slide
    for (const std::vector<int>& out : graph.outEdges) {
        firstSlide.push_back(static_cast<std::uint32_t>(slides.size()));
        for (const int e : out) {
            const Edge& edge = graph.edges[e];
            const std::uint64_t lo = edge.classes.words.empty() ? 0 : edge.classes.words[0];
            const std::uint64_t hi = edge.classes.words.size() < 2 ? 0 : edge.classes.words[1];
            slides.push_back({lo, hi, edge.to, edge.dir});
        }
    }
    firstSlide.push_back(static_cast<std::uint32_t>(slides.size()));
    const std::uint64_t goalLo = graph.classCount >= 64 ? ~0ULL : (1ULL << graph.classCount) - 1;
    const std::uint64_t goalHi = graph.classCount <= 64    ? 0
                                 : graph.classCount == 128 ? ~0ULL
                                                           : (1ULL << (graph.classCount - 64)) - 1;
    Visited visited(graph.classCount);
    // Room for the whole search up front: growing by doubling would copy the states and touch twice the pages.
    // Untouched capacity costs address space only.
    visited.ReserveStates(std::min<std::size_t>(cap, kMaxReservedStates) + 1);
    std::vector<RecentSets> recentAt(graph.nodes.size());
    auto insert = [&](const SearchState& s) {  // false when already known or dominated
        // The dominance test first: it reads a few cache lines of one cell, the table read misses the cache. A
        // state equal to a recent one fails it too, so the table is asked only about the rest.
        RecentSets& recent = recentAt[static_cast<std::size_t>(s.node)];
        if (recent.template Covers<kWide>(s.lo, s.hi)) return false;
        if (!visited.Insert(s)) return false;
        recent.Add(s.lo, s.hi);
        return true;
    };
    insert(SearchState{0, 0, 0, -1, Direction::Up});
    auto pathTo = [&](std::int32_t index) {
        std::vector<Direction> moves;
        for (SearchState at = visited.Load(static_cast<std::size_t>(index)); at.parent >= 0;
             at = visited.Load(static_cast<std::size_t>(at.parent)))
            moves.push_back(at.dir);
        std::reverse(moves.begin(), moves.end());
        return moves;
    };
    if (goalLo == 0 && goalHi == 0) return std::vector<Direction>{};
    for (std::size_t head = 0; head < visited.Size(); ++head) {
        if (visited.Size() > cap) {
            searched = visited.Size();
            return std::nullopt;
        }
        // The table reads miss the cache; asking for the slots of a state a few places ahead lets those misses
        // overlap with this state's work instead of coming one after another.
        if (head + kPrefetchAhead < visited.Size()) {
            const SearchState ahead = visited.Load(head + kPrefetchAhead);
            for (std::uint32_t i = firstSlide[ahead.node]; i < firstSlide[ahead.node + 1]; ++i)
                visited.Prefetch(ahead.lo | slides[i].lo, ahead.hi | slides[i].hi, slides[i].to);
        }
        const SearchState current = visited.Load(head);
        for (std::uint32_t i = firstSlide[current.node]; i < firstSlide[current.node + 1]; ++i) {
            const Slide& slide = slides[i];
            const SearchState next{current.lo | slide.lo, current.hi | slide.hi, slide.to,
                                   static_cast<std::int32_t>(head), slide.dir};
            if (!insert(next)) continue;
            if (next.lo == goalLo && next.hi == goalHi) {
                searched = visited.Size();
                return pathTo(static_cast<std::int32_t>(visited.Size() - 1));
            }
        }
    }
    searched = visited.Size();
    return std::nullopt;  // unreachable for a solvable level
}

// At most 128 classes; the packed table when the states fit one word, the general one otherwise.
std::optional<std::vector<Direction>> SearchShortest(const RestGraph& graph, std::size_t cap, std::size_t& searched) {
    if (graph.classCount > 128) return std::nullopt;
    if (PackedVisited::Fits(graph.classCount, graph.nodes.size()))
        return SearchWith<PackedVisited, false>(graph, cap, searched);
    if (graph.classCount <= 64) return SearchWith<VisitedStates, false>(graph, cap, searched);
    return SearchWith<VisitedStates, true>(graph, cap, searched);
}

// [SECTION] Beam search

// Breadth-first, but each layer keeps only the `width` states with the most painted classes (ties: first found).
// Not exact; used after the exact search gave up, and only if it beats the constructive walk.
std::optional<std::vector<Direction>> SearchBeam(const RestGraph& graph, std::size_t width, std::size_t maxDepth) {
    if (graph.classCount > 128) return std::nullopt;
    struct BeamState {
        std::uint64_t lo = 0;
        std::uint64_t hi = 0;
        std::int32_t node = 0;
        std::int32_t parent = -1;  // index into `all`
        Direction dir = Direction::Up;
    };
    auto wordOf = [](const Bits& bits, std::size_t i) { return bits.words.size() > i ? bits.words[i] : 0; };
    const std::uint64_t goalLo = graph.classCount >= 64 ? ~0ULL : (1ULL << graph.classCount) - 1;
    const std::uint64_t goalHi = graph.classCount <= 64    ? 0
                                 : graph.classCount == 128 ? ~0ULL
                                                           : (1ULL << (graph.classCount - 64)) - 1;
    std::vector<BeamState> all{{0, 0, 0, -1, Direction::Up}};
    std::vector<std::int32_t> layer{0};
    for (std::size_t depth = 0; depth < maxDepth && !layer.empty(); ++depth) {
        std::vector<std::int32_t> next;
        for (const std::int32_t index : layer) {
            const BeamState current = all[static_cast<std::size_t>(index)];
            for (const int e : graph.outEdges[current.node]) {
                const Edge& edge = graph.edges[e];
                all.push_back({current.lo | wordOf(edge.classes, 0), current.hi | wordOf(edge.classes, 1), edge.to,
                               index, edge.dir});
                if (all.back().lo == goalLo && all.back().hi == goalHi) {
                    std::vector<Direction> moves;
                    for (std::int32_t at = static_cast<std::int32_t>(all.size() - 1); all[at].parent >= 0;
                         at = all[at].parent) {
                        moves.push_back(all[at].dir);
                    }
                    std::reverse(moves.begin(), moves.end());
                    return moves;
                }
                next.push_back(static_cast<std::int32_t>(all.size() - 1));
            }
        }
        // Most painted first; equal states side by side so that only one of each survives.
        auto key = [&](std::int32_t i) {
            const BeamState& b = all[static_cast<std::size_t>(i)];
            return std::make_tuple(-(std::popcount(b.lo) + std::popcount(b.hi)), b.lo, b.hi, b.node);
        };
        std::sort(next.begin(), next.end(), [&](std::int32_t a, std::int32_t b) { return key(a) < key(b); });
        next.erase(
            std::unique(next.begin(), next.end(), [&](std::int32_t a, std::int32_t b) { return key(a) == key(b); }),
            next.end());
        if (next.size() > width) next.resize(width);
        layer = std::move(next);
    }
    return std::nullopt;
}

// [SECTION] Guided search

// Swipes from each node to the nearest slide painting each class, that slide included; kUnreachable when none.
constexpr std::uint8_t kUnreachable = 255;

std::vector<std::uint8_t> DistanceToClasses(const RestGraph& graph) {
    const std::size_t nodeCount = graph.nodes.size();
    const std::size_t classCount = graph.classCount;
    std::vector<std::uint8_t> toClass(nodeCount * classCount, kUnreachable);
    std::vector<int> dist(nodeCount);
    for (std::size_t root = 0; root < nodeCount; ++root) {
        std::fill(dist.begin(), dist.end(), -1);
        std::deque<int> queue{static_cast<int>(root)};
        dist[root] = 0;
        while (!queue.empty()) {
            const int node = queue.front();
            queue.pop_front();
            for (const int e : graph.outEdges[node]) {
                const Edge& edge = graph.edges[e];
                const int swipes = std::min(dist[node] + 1, static_cast<int>(kUnreachable) - 1);
                for (std::size_t c = 0; c < classCount; ++c) {
                    std::uint8_t& best = toClass[root * classCount + c];
                    if (edge.classes.Test(c) && swipes < best) best = static_cast<std::uint8_t>(swipes);
                }
                if (dist[edge.to] < 0) {
                    dist[edge.to] = dist[node] + 1;
                    queue.push_back(edge.to);
                }
            }
        }
    }
    return toClass;
}

// A* over the same states as the exact search. Every class still unpainted needs at least the swipes to its
// nearest painting slide, and every pair of them at least the cheaper order of the two, so the estimate never
// overestimates: the first goal found is a shortest one (a goal is found from a state that needs at least one more
// swipe, so its length is within the smallest open estimate). States from which some class can no longer be reached are
// dropped at once, which is what makes dead ends cheap to recognise. Returns nullopt when the cap is hit.
std::optional<std::vector<Direction>> SearchGuided(const RestGraph& graph, std::size_t cap, std::size_t& searched) {
    if (graph.classCount > 128) return std::nullopt;
    const std::size_t classCount = graph.classCount;
    if (classCount == 0) {  // nothing left to paint: the empty sequence
        searched = 1;
        return std::vector<Direction>{};
    }
    const std::vector<std::uint8_t> toClass = DistanceToClasses(graph);
    auto wordOf = [](const Bits& bits, std::size_t i) { return bits.words.size() > i ? bits.words[i] : 0; };
    const std::uint64_t goalLo = classCount >= 64 ? ~0ULL : (1ULL << classCount) - 1;
    const std::uint64_t goalHi = classCount <= 64 ? 0 : classCount == 128 ? ~0ULL : (1ULL << (classCount - 64)) - 1;
    // between[a * classCount + b]: swipes after a slide painting class a until class b is painted too (0 when one
    // slide paints both).
    std::vector<std::uint8_t> between(classCount * classCount, kUnreachable);
    for (const Edge& edge : graph.edges) {
        const std::uint8_t* after = toClass.data() + static_cast<std::size_t>(edge.to) * classCount;
        for (std::size_t a = 0; a < classCount; ++a) {
            if (!edge.classes.Test(a)) continue;
            for (std::size_t b = 0; b < classCount; ++b) {
                const std::uint8_t swipes = edge.classes.Test(b) ? 0 : after[b];
                std::uint8_t& best = between[a * classCount + b];
                best = std::min(best, swipes);
            }
        }
    }
    // The farthest class must be painted, and so must each other one, in some order: the cheaper order of the two
    // is a lower bound as well, and usually a much closer one.
    auto estimate = [&](std::int32_t node, std::uint64_t lo, std::uint64_t hi) {
        const std::uint8_t* row = toClass.data() + static_cast<std::size_t>(node) * classCount;
        int most = 0;
        std::size_t farthest = 0;
        const auto visitLeft = [&](auto&& visit) {
            for (std::uint64_t left = goalLo & ~lo; left != 0; left &= left - 1)
                visit(static_cast<std::size_t>(std::countr_zero(left)));
            for (std::uint64_t left = goalHi & ~hi; left != 0; left &= left - 1)
                visit(64 + static_cast<std::size_t>(std::countr_zero(left)));
        };
        visitLeft([&](std::size_t c) {
            if (row[c] > most) {
                most = row[c];
                farthest = c;
            }
        });
        if (most >= kUnreachable) return most;
        int bound = most;
        visitLeft([&](std::size_t c) {
            const int viaFarthest = row[farthest] + between[farthest * classCount + c];
            const int viaOther = row[c] + between[c * classCount + farthest];
            bound = std::max(bound, std::min(viaFarthest, viaOther));
        });
        return std::min(bound, static_cast<int>(kUnreachable) - 1);
    };
    struct GuidedState {
        std::uint64_t lo = 0;
        std::uint64_t hi = 0;
        std::int32_t node = 0;
        std::int32_t parent = -1;
        std::int32_t swipes = 0;
        Direction dir = Direction::Up;
    };
    std::vector<GuidedState> states{{0, 0, 0, -1, 0, Direction::Up}};
    auto pathTo = [&](std::int32_t index) {
        std::vector<Direction> moves;
        for (; states[index].parent >= 0; index = states[index].parent) moves.push_back(states[index].dir);
        std::reverse(moves.begin(), moves.end());
        searched = states.size();
        return moves;
    };
    if (goalLo == 0 && goalHi == 0) return pathTo(0);
    const int first = estimate(0, 0, 0);
    if (first >= kUnreachable) return std::nullopt;
    // Open addressing over state indices; a state reached again by a shorter way takes over the slot.
    std::vector<std::int32_t> table(1024, -1);
    auto slotOf = [&](const GuidedState& s) {
        std::size_t slot = HashOf(s.lo, s.hi, s.node) & (table.size() - 1);
        while (table[slot] >= 0) {
            const GuidedState& o = states[table[slot]];
            if (o.lo == s.lo && o.hi == s.hi && o.node == s.node) break;
            slot = (slot + 1) & (table.size() - 1);
        }
        return slot;
    };
    table[slotOf(states[0])] = 0;
    std::vector<std::vector<GuidedState>> keptAt(graph.nodes.size());
    std::vector<std::vector<std::int32_t>> open(static_cast<std::size_t>(first) + 1);
    open[static_cast<std::size_t>(first)].push_back(0);
    for (std::size_t f = static_cast<std::size_t>(first); f < open.size(); ++f) {
        // Newest first within one estimate: deeper states are closer to a goal.
        while (!open[f].empty()) {
            const std::int32_t index = open[f].back();
            open[f].pop_back();
            const GuidedState current = states[index];
            if (table[slotOf(current)] != index) continue;  // superseded by a shorter way in
            for (const int e : graph.outEdges[current.node]) {
                const Edge& edge = graph.edges[e];
                const GuidedState next{current.lo | wordOf(edge.classes, 0),
                                       current.hi | wordOf(edge.classes, 1),
                                       edge.to,
                                       index,
                                       current.swipes + 1,
                                       edge.dir};
                if (next.lo == goalLo && next.hi == goalHi) {
                    states.push_back(next);
                    return pathTo(static_cast<std::int32_t>(states.size() - 1));
                }
                const int rest = estimate(next.node, next.lo, next.hi);
                if (rest >= kUnreachable) continue;
                if (states.size() * 2 >= table.size()) {
                    table.assign(table.size() * 2, -1);
                    for (std::size_t i = 0; i < states.size(); ++i) {
                        const std::size_t slot = slotOf(states[i]);
                        if (table[slot] < 0 || states[table[slot]].swipes > states[i].swipes)
                            table[slot] = static_cast<std::int32_t>(i);
                    }
                }
                const std::size_t slot = slotOf(next);
                if (table[slot] >= 0 && states[table[slot]].swipes <= next.swipes) continue;
                // As in the exact search: a state inside one already reached at the same cell no later can never
                // finish sooner; the newest few of that cell catch most of them.
                std::vector<GuidedState>& kept = keptAt[static_cast<std::size_t>(next.node)];
                const bool dominated = std::any_of(kept.begin(), kept.end(), [&](const GuidedState& o) {
                    return o.swipes <= next.swipes && (next.lo & ~o.lo) == 0 && (next.hi & ~o.hi) == 0;
                });
                if (dominated) continue;
                if (kept.size() >= kKeptWindow) kept.erase(kept.begin());
                kept.push_back(next);
                if (states.size() >= cap) {
                    searched = states.size();
                    return std::nullopt;
                }
                table[slot] = static_cast<std::int32_t>(states.size());
                states.push_back(next);
                // Never below the parent's: the pair bound is admissible but may drop by more than one a swipe.
                const std::size_t priority = std::max(f, static_cast<std::size_t>(next.swipes + rest));
                if (priority >= open.size()) open.resize(priority + 1);
                open[priority].push_back(table[slot]);
            }
        }
    }
    searched = states.size();
    return std::nullopt;  // every state left some class out of reach: nothing finishes from here
}

}  // namespace

// [SECTION] LevelGrid

std::string_view ToString(Direction dir) {
    switch (dir) {
        case Direction::Up:
            return "up";
        case Direction::Down:
            return "down";
        case Direction::Left:
            return "left";
        case Direction::Right:
            return "right";
    }
    return "?";
}

LevelGrid::LevelGrid(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), floor_(static_cast<std::size_t>(width_ * height_), 0) {}

LevelGrid LevelGrid::FromRows(const std::vector<std::string_view>& rows) {
    std::size_t width = 0;
    for (const std::string_view row : rows) width = std::max(width, row.size());
    LevelGrid grid(static_cast<int>(width), static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int y = static_cast<int>(rows.size() - 1 - r);
        for (std::size_t x = 0; x < rows[r].size(); ++x) {
            const GridCell cell{static_cast<int>(x), y};
            if (rows[r][x] == '.') grid.SetFloor(cell, true);
            if (rows[r][x] == 'o') grid.SetStart(cell);
        }
    }
    return grid;
}

bool LevelGrid::IsInside(GridCell cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_;
}

bool LevelGrid::IsFloor(GridCell cell) const {
    return IsInside(cell) && floor_[static_cast<std::size_t>(cell.x + cell.y * width_)] != 0;
}

int LevelGrid::FloorCount() const {
    return static_cast<int>(std::count(floor_.begin(), floor_.end(), std::uint8_t{1}));
}

void LevelGrid::SetFloor(GridCell cell, bool isFloor) {
    if (IsInside(cell)) floor_[static_cast<std::size_t>(cell.x + cell.y * width_)] = isFloor ? 1 : 0;
}

void LevelGrid::SetStart(GridCell cell) {
    if (!IsInside(cell)) return;
    start_ = cell;
    SetFloor(cell, true);
}

// [SECTION] LevelSolver

GridCell LevelSolver::FindStopCell(const LevelGrid& grid, GridCell from, Direction dir) {
    GridCell at = from;
    for (GridCell next = Step(at, dir); grid.IsFloor(next); next = Step(at, dir)) at = next;
    return at;
}

bool LevelSolver::PaintsEveryCell(const LevelGrid& grid, const std::vector<Direction>& moves) {
    if (!grid.IsFloor(grid.Start())) return false;
    std::vector<char> painted(static_cast<std::size_t>(grid.Width() * grid.Height()), 0);
    GridCell at = grid.Start();
    painted[IndexOf(grid, at)] = 1;
    for (const Direction dir : moves) {
        const GridCell to = FindStopCell(grid, at, dir);
        for (GridCell c = at; !(c == to); c = Step(c, dir)) painted[IndexOf(grid, c)] = 1;
        painted[IndexOf(grid, to)] = 1;
        at = to;
    }
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            if (grid.IsFloor({x, y}) && !painted[IndexOf(grid, {x, y})]) return false;
        }
    }
    return true;
}

namespace {

enum class Search : std::uint8_t { BreadthFirst, Guided };

SolveResult SolveRest(const LevelGrid& level, GridCell ball, const std::vector<GridCell>& painted,
                      const SolveOptions& options, Search search) {
    SolveResult result;
    if (!level.IsFloor(ball)) return result;
    // The rest of a level in progress is a level of its own: it starts where the ball rests and only the cells
    // still unpainted need covering. Painted cells stay floor, since the ball still slides over them.
    LevelGrid grid = level;
    grid.SetStart(ball);
    std::vector<char> done;
    if (!painted.empty()) {
        done.assign(static_cast<std::size_t>(grid.Width() * grid.Height()), 0);
        for (const GridCell cell : painted) {
            if (grid.IsFloor(cell)) done[static_cast<std::size_t>(IndexOf(grid, cell))] = 1;
        }
    }
    RestGraph graph = BuildGraph(grid);
    AssignClasses(grid, graph, done);
    if (graph.hasUncoverableCell) return result;
    const Condensation dag = Condense(graph);
    const std::optional<Chain> chain = FindCoveringChain(graph, dag);
    if (!chain) return result;
    result.isSolvable = true;
    std::optional<std::vector<Direction>> shortest =
        search == Search::Guided ? SearchGuided(graph, options.maxSearchStates, result.searchedStates)
                                 : SearchShortest(graph, options.maxSearchStates, result.searchedStates);
    if (shortest) {
        result.moves = std::move(*shortest);
        result.isMinimal = true;
        return result;
    }
    result.moves = WalkChain(graph, dag, *chain);
    if (options.beamWidth > 0) {
        std::optional<std::vector<Direction>> beam = SearchBeam(graph, options.beamWidth, result.moves.size());
        if (beam && beam->size() < result.moves.size()) result.moves = std::move(*beam);
    }
    return result;
}

}  // namespace

SolveResult LevelSolver::Solve(const LevelGrid& grid, const SolveOptions& options) {
    return SolveRest(grid, grid.Start(), {}, options, Search::BreadthFirst);
}

SolveResult LevelSolver::SolveFrom(const LevelGrid& grid, GridCell ball, const std::vector<GridCell>& painted,
                                   const SolveOptions& options) {
    return SolveRest(grid, ball, painted, options, Search::Guided);
}

std::optional<std::vector<Direction>> SolveLevel(const LevelGrid& grid) {
    SolveResult result = LevelSolver::Solve(grid);
    if (!result.isSolvable) return std::nullopt;
    return std::move(result.moves);
}

}  // namespace maze
