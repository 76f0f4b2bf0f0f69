#pragma once
// State of a reward button (a bonus chest).

enum class BtnStatu {
    free = 0,    // opens without an advert
    needAd = 1,  // opening needs a rewarded advert
    hid = 2,     // already opened; no button
};
