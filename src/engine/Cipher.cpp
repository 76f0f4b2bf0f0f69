/*
 * Wraps OpenSSL's EVP calls so that callers deal only in byte strings and fixed-size arrays. Both
 * AES directions go through RunAes and differ by one flag; Base64 and the digest use one-shot
 * calls. AES and Base64 decoding report failure as an empty optional, and no state is kept between
 * calls.
 */
#include "engine/Cipher.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> RunAes(std::string_view input, const Cipher::Key256& key, bool encrypt) {
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes, so 16 spare bytes cover the largest result: 5 bytes encrypt to
    // 16, and 16 bytes to 32.
    std::string out(input.size() + 16, '\0');
    int len = 0;
    int total = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    const auto* inBytes = reinterpret_cast<const unsigned char*>(input.data());
    if (EVP_CipherUpdate(ctx.get(), outBytes, &len, inBytes, static_cast<int>(input.size())) != 1) return std::nullopt;
    total = len;
    // Final checks the PKCS#7 padding when deciphering: a wrong key or a torn file fails here.
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + total, &len) != 1) return std::nullopt;
    // Update and Final each write part of the output: encrypting 20 bytes gives 16 from Update and
    // 16 more from Final.
    total += len;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Cipher::Base64Encode(std::string_view bytes) {
    // Each started group of 3 bytes becomes 4 characters, and EVP_EncodeBlock adds a NUL, hence
    // the + 1. For 4 bytes the buffer is 9 long and the resize leaves 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> Cipher::Base64Decode(std::string_view text) {
    // EVP_DecodeBlock skips leading/trailing blanks and accepts odd shapes; check the strict form first.
    if (text.size() % 4 != 0) return std::nullopt;
    // At most two trailing "=" count as padding; a third one fails the alphabet check below.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(text[i])) return std::nullopt;
    if (text.empty()) return std::string();
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // For "TQ==" n is 3 and padding is 2, which leaves one byte, "M".
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the bytes the "=" padding stands for; they are not data.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

std::optional<std::string> Cipher::AesEcbEncrypt(std::string_view plain, const Key256& key) {
    return RunAes(plain, key, true);
}

std::optional<std::string> Cipher::AesEcbDecrypt(std::string_view cipher, const Key256& key) {
    // Even an empty plain text encrypts to one full padding block, so empty input is refused like
    // a partial block.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return RunAes(cipher, key, false);
}

Cipher::Key256 Cipher::Sha256(std::string_view bytes) {
    Key256 digest{};
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &len, EVP_sha256(), nullptr);
    return digest;
}

}  // namespace engine
