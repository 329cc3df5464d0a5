// The options risk rows as painted: the colour of each cell, the AH check
// box and its sort and filter, the drop mark of a row move, the colours
// taken at the first update, and a picture of the window.
#include "OptionsRiskFixture.h"

#include "FrontEnd/Manager/framework/FilterItem.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ortest::OptionsRiskTest;

std::string Beside(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

// The x range of a column's cell, the columns in their own order.
CRect CellRect(COptionsRiskView& view, int item, int column)
{
    CRect rect;
    view.GetListCtrl().GetSubItemRect(item, column, LVIR_BOUNDS, rect);
    return rect;
}

TEST_F(OptionsRiskTest, EachCellTakesTheColourOfItsColumnOrTheWholeRowsRule)
{
    Item("SPY", "A1", 5, -10, 3);
    CQuoteInfo& quote = Quote("SPY", 470);
    quote.ExchangeId = 127; // shown to every station
    quote.LastTick = 'U';
    quote.Change = -1.5;
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    CPosRow& row = *view.FindRow(_T("SPY-A1"));
    const COLORREF text = view.m_textColor, up = view.m_positiveColor, down = view.m_negativeColor,
                   longs = view.m_longColor;
    struct Case {
        bool colorRow;
        int by;
        bool quoteKnown;
        int column;
        COLORREF want;
        const char* what;
    };
    const Case cases[] = {
        {false, 0, false, 0, longs, "Sym by the net quantity"},
        {false, 0, false, 2, longs, "Pos Delta by its sign"},
        {false, 0, false, 3, down, "$Real by its sign"},
        {false, 0, true, 11, text, "Last keeps the text colour after an up tick"},
        {false, 0, true, 7, text, "Volatility keeps the text colour"},
        {false, 0, false, 12, down, "Chg looks the quote record up first"},
        {true, 0, false, 3, longs, "the whole row by the net quantity"},
        {true, 1, false, 3, text, "by the tick, the quote record not known yet"},
        {true, 1, true, 3, up, "by the tick"},
        {true, 2, true, 3, text, "any other rule colours nothing"},
    };
    for (const Case& c : cases) {
        view.m_colorRow = c.colorRow;
        view.m_colorRowBy = c.by;
        row.QuoteRecord = c.quoteKnown ? &quote : nullptr;
        EXPECT_EQ(view.GetCellColor(&row, c.column), c.want) << c.what;
    }
    // By the tick needs a record the station may show.
    view.m_colorRow = true;
    view.m_colorRowBy = 1;
    row.QuoteRecord = &quote;
    quote.ExchangeId = 0;
    EXPECT_EQ(view.GetCellColor(&row, 3), text);
}

TEST_F(OptionsRiskTest, TheAhMarkSortsUnmarkedFirstFiltersAsOneOrZeroAndShowsAsATickedBox)
{
    Write(_T("OptionsRisk-0"), _T("TraderWidths"), _T("60 60 60 60 60 0 0 0 40"));
    Item("A", "X").AhFlag = true;
    Item("B", "X");
    Item("C", "X").AhFlag = true;
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    view.SortByColumn(COptionsRiskView::AhColumn);
    EXPECT_EQ(Listed(view).front(), _T("B-X"));
    view.SortByColumn(COptionsRiskView::AhColumn);
    EXPECT_EQ(Listed(view).back(), _T("B-X")) << "descending: marked first";
    EXPECT_EQ(view.GetCellText(view.FindRow(_T("A-X")), COptionsRiskView::AhColumn), _T("")) << "no text, a box";
    EXPECT_EQ(view.GetCellValue(view.FindRow(_T("A-X")), COptionsRiskView::AhColumn), 1);

    // The box: the marked rows' boxes alike, the unmarked one's not.
    frame->MoveWindow(20, 20, 520, 200);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    view.SortByColumn(0);
    qel::gui::PumpPending();
    const qel::gui::CWindowImage shot = qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
    EXPECT_TRUE(shot.SavePng(qel::Utf8ToWide(Beside("options-risk-ah.png").c_str())));
    const auto box = [&](int item) {
        CRect cell = CellRect(view, item, COptionsRiskView::AhColumn);
        const int side = std::min(cell.Height(), cell.Width()) - 1;
        return shot.Part(CRect(cell.left + 1, cell.top, cell.left + 1 + side, cell.top + side));
    };
    ASSERT_EQ(Listed(view), (std::vector<CString>{_T("A-X"), _T("B-X"), _T("C-X")}));
    EXPECT_EQ(box(0).CountDifferences(box(2)), 0);
    EXPECT_GT(box(0).CountDifferences(box(1)), 0) << "a tick in the marked box";
    EXPECT_FALSE(box(1).IsOneColour()) << "the unmarked row has its box too";

    // A condition "AH = 1" keeps the marked rows.
    auto condition = std::make_unique<CFilterItem>();
    condition->Kind = CFilterItem::KindNumber;
    condition->Operator = 1;
    condition->Number = 1;
    view.Filter.SetCondition(COptionsRiskView::AhColumn, std::move(condition));
    view.ReapplyFilter();
    EXPECT_EQ(Listed(view), (std::vector<CString>{_T("A-X"), _T("C-X")}));
}

TEST_F(OptionsRiskTest, TheDropMarkIsALineInTheTextColourWithItsBlueInverted)
{
    Write(_T("OptionsRisk-0"), _T("SkinTextColor"), _T("200 100 40"));
    Write(_T("OptionsRisk-0"), _T("SkinFirstColor"), _T("1 2 3"));
    Item("A", "X");
    Item("B", "X");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    // The colours are the lists' from the first update on.
    EXPECT_EQ(view.GetListCtrl().GetBkColor(), RGB(1, 2, 3));
    EXPECT_EQ(frame->TotalsBar.List.GetBkColor(), RGB(1, 2, 3));
    frame->MoveWindow(20, 20, 520, 200);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    const COLORREF mark = RGB(200, 100, 255 - 40);
    for (const bool below : {false, true}) {
        view.RowAt(1)->DropMark = true;
        view.RowAt(1)->DropMarkBelow = below;
        view.Invalidate(FALSE);
        const qel::gui::CWindowImage shot = qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
        CRect row;
        view.GetListCtrl().GetItemRect(1, &row, LVIR_BOUNDS);
        const int y = below ? row.bottom - 1 : row.top;
        const CRect line(row.left + 2, y, std::min<int>(row.right, shot.Width()), y + 1);
        EXPECT_EQ(shot.CountPixels(line, mark), line.Width()) << below;
        if (below)
            shot.SavePng(qel::Utf8ToWide(Beside("options-risk-drop.png").c_str()));
    }
}

// A frame of another window that only notes the symbols linked to it.
class CLinkRecorder : public CBaseFrame {
public:
    void LinkSymbol(const CString& symbol, const CString&, int group, TCHAR, void*, WORD) override
    {
        Linked.push_back(symbol);
        Groups.push_back(group);
    }
    std::vector<CString> Linked;
    std::vector<int> Groups;
};

TEST_F(OptionsRiskTest, TheUnderlyingsQuoteIsLookedUpOnlyOnceAQuoteColumnIsShown)
{
    // Rows coloured by the underlying's tick; Volatility, Last and Chg
    // hidden (their default widths are 0).
    Write(_T("OptionsRisk-0"), _T("ColorRow"), _T("1"));
    Write(_T("OptionsRisk-0"), _T("ColorRowBy"), _T("1"));
    Item("SPY", "A1");
    CQuoteInfo& quote = Quote("SPY", 470);
    quote.ExchangeId = 127; // shown to every station
    quote.LastTick = 'U';
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    CLinkRecorder other;
    Global.Frames.AddTail(&other);
    frame->LinkGroup = 3; // as the link colour pop-up sets it
    frame->MoveWindow(20, 20, 520, 200);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    CListCtrl& list = view.GetListCtrl();
    const auto upPixels = [&] {
        list.Invalidate(FALSE);
        const qel::gui::CWindowImage shot = qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
        CRect row;
        list.GetItemRect(0, &row, LVIR_BOUNDS);
        row.right = std::min<int>(row.right, shot.Width());
        return shot.CountPixels(row, view.m_positiveColor);
    };
    // Sym and Acct painted: the row keeps the text colour, and Set Link
    // Symbol, with no record known, links nothing.
    EXPECT_EQ(upPixels(), 0);
    Select(view, {0});
    view.SetLinkSymbol();
    EXPECT_TRUE(other.Linked.empty());

    // The trader widens Last: its cell looks the record up, and the row
    // takes the up-tick colour; the link goes to the frame's group.
    Select(view, {}); // a selected row of the active window is painted white
    list.SetColumnWidth(11, 60);
    qel::gui::PumpPending();
    EXPECT_GT(upPixels(), 0);
    Select(view, {0});
    view.SetLinkSymbol();
    EXPECT_EQ(other.Linked, (std::vector<CString>{_T("SPY")}));
    EXPECT_EQ(other.Groups, (std::vector<int>{3}));
    Global.Frames.RemoveAt(Global.Frames.Find(&other));
}

} // namespace
