#include "platform/null/NullClipboard.h"

namespace engine {

bool NullClipboard::SetText(std::string_view text) {
    text_ = std::string(text);
    return true;
}

}  // namespace engine
