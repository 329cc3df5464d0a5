/*
 * Checks the small text conversions in both directions where a reverse exists, and the value
 * returned for input that does not fit.
 */
#include "FrontEnd/Manager/core/app/text/Conversions.h"

#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Conversions, NamesInstrumentKindsAndReadsTheWordsBack)
{
    qel::gui::EnsureToolkit();
    // These codes survive the round trip; the wider text "Equity/Options" below does not and reads
    // as 0.
    for (wchar_t code : {L'E', L'F', L'O', L'X', L'B', L'A', L'S'})
        EXPECT_EQ(ParseInstrumentText(GetInstrumentText(code)), code);
    EXPECT_EQ(GetInstrumentText(L'E', true), CString(L"Equity/Options"));
    EXPECT_EQ(ParseInstrumentText(L"Equity/Options"), 0);
    EXPECT_EQ(GetInstrumentText(L'Q'), CString(L"???"));
    EXPECT_TRUE(GetInstrumentText(L'Q', false, true).IsEmpty());
    EXPECT_EQ(GetInstrumentShortCode(L'O'), CString(L"EQ-OPT"));
    EXPECT_EQ(GetInstrumentShortCode(L'A'), CString(L"???"));
    EXPECT_TRUE(GetInstrumentShortCode(L'E', true).IsEmpty());
}

TEST(Conversions, MonthsColoursCentsAndAddresses)
{
    qel::gui::EnsureToolkit();
    EXPECT_EQ(FormatExpiryMonthYear(L"20241220"), CString(L"DEC-24"));
    EXPECT_EQ(FormatExpiryMonthYear(L"20241320"), CString(L"?\?\?-24"));
    EXPECT_EQ(MonthTextToNumber(L"sep"), 9);
    EXPECT_EQ(MonthTextToNumber(L"sept"), 0);
    // A COLORREF holds red in its low byte: 0x00FF8000 is red 0, green 128, blue 255.
    EXPECT_EQ(ColorToText(0x00FF8000), CString(L"0 128 255"));
    struct Case {
        double in;
        double out;
    };
    // 1.005 is stored slightly below its decimal value and so rounds down to 1.0, while 2.345 is
    // stored slightly above and gives 2.35.
    for (const Case& c : {Case{1.005, 1.0}, Case{-2.5, -2.5}, Case{2.345, 2.35}, Case{-2.345, -2.35},
                          Case{-0.004, 0.0}}) {
        SCOPED_TRACE(c.in);
        EXPECT_DOUBLE_EQ(RoundTo2Decimals(c.in), c.out);
    }
    // The comparison above treats -0.0 and 0.0 as equal, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(RoundTo2Decimals(-0.004))) << "no negative zero to show as -0";
    EXPECT_EQ(IpToText(0x0A010203), CString(L"10.1.2.3"));
    EXPECT_EQ(ResolveHostToIp(L"10.1.2.3", true), 0x0A010203u);
    EXPECT_EQ(ResolveHostToIp(L"10.1.2.3.4", false), 0u); // only a whole dotted quad is read
    EXPECT_EQ(ResolveHostToIp(L"10.1.2", false), 0u);
    EXPECT_EQ(ResolveHostToIp(L"localhost", true), 0x7F000001u);
}

} // namespace
