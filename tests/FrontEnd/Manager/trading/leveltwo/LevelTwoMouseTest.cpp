// The Level 2 view's mouse: the right-button click and drag, the context
// menu, the double click's side, the maker highlights, the column moves,
// "Save Current as Default", symbols and desk orders dropped on it, the
// bars' right button and the print commands.
#include "LevelTwoFixture.h"
#include "../PrintTestSupport.h"

#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/Printing.h"

#include <filesystem>
#include <unistd.h>

namespace {

using namespace leveltwo_test;

std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

TEST(LevelTwoDoubleClick, TheSideFollowsTheGridTakeJoinAndThePosition)
{
    struct Case {
        bool bid, takeJoin;
        int position;
        const char* side;
    } const cases[] = {
        {true, false, 0, "BUY"},   {false, false, 200, "SELL"}, {false, false, 0, "SSHRT"},
        {false, false, -100, "SSHRT"}, {false, true, 0, "BUY"},  {true, true, 100, "SELL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Narrow(CLevelTwoView::DoubleClickSide(c.bid, c.takeJoin, c.position)), c.side)
            << c.bid << c.takeJoin << c.position;
}

class LevelTwoMouse : public LevelTwoWindow {
protected:
    void SetUp() override
    {
        LevelTwoWindow::SetUp();
        qel::gui::ClearPopupMenuAnswers();
        qel::gui::TakePopupMenuRecords();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        qel::gui::SetDragDriver(nullptr);
        qel::gui::ClearPopupMenuAnswers();
        qel::gui::ClearMessageBoxAnswers();
        LevelTwoWindow::TearDown();
    }
    CLevelTwoFrame* OpenWithBook()
    {
        m_frame = Open();
        if (m_frame == nullptr)
            return nullptr;
        // The login's destination list resets the order entry bar when it
        // comes; on a loaded machine it may come after the window opened.
        if (!H.PumpUntil([&] { return H.Global->FindPropDest(_T("*"), 'E') != nullptr; }))
            return nullptr;
        m_frame->MoveWindow(40, 40, 560, 360);
        m_frame->ShowWindow(SW_SHOWNOACTIVATE);
        CLevelTwoView& view = *m_frame->View;
        view.ChangeSymbol(L"IBM", false, false);
        if (!H.PumpUntil([&] {
                m_frame->DataChanged = true;
                m_frame->OnBlinkTimer();
                return view.RowOfGridLine(true, 1) != nullptr && view.RowOfGridLine(false, 1) != nullptr;
            }))
            return nullptr;
        return m_frame;
    }
    // An internal drag of `text` onto the view.
    DROPEFFECT DragOnView(const CString& text)
    {
        DROPEFFECT answer = DROPEFFECT_NONE;
        qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) {
            answer = qel::gui::DropOnWindow(m_frame->View->GetSafeHwnd(), POINT{20, 20}, data, allowed);
            return answer;
        });
        DragUnicodeText(text);
        qel::gui::SetDragDriver(nullptr);
        return answer;
    }
    CString SymbolBox() const
    {
        CString text;
        m_frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL)->GetWindowText(text);
        return text;
    }
    CLevelTwoFrame* m_frame = nullptr;
};

TEST_F(LevelTwoMouse, AClickOpensTheMenuADragMovesTheFrame)
{
    ASSERT_NE(OpenWithBook(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    // Within 3 pixels: the menu, with its own items and the window menu's.
    view.BeginRightDrag(CPoint(30, 30));
    qel::gui::QueuePopupMenuAnswer(0);
    view.EndRightDrag(CPoint(33, 27));
    auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& item : menus[0].items)
        texts.push_back(Narrow(item.text));
    ASSERT_GE(texts.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
              (std::vector<std::string>{"Quick Change", "Highlight", "Remove Highlight"}));
    for (const char* entry : {"Resize Columns", "Remove Quote", "Actions", "View", "System", "Exit All"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), entry), texts.end()) << entry;
    EXPECT_FALSE(view.RightDragging);

    // Further: the frame follows the cursor and no menu opens.
    CRect before;
    m_frame->GetWindowRect(&before);
    view.BeginRightDrag(CPoint(30, 30));
    view.DragWindow(CPoint(70, 55));
    view.EndRightDrag(CPoint(70, 55));
    CRect after;
    m_frame->GetWindowRect(&after);
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 25);
    EXPECT_EQ(after.Width(), before.Width());
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty());

    // A grid's right click shows no menu with L1Click.
    H.Global->Settings.LevelTwoL1Click = true;
    GV_CELLNOTIFY notify{};
    notify.hdr.code = NM_RCLICK;
    notify.row = 1;
    view.SendMessage(WM_NOTIFY, IDC_L2_BID_GRID, reinterpret_cast<LPARAM>(&notify));
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty());
    EXPECT_FALSE(view.RightDragging);
    H.Global->Settings.LevelTwoL1Click = false;

    // A double click on the header does nothing; on a row with
    // DoubleClickAct 1 a Level 1 window opens.
    H.Global->Settings.LevelTwoDoubleClickAct = 1;
    const auto frames = H.Global->Frames.GetCount();
    view.OnGridDoubleClick(true, 0);
    EXPECT_EQ(H.Global->Frames.GetCount(), frames);
    view.OnGridDoubleClick(true, 1);
    EXPECT_EQ(H.Global->Frames.GetCount(), frames + 1);
}

// A left press on a book row, as the mouse gives it to the grid, proposes
// the row's price and latches the side that joins the row's side, or takes
// it with TakeJoin; with L1Click a Level 1 window opens instead.
TEST_F(LevelTwoMouse, ALeftPressOnABookRowProposesItsPriceAndSide)
{
    ASSERT_NE(OpenWithBook(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    CSettings& s = H.Global->Settings;
    const bool takeJoin = s.TakeJoin;
    view.ButtonHilite = 3;
    ASSERT_EQ(m_frame->OrderPosition, 0) << "flat: the selling side is a short sale";
    const auto press = [&](bool bid) {
        CGridCtrl& grid = bid ? view.BidGrid : view.AskGrid;
        CRect cell;
        EXPECT_TRUE(grid.GetCellRect(1, (bid ? view.BidColumnIndex : view.AskColumnIndex)[CLevelTwoView::KindMaker],
                                     &cell));
        const CPoint client = cell.CenterPoint();
        CPoint screen = client;
        grid.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        grid.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    };
    struct Case {
        bool bid, takeJoin;
        bool buy; // else the short sale
    } const cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bid ? "bid" : "ask") + (c.takeJoin ? ", take" : ", join"));
        s.TakeJoin = c.takeJoin;
        const CBidAskRow* row = view.RowOfGridLine(c.bid, 1);
        ASSERT_NE(row, nullptr);
        const CString price = H.Global->FormatPriceEx(row->PriceValue(), view.Precision);
        bar.SetPriceText(_T("1"));
        bar.HighlightSide(0);
        press(c.bid);
        EXPECT_TRUE(H.PumpUntil([&] { return bar.PriceText() == price && (bar.BuyHilite || bar.ShortHilite); }))
            << Narrow(bar.PriceText());
        EXPECT_EQ(bar.BuyHilite, c.buy);
        EXPECT_EQ(bar.ShortHilite, !c.buy);
    }
    s.TakeJoin = takeJoin;

    s.LevelTwoL1Click = true;
    const auto frames = H.Global->Frames.GetCount();
    bar.SetPriceText(_T("1"));
    press(true);
    EXPECT_TRUE(H.PumpUntil([&] { return H.Global->Frames.GetCount() == frames + 1; })) << "a Level 1 window opens";
    EXPECT_EQ(Narrow(bar.PriceText()), "1") << "the bar is left as it was";
    s.LevelTwoL1Click = false;
}

TEST_F(LevelTwoMouse, ARightClickOnAGridRowMakesItTheMenusRow)
{
    ASSERT_NE(OpenWithBook(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    view.HiliteSpecEcn = true;
    CBidAskRow* row = view.RowOfGridLine(true, 1);
    ASSERT_NE(row, nullptr);
    // The press and release as the mouse gives them to the grid, with the
    // pointer on the grid line's maker cell.
    const auto click = [&](int line) {
        CRect cell;
        EXPECT_TRUE(view.BidGrid.GetCellRect(line, view.BidColumnIndex[CLevelTwoView::KindMaker], &cell));
        const CPoint client = cell.CenterPoint();
        CPoint screen = client;
        view.BidGrid.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        bool pressed = false;
        view.BidGrid.PostMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(client.x, client.y));
        view.BidGrid.PostMessage(WM_RBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        view.PostMessage(WM_NULL);
        return H.PumpUntil([&] {
            pressed = !qel::gui::TakePopupMenuRecords().empty() || pressed;
            return pressed;
        });
    };
    qel::gui::QueuePopupMenuAnswer(ID_L2_HIGHLIGHT);
    ASSERT_TRUE(click(1)) << "the row's menu opens";
    EXPECT_EQ(view.Book.MenuRow, row);
    EXPECT_TRUE(H.PumpUntil([&] { return row->ChosenMaker; })) << "Highlight acts on the row clicked";
    // The header line is no row: the menu's row commands have no target.
    if (!view.ShowHeader)
        view.SendMessage(WM_COMMAND, ID_L2_COLUMN_HEADERS);
    ASSERT_TRUE(view.ShowHeader);
    qel::gui::QueuePopupMenuAnswer(0);
    ASSERT_TRUE(click(0));
    EXPECT_EQ(view.Book.MenuRow, nullptr);
    qel::gui::ClearPopupMenuAnswers();
}

TEST_F(LevelTwoMouse, HighlightsColumnMovesAndTheTemplateSave)
{
    ASSERT_NE(OpenWithBook(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    view.HiliteSpecEcn = true;
    CBidAskRow* row = view.RowOfGridLine(true, 1);
    ASSERT_NE(row, nullptr);
    const CString maker = row->Participant;
    view.Book.MenuRow = row;
    EXPECT_EQ(trading_test::UpdateOf(view, ID_L2_HIGHLIGHT).enabled, 1);
    EXPECT_EQ(trading_test::UpdateOf(view, ID_L2_REMOVE_HIGHLIGHT).enabled, 0);
    view.OnHighlight();
    EXPECT_TRUE(row->ChosenMaker);
    CStringList* star = nullptr;
    ASSERT_TRUE(view.SymbolMakers.Lookup(L"*", star) && star != nullptr);
    EXPECT_NE(star->Find(maker), nullptr);
    CStringList* own = nullptr;
    if (!view.SymbolMakers.Lookup(L"IBM", own) || own == nullptr) {
        own = new CStringList(10);
        view.SymbolMakers.SetAt(L"IBM", own);
    }
    own->AddTail(maker);
    EXPECT_EQ(trading_test::UpdateOf(view, ID_L2_REMOVE_HIGHLIGHT).enabled, 1);
    view.OnRemoveHighlight();
    EXPECT_FALSE(row->ChosenMaker);
    EXPECT_EQ(star->Find(maker), nullptr);
    EXPECT_EQ(own->Find(maker), nullptr) << "taken from both lists";
    // Gone from the book, the row is no menu row any more.
    view.Book.MenuRow = row;
    view.Book.ClearBook(false);
    EXPECT_EQ(view.Book.MenuRow, nullptr);
    view.OnHighlight();
    view.OnRemoveQuote();

    // Column moves: 5 to 2 lands at 2, 2 to 5 at 4, a position outside the
    // grid's columns changes nothing.
    auto kinds = [&] {
        CLevelTwoView::ColumnArray columns;
        view.StoreBidColumns(columns);
        std::vector<int> out;
        for (int i = 0; i < columns.GetSize(); ++i)
            out.push_back(columns[i].Id);
        return out;
    };
    const std::vector<int> start = kinds();
    ASSERT_GE(start.size(), 6u);
    view.SendMessage(WM_GRID_COLUMNMOVED, IDC_L2_BID_GRID, MAKELPARAM(5, 2));
    std::vector<int> expected = start;
    int moved = expected[5];
    expected.erase(expected.begin() + 5);
    expected.insert(expected.begin() + 2, moved);
    EXPECT_EQ(kinds(), expected);
    const std::vector<int> middle = kinds();
    view.SendMessage(WM_GRID_COLUMNMOVED, IDC_L2_BID_GRID, MAKELPARAM(2, 5));
    expected = middle;
    moved = expected[2];
    expected.erase(expected.begin() + 2);
    expected.insert(expected.begin() + 4, moved);
    EXPECT_EQ(kinds(), expected);
    const std::vector<int> last = kinds();
    view.SendMessage(WM_GRID_COLUMNMOVED, IDC_L2_BID_GRID, MAKELPARAM(9, 1));
    EXPECT_EQ(kinds(), last);

    // "Save Current as Default" writes the template and keeps the name.
    const CString own2 = m_frame->SectionName;
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendMessage(WM_COMMAND, ID_L2_SAVE_AS_DEFAULT);
    EXPECT_EQ(m_frame->SectionName, own2);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Narrow(boxes[0].text), "Defaults saved.");
    EXPECT_NE(Key(L"LevelTwo-0", L"BidCols", DefIni()), "<absent>");
}

TEST_F(LevelTwoMouse, DropsOfSymbolsAndDeskOrders)
{
    ASSERT_NE(OpenWithBook(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    // A record without a tag-2 entry loads its first symbol.
    CDragAndDropInfo info;
    info.m_SymList.AddTail(L"MSFT");
    info.m_SymList.AddTail(L"AAPL");
    EXPECT_EQ(qel::gui::DropTextOnWindow(view.GetSafeHwnd(), CPoint(20, 20), info.IncodeFixString(), DROPEFFECT_COPY),
              static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(Narrow(SymbolBox()), "MSFT");
    EXPECT_TRUE(H.PumpUntil([&] { return m_frame->BaseSymbol == L"MSFT"; })) << H.LogText();
    // The senders' records load their tag-2 entry: a position row's (its
    // underlying or symbol, the account in tag 3), an option chain row's
    // (the option in tag 1, its underlying in tag 2). A row with an empty
    // symbol is skipped with its fields.
    CDragAndDropInfo position;
    position.m_SymList.AddTail(L"ORCL");
    position.m_AcctList.AddTail(L"ORCL");
    position.m_ExtraList.AddTail(L"DEMO-A1");
    CDragAndDropInfo option;
    option.m_SymList.AddTail(L"AAPL240119C185");
    option.m_AcctList.AddTail(L"AAPL");
    struct Case {
        const char* what;
        CString record;
        const wchar_t* symbol;
    } const cases[] = {
        {"position row", position.IncodeFixString(), L"ORCL"},
        {"option chain row", option.IncodeFixString(), L"AAPL"},
        {"first row without a symbol", L"1=~2=IBM~1=CSCO~2=CSCO~", L"CSCO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qel::gui::DropTextOnWindow(view.GetSafeHwnd(), CPoint(20, 20), c.record, DROPEFFECT_COPY),
                  static_cast<DROPEFFECT>(DROPEFFECT_COPY));
        EXPECT_EQ(Narrow(SymbolBox()), Narrow(c.symbol));
        EXPECT_TRUE(H.PumpUntil([&] { return m_frame->BaseSymbol == c.symbol; })) << H.LogText();
    }
    // Empty text is a drop done that changes nothing.
    EXPECT_EQ(qel::gui::DropTextOnWindow(view.GetSafeHwnd(), CPoint(20, 20), CString(), DROPEFFECT_COPY),
              static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(Narrow(SymbolBox()), "CSCO");

    // Unreadable desk order records are refused, dropped from another
    // program or dragged in this one.
    for (const CString& bad : {CString(L"_QEL~a~b~c~x~d~77~1~e~f~"), CString(L"_QEL~a~b~c~1~d~99999999999~1~e~f~"),
                               CString(L"_QEL~~~")}) {
        SCOPED_TRACE(Narrow(bad));
        EXPECT_EQ(qel::gui::DropTextOnWindow(view.GetSafeHwnd(), CPoint(20, 20), bad, DROPEFFECT_COPY),
                  static_cast<DROPEFFECT>(DROPEFFECT_NONE));
        EXPECT_EQ(DragOnView(bad), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
        EXPECT_FALSE(m_frame->DeskMode);
    }
    // A desk order record dropped from another program (the desk's): the
    // desk bar shows and the symbol box is disabled. The cache holds no such
    // desk order, which the desk bar says.
    for (int i = 0; i < 8; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    const CString record = L"_QEL~a~b~c~1~d~77~1~e~f~";
    EXPECT_EQ(qel::gui::DropTextOnWindow(view.GetSafeHwnd(), CPoint(20, 20), record, DROPEFFECT_COPY),
              static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_TRUE(m_frame->DeskMode);
    EXPECT_FALSE(m_frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL)->IsWindowEnabled());
    EXPECT_TRUE(m_frame->DeskBar.IsWindowVisible());
    CDeskOrder* desk = nullptr;
    ASSERT_TRUE(m_frame->DeskOrderInfo.Lookup(77, desk) && desk != nullptr);
    EXPECT_TRUE(desk->Flag);
    EXPECT_EQ(Narrow(desk->Account), "d");
    EXPECT_EQ(Narrow(desk->Tif), "e");
    EXPECT_EQ(Narrow(desk->Price), "c");
    EXPECT_EQ(Narrow(desk->Destination), "f");
    // This program's own drag of the same id replaces the entry, with the
    // four texts kept whole, however long.
    const CString longText(L'Z', 300);
    const CString own = L"_QEL~a~b~" + longText + L"~1~g~77~0~e~" + longText + L"~";
    EXPECT_EQ(DragOnView(own), static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(m_frame->DeskOrderInfo.GetCount(), 1);
    ASSERT_TRUE(m_frame->DeskOrderInfo.Lookup(77, desk) && desk != nullptr);
    EXPECT_FALSE(desk->Flag);
    EXPECT_EQ(Narrow(desk->Account), "g");
    EXPECT_EQ(desk->Price, longText);
    EXPECT_EQ(desk->Destination, longText);
    // Fields missing at the end stay empty.
    EXPECT_TRUE(view.DropText(L"_QEL~a~b~c~1~h~78~0~"));
    ASSERT_TRUE(m_frame->DeskOrderInfo.Lookup(78, desk) && desk != nullptr);
    EXPECT_EQ(Narrow(desk->Account), "h");
    EXPECT_TRUE(desk->Tif.IsEmpty());
    EXPECT_TRUE(desk->Destination.IsEmpty());
    EXPECT_NE(qel::gui::TakeMessageBoxRecords().size(), 0u);
    qel::gui::ClearMessageBoxAnswers();
}

TEST_F(LevelTwoMouse, TheBarsPassTheRightButtonToTheView)
{
    ASSERT_NE(OpenWithBook(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    struct Case {
        const char* what;
        CWnd* bar;
    } const cases[] = {
        {"level I bar", &m_frame->LevelOneBar},     {"BBO bar", &m_frame->BboBar},
        {"expanded quote bar", &m_frame->ExQuoteBar}, {"status bar", &m_frame->StatusBar},
        {"today's close bar", &m_frame->TodayCloseBar}, {"depth bar", &m_frame->DepthBar},
        {"hot button bar", &m_frame->HotButtonBar},   {"order entry bar", &m_frame->OrderEntryBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.bar->GetSafeHwnd(), nullptr);
        // The press lands at the bar's point moved into the view: the point
        // plus the bar's window origin less the view's, on the screen.
        CRect barRect, viewRect;
        c.bar->GetWindowRect(&barRect);
        view.GetWindowRect(&viewRect);
        CPoint expected(4 + barRect.left - viewRect.left, 3 + barRect.top - viewRect.top);
        view.ClientToScreen(&expected);
        c.bar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 3));
        EXPECT_TRUE(view.RightDragging);
        EXPECT_EQ(view.RightPressPoint, expected);
        qel::gui::QueuePopupMenuAnswer(0);
        c.bar->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 4));
        EXPECT_FALSE(view.RightDragging);
        EXPECT_EQ(qel::gui::TakePopupMenuRecords().size(), 1u) << "a click opens the menu";
        qel::gui::ClearPopupMenuAnswers();

        // A drag on the bar moves the frame and opens no menu.
        CRect before;
        m_frame->GetWindowRect(&before);
        c.bar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 3));
        c.bar->SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(44, 23));
        c.bar->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(44, 23));
        CRect after;
        m_frame->GetWindowRect(&after);
        EXPECT_EQ(after.TopLeft() - before.TopLeft(), CSize(40, 20));
        EXPECT_EQ(after.Size(), before.Size());
        EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty());
        EXPECT_FALSE(view.RightDragging);
        m_frame->MoveWindow(40, 40, 560, 360);
    }
    // Without a press first, a move on a bar moves nothing.
    CRect before;
    m_frame->GetWindowRect(&before);
    m_frame->BboBar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(60, 5));
    CRect after;
    m_frame->GetWindowRect(&after);
    EXPECT_EQ(after, before);
}

TEST_F(LevelTwoMouse, ThePrintCommandsRunTheJobAndPrintNothing)
{
    ASSERT_NE(OpenWithBook(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    qel::gui::TakePrintDialogRecords();
    // Print asks the print dialog; cancelled, no job runs.
    qel::gui::PrintDialogAnswer cancel;
    cancel.ok = false;
    qel::gui::QueuePrintDialogAnswer(cancel);
    view.SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_EQ(qel::gui::TakePrintDialogRecords().size(), 1u);
    qel::gui::ClearPrintDialogAnswers();

    // Print direct: no dialog, one empty page on the current set-up.
    const std::filesystem::path pdf = std::filesystem::temp_directory_path()
                                      / ("level-two-direct-" + std::to_string(::getpid()) + ".pdf");
    std::filesystem::remove(pdf);
    const qel::gui::PrinterSetup saved = qel::gui::CurrentPrinterSetup();
    qel::gui::CurrentPrinterSetup().outputFile = qel::FromNativePath(pdf.string());
    view.SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    qel::gui::CurrentPrinterSetup() = saved;
    EXPECT_TRUE(qel::gui::TakePrintDialogRecords().empty());
    EXPECT_TRUE(std::filesystem::exists(pdf));
    std::filesystem::remove(pdf);

    // The preview shows one blank page, whatever the book holds.
    int previews = 0;
    qel::gui::SetPreviewSink([&](const std::vector<QImage>&) { ++previews; });
    view.SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    qel::gui::SetPreviewSink(nullptr);
    EXPECT_EQ(previews, 1);
    CPrintInfo info;
    const auto pages = trading_test::PreviewPages(view, info);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].IsOneColour());
    EXPECT_EQ(pages[0].GetPixel(pages[0].Width() / 2, pages[0].Height() / 2), RGB(255, 255, 255));
    EXPECT_TRUE(pages[0].SavePng(qel::Utf8ToWide(PngPath("level-two-print.png").c_str())));
}

} // namespace
