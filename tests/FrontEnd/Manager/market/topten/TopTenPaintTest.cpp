// The top ten's list drawing: the cells a row's kind leaves empty, a row
// painted off the screen (an empty row, a selected row in an inactive
// window, the colours before the open), and the header: a divider double
// click fits "Sym", the right button moves the window or opens its menu.
#include "TopTenFixture.h"
#include "../../trading/ListMouse.h"
#include "../../trading/listkit/PaintedRow.h"

#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/HeaderCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>

namespace {

using namespace topten_test;

// Row 0 points at the Record kept here and does not own it, so TearDown has to cut that link
// before the members go.
class TopTenPaint : public TopTenWindow {
protected:
    // Returns null when the login or the menu command gives no frame, so each test asserts on the
    // result before using it. Pending messages are pumped so that the window is shown and sized
    // before anything is measured or painted.
    CTopTenFrame* Open()
    {
        if (!LogIn())
            return nullptr;
        CTopTenFrame* frame = OpenFromMenu();
        if (frame != nullptr) {
            frame->MoveWindow(20, 20, 600, 600);
            frame->ShowWindow(SW_SHOWNORMAL);
            qel::gui::PumpPending();
        }
        return frame;
    }
    // Row 0 shows `symbol` with a quote record.
    void Fill(CTopTenView& view, const wchar_t* symbol)
    {
        Record.Sym = CStringA(symbol);
        Record.LastPrice = 10;
        Record.OpenPrice = 9;
        Record.BidPrice = 9.5;
        Record.AskPrice = 10.5;
        CSwRow& row = *view.RowAt(0);
        row.Symbol = symbol;
        row.QuoteKey = symbol;
        // The view reads the record through this pointer, so a test can change Record after Fill
        // and the next call sees it.
        row.Quote = &Record;
        row.QuotesPermitted = row.BidAskPermitted = 1;
        // These texts are set by hand and agree with the record: 10 - 9 = 1.00, and 1 / 9 is 11.1
        // percent.
        row.SetText(CSwRow::TextLast, _T("10.00"));
        row.SetText(CSwRow::TextChg, _T("1.00"));
        row.SetText(CSwRow::TextPctChg, _T("11.1"));
    }
    // Runs after a failed test too, so an empty frame list or a last frame of another class is
    // skipped. Otherwise each row's Quote is cleared while the view still exists, ahead of the
    // base class's own TearDown.
    void TearDown() override
    {
        if (!H.Global->Frames.IsEmpty())
            if (auto* frame = dynamic_cast<CTopTenFrame*>(H.Global->Frames.GetTail()); frame && frame->View)
                for (int i = 0; i < frame->View->RowCount(); ++i)
                    frame->View->RowAt(i)->Quote = nullptr;
        TopTenWindow::TearDown();
    }
    CQuoteInfo Record;
};

TEST_F(TopTenPaint, ARowsKindDecidesWhichCellsShowText)
{
    CTopTenFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTopTenView& view = *frame->View;
    Fill(view, L"IBM");
    CSwRow& row = *view.RowAt(0);
    struct Case {
        const char* name;
        bool text, spread, symbol;
        // Sym, Last, Chg, % Chg, Bid, Trd/Sz 2.
        bool shown[6];
    };
    const Case cases[] = {
        {"a symbol row", false, false, true, {true, true, true, true, true, false}},
        {"a text row: only Sym", true, false, true, {true, false, false, false, false, false}},
        {"a spread row: Sym, Last and Chg", false, true, true, {true, true, true, false, false, false}},
        {"no symbol: nothing", false, false, false, {false, false, false, false, false, false}},
    };
    const int columns[] = {0, 1, 2, 3, 4, 18};
    // With a size text present, column 18 still has to stay empty in each of the four cases.
    row.SetText(CSwRow::TextSize, _T("100"));
    for (const Case& c : cases) {
        row.IsText = c.text;
        row.IsSpread = c.spread;
        row.Symbol = c.symbol ? _T("IBM") : _T("");
        for (std::size_t i = 0; i < std::size(columns); ++i)
            EXPECT_EQ(!view.GetCellText(&row, columns[i]).IsEmpty(), c.shown[i]) << c.name << ", column " << columns[i];
    }
    row.IsText = row.IsSpread = 0;
    row.Symbol = _T("IBM");

    // "Updated": the update time in display form; a time of another length
    // shows nothing.
    for (const auto& [time, shown] : {std::pair{"093015", L"09:30:15"}, std::pair{"20270102093015", L"09:30:15"},
                                      std::pair{"9301", L""}}) {
        Record.UpdateTime = time;
        EXPECT_EQ(std::wstring(view.GetCellText(&row, 13).GetString()), shown) << time;
    }
}

TEST_F(TopTenPaint, RowsPaintTheirGroundTheSelectionAndThePreOpenColours)
{
    CTopTenFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTopTenView& view = *frame->View;
    // Grid lines would put another colour into the strip that is compared with the ground.
    view.Settings.GridLines = false;
    CListCtrl& list = view.GetListCtrl();
    const int width = 300;
    // An empty row paints only its ground; selected, it is blue only while
    // the window is active.
    struct Ground {
        bool selected, active;
        COLORREF ground;
    };
    for (const Ground& g : {Ground{false, true, view.Settings.FirstColor}, Ground{true, false, view.Settings.FirstColor},
                            Ground{true, true, qel::swlist::SelectedColour}}) {
        list.SetItemState(0, g.selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
        frame->Active = g.active;
        swtest::CPaintedRow painted(view);
        ASSERT_TRUE(painted.Painted());
        // Ink counts what differs from the given colour, so 0 means the strip shows nothing but
        // ground.
        EXPECT_EQ(painted.Ink(2, width, g.ground), 0) << g.selected << g.active;
    }
    frame->Active = false;
    list.SetItemState(0, 0, LVIS_SELECTED);
    Fill(view, L"IBM");
    {
        swtest::CPaintedRow painted(view);
        EXPECT_GT(painted.Ink(2, width, view.Settings.FirstColor), 0) << "a symbol row shows its texts";
    }
    // Before the open, type Row based on Last: every cell's text has its
    // blue part inverted.
    view.Settings.HiliteType = 2;
    view.Settings.BasedOn = 2;
    // An open price of 0 is what puts the record before the open.
    Record.OpenPrice = 0;
    // A COLORREF keeps blue in its third byte, so the XOR flips that part alone: black 0x000000
    // becomes 0xFF0000, white 0xFFFFFF becomes 0x00FFFF.
    const COLORREF inverted = view.Settings.TextColor ^ 0xFF0000;
    for (int column : {0, 1, 4, 7, 13}) {
        COLORREF background = view.Settings.FirstColor;
        EXPECT_EQ(view.GetCellColours(view.RowAt(0), column, background), inverted) << column;
        EXPECT_EQ(background, view.Settings.FirstColor) << column;
    }
}

TEST_F(TopTenPaint, BorderFramesShowOnASelectedRowOfTheActiveWindow)
{
    CTopTenFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTopTenView& view = *frame->View;
    Fill(view, L"IBM");
    view.Settings.GridLines = false;
    view.Settings.HiliteType = 2; // Row
    view.Settings.Hilite = 1;     // Border
    view.Settings.BasedOn = 2;    // Last
    view.Settings.FiniteHilite = false;
    Record.LastTick = Record.TradeTick = 'U';
    const COLORREF green = RGB(0, 255, 0);
    // The selection's ground and the border meet on the same row; the loop tries both window
    // states because an active window paints the selection in another colour.
    view.GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    for (const bool active : {false, true}) {
        frame->Active = active;
        swtest::CPaintedRow painted(view);
        ASSERT_TRUE(painted.Painted());
        // The strip is one pixel wide, from 2 to 3, and no ink against green means the frame's
        // edge lies on top of the row's ground.
        EXPECT_EQ(painted.Ink(2, 3, green), 0) << "the row frame's left edge, active " << active;
    }
    frame->Active = false;
    view.GetListCtrl().SetItemState(0, 0, LVIS_SELECTED);
}

TEST_F(TopTenPaint, TheHeaderFitsAColumnMovesTheWindowOrOpensTheMenu)
{
    CTopTenFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTopTenView& view = *frame->View;
    Fill(view, L"WWWWWWWWWW");
    CListCtrl& list = view.GetListCtrl();
    CHeaderCtrl& header = *list.GetHeaderCtrl();

    // A divider double click on "Sym": the longest symbol plus 12 pixels.
    NMHEADER divider{};
    divider.hdr.hwndFrom = header.GetSafeHwnd();
    divider.hdr.idFrom = static_cast<UINT_PTR>(header.GetDlgCtrlID());
    divider.hdr.code = HDN_DIVIDERDBLCLICK;
    divider.iItem = 0;
    view.SendMessage(WM_NOTIFY, divider.hdr.idFrom, reinterpret_cast<LPARAM>(&divider));
    int expected = 0;
    {
        CClientDC dc(&list);
        // The width depends on the font, so the text is measured with the list's own one; the old
        // font goes back before the DC is destroyed.
        CFont* old = dc.SelectObject(view.ListFont.get());
        expected = dc.GetTextExtent(_T("WWWWWWWWWW")).cx + 12;
        dc.SelectObject(old);
    }
    EXPECT_EQ(list.GetColumnWidth(0), expected);
    // The view keeps its own copy of the widths, which has to follow the control.
    EXPECT_EQ(view.ColumnWidths[0], expected);

    // The right button pressed and let go where it went down: the menu.
    qel::gui::TakePopupMenuRecords();
    // The answer has to be queued before the click, because the menu opens while the mouse report
    // is handled.
    qel::gui::QueuePopupMenuAnswer(0);
    pstest::ReportHeaderMouse(view, header, 0x204, CPoint(30, 5));
    // One pixel each way between press and release still counts as a click.
    pstest::ReportHeaderMouse(view, header, 0x8204, CPoint(31, 6));
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u) << "a right click on the header opens the window's menu";
    std::vector<std::wstring> texts;
    for (const CString& text : pstest::MenuTexts(menus[0]))
        if (!text.IsEmpty())
            texts.emplace_back(text.GetString());
    const std::vector<std::wstring> wanted = {L"Actions", L"View", L"System", L"Exit", L"Exit All"};
    EXPECT_EQ(texts, wanted);

    // Pressed, moved 40 pixels and let go: the frame follows, no menu.
    CRect before;
    frame->GetWindowRect(&before);
    qel::gui::QueuePopupMenuAnswer(0);
    pstest::ReportHeaderMouse(view, header, 0x204, CPoint(30, 5));
    // From (30, 5) to (70, 25) is 40 right and 20 down, the shift the frame has to make; its width
    // stays, so it moves and is not resized.
    pstest::ReportHeaderMouse(view, header, 0x200, CPoint(70, 25));
    pstest::ReportHeaderMouse(view, header, 0x8204, CPoint(70, 25));
    CRect after;
    frame->GetWindowRect(&after);
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 20);
    EXPECT_EQ(after.Width(), before.Width());
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty());
    // The answer queued for a menu that must not open is still waiting, and a later test's menu
    // would receive it.
    qel::gui::ClearPopupMenuAnswers();
}

} // namespace
