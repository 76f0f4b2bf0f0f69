#pragma once
// Static twin of Util's vibration calls (tap feedback uses it); forwards to the installed engine vibrator.

#include <cstdint>
#include <vector>

namespace GF {

class Vibration {
public:
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);  // repeat -1 = play once
    static void Cancel();
};

}  // namespace GF
