#include "engine/Cipher.h"

#include "engine/SharedLibrary.h"

#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include <memory>

namespace engine {
namespace {

// The OpenSSL calls made here. libcrypto is opened at the first one, not linked: most runs never read or
// write an enciphered file, and loading it costs every run more than a megabyte.
struct Crypto {
    decltype(&EVP_CIPHER_CTX_new) ctxNew = nullptr;
    decltype(&EVP_CIPHER_CTX_free) ctxFree = nullptr;
    decltype(&EVP_CipherInit_ex) cipherInit = nullptr;
    decltype(&EVP_CipherUpdate) cipherUpdate = nullptr;
    decltype(&EVP_CipherFinal_ex) cipherFinal = nullptr;
    decltype(&EVP_aes_256_ecb) aes256Ecb = nullptr;
    decltype(&EVP_EncodeBlock) encodeBlock = nullptr;
    decltype(&EVP_DecodeBlock) decodeBlock = nullptr;
    decltype(&EVP_Digest) digest = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
};

std::optional<Crypto> LoadCrypto() {
    // The soname's number is the major version of the headers compiled against (libcrypto.so.3 for 3.x).
    const SharedLibrary library =
        SharedLibrary::Open("libcrypto.so." + std::to_string(OPENSSL_VERSION_MAJOR), "CIPHER");
    Crypto c;
    const bool found =
        library.Resolve("EVP_CIPHER_CTX_new", c.ctxNew) && library.Resolve("EVP_CIPHER_CTX_free", c.ctxFree) &&
        library.Resolve("EVP_CipherInit_ex", c.cipherInit) && library.Resolve("EVP_CipherUpdate", c.cipherUpdate) &&
        library.Resolve("EVP_CipherFinal_ex", c.cipherFinal) && library.Resolve("EVP_aes_256_ecb", c.aes256Ecb) &&
        library.Resolve("EVP_EncodeBlock", c.encodeBlock) && library.Resolve("EVP_DecodeBlock", c.decodeBlock) &&
        library.Resolve("EVP_Digest", c.digest) && library.Resolve("EVP_sha256", c.sha256);
    if (!found) return std::nullopt;
    return c;
}

// nullptr when libcrypto cannot be loaded (logged once): every cipher call then fails as on bad input.
const Crypto* Library() {
    // Once for the whole process: a reset between tests would only load the same code again.
    static const std::optional<Crypto> crypto = LoadCrypto();
    return crypto ? &*crypto : nullptr;
}

std::optional<std::string> RunAes(std::string_view input, const Cipher::Key256& key, bool encrypt) {
    const Crypto* crypto = Library();
    if (crypto == nullptr) return std::nullopt;
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(crypto->ctxNew(), crypto->ctxFree);
    if (!ctx) return std::nullopt;
    if (crypto->cipherInit(ctx.get(), crypto->aes256Ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    std::string out(input.size() + 16, '\0');
    int len = 0;
    int total = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    const auto* inBytes = reinterpret_cast<const unsigned char*>(input.data());
    if (crypto->cipherUpdate(ctx.get(), outBytes, &len, inBytes, static_cast<int>(input.size())) != 1)
        return std::nullopt;
    total = len;
    // Final checks the PKCS#7 padding when deciphering: a wrong key or a torn file fails here.
    if (crypto->cipherFinal(ctx.get(), outBytes + total, &len) != 1) return std::nullopt;
    total += len;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Cipher::Base64Encode(std::string_view bytes) {
    const Crypto* crypto = Library();
    if (crypto == nullptr) return std::string();
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        crypto->encodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> Cipher::Base64Decode(std::string_view text) {
    // EVP_DecodeBlock skips leading/trailing blanks and accepts odd shapes; check the strict form first.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(text[i])) return std::nullopt;
    if (text.empty()) return std::string();
    const Crypto* crypto = Library();
    if (crypto == nullptr) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    const int n =
        crypto->decodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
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
    if (const Crypto* crypto = Library())
        crypto->digest(bytes.data(), bytes.size(), digest.data(), &len, crypto->sha256(), nullptr);
    return digest;
}

}  // namespace engine
