#pragma once
// What closing does to a panel: Destroy frees it (the next open loads a fresh copy); Hide parks it under the
// Hide root and keeps it cached (the next open shows the same object without Init or OnEnter).

enum class EUIOUTTYPE {
    Destroy = 0,
    Hide = 1,
};
