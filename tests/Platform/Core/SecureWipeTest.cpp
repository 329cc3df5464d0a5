#include "Platform/Core/SecureWipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
template <class Char> bool AllZero(const Char* data, std::size_t count)
{
    return std::all_of(data, data + count, [](Char c) { return c == 0; });
}
} // namespace

// The text's own buffer is overwritten, also the characters a shortened
// text left behind its end, and the text is empty afterwards.
TEST(SecureWipe, OverwritesTheWholeBufferOfEachTextKind)
{
    CStringA narrow("a password long enough to live outside the object");
    narrow.Std().resize(10);
    const char* narrowData = narrow.GetString();
    const std::size_t narrowRoom = narrow.Std().capacity();
    SecureWipe(narrow);
    EXPECT_TRUE(narrow.IsEmpty());
    EXPECT_TRUE(AllZero(narrowData, narrowRoom));

    CString wide(L"pw123456 and some more characters");
    wide.Std().resize(8);
    const wchar_t* wideData = wide.GetString();
    const std::size_t wideRoom = wide.Std().capacity();
    SecureWipe(wide);
    EXPECT_TRUE(wide.IsEmpty());
    EXPECT_TRUE(AllZero(wideData, wideRoom));

    std::string plain(40, 's');
    const char* plainData = plain.data();
    SecureWipe(plain);
    EXPECT_TRUE(plain.empty());
    EXPECT_TRUE(AllZero(plainData, 40));

    unsigned char key[32];
    std::fill(std::begin(key), std::end(key), 0xA5);
    SecureWipe(key, sizeof key);
    EXPECT_TRUE(AllZero(key, sizeof key));
    SecureWipe(nullptr, 10); // nothing to do, no crash
}
