/*
 * Checks how ParseCommandLine sorts arguments into flags, a file name and unknown text.
 */
#include "Platform/Core/CommandLineInfo.h"

#include <gtest/gtest.h>

TEST(CommandLineInfo, StripsTheFlagMarkAndKeepsWhatItDoesNotKnow)
{
    CCommandLineInfo info;
    ParseCommandLine(info, {L"/nologo", L"-Foo:1", L"Desk.lyt", L"second", L"/"});
    EXPECT_FALSE(info.m_bShowSplash);
    // The first plain argument becomes the file and selects FileOpen; a later one is kept as
    // unknown.
    EXPECT_EQ(info.m_strFileName, L"Desk.lyt");
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    ASSERT_EQ(info.m_strUnknown.GetSize(), 3);
    EXPECT_EQ(info.m_strUnknown.GetAt(0), L"Foo:1");
    EXPECT_EQ(info.m_strUnknown.GetAt(1), L"second");
    EXPECT_EQ(info.m_strUnknown.GetAt(2), L"");
}
