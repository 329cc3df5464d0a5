/*
 * Checks the system texts that FormatMessage gives for error codes, both in a buffer it allocates,
 * which the caller frees with LocalFree, and in one the caller supplies.
 */
#include <gtest/gtest.h>

#include "Platform/Core/LastError.h"
#include "Platform/Core/SystemMessage.h"

namespace {

TEST(SystemMessage, AllocatesTheSystemTextOfACode)
{
    LPTSTR text = nullptr;
    const DWORD length = FormatMessage(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                           | FORMAT_MESSAGE_IGNORE_INSERTS,
                                       nullptr, ERROR_MOD_NOT_FOUND, 0, reinterpret_cast<LPTSTR>(&text), 0, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, L"The specified module could not be found.\r\n");
    // The text has 40 characters and the line end 2; the terminator is not counted.
    EXPECT_EQ(length, 42u);
    EXPECT_EQ(LocalFree(text), nullptr);
}

TEST(SystemMessage, FailsForUnknownCodesAndShortBuffers)
{
    wchar_t buffer[8] = L"x";
    SetLastError(0);
    EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 99999, 0, buffer, 8, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
    // The 19 characters and their terminator need 20 places, so a buffer of 8 is refused rather
    // than filled with a cut text.
    EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, buffer, 8, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    wchar_t room[64];
    EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, room, 64, nullptr), 19u);
    EXPECT_STREQ(room, L"Access is denied.\r\n");
}

} // namespace
