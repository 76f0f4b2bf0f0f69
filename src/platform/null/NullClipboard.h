#pragma once
// Clipboard of headless runs and tests: keeps the last text it was given and touches no system clipboard.

#include <string>

#include "engine/IClipboard.h"

namespace engine {

class NullClipboard final : public IClipboard {
public:
    bool SetText(std::string_view text) override;                    // always true
    [[nodiscard]] const std::string& Text() const { return text_; }  // "" until SetText

private:
    std::string text_;
};

}  // namespace engine
