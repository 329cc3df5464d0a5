// The trader list's windowless parts: the cell texts and colours, the
// attribute letters, the order by a column, paging's end, the maintenance
// answers, the General page's conversions and checks, and the settings
// dialog's theme and font texts.
#include "FrontEnd/Manager/admin/traders/TlSettingsDlg.h"
#include "FrontEnd/Manager/admin/traders/TraderListCells.h"
#include "FrontEnd/Manager/admin/traders/TraderListRequests.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/WinGdi.h"

#include <gtest/gtest.h>

#include <string>

QEL_USE_RESOURCES(TraderList);

namespace {

using namespace traderlist;

std::wstring W(const CString& text) { return text.GetString(); }

const CString Today = _T("20261231");

TEST(TraderListCells, StatusTextsAndTheirColours)
{
    const ThemeColors dark = ThemeOf(100);
    CStationItem s;
    s.Station = "T1";
    EXPECT_EQ(W(StatusText(s, Today)), L"Enabled");
    EXPECT_EQ(CellColorsOf(s, StatusColumn, 0, dark, Today).Text, dark.EnabledText);

    // Pending: status 1 with Features4 bit 20, in the pending colour, not
    // white on red.
    s.Status = 1;
    s.Features4 = 1u << 20;
    EXPECT_EQ(W(StatusText(s, Today)), L"Pending");
    EXPECT_EQ(CellColorsOf(s, StatusColumn, 1, dark, Today).Text, dark.PendingText);
    EXPECT_EQ(CellColorsOf(s, StatusColumn, 1, dark, Today).Back, dark.OddRow);
    s.Features4 = 0;
    EXPECT_EQ(W(StatusText(s, Today)), L"Disabled");
    EXPECT_EQ(CellColorsOf(s, 3, 0, dark, Today).Text, RGB(255, 255, 255));
    EXPECT_EQ(CellColorsOf(s, 3, 0, dark, Today).Back, RGB(255, 0, 0));
    s.Features2 = 1u << 8;
    EXPECT_EQ(W(StatusText(s, Today)), L"Disabled/delete");
    s.Features2 = 1u << 18;
    EXPECT_EQ(W(StatusText(s, Today)), L"Disabled/logins");

    // Yesterday's expiry: "Expired", Status and Expires highlighted.
    CStationItem e;
    e.ExpireDate = "20261230";
    EXPECT_EQ(W(StatusText(e, Today)), L"Expired");
    EXPECT_EQ(CellColorsOf(e, StatusColumn, 0, dark, Today).Text, dark.HighlightText);
    EXPECT_EQ(CellColorsOf(e, ExpiresColumn, 0, dark, Today).Text, dark.HighlightText);
    EXPECT_EQ(CellColorsOf(e, 1, 0, dark, Today).Text, dark.Text);
    e.ExpireDate = "ABCDEFGH"; // no number: never expired
    EXPECT_FALSE(ExpiryPassed(e, Today));
    // The KVA states, with Features5 bit 22.
    CStationItem k;
    k.Features5 = 1u << 22;
    k.EntitlementStatus = 0;
    EXPECT_EQ(W(StatusText(k, Today)), L"Disabled(KVA)");
    EXPECT_EQ(W(CellText(k, KvaStatusColumn, {})), L"Disabled");
    k.EntitlementStatus = 1;
    k.ExpireDateKva = "20261201";
    EXPECT_EQ(W(StatusText(k, Today)), L"Expired(KVA)");
    EXPECT_EQ(CellColorsOf(k, KvaExpireColumn, 0, dark, Today).Text, dark.HighlightText);
}

TEST(TraderListCells, AttributesByViewer)
{
    CStationItem s;
    EXPECT_EQ(W(GetAttributesText(s, false, false)), L"C");
    EXPECT_EQ(W(GetAttributesText(s, true, false)), L"C K L U");
    s.AllowAcctMaint = true;
    s.Features = (1u << 8) | (1u << 1);
    s.Features2 = 1u << 13;
    s.Features3 = 1u << 20;
    s.RegionFlags = 1;
    EXPECT_EQ(W(GetAttributesText(s, false, false)), L"A C H v BB NN");
    EXPECT_EQ(W(GetAttributesText(s, false, true)), L"A C H J v BB NN");
}

TEST(TraderListCells, TextsOfTheColumns)
{
    CStationItem s;
    s.Station = "TR1";
    s.TraderType = 'P';
    s.StationType = 'S';
    s.AllowAcctMaint = true;
    s.ShareLimit = -5;
    s.Features = 2;
    const CViewer viewer{false, false, Today};
    EXPECT_EQ(W(CellText(s, 0, viewer)), L"TR1");
    EXPECT_EQ(W(CellText(s, 2, viewer)), L"Proprietary");
    EXPECT_EQ(W(CellText(s, 3, viewer)), L"Super Manager");
    EXPECT_EQ(W(CellText(s, 4, viewer)), L"Y");
    EXPECT_EQ(W(CellText(s, 5, viewer)), L"-5");
    EXPECT_EQ(W(CellText(s, 15, viewer)), L"Y");
    EXPECT_EQ(W(CellText(s, 13, viewer)), L"");
    EXPECT_EQ(W(CellText(s, FillerColumn, viewer)), L"");
    // A text over the copy buffer is cut.
    s.Notes = CStringA(std::string(400, 'n').c_str());
    EXPECT_EQ(CellText(s, 11, viewer).GetLength(), MaxCellText);
    // A first start shows columns 0 to 7 at their automatic width.
    for (int column = 0; column < DataColumns; ++column)
        EXPECT_EQ(Column(column).autoWidth, column <= 7) << column;
}

TEST(TraderListCells, OrderByColumn)
{
    CStationItem a, b;
    a.Station = "AB";
    b.Station = "ab";
    EXPECT_TRUE(CompareStations(a, b, 0, Today)); // by code units: upper case first
    EXPECT_FALSE(CompareStations(b, a, 0, Today));
    a.ShareLimit = -1;
    b.ShareLimit = 1;
    EXPECT_TRUE(CompareStations(a, b, 5, Today));
    b.Status = 2; // "Suspended" after "Enabled"
    EXPECT_TRUE(CompareStations(a, b, StatusColumn, Today));
    EXPECT_FALSE(CompareStations(b, a, StatusColumn, Today));
    EXPECT_FALSE(IsSortable(AttributesColumn));
    EXPECT_FALSE(IsSortable(FillerColumn));
    EXPECT_FALSE(CompareStations(a, b, AttributesColumn, Today));
    EXPECT_FALSE(CompareStations(b, a, AttributesColumn, Today));
}

TEST(TraderListCells, Themes)
{
    const ThemeColors dark = ThemeOf(100);
    EXPECT_EQ(dark.Background, RGB(12, 12, 12));
    EXPECT_EQ(dark.OddRow, RGB(12, 12, 12));
    EXPECT_EQ(dark.EvenRow, RGB(24, 24, 24));
    for (int other : {10, 12, 50, -3})
        EXPECT_EQ(ThemeOf(other).EvenRow, dark.EvenRow) << other;
    EXPECT_EQ(ThemeOf(7).Text, RGB(0, 0, 0));
    EXPECT_EQ(ThemeOf(11).Grid, RGB(192, 192, 192));
    EXPECT_EQ(ThemeOf(0).HighlightText, RGB(255, 96, 96));
    EXPECT_EQ(ThemeOf(1).EvenRow, RGB(58, 110, 165));
}

TEST(TraderListRequests, PagingEnds)
{
    using Asked = std::set<std::string>;
    EXPECT_FALSE(IsLastPage(100, 100, "ID100", Asked{""}));
    EXPECT_TRUE(IsLastPage(99, 100, "ID99", Asked{""}));
    // A server that sends a page size of 0 or an empty page.
    EXPECT_TRUE(IsLastPage(0, 0, "", Asked{""}));
    EXPECT_TRUE(IsLastPage(0, 100, "", Asked{"", "ID100"}));
    EXPECT_FALSE(IsLastPage(3, 0, "C", Asked{""})); // a page size of 0 with records asks on
    // A last id some page was already asked after: the server pages
    // without end (the same page again, or a cycle of pages).
    EXPECT_TRUE(IsLastPage(100, 100, "ID100", Asked{"", "ID100"}));
    EXPECT_TRUE(IsLastPage(100, 100, "ID100", Asked{"", "ID100", "ID200"}));
    // The server's order is its own: a last id before the one asked after
    // (byte-wise) asks on.
    EXPECT_FALSE(IsLastPage(100, 100, "ID050", Asked{"", "ID100"}));
    EXPECT_FALSE(IsLastPage(100, 100, "ab9", Asked{"", "AB8"}));
    EXPECT_FALSE(IsLastPage(100, 100, "ID200", Asked{"", "ID100"}));

    CStationListRqstMsg list;
    FillListRequest(list, _T("TR1"), CString());
    EXPECT_EQ(list.Flags, 1);
    EXPECT_TRUE(list.LastStation.IsEmpty());
    EXPECT_EQ(std::string(list.Station.GetString()), "TR1");
    CStationListRqstMsg record;
    FillRecordRequest(record, "T1");
    EXPECT_EQ(record.Flags, 14);
    EXPECT_TRUE(record.Trader && record.Manager && record.SuperManager && record.FullRecord && !record.Csd);
}

TEST(TraderListRequests, AnswersTexts)
{
    CStationMaintRplyMsg reply;
    reply.Station = "T1";
    bool failed = true;
    reply.Action = 'C';
    EXPECT_EQ(W(MaintReplyText(reply, failed)), L"Trader T1 change successfully");
    EXPECT_FALSE(failed);
    reply.Action = 'D';
    EXPECT_EQ(W(MaintReplyText(reply, failed)), L"Trader T1 change successfully") << "a delete is a change too";
    reply.Action = 'A';
    reply.SetRejectReason(MsgRejectReasons::DupeStation);
    EXPECT_EQ(W(MaintReplyText(reply, failed)), L"Trader T1 already exists. Add failed.");
    EXPECT_TRUE(failed);
    reply.SetRejectReason(MsgRejectReasons::AccessDenied);
    reply.Text = "Not allowed";
    EXPECT_EQ(W(MaintReplyText(reply, failed)), L"Failed to add trader T1 - Not allowed");
    CStationMaintRqstMsg returned;
    returned.Action = 'C';
    returned.Station = "T1";
    EXPECT_EQ(W(ReturnedRequestText(returned)), L"Failed to change Trader T1");
}

TEST(TraderListRequests, GeneralPageConversions)
{
    // Status 1 with both bits shows "Disabled for deletion" and saves bit 8 only.
    CStationItem s;
    s.Status = 1;
    s.Features2 = 1u << 8;
    s.Features4 = 1u << 20;
    const int index = StatusIndexOf(s);
    EXPECT_EQ(index, 3);
    CStationMaintRqstMsg r;
    static_cast<CStationRecordFields&>(r) = s;
    ApplyStatusIndex(r, index);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Features2 & (1u << 8), 1u << 8);
    EXPECT_EQ(r.Features4 & (1u << 20), 0u);
    ApplyStatusIndex(r, 4);
    EXPECT_EQ(r.Features2 & (1u << 8), 0u);
    EXPECT_EQ(r.Features4 & (1u << 20), 1u << 20);
    ApplyStatusIndex(r, 2);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Features4, 0u);

    // A version whose first part is 1 or more comes back as it went; a
    // number of up to six digits reads as three parts, so 0.9.9.0 comes
    // back as 9.9.0.0 and an old 10203 shows as 1.2.3.0.
    for (const std::array<int, 4> parts : {std::array<int, 4>{1, 2, 3, 4}, std::array<int, 4>{99, 99, 99, 99},
                                           std::array<int, 4>{10, 0, 0, 1}, std::array<int, 4>{0, 0, 0, 0}})
        EXPECT_EQ(MinVersionParts(MinVersionNumber(parts)), parts);
    EXPECT_EQ(MinVersionNumber({0, 9, 9, 0}), 90900);
    EXPECT_EQ(MinVersionParts(90900), (std::array<int, 4>{9, 9, 0, 0}));
    EXPECT_EQ(MinVersionParts(10203), (std::array<int, 4>{1, 2, 3, 0}));
    EXPECT_EQ(MinVersionParts(-5), (std::array<int, 4>{0, 0, 0, 0})) << "no part below 0";

    EXPECT_EQ(W(WithoutCommas(_T("  A,B C  "))), L"AB C");
    EXPECT_EQ(W(WithoutCommas(_T(",,"))), L"");
}

TEST(TraderListRequests, TraderAndPasswordChecks)
{
    struct Case {
        const wchar_t* trader;
        const wchar_t* password;
        bool strong, required;
        UINT text;
        int field;
    };
    const Case cases[] = {
        {L"  ", L"abc12345", false, true, 7030, 0},   // no id
        {L"T1", L"", false, true, 3665, 1},           // Add needs a password
        {L"T1", L"", false, false, 0, 0},             // Edit of a record without one: keeps it
        {L"T1", L"abcdefgh", true, true, 3668, 1},    // letters only
        {L"T1", L"abcd1234", true, true, 0, 0},
        {L"T1", L"abc=1234", true, true, 3668, 1},
        {L"T1", L"ab~", false, true, 27144, 1},
        {L"T1", L"a=b", false, false, 27144, 1},
        {L"T1", L"short", false, true, 0, 0},
    };
    for (const Case& c : cases) {
        const CCheckResult result = CheckTraderAndPassword(c.trader, c.password, c.strong, c.required);
        EXPECT_EQ(result.Text, c.text) << c.trader << " " << c.password;
        if (c.text != 0) {
            EXPECT_EQ(result.Field, c.field) << c.password;
        }
    }
}

TEST(TraderListSettingsTexts, ThemesAndFont)
{
    for (int theme : {10, 12, 50, 100})
        EXPECT_EQ(ThemeRadio(theme), 1792u) << theme;
    EXPECT_EQ(RadioTheme(ThemeRadio(10)), 100);
    EXPECT_EQ(RadioTheme(0), 100);
    EXPECT_EQ(RadioTheme(1782), 11);
    EXPECT_EQ(RadioTheme(1793), 0);
    EXPECT_EQ(ThemeRadio(9), 1791u);
    EXPECT_EQ(W(FontSampleText(_T("Arial"), 10, FW_BOLD, true)), L"Arial 10 pt Bold Italic");
    EXPECT_EQ(W(FontSampleText(_T("Arial"), 10, 600, false)), L"Arial 10 pt");
}

} // namespace
