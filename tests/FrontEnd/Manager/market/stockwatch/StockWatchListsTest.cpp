// The stock watch's lists and settings: the symbol limit, rows of one
// symbol, in-place entry, sorting by a header, a save that fails, the
// section's keys and their bad forms, and the shared defaults.
#include "StockWatchFixture.h"

#include "FrontEnd/Manager/core/app/dialogs/SpreadDialogs.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Ole.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace stockwatch_test {

// A Level I window that keeps the side it was opened with.
class CSideLevelOneFrame : public CStandInFrame {
    DECLARE_DYNCREATE(CSideLevelOneFrame)
public:
    CSideLevelOneFrame() { OpenedSides().push_back(CGlobal::Instance()->PendingLevelOne.Side); }
    static std::vector<CString>& OpenedSides()
    {
        static std::vector<CString> sides;
        return sides;
    }
};
IMPLEMENT_DYNCREATE(CSideLevelOneFrame, CStandInFrame)

class CSideLevelOneView : public CView {
    DECLARE_DYNCREATE(CSideLevelOneView)
protected:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CSideLevelOneView, CView)

} // namespace stockwatch_test

namespace {

using namespace stockwatch_test;

class StockWatchLists : public StockWatchWindow {
protected:
    void SetUp() override
    {
        StockWatchWindow::SetUp();
    }
    // Boxes shown, answered "Yes".
    void Capture(CStockWatchView& view)
    {
        view.MessageBox = [this](const CString& text, UINT) {
            boxes.push_back(text);
            return IDYES;
        };
    }
    std::vector<CString> boxes;
};

TEST_F(StockWatchLists, TheSymbolLimitCountsDistinctSymbols)
{
    WritePrivateProfileString(_T("SpecialValues"), _T("MaxStocks"), _T("2"), _T(".\\$QelValues.ini"));
    // The load's box about the limit, answered.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    CStockWatchFrame* frame = OpenOnList({_T("*Tech"), _T("AAPL"), _T("AAPL"), _T("IBM"), _T("MSFT")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    // The label and the first two symbols (AAPL twice counts once), then the
    // limit's text.
    ASSERT_EQ(view.RowCount(), 4);
    EXPECT_EQ(view.RowAt(3)->Symbol, CString(_T("IBM")));
    EXPECT_EQ(view.GetStockCount(), 2);
    EXPECT_FALSE(view.Modified);
    // A drop of ten symbols with no room adds none and says so once.
    Capture(view);
    std::vector<CString> dropped;
    for (int i = 0; i < 10; ++i) {
        CString symbol;
        symbol.Format(_T("SYM%d"), i);
        dropped.push_back(symbol);
    }
    EXPECT_EQ(view.AddDroppedSymbols(dropped), 0);
    EXPECT_EQ(boxes.size(), 1u);
    // Room for three: three rows.
    WritePrivateProfileString(_T("SpecialValues"), _T("MaxStocks"), _T("5"), _T(".\\$QelValues.ini"));
    boxes.clear();
    EXPECT_EQ(view.AddDroppedSymbols(dropped), 3);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(view.GetStockCount(), 5);
}

// Symbols dragged from another window and dropped on the list go at the
// end and get their quotes from the servers; while the list's own window
// is active, its row drags are in charge and such a drop is refused.
TEST_F(StockWatchLists, SymbolsDroppedFromAnotherWindowGoAtTheEndWithTheirQuotes)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    const int rows = view.RowCount();
    CDragAndDropInfo info;
    for (const auto& [symbol, second] : {std::pair{L"MSFT", L"Microsoft"}, std::pair{L"IBM", L"IBM Corp"}}) {
        info.m_SymList.AddTail(symbol);
        info.m_ExtraList.AddTail(second);
    }
    const auto drop = [&] {
        return qel::gui::DropTextOnWindow(view.GetSafeHwnd(), POINT{4, 4}, info.IncodeFixString(),
                                          DROPEFFECT_COPY | DROPEFFECT_MOVE);
    };
    if (frame->Active) {
        EXPECT_EQ(drop(), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
        EXPECT_EQ(view.RowCount(), rows);
    }
    // The drag comes from another window, the active one.
    CStockWatchFrame* other = OpenFromMenu();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return other->Active && !frame->Active; }));
    EXPECT_EQ(drop(), static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    ASSERT_EQ(view.RowCount(), rows + 2);
    EXPECT_EQ(view.RowAt(rows)->Symbol, CString(_T("MSFT")));
    EXPECT_EQ(view.RowAt(rows + 1)->Symbol, CString(_T("IBM")));
    EXPECT_FALSE(view.RowAt(rows)->IsSpread);
    EXPECT_TRUE(H.PumpUntil([&] { return view.RowAt(rows)->Quote != nullptr && view.RowAt(rows + 1)->Quote != nullptr; }))
        << H.LogText();
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(StockWatchLists, ARowAnotherWindowAddsGoesAtTheEndWithItsQuote)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL"), _T("IBM")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    const int rows = view.RowCount();
    EXPECT_TRUE(frame->AddSymbolRow(_T("MSFT")));
    ASSERT_EQ(view.RowCount(), rows + 1);
    EXPECT_EQ(view.RowAt(rows)->Symbol, CString(_T("MSFT")));
    EXPECT_TRUE(view.Modified);
    EXPECT_TRUE(H.PumpUntil([&] { return view.RowAt(rows)->Quote != nullptr; })) << H.LogText();
    // No room: no row, and the list says so.
    Capture(view);
    WritePrivateProfileString(_T("SpecialValues"), _T("MaxStocks"), _T("3"), _T(".\\$QelValues.ini"));
    EXPECT_FALSE(frame->AddSymbolRow(_T("GLDX")));
    EXPECT_EQ(view.RowCount(), rows + 1);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(StockWatchLists, DeletingOneOfTwoRowsOfASymbolKeepsItsQuotes)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL"), _T("AAPL"), _T("IBM")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowAt(0)->Quote != nullptr && view.RowAt(1)->Quote != nullptr; }));
    // The window's own registrations for the symbol (the main window's list
    // keeps AAPL upstream).
    const auto registered = [&](LPCTSTR sym) {
        for (const CRegEntry* entry : H.Global->RegTable->RegistrationsOf(frame->GetFrameId()))
            if (entry->Key.Find(CString(sym) + _T("@")) == 0)
                return true;
        return false;
    };
    ASSERT_TRUE(registered(_T("AAPL")));
    Select(view, 0);
    view.DeleteRow(true);
    H.PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(registered(_T("AAPL")));
    EXPECT_EQ(view.RowCount(), 2);
    EXPECT_TRUE(view.Modified);
    Select(view, 0);
    view.DeleteRow(true);
    EXPECT_TRUE(H.PumpUntil([&] { return !registered(_T("AAPL")); }));
    EXPECT_TRUE(registered(_T("IBM")));
}

// The double click's "Open List OE" on a flat row: the side follows the
// flat-position word of the settings, in the language the program runs in.
class StockWatchFlatSide : public StockWatchWindow {
protected:
    void SetUp() override
    {
        SetWindowKindClasses(KindLevelOneOe, RUNTIME_CLASS(CSideLevelOneFrame), RUNTIME_CLASS(CSideLevelOneView));
        StockWatchWindow::SetUp();
        CSideLevelOneFrame::OpenedSides().clear();
    }
};

TEST_F(StockWatchFlatSide, AFlatRowDoubleClickedTakesItsSideFromTheLanguagesPositionWord)
{
    CStockWatchFrame* frame = OpenOnList({_T("IBM")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowAt(0)->Quote != nullptr; })) << H.LogText();
    SetKey(frame->SectionName, _T("DoubleClkAct"), _T("10"));
    view.LoadSettings(true);
    ASSERT_EQ(view.Settings.DoubleClkAct, 10);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    const HINSTANCE english = AfxGetResourceHandle();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error)) << error;
    const struct {
        const wchar_t* flat; // the stored word; empty: none stored
        const wchar_t* side;
    } cases[] = {{nullptr, L"BUY"}, {L"Comprado", L"BUY"}, {L"Vendido", L"SSHRT"}, {L"Long", L"SSHRT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flat != nullptr ? CStringA(c.flat).GetString() : "the default");
        SetKey(_T("OES-General"), _T("FlatPrice"), c.flat);
        H.Global->Settings.LoadGeneral(false);
        H.Global->Settings.OeWnd = 0;
        CSideLevelOneFrame::OpenedSides().clear();
        Select(view, 0);
        CRect cell;
        ASSERT_TRUE(view.GetListCtrl().GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
        view.GetListCtrl().ClientToScreen(&cell);
        qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, cell.CenterPoint(), MK_LBUTTON);
        qel::gui::SimulateMouse(WM_LBUTTONUP, cell.CenterPoint());
        qel::gui::PumpPending();
        ASSERT_EQ(CSideLevelOneFrame::OpenedSides().size(), 1u);
        EXPECT_EQ(CStringA(CSideLevelOneFrame::OpenedSides()[0]), CStringA(c.side));
        for (POSITION pos = H.Global->Frames.GetHeadPosition(); pos != nullptr;)
            if (CBaseFrame* f = H.Global->Frames.GetNext(pos); f != frame)
                f->DestroyWindow();
        qel::gui::PumpPending();
    }
    AfxSetResourceHandle(english);
}

// "Buy..." on an equity row opens one Level I window for its symbol with
// the side, even with the option that has a Level I bring its time and
// sales and chart windows; the option still works for a Level I opened on
// its own.
TEST_F(StockWatchLists, BuyOpensALevelOneWithoutItsCompanionWindows)
{
    CStockWatchFrame* frame = OpenOnList({_T("IBM")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowAt(0)->Quote != nullptr; })) << H.LogText();
    H.Global->Settings.LevelOneOpenTasChart = true;
    H.Global->Settings.OeWnd = 0;
    const auto kinds = [&] {
        std::vector<int> seen;
        for (POSITION pos = H.Global->Frames.GetHeadPosition(); pos != nullptr;)
            if (CBaseFrame* f = H.Global->Frames.GetNext(pos); f != frame)
                seen.push_back(f->WindowKind);
        return seen;
    };
    Select(view, 0);
    view.SendMessage(WM_COMMAND, 32901);
    qel::gui::PumpPending();
    EXPECT_EQ(kinds(), std::vector<int>{KindLevelOneOe});

    H.Global->OpenLevelOne(false, _T("IBM"), _T(""));
    qel::gui::PumpPending();
    EXPECT_GT(kinds().size(), 2u) << "a Level I of its own brings its companions";
}

// A right click on the column header (released where it was pressed) shows
// the window's menu, not the rows' one: the frame menu's parts, "System",
// "Exit" and "Exit All".
TEST_F(StockWatchLists, ARightClickOnTheHeaderShowsTheWindowMenu)
{
    CStockWatchFrame* frame = OpenOnList({_T("IBM")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    ASSERT_NE(view.Header.GetSafeHwnd(), nullptr);
    const auto texts = [](const std::vector<qel::gui::PopupMenuItemRecord>& items) {
        std::vector<std::string> out;
        for (const auto& item : items)
            if ((item.state & MF_SEPARATOR) == 0)
                out.push_back(std::string(CStringA(item.text).GetString()));
        return out;
    };
    const WORD id = static_cast<WORD>(view.Header.GetDlgCtrlID());
    const LPARAM at = MAKELPARAM(20, 5);
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    view.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0x204), at);
    view.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0x8204), at);
    qel::gui::ClearPopupMenuAnswers();
    const std::vector<qel::gui::PopupMenuRecord> menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(texts(menus[0].items),
              (std::vector<std::string>{"Actions", "&Symbols", "View", "System", "Exit", "Exit All"}));
    EXPECT_EQ(menus[0].items.front().state & MF_SEPARATOR, 0u) << "no separator on top";

    // With the header hidden the rows' menu carries the same items after
    // its own, behind a separator.
    view.SendMessage(WM_COMMAND, 32917);
    ASSERT_FALSE(frame->ShowHeader);
    qel::gui::QueuePopupMenuAnswer(0);
    view.ShowRowMenu(CPoint(40, 40));
    qel::gui::ClearPopupMenuAnswers();
    const std::vector<qel::gui::PopupMenuRecord> rowMenus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(rowMenus.size(), 1u);
    const std::vector<std::string> rowTexts = texts(rowMenus[0].items);
    ASSERT_GT(rowTexts.size(), 6u);
    EXPECT_EQ(rowTexts.front(), "Cover");
    EXPECT_EQ(std::vector<std::string>(rowTexts.end() - 6, rowTexts.end()),
              (std::vector<std::string>{"Actions", "&Symbols", "View", "System", "Exit", "Exit All"}));
}

TEST_F(StockWatchLists, AHeaderClickSortsUpThenDownAndDropsBlankRows)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL"), _T("~~~"), _T("IBM"), _T("*Tech")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return RowOf(view, _T("AAPL"))->Quote != nullptr && RowOf(view, _T("IBM"))->Quote != nullptr; }));
    // Size sorts nothing.
    view.SortByHeader(6);
    EXPECT_EQ(view.RowCount(), 4);
    EXPECT_EQ(view.SortColumn, -1);
    const auto lasts = [&] {
        std::vector<double> values;
        for (int i = 0; i < view.RowCount(); ++i)
            values.push_back(view.RowAt(i)->Quote != nullptr ? view.RowAt(i)->Quote->LastPrice : 0);
        return values;
    };
    view.SortByHeader(1);
    EXPECT_EQ(view.RowCount(), 3) << "the blank row goes";
    EXPECT_TRUE(view.SortAscending);
    std::vector<double> up = lasts();
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    view.SortByHeader(1);
    EXPECT_FALSE(view.SortAscending);
    std::vector<double> down = lasts();
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
    EXPECT_TRUE(view.Modified);
}

// An Alt-drag moves a row with its picture under the pointer; a drop
// outside the view and its frame moves nothing and still ends the drag.
TEST_F(StockWatchLists, AnAltDragMovesARowAndADropOutsideMovesNone)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL"), _T("IBM"), _T("MSFT")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    CListCtrl& list = view.GetListCtrl();
    frame->SetWindowPos(nullptr, 40, 40, 600, 300, SWP_NOZORDER);
    qel::gui::PumpPending();
    const auto order = [&] {
        CString text;
        for (int i = 0; i < view.RowCount(); ++i)
            text += view.RowAt(i)->Symbol.Left(4).Trim() + _T(" ");
        return text;
    };
    ASSERT_EQ(order(), CString(_T("AAPL IBM MSFT ")));
    H.Global->KeyHeldHook = [](int key) { return key == VK_MENU; };
    const auto dragRow = [&](int item, CPoint to) {
        CRect first;
        list.GetItemRect(item, &first, LVIR_BOUNDS);
        NMLISTVIEW begin{};
        begin.hdr = {list.GetSafeHwnd(), static_cast<UINT_PTR>(list.GetDlgCtrlID()), LVN_BEGINDRAG};
        begin.iItem = item;
        begin.ptAction = first.CenterPoint();
        view.GetParent()->SendMessage(WM_NOTIFY, begin.hdr.idFrom, reinterpret_cast<LPARAM>(&begin));
        EXPECT_TRUE(view.IsDraggingRow());
        view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(to.x, to.y));
        view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(to.x), static_cast<WORD>(to.y)));
        EXPECT_FALSE(view.IsDraggingRow());
    };
    // AAPL dropped below the last row.
    CRect last;
    list.GetItemRect(2, &last, LVIR_BOUNDS);
    dragRow(0, CPoint(last.left + 20, last.bottom + 4));
    H.Global->KeyHeldHook = nullptr;
    EXPECT_EQ(order(), CString(_T("IBM MSFT AAPL ")));
    EXPECT_TRUE(view.Modified);
    for (int i = 0; i < view.RowCount(); ++i)
        EXPECT_FALSE(view.RowAt(i)->InsertMark || view.RowAt(i)->InsertBelow) << "no mark is left";
    // Far outside the window: nothing moves.
    H.Global->KeyHeldHook = [](int key) { return key == VK_MENU; };
    CRect client;
    view.GetClientRect(&client);
    dragRow(0, CPoint(client.right + 900, client.bottom + 900));
    H.Global->KeyHeldHook = nullptr;
    EXPECT_EQ(order(), CString(_T("IBM MSFT AAPL ")));
}

// A symbol row is edited in place as a symbol: no small letter first, and
// the typed symbol replaces the row's; a label row keeps a plain edit.
TEST_F(StockWatchLists, InPlaceEditingTypesASymbol)
{
    CStockWatchFrame* frame = OpenOnList({_T("*Tech"), _T("AAPL")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    CListCtrl& list = view.GetListCtrl();
    list.EditLabel(1);
    CEdit* edit = list.GetEditControl();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(view.InPlaceEdit.GetSafeHwnd(), edit->GetSafeHwnd()) << "the symbol editor takes the list's edit";
    edit->SetWindowText(_T(""));
    for (wchar_t c : std::wstring(L"iIBM"))
        edit->SendMessage(WM_CHAR, c, 0);
    CString typed;
    edit->GetWindowText(typed);
    EXPECT_EQ(typed, CString(_T("IBM"))) << "a small letter first is refused";
    edit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    qel::gui::PumpPending();
    EXPECT_EQ(view.InPlaceEdit.GetSafeHwnd(), nullptr);
    EXPECT_EQ(view.RowAt(1)->Symbol.Left(3), CString(_T("IBM")));
    list.EditLabel(0);
    EXPECT_EQ(view.InPlaceEdit.GetSafeHwnd(), nullptr) << "a label row is plain text";
    list.CancelEditLabel();
    qel::gui::PumpPending();
}

// "Edit Symbol..." edits the one selected row, wherever the selection mark
// was left: a row taken out of the selection by a Ctrl-click keeps it.
TEST_F(StockWatchLists, EditSymbolEditsTheSelectedRowNotTheSelectionMark)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL"), _T("IBM"), _T("MSFT")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    CListCtrl& list = view.GetListCtrl();
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    const auto click = [&](int item, UINT mk) {
        CRect cell;
        list.GetSubItemRect(item, 1, LVIR_BOUNDS, cell);
        list.ClientToScreen(&cell);
        qel::gui::SimulateMouse(WM_LBUTTONDOWN, cell.CenterPoint(), MK_LBUTTON | mk);
        qel::gui::SimulateMouse(WM_LBUTTONUP, cell.CenterPoint(), mk);
        qel::gui::PumpPending();
    };
    click(0, 0);
    click(1, MK_CONTROL);
    ASSERT_EQ(list.GetSelectedCount(), 2u);
    click(1, MK_CONTROL);
    ASSERT_EQ(list.GetSelectedCount(), 1u);
    ASSERT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
    ASSERT_EQ(list.GetSelectionMark(), 1) << "the mark stays on the row clicked last";
    view.SendMessage(WM_COMMAND, 32909);
    ASSERT_TRUE(H.PumpUntil([&] { return list.GetEditControl() != nullptr; }));
    CString edited;
    list.GetEditControl()->GetWindowText(edited);
    EXPECT_EQ(CStringA(edited.Left(4)), CStringA("AAPL"));
    list.CancelEditLabel();
    qel::gui::PumpPending();
    EXPECT_EQ(view.RowCount(), 3);
}

// "Load List..." opens in the lists' folder, "Save List As..." on the list
// of the window; a cancelled dialog changes nothing.
TEST_F(StockWatchLists, TheListDialogsStartInTheListsFolderAndOnTheWindowsList)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    qel::gui::TakeFileDialogRecords();
    const struct {
        UINT command;
        bool open;
        DWORD flags;
        const wchar_t* folderEnd; // the initial folder's last part
        const wchar_t* name;
    } cases[] = {{32898, true, 0x180C, L"Stocks", L""}, {32900, false, 0x000E, nullptr, L"watch.stk"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        qel::gui::FileDialogAnswer cancel;
        cancel.ok = false;
        qel::gui::QueueFileDialogAnswer(cancel);
        view.SendMessage(WM_COMMAND, c.command);
        qel::gui::PumpPending();
        const auto records = qel::gui::TakeFileDialogRecords();
        ASSERT_EQ(records.size(), 1u);
        const qel::gui::FileDialogRecord& shown = records[0];
        EXPECT_EQ(shown.open, c.open);
        EXPECT_EQ(shown.flags & 0xFFFF, c.flags);
        EXPECT_EQ(CStringA(shown.defaultExtension), CStringA("stk"));
        EXPECT_EQ(CStringA(shown.initialName), CStringA(c.name));
        if (c.folderEnd != nullptr) {
            EXPECT_EQ(CStringA(shown.initialFolder.Right(6)), CStringA(c.folderEnd))
                << CStringA(shown.initialFolder).GetString();
        }
    }
    EXPECT_EQ(view.RowCount(), 1);
    EXPECT_FALSE(view.Modified);
}

// Escape ends an in-place edit without a change: an existing blank row and
// the new row of "Symbol..." both stay, and no next row is chained; Enter on
// an empty edit of an empty row removes it.
TEST_F(StockWatchLists, AnEscapedEditChangesNothingAndAnEmptyEnterRemovesAnEmptyRow)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL"), _T("~~~")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    CListCtrl& list = view.GetListCtrl();
    const auto editOpen = [&] { return H.PumpUntil([&] { return list.GetEditControl() != nullptr; }); };
    const auto press = [&](UINT key) {
        list.GetEditControl()->SendMessage(WM_KEYDOWN, key, 0);
        qel::gui::PumpPending();
    };

    Select(view, 1);
    list.SetFocus();
    list.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(editOpen());
    press(VK_ESCAPE);
    EXPECT_EQ(list.GetEditControl(), nullptr);
    EXPECT_EQ(view.RowCount(), 2) << "the blank row stays";
    EXPECT_FALSE(view.Modified);
    EXPECT_FALSE(view.ChainedEditPending);

    Select(view, 0);
    view.SendMessage(WM_COMMAND, 32921);
    ASSERT_TRUE(editOpen());
    ASSERT_EQ(view.RowCount(), 3);
    press(VK_ESCAPE);
    EXPECT_EQ(view.RowCount(), 3) << "the new row stays";
    EXPECT_TRUE(view.RowAt(0)->Symbol.IsEmpty());
    EXPECT_EQ(view.RowAt(1)->Symbol.Left(4), CString(_T("AAPL")));
    EXPECT_FALSE(view.ChainedEditPending);

    Select(view, 2);
    list.SetFocus();
    list.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(editOpen());
    press(VK_RETURN);
    EXPECT_EQ(view.RowCount(), 2) << "an empty row left empty goes";
    EXPECT_EQ(view.RowAt(1)->Symbol.Left(4), CString(_T("AAPL")));
}

// "Spread..." picks a spread from the spread list (in pick mode, owned by
// the frame) and adds it as a spread row before the selected row; a
// cancelled pick adds nothing.
TEST_F(StockWatchLists, SpreadPicksASpreadFromTheSpreadList)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL"), _T("IBM")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    Select(view, 1);
    CWnd* owner = nullptr;
    INT_PTR answer = IDCANCEL;
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* list = dynamic_cast<CSpreadListDlg*>(dialog);
        if (list == nullptr)
            return IDCANCEL;
        owner = list->PickModeOwner;
        list->PickedName = _T("AAPL-IBM");
        return answer;
    };
    view.SendMessage(WM_COMMAND, 32915);
    EXPECT_EQ(owner, static_cast<CWnd*>(frame));
    EXPECT_EQ(view.RowCount(), 2) << "a cancelled pick adds nothing";
    answer = IDOK;
    view.SendMessage(WM_COMMAND, 32915);
    H.Global->ModalDialogHook = nullptr;
    ASSERT_EQ(view.RowCount(), 3);
    const CSwRow* row = view.RowAt(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Symbol, CString(_T("AAPL-IBM")));
    EXPECT_TRUE(row->IsSpread);
    EXPECT_EQ(view.RowAt(2)->Symbol.Left(3), CString(_T("IBM")));
}

TEST_F(StockWatchLists, ANewRowLeftEmptyGoesAndASymbolChainsTheNext)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    // Entering a symbol in a new row inserts the next blank row for editing.
    view.AddRow(nullptr, true, -1);
    view.StartingText.Empty();
    view.ChainedEntry = true;
    view.ApplyRowText(1, _T("IBM"));
    EXPECT_EQ(view.RowCount(), 3);
    EXPECT_EQ(view.RowAt(1)->Symbol, CString(_T("IBM")));
    EXPECT_TRUE(view.ChainedEditPending);
    EXPECT_EQ(view.PendingEditRow, 2);
    EXPECT_TRUE(H.PumpUntil([&] { return RowOf(view, _T("IBM"))->Quote != nullptr; }));
    // The edited row's old symbol is released, not the selection's.
    Select(view, 0);
    view.ChainedEntry = false;
    view.StartingText = _T("IBM");
    view.ApplyRowText(1, _T("MSFT"));
    EXPECT_TRUE(H.PumpUntil([&] {
        for (const CPeerFrame& f : QuoteFrames(MsgTypes::QuoteRqstMsg))
            if (f.Field("Syms").find("IBM") != std::string::npos && f.Field("Registering") == "0")
                return true;
        return false;
    }));
    for (const CPeerFrame& f : QuoteFrames(MsgTypes::QuoteRqstMsg))
        EXPECT_FALSE(f.Field("Syms").find("AAPL") != std::string::npos && f.Field("Registering") == "0");
}

TEST_F(StockWatchLists, ASaveThatFailsKeepsTheListModified)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    Capture(view);
    view.AddRow(nullptr, true, -1);
    ASSERT_TRUE(view.Modified);
    const CString before = view.ListFile;
    const CString unwritable = CString((H.Folder + "/no/such/folder/x.stk").c_str());
    EXPECT_FALSE(view.SaveList(unwritable));
    EXPECT_TRUE(view.Modified);
    EXPECT_EQ(view.ListFile, before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], _T("Unable to open ") + unwritable + _T("."));
    // A good save writes the rows and clears the mark.
    const CString path = CString((H.Folder + "/saved.stk").c_str());
    EXPECT_TRUE(view.SaveList(path));
    EXPECT_FALSE(view.Modified);
    CSwListFile read;
    ASSERT_TRUE(read.Read(path));
    ASSERT_EQ(read.Entries.size(), 2u);
    EXPECT_EQ(read.Entries[1].Type, CSwListFile::Blank);
}

TEST_F(StockWatchLists, AFreshSectionAndItsKeysGoodAndBad)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Bad forms are skipped: the defaults stand.
    SetKey(_T("StockWatch-0"), _T("WindowPos"), _T("12 x"));
    SetKey(_T("StockWatch-0"), _T("ControlBars"), _T("1,1"));
    SetKey(_T("StockWatch-0"), _T("SkinTextColor"), _T("bad"));
    SetKey(_T("StockWatch-0"), _T("Columns"), _T("3 0 99 -4 3"));
    SetKey(_T("StockWatch-0"), _T("LocalPrec"), _T("8"));
    SetKey(_T("StockWatch-0"), _T("SortInterval"), _T("1"));
    CStockWatchFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CStockWatchView& view = *frame->View;
    EXPECT_TRUE(frame->ShowHeader) << "a short ControlBars keeps the header";
    EXPECT_FALSE(frame->ShowStatus);
    EXPECT_EQ(view.Settings.FirstColor, RGB(24, 24, 24));
    EXPECT_EQ(view.Precision, 6);
    EXPECT_NE(frame->TickMask & (1 << 3), 0) << "SortInterval 1: every 5 seconds";
    // Columns "3 0": % Chg first, Sym second, then the others in id order.
    std::array<int, CStockWatchView::ListColumns> order{};
    view.GetListCtrl().GetColumnOrderArray(order.data(), CStockWatchView::ListColumns);
    EXPECT_EQ(order[0], 3);
    EXPECT_EQ(order[1], 0);
    EXPECT_EQ(order[2], 1);
    EXPECT_EQ(order[3], 2);
    EXPECT_EQ(order[4], 4);
    int shown = 0;
    for (int column = 0; column < CStockWatchView::DataColumns; ++column)
        if (view.GetListCtrl().GetColumnWidth(column) > 0) {
            ++shown;
            EXPECT_EQ(view.GetListCtrl().GetColumnWidth(column), 60) << column;
        }
    EXPECT_EQ(shown, 11);

    // "Use Global" and a number below 2: the program's precision.
    for (const wchar_t* text : {L"Use Global", L"1", L""}) {
        view.LocalPrec = text;
        view.LoadSettings(false);
        EXPECT_EQ(view.Precision, H.Global->Settings.Precision) << CStringA(text).GetString();
    }

    // The close box writes the template.
    view.LocalPrec = _T("4");
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(GetKey(_T("StockWatch-0"), _T("LocalPrec")), CString(_T("4")));
}

// The specific-highlight symbols of the section: each symbol is read with
// the comma after it, so a last one without a comma is not read and an
// empty part ends the list; the set is saved with a comma after each.
TEST_F(StockWatchLists, HighlightSymbolsAreReadUpToTheirCommas)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CStockWatchFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CStockWatchView& view = *frame->View;
    const struct {
        const wchar_t* saved;
        std::vector<CString> read;
    } cases[] = {
        {L"IBM,MSFT", {L"IBM"}},
        {L"IBM,MSFT,", {L"IBM", L"MSFT"}},
        {L"IBM,,MSFT,", {L"IBM"}},
        {L",IBM,", {}},
        {L"IBM", {}},
    };
    for (const auto& c : cases) {
        SetKey(frame->SectionName, _T("HiliteAll"), _T("0"));
        SetKey(frame->SectionName, _T("HiliteSyms"), c.saved);
        view.LoadSettings(true);
        std::vector<CString> read(view.HiliteSymbols().begin(), view.HiliteSymbols().end());
        std::sort(read.begin(), read.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
        EXPECT_EQ(read, c.read) << CStringA(c.saved).GetString();
    }
    SetKey(frame->SectionName, _T("HiliteSyms"), _T("IBM,"));
    view.LoadSettings(true);
    EXPECT_EQ(view.SaveHiliteSyms(), CString(_T("IBM,")));
}

TEST_F(StockWatchLists, TheMarketWatchSectionNeverWritesTheFrameKeys)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    SetKey(_T("MarketWatch-0"), _T("LinkGroup"), _T("3"));
    H.Global->OpenWatchlist(true);
    ASSERT_FALSE(H.Global->Frames.IsEmpty());
    auto* frame = dynamic_cast<CStockWatchFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->SectionName, CString(_T("MarketWatch-0")));
    EXPECT_EQ(frame->LinkGroup, 3);
    frame->LinkGroup = 5;
    frame->Topmost = true;
    frame->View->SaveSettings(false, false);
    EXPECT_EQ(GetKey(_T("MarketWatch-0"), _T("LinkGroup")), CString(_T("3")));
    EXPECT_EQ(GetKey(_T("MarketWatch-0"), _T("Topmost")), CString());
    EXPECT_EQ(GetKey(_T("MarketWatch-0"), _T("OeDlgPos")), CString());
    // A layout save of window 1 writes its section and the template.
    frame->SaveSettings(1);
    EXPECT_EQ(GetKey(_T("StockWatch-1"), _T("LinkGroup")), CString(_T("5")));
    EXPECT_FALSE(GetKey(_T("StockWatch-0"), _T("ControlBars")).IsEmpty());
}

TEST_F(StockWatchLists, ChangesOnlySharesTheTextColourAndTheFont)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CStockWatchFrame* first = OpenFromMenu();
    CStockWatchFrame* second = OpenFromMenu();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    second->View->Settings.PosColor = RGB(1, 1, 1);
    first->View->SettingsEditor = [](CStockWatchView::CDialogValues& values) {
        values.Settings.TextColor = RGB(200, 100, 50);
        values.Propagate = true;
        values.PropagateMode = 1;
        return true;
    };
    first->View->OnSettings();
    qel::gui::PumpPending();
    const CString def = _T(".\\$QelDef.ini");
    EXPECT_EQ(GetPrivateProfileString(_T("StockWatch-Prop"), _T("TextColor"), _T(""), def), CString(_T("200 100 50")));
    EXPECT_FALSE(GetPrivateProfileString(_T("StockWatch-Prop"), _T("SkinFont"), _T(""), def).IsEmpty());
    EXPECT_TRUE(GetPrivateProfileString(_T("StockWatch-Prop"), _T("PosColor"), _T(""), def).IsEmpty());
    EXPECT_EQ(second->View->Settings.TextColor, RGB(200, 100, 50));
    EXPECT_EQ(second->View->Settings.PosColor, RGB(1, 1, 1)) << "what was not shared stays";
    EXPECT_EQ(second->View->LongColor, RGB(0, 255, 255));
    EXPECT_EQ(first->View->LongColor, CStockWatchView::DefaultLongColour);
}

} // namespace
