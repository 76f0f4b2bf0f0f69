/*
 * Checks the Base64 codec against fixed vectors and malformed text, then AES-256 in ECB mode
 * against known answers, round trips and damaged input. Cipher bytes are passed through Base64 so
 * they can be compared as text. Decoding and decrypting return an optional, because an empty
 * string is a valid result and can't signal failure.
 */
#include "engine/Cipher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using engine::Cipher;

// Copies exactly key.size() bytes, without a terminator. The text must be at least that long, or
// the copy reads past its end.
Cipher::Key256 KeyOf(std::string_view text) {
    Cipher::Key256 key{};
    std::memcpy(key.data(), text.data(), key.size());
    return key;
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Cipher::Base64Encode(c.plain), c.encoded);
        // The decoded length must not count the bytes the "=" padding stands for.
        EXPECT_EQ(Cipher::Base64Decode(c.encoded), std::optional<std::string>(c.plain));
    }
}

TEST(Base64, RejectsTextThatIsNotStrictBase64) {
    // Among these are a length that is no multiple of four ("Zg="), padding in the middle
    // ("Zg==Zg=="), and a trailing newline, which is not skipped.
    const char* cases[] = {"Zg=", "Zm9v!", "Zm 9v", "Z===", "Zg==Zg==", "{\"data\":5}", "====", "Zm9vYg==\n"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Cipher::Base64Decode(text).has_value());
    }
}

TEST(AesEcb, MatchesAKnownAnswerAndPadsToWholeBlocks) {
    const Cipher::Key256 key = KeyOf("01234567890123456789012345678901");
    // Produced with `openssl enc -aes-256-ecb` on the same key.
    EXPECT_EQ(Cipher::Base64Encode(*Cipher::AesEcbEncrypt(R"({"data":5})", key)), "b9ODMvrB8B0IwcQFpCo46Q==");
    // This text is 17 bytes and spills into a second block: 32 cipher bytes, 44 Base64 characters.
    // The 10 bytes above fit in one block.
    EXPECT_EQ(Cipher::Base64Encode(*Cipher::AesEcbEncrypt(R"({"data":"abcdef"})", key)),
              "bi2dqKq6fhUlmkY8PA6m2hzVS33iez4pKYyWm5GfcwU=");
    struct Case {
        std::size_t plainBytes;
        std::size_t base64Chars;
    };
    // Padding is added even to whole blocks. 15 bytes become 16 and give 24 characters, while 16
    // bytes become 32 and give 44; 32 bytes become 48 and give 64.
    const Case cases[] = {{0, 24}, {15, 24}, {16, 44}, {31, 44}, {32, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plainBytes);
        const std::string plain(c.plainBytes, 'a');
        const std::optional<std::string> cipher = Cipher::AesEcbEncrypt(plain, key);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(Cipher::Base64Encode(*cipher).size(), c.base64Chars);
        EXPECT_EQ(Cipher::AesEcbDecrypt(*cipher, key), std::optional<std::string>(plain));
    }
}

TEST(AesEcb, FailsOnAWrongKeyOrATornCipherText) {
    const Cipher::Key256 key = KeyOf("01234567890123456789012345678901");
    const std::string cipher = *Cipher::AesEcbEncrypt(R"({"data":"player record"})", key);
    // Only the first key character differs, yet the result must be no value at all, not garbled
    // text.
    EXPECT_FALSE(Cipher::AesEcbDecrypt(cipher, KeyOf("11234567890123456789012345678901")).has_value());
    EXPECT_FALSE(Cipher::AesEcbDecrypt(cipher.substr(0, cipher.size() - 1), key).has_value());
    // Even an empty plain text encrypts to one full block, so empty cipher text is never valid.
    EXPECT_FALSE(Cipher::AesEcbDecrypt("", key).has_value());
}

}  // namespace
