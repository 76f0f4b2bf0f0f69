#pragma once
// The desktop's clipboard through SDL; needs the video subsystem (a window) to be up.

#include "engine/IClipboard.h"

namespace platform {

class SdlClipboard final : public engine::IClipboard {
public:
    bool SetText(std::string_view text) override;
};

}  // namespace platform
