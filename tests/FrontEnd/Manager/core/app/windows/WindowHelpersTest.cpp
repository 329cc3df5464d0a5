/*
 * Checks the window helpers in two groups. Plain tests feed tables of dates, colours, order flags
 * and strings straight to the functions and compare the results. The list box and combo box tests
 * use a fixture instead, which brings up the toolkit and a popup parent before the test body and
 * destroys that parent after it, because the controls are child windows and need a live parent.
 */
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"

#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(WindowHelpers, DatesAreReadTolerantly)
{
    // Read from the clock because the replaced year is the current one; a fixed number here would
    // fail from the next January on.
    const int thisYear = CTime::GetCurrentTime().GetYear();
    struct Case {
        const char* what;
        const wchar_t* text;
        int year, month, day;   // 0: the zero time
    };
    const Case cases[] = {
        {"a plain date", L"20240315", 2024, 3, 15},
        {"month 13 and day 99 become 1 January", L"20241399", 2024, 1, 1},
        {"a year before 1970 becomes this year", L"19691231", thisYear, 12, 31},
        {"2038 and later keep their year", L"20380704", 2038, 7, 4},
        {"a far expiry keeps its year", L"21001231", 2100, 12, 31},
        {"trailing text is ignored", L"20240315 10:00", 2024, 3, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CTime t = ParseYyyymmdd(c.text);
        EXPECT_EQ(t.GetYear(), c.year);
        EXPECT_EQ(t.GetMonth(), c.month);
        EXPECT_EQ(t.GetDay(), c.day);
        EXPECT_EQ(t.GetHour(), 0);
        EXPECT_EQ(t.GetMinute(), 0);
    }
    // Seven characters are one short of yyyymmdd, so the text gives the zero time just as the
    // empty one does.
    EXPECT_EQ(ParseYyyymmdd(L"2024031").GetTime(), 0);
    EXPECT_EQ(ParseYyyymmdd(L"").GetTime(), 0);
}

TEST(WindowHelpers, DarkeningTakesSixtyUnitsFromTheLitChannels)
{
    struct Case {
        COLORREF from, to;
    };
    // Sixty units are shared among the channels above zero: 100, 100, 100 loses 20 each. With 10,
    // 200, 0 two channels owe 30; red can give 10, so its other 20 fall to green, 200 - 30 - 20 =
    // 150. A colour with less than 60 in total ends black.
    const Case cases[] = {
        {RGB(100, 100, 100), RGB(80, 80, 80)},
        {RGB(10, 200, 0), RGB(0, 150, 0)},   // the spent channel's share moves on
        {RGB(0, 0, 0), RGB(0, 0, 0)},
        {RGB(1, 1, 1), RGB(0, 0, 0)},
        {RGB(0, 0, 59), RGB(0, 0, 0)},
        {RGB(255, 0, 1), RGB(196, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DarkenColor(c.from), c.to) << std::hex << c.from;
}

TEST(WindowHelpers, OrderFlagTests)
{
    EXPECT_FALSE(HasOrderFlags2Bit4(nullptr));
    EXPECT_FALSE(IsOptionWithOrderFlags2Bit3(nullptr));
    COrderUpdateItem order;
    // Sets bits 4, 3 and 23 and leaves bit 22 (0x400000) clear, so neighbouring bits are told
    // apart.
    order.OrderFlags2 = 0x10 | 0x08 | 0x800000;
    EXPECT_TRUE(HasOrderFlags2Bit4(&order));
    EXPECT_TRUE(HasOrderFlags2Bit23(&order));
    EXPECT_FALSE(HasOrderFlags2Bit22(&order));
    EXPECT_FALSE(IsOptionWithOrderFlags2Bit3(&order));   // an equity
    order.Instrument = 'O';
    EXPECT_TRUE(IsOptionWithOrderFlags2Bit3(&order));
}

TEST(WindowHelpers, StringListsSortCaseSensitively)
{
    CStringList list;
    for (const wchar_t* text : {L"b", L"A", L"a", L"B"})
        list.AddTail(text);
    SortStringList(list);
    CString joined;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        joined += list.GetNext(pos) + L" ";
    EXPECT_EQ(joined, CString(L"A B a b "));
}

class WindowHelpersGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        ASSERT_TRUE(Parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    }
    void TearDown() override { Parent.DestroyWindow(); }
    CWnd Parent;
};

TEST_F(WindowHelpersGui, ListBoxExtentIsTheWidestItemPlusACharacter)
{
    CListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_HSCROLL | LBS_NOTIFY, CRect(0, 0, 80, 100), &Parent, 1));
    // A starting extent of 55 proves that the update on an empty box resets the value to 0 and
    // does not merely leave it alone.
    box.SetHorizontalExtent(55);
    UpdateListBoxHorzExtent(box);
    EXPECT_EQ(box.GetHorizontalExtent(), 0);
    box.AddString(L"short");
    UpdateListBoxHorzExtent(box);
    const int shortWidth = box.GetHorizontalExtent();
    box.AddString(L"a much longer item than the first");
    UpdateListBoxHorzExtent(box);
    EXPECT_GT(shortWidth, 0);
    EXPECT_GT(box.GetHorizontalExtent(), 2 * shortWidth);
}

TEST_F(WindowHelpersGui, ComboHistoryMovesAKnownTextToTheTop)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 100, 120), &Parent, 2));
    // The empty text is not stored and the second MSFT adds no duplicate, so four pushes leave two
    // entries, MSFT above IBM.
    for (const wchar_t* text : {L"IBM", L"MSFT", L"", L"MSFT"})
        PushComboHistory(combo, text);
    ASSERT_EQ(combo.GetCount(), 2);
    CString first;
    combo.GetLBText(0, first);
    EXPECT_EQ(first, CString(L"MSFT"));
    EXPECT_EQ(combo.GetCurSel(), 0);
}

} // namespace
