// The fixed texts of the chart file records.
#include "FrontEnd/Manager/chartengine/files/ChartFileRecords.h"

#include <gtest/gtest.h>

#include <string>

TEST(ChartFileRecords, FixedTextsAreCutAt200BytesOfWindows1252)
{
    uint8_t field[chartfile::kFixedTextBytes + 4];
    std::memset(field, 0xEE, sizeof field);
    const CString exact(L'x', 200);
    chartfile::PutFixedText(field, 0, exact);
    EXPECT_EQ(field[199], 'x');
    EXPECT_EQ(field[200], 0);
    EXPECT_EQ(field[201], 0xEE); // the field ends at 201 bytes
    CString back;
    ASSERT_TRUE(chartfile::GetFixedText(field, 0, &back));
    EXPECT_EQ(back, exact);

    chartfile::PutFixedText(field, 0, CString(L'y', 250));
    ASSERT_TRUE(chartfile::GetFixedText(field, 0, &back));
    EXPECT_EQ(back, CString(L'y', 200));

    chartfile::PutFixedText(field, 0, L"Caf\u00e9 \u20ac");
    EXPECT_EQ(field[3], 0xE9); // é and the euro sign in Windows-1252
    EXPECT_EQ(field[5], 0x80);
    ASSERT_TRUE(chartfile::GetFixedText(field, 0, &back));
    EXPECT_EQ(back, CString(L"Caf\u00e9 \u20ac"));

    // A long note cut where its 200th character ends, whatever the
    // characters: the euro sign, a character the code page lacks ('?').
    CString note(L'z', 10000);
    note.SetAt(198, L'\u20ac');
    note.SetAt(199, L'\u4e2d');
    note.SetAt(200, L'\u20ac');
    chartfile::PutFixedText(field, 0, note);
    EXPECT_EQ(field[198], 0x80);
    EXPECT_EQ(field[199], '?');
    EXPECT_EQ(field[200], 0);
    ASSERT_TRUE(chartfile::GetFixedText(field, 0, &back));
    EXPECT_EQ(back, CString(L'z', 198) + L"\u20ac?");

    std::memset(field, 'A', sizeof field); // no zero byte in the field
    EXPECT_FALSE(chartfile::GetFixedText(field, 0, &back));
}

TEST(ChartFileRecords, ShortStatesKeepTheirDefaults)
{
    EXPECT_EQ(chartfile::ControlStateBytes(6), 290);
    EXPECT_EQ(chartfile::ControlStateBytes(9), 508);
    EXPECT_EQ(chartfile::ControlStateBytes(11), 512);
    EXPECT_EQ(chartfile::ControlStateBytes(12), 0);
    chartfile::ControlStateRecord r;
    uint8_t bytes[chartfile::ControlStateRecord::kSize];
    r.Encode(bytes);
    EXPECT_EQ(chartfile::GetInt32(bytes, 292), 70);
    EXPECT_EQ(chartfile::GetInt32(bytes, 500), static_cast<int32_t>(RGB(64, 255, 64)));
    EXPECT_EQ(chartfile::GetInt32(bytes, 508), 1);
    EXPECT_EQ(bytes[244], 1);
}
