/*
 * Checks that CCrypt turns text into hex and back under a pass phrase, the default phrase or the
 * default phrase with extra text. The same arguments have to give the same hex from separate
 * objects, and a change of phrase or extra text has to change it. The hex helpers and the in-place
 * buffer call are tested on their own, with their limits and returned counts.
 */
#include "FrontEnd/Manager/net/Crypt.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Crypt, RoundTripsAndIsDeterministic)
{
    struct Case { const char* what; const char* text; const char* phrase; const char* extra; };
    const Case cases[] = {
        {"named pass phrase", "secret-123", "phrase", nullptr},
        {"default phrase", "ACCT42", nullptr, nullptr},
        {"default phrase with extra", "ACCT42", nullptr, "TRADER1"},
        {"empty text", "", "phrase", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCrypt a, b;
        const CStringA hex1 = a.EncryptToHex(c.text, c.phrase, c.extra);
        const CStringA hex2 = b.EncryptToHex(c.text, c.phrase, c.extra);
        EXPECT_EQ(hex1, hex2);
        // Two digits per byte: "secret-123" has 10 characters and gives 20 digits, and the empty
        // text gives none.
        EXPECT_EQ(hex1.GetLength(), 2 * static_cast<int>(std::strlen(c.text)));
        if (*c.text) {
            EXPECT_NE(hex1, CStringA(c.text));
        }
        EXPECT_STREQ(a.DecryptFromHex(hex1, c.phrase, c.extra), c.text);
        CStringA upper = hex1;
        upper.MakeUpper();
        // Object b reads in capitals what a wrote, so neither object state nor letter case may
        // matter.
        EXPECT_STREQ(b.DecryptFromHex(upper, c.phrase, c.extra), c.text);
    }
}

TEST(Crypt, KeyDependsOnPhraseAndExtra)
{
    CCrypt c;
    const CStringA plain = c.EncryptToHex("same text", nullptr, nullptr);
    EXPECT_NE(plain, c.EncryptToHex("same text", nullptr, "X"));
    EXPECT_NE(plain, c.EncryptToHex("same text", "other", nullptr));
    // Only five characters of the extra text count.
    EXPECT_EQ(c.EncryptToHex("same text", nullptr, "ABCDE"), c.EncryptToHex("same text", nullptr, "ABCDEFG"));
}

TEST(Crypt, HexHelpers)
{
    const unsigned char bytes[] = {0x00, 0x0f, 0xa0, 0xff};
    EXPECT_STREQ(CCrypt::ToHex(bytes, 4), "000fa0ff");
    char out[4] = {'x', 'x', 'x', 'x'};
    // The limit of 2 counts bytes written, not digits; the terminating zero comes on top, so the
    // buffer needs limit + 1.
    EXPECT_EQ(CCrypt::FromHex("0fA0ff", out, 2), 2);
    EXPECT_EQ(static_cast<unsigned char>(out[0]), 0x0f);
    EXPECT_EQ(static_cast<unsigned char>(out[1]), 0xa0);
    EXPECT_EQ(out[2], '\0');
    // An odd last digit is ignored.
    char odd[3] = {};
    EXPECT_EQ(CCrypt::FromHex("abc", odd, 2), 1);
}

TEST(Crypt, CryptBufferInPlace)
{
    CCrypt c;
    char data[] = "buffer text";
    unsigned len = static_cast<unsigned>(std::strlen(data));
    ASSERT_EQ(c.CryptBuffer(data, &len, "k", true), 1);
    EXPECT_STRNE(data, "buffer text");
    ASSERT_EQ(c.CryptBuffer(data, &len, "k", false), 1);
    EXPECT_STREQ(data, "buffer text");
}
