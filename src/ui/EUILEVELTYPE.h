#pragma once
// Panel layers, lowest first; each has a root child of the UI root. The attention order is the numeric one,
// except that Pop is never chosen as the handle-able layer.
//   EUILEVELTYPEName       "Middle"
//   EUILEVELTYPERootName   "MiddleRoot": the UI root's child that holds the layer's panels

enum class EUILEVELTYPE {
    Hide = 0,
    Main = 1,
    Middle = 2,
    Tip = 3,
    Pop = 4,
};

inline constexpr int kEUILEVELTYPECount = 5;  // the number of names above

[[nodiscard]] constexpr const char* EUILEVELTYPEName(EUILEVELTYPE level) {
    constexpr const char* kNames[kEUILEVELTYPECount] = {"Hide", "Main", "Middle", "Tip", "Pop"};
    const int v = static_cast<int>(level);
    return v >= 0 && v < kEUILEVELTYPECount ? kNames[v] : "?";
}

[[nodiscard]] constexpr const char* EUILEVELTYPERootName(EUILEVELTYPE level) {
    constexpr const char* kNames[kEUILEVELTYPECount] = {"HideRoot", "MainRoot", "MiddleRoot", "TipRoot", "PopRoot"};
    const int v = static_cast<int>(level);
    return v >= 0 && v < kEUILEVELTYPECount ? kNames[v] : "";
}
