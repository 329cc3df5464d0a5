/*
 * Exercises a date-time grid cell in two ways: as an object on its own, whose style picks the text
 * it shows, and inside a live grid, where an edit opens a picker over the cell. The fixture builds
 * the grid and opens the picker. The tests then simulate key strokes, pump messages before looking
 * at the result, and compare the cell's stored time with the text the grid returns.
 */
#include "GridTestSupport.h"

#include "FrontEnd/Manager/framework/grid/GridDateTimeCell.h"

namespace {

class GridDateTimeCellTest : public GridTest {
protected:
    // A grid whose cell (1, 1) is a date-time cell of the style at the time.
    CGridCellDateTime& MakeCell(CGridCtrl*& grid, DWORD style, const CTime& time)
    {
        // The last argument makes the cells 120 wide, the width the picker is measured against
        // below.
        grid = &MakeGrid(400, 300, 4, 3, 1, 1, 20, 120);
        EXPECT_TRUE(grid->SetCellType(1, 1, RUNTIME_CLASS(CGridCellDateTime)));
        auto& cell = *dynamic_cast<CGridCellDateTime*>(grid->GetCell(1, 1));
        // The style goes in before the time, because SetTime writes the cell's text in the format
        // the style selects.
        cell.Init(style);
        cell.SetTime(time);
        grid->SetFocus();
        Pump();
        return cell;
    }

    static CDateTimeCtrl* Open(CGridCtrl& grid)
    {
        // VK_LBUTTON makes this an edit begun with the mouse. The result is null both when no
        // editor opened and when the control under that ID is not a date-time picker.
        grid.OnEditCell(1, 1, CPoint(-1, -1), VK_LBUTTON);
        Pump();
        CWnd* wnd = grid.GetDlgItem(IDC_INPLACE_CONTROL);
        return wnd != nullptr ? dynamic_cast<CDateTimeCtrl*>(wnd) : nullptr;
    }

    const CTime At = CTime(2026, 3, 14, 9, 26, 53);
};

} // namespace

TEST_F(GridDateTimeCellTest, TheStyleChoosesTheShownText)
{
    CGridCellDateTime time(DTS_TIMEFORMAT);
    time.SetTime(At);
    EXPECT_STREQ(time.GetText(), At.Format(_T("%X")).GetString());
    CGridCellDateTime date(0);
    date.SetTime(At);
    EXPECT_STREQ(date.GetText(), At.Format(_T("%x")).GetString());
    EXPECT_EQ(date.GetFormat(), 0x8824u);

    // This style is neither the time nor the plain date one: SetTime stores the value but leaves
    // the text as it was.
    CGridCellDateTime other(DTS_LONGDATEFORMAT);
    other.SetText(_T("kept"));
    other.SetTime(At);
    EXPECT_EQ(*other.GetTime(), At);
    EXPECT_STREQ(other.GetText(), _T("kept"));
}

TEST_F(GridDateTimeCellTest, AClickOpensATimePickerOnA24HourClockAndTypingNothing)
{
    CGridCtrl* grid = nullptr;
    MakeCell(grid, DTS_TIMEFORMAT, CTime(2026, 3, 14, 21, 5, 7));
    // A typed character must not open the picker; only then does the mouse edit below prove
    // anything.
    grid->OnEditCell(1, 1, CPoint(-1, -1), '5');
    Pump();
    EXPECT_EQ(grid->GetDlgItem(IDC_INPLACE_CONTROL), nullptr);

    CDateTimeCtrl* picker = Open(*grid);
    ASSERT_NE(picker, nullptr);
    CString text;
    picker->GetWindowText(text);
    EXPECT_EQ(text, _T("21:05:07"));
    // DTS_TIMEFORMAT contains the DTS_UPDOWN bit, which has to reach the picker's window style.
    EXPECT_NE(picker->GetStyle() & DTS_UPDOWN, 0u);
    // Sized to "23:59:59" whatever the cell's width (120).
    CRect rect;
    picker->GetWindowRect(&rect);
    EXPECT_LT(rect.Width(), 120);
    // The lower bound rules out a picker shrunk to little more than its arrows.
    EXPECT_GT(rect.Width(), ::GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(GridDateTimeCellTest, EscapeKeepsTheTimeAndEnterStoresThePickedOne)
{
    for (const UINT key : {VK_ESCAPE, VK_RETURN}) {
        SCOPED_TRACE(key == VK_ESCAPE ? "Escape" : "Enter");
        CGridCtrl* grid = nullptr;
        CGridCellDateTime& cell = MakeCell(grid, DTS_TIMEFORMAT, At);
        CDateTimeCtrl* picker = Open(*grid);
        ASSERT_NE(picker, nullptr);
        // The first field is the hour.
        qel::gui::SimulateKeyStroke(VK_UP);
        Pump();
        qel::gui::SimulateKeyStroke(key, 0, key == VK_RETURN ? _T("\r") : _T("\x1b"));
        Pump();
        EXPECT_FALSE(grid->IsItemEditing(1, 1));
        // From 09:26:53 the stroke picks 10:26:53, which Enter stores and Escape drops.
        const CTime want = key == VK_ESCAPE ? At : At + CTimeSpan(0, 1, 0, 0);
        EXPECT_EQ(*cell.GetTime(), want);
        // The grid keeps the cell's own format, not the picker's.
        EXPECT_EQ(grid->GetItemText(1, 1), want.Format(_T("%X")));
    }
}

TEST_F(GridDateTimeCellTest, ADateCellEditsTheDate)
{
    CGridCtrl* grid = nullptr;
    CGridCellDateTime& cell = MakeCell(grid, 0, At);
    CDateTimeCtrl* picker = Open(*grid);
    ASSERT_NE(picker, nullptr);
    CString text;
    picker->GetWindowText(text);
    EXPECT_EQ(text, _T("3/14/2026"));
    // Leaving by a click elsewhere stores what was picked.
    qel::gui::SimulateKeyStroke(VK_UP); // the month
    Pump();
    // Taking the focus from the picker ends the edit with no closing key; March has become April
    // by then.
    grid->SetFocus();
    Pump();
    EXPECT_EQ(cell.GetTime()->GetMonth(), 4);
    EXPECT_EQ(grid->GetItemText(1, 1), cell.GetTime()->Format(_T("%x")));
}
