#pragma once
// Byte-level ciphers and encodings used by enciphered files: Base64 (standard alphabet, "=" padding, no line
// breaks), AES-256-ECB with PKCS#7 padding, SHA-256. Texts are byte strings (std::string of raw bytes).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Cipher {
public:
    using Key256 = std::array<uint8_t, 32>;

    [[nodiscard]] static std::string Base64Encode(std::string_view bytes);
    [[nodiscard]] static std::optional<std::string> Base64Decode(std::string_view text);  // empty: not Base64
    [[nodiscard]] static std::optional<std::string> AesEcbEncrypt(std::string_view plain, const Key256& key);
    [[nodiscard]] static std::optional<std::string> AesEcbDecrypt(std::string_view cipher,
                                                                  const Key256& key);  // empty: bad length/padding
    [[nodiscard]] static Key256 Sha256(std::string_view bytes);
};

}  // namespace engine
