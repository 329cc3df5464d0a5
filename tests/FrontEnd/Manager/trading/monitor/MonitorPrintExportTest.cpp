// The monitor's output: printing (to a PDF file and on preview pages),
// Switch to Focus Window, the list and basket exports' files, and
// Add/Replace Filter on a right-clicked cell.
#include "MonitorFixture.h"

#include "../PrintTestSupport.h"
#include "../WindowTestSupport.h"

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/trading/monitor/TemplateItem.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Manager/trading/monitor/TradeMonitorIds.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/Printing.h"
#include "Platform/Gui/WinCtrl.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace monitor_test;

// Lays the text out as UTF-16, low byte first, so that it can be compared with a file's raw bytes:
// "A" becomes 41 00. Neither a byte order mark nor a closing NUL is added; a test that expects one
// writes it out itself. The low 16 bits of each character are kept, so the expected texts have to
// stay within that range.
std::string Utf16(const CString& text)
{
    std::string bytes;
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto unit = static_cast<unsigned>(text[i]);
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>((unit >> 8) & 0xFF));
    }
    return bytes;
}

// Binary mode keeps "\r\n" and NUL bytes as they are on disk, which the export tests compare
// exactly. A file that cannot be opened reads as an empty string, so a missing export shows up as
// a failed comparison and not as an error here.
std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Dark pixels of a preview page in bands of text lines, top to bottom: per
// line the right end of its ink.
std::vector<int> LineRightEnds(const qel::gui::CWindowImage& page)
{
    // One entry is made per run of neighbouring pixel rows that hold ink. If rows 10 to 19 are
    // inked and reach x = 200 on one row and 230 on another, the entry is 230; the blank row 20
    // ends the run. Text lines must therefore have at least one blank pixel row between them to
    // count apart.
    std::vector<int> ends;
    bool inLine = false;
    for (int y = 0; y < page.Height(); ++y) {
        // Stays -1 when the row has no dark pixel. Because x rises, the last dark pixel found is
        // the rightmost one.
        int right = -1;
        for (int x = 0; x < page.Width(); ++x) {
            // All three channels must be below 128, so pale edge pixels and a strong single colour
            // such as pure red do not count as ink.
            const COLORREF c = page.GetPixel(x, y);
            if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128)
                right = x;
        }
        if (right >= 0 && !inLine)
            ends.push_back(right);
        else if (right >= 0)
            ends.back() = std::max(ends.back(), right);
        // Carried to the next row: it decides whether that row opens a new entry or widens the
        // last one.
        inLine = right >= 0;
    }
    return ends;
}

// A window that records the symbols handed to the focus windows.
class PickFrame : public CBaseFrame {
public:
    PickFrame() : CBaseFrame(150) {}
    // Empty picks are recorded as well, so a test can tell "an empty symbol was sent" from
    // "nothing was sent". The text is kept narrow to compare directly with plain literals.
    void OnSymbolPicked(CDataSocket*, CBaseFrame*, const CString& symbol) override
    {
        Picked.push_back(CStringA(symbol).GetString());
    }
    std::vector<std::string> Picked;
};

// Adds to the monitor window fixture a scratch folder and clean queues for message boxes and file
// dialogs. A test queues its answers first and then sends the command, because the command asks
// for them while SendMessage is still running.
class MonitorOutput : public MonitorWindow {
protected:
    void SetUp() override
    {
        MonitorWindow::SetUp();
        // Answers and records are kept outside the fixture and outlive a test. An answer left over
        // from an earlier one would be given to the wrong box, and an old record would spoil the
        // counts, so both kinds are emptied after the base class has finished its own set-up.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        qel::gui::ClearFileDialogAnswers();
        qel::gui::TakeFileDialogRecords();
        // The process id keeps test programs that run at the same time apart. Tests within one
        // process share the name, which is why TearDown removes the folder with its contents.
        Folder = std::filesystem::temp_directory_path() / ("qel-monitor-output-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::ClearFileDialogAnswers();
        std::filesystem::remove_all(Folder);
        MonitorWindow::TearDown();
    }
    // Gives the window a fixed size and handles the pending messages before the view is handed
    // out, so column and page layouts do not depend on where or how large the window opened.
    CSingleMonitorView& OpenView()
    {
        CSingleMonitorFrame* frame = Open();
        EXPECT_NE(frame, nullptr);
        frame->MoveWindow(0, 0, 1000, 400);
        qel::gui::PumpPending();
        return ViewOf(*frame);
    }
    // Takes row positions counted from 0, not record ids. The old selection is cleared first, so
    // an empty list means "nothing selected", which the print tests use to get all rows. The
    // selection mark ends on the last row given.
    static void SelectItems(CSingleMonitorView& view, std::initializer_list<int> items)
    {
        CListCtrl& list = view.List();
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, 0, LVIS_SELECTED);
        for (int item : items) {
            list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
            list.SetSelectionMark(item);
        }
    }
    // A direct job into a PDF file: the file's pages.
    int PrintToPdf(CView& view, CPrintInfo& info, const std::string& name)
    {
        const std::string pdf = (Folder / name).string();
        qel::gui::PrinterSetup& setup = qel::gui::CurrentPrinterSetup();
        // The printer setup is shared, so the output file is put into it just for the time
        // OnPreparePrinting runs and the saved copy goes back straight after. From there on the
        // job finds its file through info.m_setup, which means the file must be set before that
        // call and not later.
        const qel::gui::PrinterSetup saved = setup;
        setup.outputFile = qel::Utf8ToWide(pdf.c_str());
        // A direct job prepares without showing the print dialog, which nobody would answer here.
        info.m_bDirect = TRUE;
        EXPECT_TRUE(view.OnPreparePrinting(&info));
        setup = saved;
        const HDC printer = qel::gui::CreatePrinterDC(info.m_setup);
        EXPECT_NE(printer, nullptr);
        // No page count can equal -1, so the caller's comparison fails too.
        if (printer == nullptr)
            return -1;
        CDC dc;
        dc.Attach(printer);
        EXPECT_TRUE(view.PrintOnDC(&dc, &info));
        // The handle is detached before it is deleted, or the CDC would delete it a second time
        // when it goes out of scope. The file is read after the device context is gone.
        dc.Detach();
        ::DeleteDC(printer);
        const std::string bytes = ReadBytes(pdf);
        EXPECT_EQ(bytes.substr(0, 4), "%PDF");
        int pages = 0;
        // The search text is also the start of "/Type /Pages", the page tree's node, so 12
        // characters are compared to leave that one out. A file with one tree node and two page
        // objects gives three hits: 0 + 1 + 1 = 2 pages.
        for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
            pages += bytes.compare(at, 12, "/Type /Pages") != 0;
        return pages;
    }
    // Puts the picture beside the running module by replacing what follows the last slash:
    // "/out/tests" and "a.png" give "/out/a.png". Without a slash rfind gives npos, npos + 1 is 0,
    // and the bare name is left.
    static std::string Picture(const char* name)
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1) + name;
    }
    // The export file of the window, remembered and reused.
    CString UseExportFile(CSingleMonitorView& view, const char* name)
    {
        // With this flag and a file name set, the list export writes without opening the file
        // dialog. A test that uses this must not queue a dialog answer, since nothing would take
        // it.
        view.Settings.SameExpFile = true;
        view.Settings.ExportFile = CString((Folder / name).string().c_str());
        return view.Settings.ExportFile;
    }
    // Taking the records empties them, so each call reports the boxes shown since the call before.
    // Calling it and dropping the result is a way to start counting afresh.
    std::vector<CString> BoxTexts()
    {
        std::vector<CString> texts;
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            texts.push_back(box.text);
        return texts;
    }

    std::filesystem::path Folder;
};

// ------------------------------------------------------------- the menus

constexpr POINT MenuAt{40, 30};
// A timer callback has no argument to hand a result back through, so it reports here. The test
// resets the flag before starting the timer.
bool g_menuGrabbed = false;

// Runs from the timer while TrackPopupMenu is still waiting inside its own message loop. EndMenu
// is what lets that call return; without it the test would wait for a click that never comes.
void GrabActionsMenu(HWND, UINT, UINT_PTR, DWORD)
{
    // Starts two pixels outside the menu's corner to include its border. With the menu at (40, 30)
    // the area runs from (38, 28) to (340, 450).
    const RECT area{MenuAt.x - 2, MenuAt.y - 2, MenuAt.x + 300, MenuAt.y + 420};
    const qel::gui::CWindowImage image = qel::gui::GrabScreen(area);
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    // A picture of a single colour means no menu was on the screen. The checks run from left to
    // right, so such a picture is not saved.
    g_menuGrabbed = !image.IsNull() && !image.IsOneColour() &&
                    image.SavePng(qel::Utf8ToWide((folder + "monitor-actions-menu.png").c_str()));
    EndMenu();
}

TEST_F(MonitorOutput, TheMenusOfferTheOutputCommands)
{
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(IDR_TM_TEMPLATE));
    CMenu* actions = bar.GetSubMenu(0);
    ASSERT_NE(actions, nullptr);
    // The ids are compared as plain numbers. The later tests send the same numbers in WM_COMMAND,
    // so a changed id in the menu fails here first, with the item's text in the message.
    const std::pair<const wchar_t*, UINT> items[] = {{L"&Print...", 57607},
                                                     {L"Print Pre&view", 57609},
                                                     {L"Switch to Focus Window", 32851}};
    for (const auto& [text, id] : items)
        EXPECT_EQ(trading_test::FindCommand(actions, text), id) << CStringA(text).GetString();
    const std::pair<const wchar_t*, std::vector<UINT>> popups[] = {{L"Export", {32924, 33270}},
                                                                   {L"Export to Basket", {33271, 33272}}};
    // A popup has no command id of its own, so it is found by its text and position. The text is
    // compared whole, which keeps "Export" from matching "Export to Basket". An entry that is no
    // popup gives a null submenu and stops at the assertion.
    for (const auto& [name, ids] : popups) {
        CMenu* found = nullptr;
        for (UINT i = 0; i < actions->GetMenuItemCount(); ++i) {
            CString text;
            actions->GetMenuString(i, text, MF_BYPOSITION);
            if (text == name)
                found = actions->GetSubMenu(static_cast<int>(i));
        }
        ASSERT_NE(found, nullptr) << CStringA(name).GetString();
        ASSERT_EQ(found->GetMenuItemCount(), 2u);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(found->GetMenuItemID(i), ids[static_cast<std::size_t>(i)]);
    }
    CMenu context;
    ASSERT_TRUE(context.LoadMenu(IDR_TM_CONTEXT));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(trading_test::FindCommand(context.GetSubMenu(i), _T("Add/Replace Filter")), 33168u) << i;

    if (!qel::gui::OnRealDisplay())
        return; // the picture is grabbed from a real display (the Xvfb run)
    AddOrder(1);
    CSingleMonitorView& view = OpenView();
    CFrameWnd* frame = view.GetParentFrame();
    // The window starts at x = 400, clear of the grabbed area that ends at 340, so the picture
    // shows the menu and not the list behind it.
    frame->MoveWindow(400, 100, 700, 300);
    frame->ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    g_menuGrabbed = false;
    ::SetTimer(frame->GetSafeHwnd(), 79, 600, GrabActionsMenu);
    // Blocks until the timer, due after 600 ms, has grabbed the picture and ended the menu. The
    // timer repeats, so it is stopped directly afterwards.
    actions->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, MenuAt.x, MenuAt.y, frame);
    ::KillTimer(frame->GetSafeHwnd(), 79);
    EXPECT_TRUE(g_menuGrabbed);
}

// ------------------------------------------------------------- printing

TEST_F(MonitorOutput, PrintedTextsAndAlignment)
{
    // The first argument chooses "selected" or "all", the second is the page number: page 1 has
    // the plain title and page 2 adds " (cont.)".
    EXPECT_EQ(CPsPrinter::ReportTitle(true, 1, _T("Trading Monitor"), TmPrintedRowsName(0)),
              CString(_T("Report:  Trading Monitor - selected orders")));
    EXPECT_EQ(CPsPrinter::ReportTitle(false, 2, _T("Trading Monitor"), TmPrintedRowsName(2)),
              CString(_T("Report:  Trading Monitor - all executions (cont.)")));
    // Tabs 0 and 4 print the same word: the report line does not tell prior date orders from
    // today's.
    const std::pair<int, const wchar_t*> rows[] = {
        {0, L"orders"}, {1, L"open orders"}, {2, L"executions"}, {3, L"prior date executions"}, {4, L"orders"}};
    for (const auto& [tab, name] : rows)
        EXPECT_EQ(TmPrintedRowsName(tab), CString(name)) << tab;
    // These are column ids, not positions. Among them 6 is the Qty column and goes right, 28 is
    // Cxl and is centred, 8 is Sym and stays left.
    const std::pair<int, int> aligned[] = {{6, DT_RIGHT},   {54, DT_RIGHT}, {200, DT_RIGHT}, {28, DT_CENTER},
                                           {226, DT_CENTER}, {8, DT_LEFT},   {95, DT_LEFT},   {241, DT_LEFT}};
    for (const auto& [id, align] : aligned)
        EXPECT_EQ(TmPrintAlignment(id), align) << id;
}

TEST_F(MonitorOutput, ThreeSelectedOrdersOfFiveHundredPrintOnePage)
{
    for (int id = 1; id <= 500; ++id)
        AddOrder(id);
    CSingleMonitorView& view = OpenView();
    ASSERT_EQ(view.List().GetItemCount(), 500);
    // The rows lie near the top, in the middle and at the very end of the list. One printed page
    // shows that the job counts selected rows and not the span from the first to the last.
    SelectItems(view, {3, 250, 499});
    CPrintInfo info;
    EXPECT_EQ(PrintToPdf(view, info, "selected.pdf"), 1);
    // The flag is set while the job is prepared, from whether any row is selected. The second half
    // of the test clears the selection and finds it false again.
    EXPECT_TRUE(view.Printer.Selection);
    EXPECT_EQ(info.GetMaxPage(), 1u);
    const CPsPrintLayout layout = view.PrintLayout();
    EXPECT_EQ(CPsPrinter::ReportTitle(view.Printer.Selection, 1, layout.Window, layout.Rows),
              CString(_T("Report:  Trading Monitor - selected orders")));
    EXPECT_EQ(layout.PrintedPositions, layout.Columns - 1) << "the filler has no heading";

    // All 500 rows take pages of the job's rows; the printer's font made
    // for the PDF job's resolution is made again for the preview's.
    SelectItems(view, {});
    CPrintInfo all;
    const auto pages = trading_test::PreviewPages(view, all);
    EXPECT_FALSE(view.Printer.Selection);
    // Also guards the division below: a page that holds no rows would otherwise divide by zero.
    ASSERT_GT(view.Printer.Lines, 20);
    // Rounds up to whole pages. At 40 rows a page this is (500 + 39) / 40 = 13, the last page
    // being half full.
    EXPECT_EQ(all.GetMaxPage(), static_cast<UINT>((500 + view.Printer.Lines - 1) / view.Printer.Lines));
    EXPECT_EQ(pages.size(), all.GetMaxPage());
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages[0].SavePng(qel::Utf8ToWide(Picture("monitor-print.png").c_str())));
}

TEST_F(MonitorOutput, TheSecondPageOfExecutionsContinuesTheReport)
{
    for (int id = 1; id <= 150; ++id)
        AddTrade(id);
    CSingleMonitorView& view = OpenView();
    view.ShowTab(2);
    ASSERT_EQ(view.List().GetItemCount(), 150);
    // With nothing selected all 150 rows are printed, which is what takes the report past its
    // first page.
    SelectItems(view, {});
    CPrintInfo info;
    const auto pages = trading_test::PreviewPages(view, info);
    ASSERT_GE(pages.size(), 2u) << view.Printer.Lines << " rows a page";
    EXPECT_EQ(view.PrintLayout().Rows, CString(_T("executions")));
    // The third line of ink is the report line: " (cont.)" makes it longer.
    const auto first = LineRightEnds(pages[0]), second = LineRightEnds(pages[1]);
    ASSERT_GE(first.size(), 3u);
    ASSERT_GE(second.size(), 3u);
    // The margin of 10 pixels keeps small drawing differences from passing as the longer title.
    EXPECT_GT(second[2], first[2] + 10);
    EXPECT_EQ(second[0], first[0]) << "the page number ends at the same edge";
    EXPECT_TRUE(pages[1].SavePng(qel::Utf8ToWide(Picture("monitor-print-executions.png").c_str())));

    // A fresh print info, so nothing of the preview carries over. The pages found in the file must
    // agree with the maximum that the job worked out for itself.
    CPrintInfo pdf;
    const int printed = PrintToPdf(view, pdf, "executions.pdf");
    EXPECT_EQ(printed, static_cast<int>(pdf.GetMaxPage()));
    EXPECT_GE(pdf.GetMaxPage(), 2u);
}

TEST_F(MonitorOutput, PrintIsOfferedOnlyWithRowsAndTheCancelCellPrintsAnX)
{
    CSingleMonitorView& empty = OpenView();
    EXPECT_EQ(trading_test::UpdateOf(empty, ID_FILE_PRINT).enabled, 0);
    EXPECT_EQ(trading_test::UpdateOf(empty, ID_FILE_PRINT_PREVIEW).enabled, 0);
    // The empty window is closed before orders are added, so the checks that follow look at a
    // second window opened with rows.
    empty.GetParentFrame()->DestroyWindow();

    // Three orders cover the cases of the Cxl cell: order 1 can be cancelled and prints "x", order
    // 2 has nothing left, and order 3 carries the flag bit 0x800000. The last two print an empty
    // cell.
    AddOrder(1);
    AddOrder(2, "A1", 'E', 0); // filled
    COrderUpdateItem& held = AddOrder(3);
    held.OrderFlags2 = 0x800000;
    CSingleMonitorView& view = OpenView();
    EXPECT_EQ(trading_test::UpdateOf(view, ID_FILE_PRINT).enabled, 1);
    EXPECT_EQ(trading_test::UpdateOf(view, ID_FILE_PRINT_PREVIEW).enabled, 1);
    const CPsPrintLayout layout = view.PrintLayout();
    const int cancel = view.GetColumnIndex(28);
    ASSERT_GE(cancel, 0);
    CListCtrl& list = view.List();
    for (int i = 0; i < list.GetItemCount(); ++i) {
        // Each list item carries a pointer to its row, so the expected text follows the record's
        // id whatever order the list shows.
        const auto* row = reinterpret_cast<const CTmOrderRow*>(list.GetItemData(i));
        EXPECT_EQ(layout.CellText(i, cancel), CString(row->Record->RecordId == 1 ? _T("x") : _T("")))
            << row->Record->RecordId;
        EXPECT_EQ(layout.CellText(i, view.GetColumnIndex(8)), CString(_T("IBM")));
    }
}

// ------------------------------------------------------------- Switch to Focus Window

TEST_F(MonitorOutput, SwitchToFocusWindowSendsTheOneSelectedSymbol)
{
    // AddOrder returns a reference to the stored record, so its fields can be changed before the
    // window opens and reads them.
    AddOrder(1).Sym = "MSFT";
    AddOrder(2);
    AddTrade(7).Sym = "AAPL";
    CSingleMonitorView& view = OpenView();
    PickFrame picker;
    // The frame list holds a pointer to a local object, so it must be taken out again before the
    // test returns. The checks in between are EXPECT and not ASSERT, which would leave early and
    // keep a dead pointer in the list.
    H.Global->Frames.AddTail(&picker);
    const auto run = [&] {
        picker.Picked.clear();
        view.SendMessage(WM_COMMAND, 32851);
        return picker.Picked;
    };
    SelectItems(view, {0, 1});
    // The result is one empty string and not an empty vector: the command still reaches the focus
    // windows, once, when the selection is not a single row.
    EXPECT_EQ(run(), std::vector<std::string>{""}) << "two rows: an empty symbol";
    SelectOrders(view, {1});
    EXPECT_EQ(run(), std::vector<std::string>{"MSFT"});
    SelectItems(view, {});
    EXPECT_EQ(run(), std::vector<std::string>{""});
    view.ShowTab(2);
    SelectItems(view, {0});
    EXPECT_EQ(run(), std::vector<std::string>{"AAPL"}) << "an execution's symbol";
    H.Global->Frames.RemoveAt(H.Global->Frames.Find(&picker));
}

// ------------------------------------------------------------- the list export

TEST_F(MonitorOutput, ExportSelectedWritesRowsTwoAndFiveAndTheNul)
{
    for (int id = 1; id <= 10; ++id)
        AddOrder(id);
    CSingleMonitorView& view = OpenView();
    ASSERT_EQ(view.List().GetItemCount(), 10);
    const CString file = UseExportFile(view, "rows.txt");
    // Selects, exports and reads the file back. The same file is written each time, so the second
    // call also shows that the old content is replaced and not added to.
    const auto exported = [&](std::initializer_list<int> items) {
        SelectItems(view, items);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        view.SendMessage(WM_COMMAND, 33270);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{_T("Data exported successfully.")});
        return ReadBytes(qel::ToNativePath(file));
    };
    // Rows 1 and 4 are the second and fifth. The closing NUL is one UTF-16 character, hence two
    // zero bytes.
    EXPECT_EQ(exported({1, 4}), Utf16(view.ExportListLine(1) + _T("\r\n") + view.ExportListLine(4) + _T("\r\n")) +
                                    std::string(2, '\0'))
        << "no mark, a line end after each, one NUL";
    // Whether a line end follows depends on the row's place in the list, not in the selection: row
    // 9 is the last of ten and gets none even though it is exported alone.
    EXPECT_EQ(exported({9}), Utf16(view.ExportListLine(9)) + std::string(2, '\0')) << "the list's last row has none";
    EXPECT_TRUE(qel::gui::TakeFileDialogRecords().empty()) << "the remembered file, unasked";
    EXPECT_EQ(view.ExportListLine(1).Left(12), CString(_T("IBM,BUY,100,"))) << "the empty cells before it leave no comma";
}

TEST_F(MonitorOutput, ExportedCellsAreQuotedAndFormulasDisarmed)
{
    COrderUpdateItem& order = AddOrder(1);
    // The comma inside the value makes the cell quoted, so the line still splits into the right
    // columns. In the next field a leading "=" gets an apostrophe in front, so a spreadsheet reads
    // it as text and not as a formula.
    order.Sym = "A,B";
    order.Dest = "=cmd|x";
    CSingleMonitorView& view = OpenView();
    const CString line = view.ExportListLine(0);
    EXPECT_EQ(line.Left(10), CString(_T("\"A,B\",BUY,"))) << CStringA(line).GetString();
    EXPECT_NE(line.Find(_T(",'=cmd|x")), -1) << CStringA(line).GetString();
}

TEST_F(MonitorOutput, ExportAllAsksForTheFileRemembersItAndSelectsEveryRow)
{
    for (int id = 1; id <= 3; ++id)
        AddOrder(id);
    CSingleMonitorView& view = OpenView();
    SelectItems(view, {});
    EXPECT_EQ(trading_test::UpdateOf(view, 33270).enabled, 0) << "nothing selected";
    EXPECT_EQ(trading_test::UpdateOf(view, 32924).enabled, 1);
    const CString chosen((Folder / "all.txt").string().c_str());

    // A cancelled dialog must leave no trace: no message box, and no remembered file that a later
    // export would use.
    qel::gui::FileDialogAnswer cancel;
    cancel.ok = false;
    qel::gui::QueueFileDialogAnswer(cancel);
    view.SendMessage(WM_COMMAND, 32924);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(view.Settings.ExportFile.IsEmpty()) << "cancelled";

    qel::gui::FileDialogAnswer answer;
    answer.paths = {chosen};
    qel::gui::QueueFileDialogAnswer(answer);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // Drops the record of the cancelled dialog, so the single record expected below belongs to the
    // second attempt.
    qel::gui::TakeFileDialogRecords();
    view.SendMessage(WM_COMMAND, 32924);
    const auto asked = qel::gui::TakeFileDialogRecords();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].open);
    EXPECT_NE(asked[0].flags & OFN_OVERWRITEPROMPT, 0u);
    ASSERT_FALSE(asked[0].filters.empty());
    EXPECT_EQ(asked[0].filters[0].description, CString(_T("Text Files (*.txt)")));
    EXPECT_EQ(BoxTexts(), std::vector<CString>{_T("Data exported successfully.")});
    // The selection was empty before the command, so it is the export itself that selected the
    // three rows.
    EXPECT_EQ(view.List().GetSelectedCount(), 3u);
    EXPECT_EQ(ReadBytes(qel::ToNativePath(view.Settings.ExportFile)),
              Utf16(view.ExportListLine(0) + _T("\r\n") + view.ExportListLine(1) + _T("\r\n") +
                    view.ExportListLine(2)) +
                  std::string(2, '\0'));

    // A folder that is not there: the box, no file.
    view.Settings.SameExpFile = true;
    // The parent folder does not exist. The export has to report this in a box and must not create
    // the folder.
    view.Settings.ExportFile = CString((Folder / "missing" / "x.txt").string().c_str());
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendMessage(WM_COMMAND, 32924);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{_T("Unable to open export file.")});
    EXPECT_FALSE(std::filesystem::exists(Folder / "missing"));
}

// ------------------------------------------------------------- baskets

TEST_F(MonitorOutput, TheBasketRecordOfAnOrder)
{
    COrderUpdateItem order;
    order.Sym = "XYZ";
    order.Side = 'B';
    order.Acct = "A1";
    order.Dest = "D1";
    order.Tif = 'D';
    // Solicited and pre-open included: the order's time in force stays DAY.
    order.OrderFlags2 = 0x4 | 0x80;
    order.PriceType = 1;
    order.Qty = 100;
    order.Display = 100;
    CTemplateItem record;
    // A field the order does not supply: it has to come out unchanged as "15=kept", so filling a
    // record leaves such texts alone.
    record.Text15 = _T("kept");
    FillTemplateItem(record, order);
    // The whole text is compared, which fixes the order of the fields as well: 17 is followed by
    // 21, 20 and 19. The record itself ends in "\n" alone, while the basket file below ends its
    // line in "\r\n".
    EXPECT_EQ(record.SerializeTemplateItem(), CString(_T("1=XYZ~2=BUY~3=A1~4=D1~5=DAY~6=MKT~8=100~15=kept~17=100~21=0~20=0~19=0~\n")));
}

TEST_F(MonitorOutput, ExportToBasketWritesTheSelectedOrdersAndNothingOnATradeTab)
{
    COrderUpdateItem& first = AddOrder(1);
    first.Sym = "XYZ";
    first.Dest = "D1";
    first.Tif = 'D';
    first.PriceType = 1;
    first.Display = 100;
    AddOrder(2).Sym = "QQQ";
    // Gives the executions tab a row, so that the export doing nothing there at the end is due to
    // the tab and not to an empty list.
    AddTrade(5);
    CSingleMonitorView& view = OpenView();
    const CString path((Folder / "basket.txt").string().c_str());
    qel::gui::FileDialogAnswer answer;
    answer.paths = {path};
    qel::gui::QueueFileDialogAnswer(answer);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    SelectOrders(view, {1});
    view.SendMessage(WM_COMMAND, 33272);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{_T("Data exported successfully.")});
    const auto asked = qel::gui::TakeFileDialogRecords();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(view.Settings.ExportFile.IsEmpty()) << "the basket's file is not remembered";
    const std::string bytes = ReadBytes(qel::ToNativePath(path));
    // Unlike the list export, the basket file starts with the UTF-16 byte order mark FF FE and has
    // no NUL at the end.
    EXPECT_EQ(bytes, std::string("\xFF\xFE") +
                         Utf16(_T("1=XYZ~2=BUY~3=A1~4=D1~5=DAY~6=MKT~8=100~17=100~21=0~20=0~19=0~\r\n")));

    qel::gui::QueueFileDialogAnswer(answer);
    // The answers are taken in the order they were queued. The file now exists, so the question
    // about replacing it comes before the success box.
    qel::gui::QueueMessageBoxAnswer(IDYES); // replace the file
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendMessage(WM_COMMAND, 33271);
    qel::gui::TakeFileDialogRecords();
    CString text;
    ASSERT_TRUE(ReadUnicodeTextFile(path, text));
    EXPECT_EQ(view.List().GetSelectedCount(), 2u);
    EXPECT_NE(text.Find(_T("1=XYZ~")), -1);
    EXPECT_NE(text.Find(_T("1=QQQ~")), -1);
    // Throws the boxes of the second export away, so the check at the end sees what the trade tab
    // shows, if anything.
    BoxTexts();

    view.ShowTab(2);
    view.SendMessage(WM_COMMAND, 33271);
    EXPECT_TRUE(qel::gui::TakeFileDialogRecords().empty()) << "a trade tab asks nothing";
    EXPECT_TRUE(BoxTexts().empty());
}

// ------------------------------------------------------------- Add/Replace Filter

TEST_F(MonitorOutput, AbbreviatedSidesStandForTheirFullTexts)
{
    // The flag matters because one abbreviation can have two meanings: "SS" is "SSHRT" for an
    // order and "SLD SHRT" for an execution. A text that is not known gives "?" in both.
    struct Case {
        const wchar_t* brief;
        bool order;
        const wchar_t* full;
    } const cases[] = {
        {L"SS", true, L"SSHRT"},   {L"B", true, L"BUY"},      {L"BC", true, L"BUY CVR"}, {L"SSX", true, L"SSHRT EX"},
        {L"XX", true, L"?"},       {L"SS", false, L"SLD SHRT"}, {L"S+", false, L"SLD+"},   {L"XX", false, L"?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TmFullSideText(c.brief, c.order), CString(c.full)) << CStringA(c.brief).GetString() << c.order;
}

TEST_F(MonitorOutput, AddReplaceFilterMakesTheCellTheColumnsCondition)
{
    // The columns and the abbreviated sides are written before the window opens, since it takes
    // them from its section at that point.
    Write(Section, _T("AllOrderCols"), _T("28 1 8 5 6 12 15 16 17"));
    Write(Section, _T("AbbrevSide"), _T("1"));
    COrderUpdateItem& shortSale = AddOrder(1);
    shortSale.Side = 'T';
    shortSale.ExecInst = "G";
    shortSale.OrderTime = "20261229093015";
    shortSale.Qty = 3000; // shown grouped, "3,000"
    AddOrder(2).Dest = "X\nY";
    CSingleMonitorView& view = OpenView();
    ASSERT_TRUE(view.Settings.AbbrevSide);
    ASSERT_EQ(view.List().GetItemCount(), 2);
    // Looked up by record id on each use, because a new condition lists the rows again and changes
    // their positions.
    const auto itemOf = [&](int recordId) {
        CListCtrl& list = view.List();
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (reinterpret_cast<const CTmOrderRow*>(list.GetItemData(i))->Record->RecordId == recordId)
                return i;
        return -1;
    };
    // The list's right-click notification, as on the item or below the rows.
    const auto notifyRightClick = [&](int item, int position) {
        // The handler gets the address of the header. That is the structure's first member, so the
        // handler can reach the item and the column behind it.
        NMITEMACTIVATE click{};
        click.iItem = item;
        click.iSubItem = position;
        LRESULT result = 0;
        view.OnRowRightClick(&click.hdr, &result);
    };
    const auto rightClick = [&](int recordId, int id) {
        notifyRightClick(itemOf(recordId), view.GetColumnIndex(id));
        return view.RightClickItem >= 0 && view.RightClickPosition >= 0;
    };

    ASSERT_TRUE(rightClick(1, 28));
    EXPECT_EQ(trading_test::UpdateOf(view, 33168).enabled, 0) << "not on Cxl";
    notifyRightClick(-1, view.GetColumnIndex(5));
    EXPECT_EQ(trading_test::UpdateOf(view, 33168).enabled, 0) << "no row right-clicked";

    ASSERT_TRUE(rightClick(2, 16));
    view.SendMessage(WM_COMMAND, 33168);
    EXPECT_EQ(view.Filter.Find(16), nullptr) << "a value the filter file could not give back";

    ASSERT_TRUE(rightClick(1, 5));
    EXPECT_EQ(view.GetOrderCellText(reinterpret_cast<const CTmOrderRow*>(view.List().GetItemData(view.RightClickItem)),
                                    view.RightClickPosition),
              CString(_T("SS")));
    EXPECT_EQ(trading_test::UpdateOf(view, 33168).enabled, 1);
    view.SendMessage(WM_COMMAND, 33168);
    const CFilterItem* side = view.Filter.Find(5);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->Text, CString(_T("SSHRT")));
    EXPECT_TRUE(side->HasListValue(_T("SSHRT")));
    // Taken from the clicked order and not from the cell: "20261229093015" splits into eight
    // digits of date and six of time.
    EXPECT_EQ(side->Date, CString(_T("20261229")));
    EXPECT_EQ(side->Time, CString(_T("093015")));
    EXPECT_TRUE(view.Filter.Changed);
    EXPECT_EQ(ListedOrders(view), std::vector<int>{1}) << "the rows listed again through the condition";
    EXPECT_NE(view.Header.GetItemText(view.GetColumnIndex(5)).Find(_T("(")), -1) << "the column marked";

    // A yes/no cell and a number cell.
    ASSERT_TRUE(rightClick(1, 12));
    view.SendMessage(WM_COMMAND, 33168);
    ASSERT_NE(view.Filter.Find(12), nullptr);
    EXPECT_EQ(view.Filter.Find(12)->Kind, CFilterItem::KindYesNo);
    EXPECT_NE(view.Filter.Find(12)->Flag, 0) << "\"Yes\" sets the flag";
    ASSERT_TRUE(rightClick(1, 6));
    view.SendMessage(WM_COMMAND, 33168);
    ASSERT_NE(view.Filter.Find(6), nullptr);
    EXPECT_EQ(view.Filter.Find(6)->Number, 3000) << "the grouped cell read whole";

    // The same column again replaces its condition.
    view.Filter.RemoveFilter(5);
    view.Filter.RemoveFilter(12);
    view.Filter.RemoveFilter(6);
    view.ReloadRows();
    ASSERT_TRUE(rightClick(2, 12));
    view.SendMessage(WM_COMMAND, 33168);
    ASSERT_NE(view.Filter.Find(12), nullptr);
    // The condition exists with its flag at 0, so it asks for orders without the mark. That
    // differs from having no condition on the column, which would list both orders.
    EXPECT_EQ(view.Filter.Find(12)->Flag, 0) << "an empty cell clears it";
    EXPECT_EQ(ListedOrders(view), std::vector<int>{2});
}

// An order pushed while the context menu is up lists at the top and moves
// the right-clicked row down: the condition is still that row's cell.
TEST_F(MonitorOutput, AddReplaceFilterTakesTheRightClickedRowAfterAnUpdateMovedIt)
{
    AddOrder(1).Sym = "IBM";
    AddOrder(2).Sym = "MSFT";
    CSingleMonitorView& view = OpenView();
    CSingleMonitorFrame* frame = view.Frame;
    ASSERT_NE(frame, nullptr);
    CListCtrl& list = view.List();
    ASSERT_EQ(list.GetItemCount(), 2);
    const int sym = view.GetColumnIndex(8);
    ASSERT_GE(sym, 0);
    // Found by the symbol, so the test does not rely on how two orders added before opening are
    // sorted.
    const int clicked = list.GetItemText(0, sym) == _T("MSFT") ? 0 : 1;
    NMITEMACTIVATE click{};
    click.iItem = clicked;
    click.iSubItem = sym;
    LRESULT result = 0;
    view.OnRowRightClick(&click.hdr, &result);

    COrderUpdateItem& pushed = AddOrder(3);
    pushed.Sym = "AAPL";
    COrderUpdateMsg update;
    update.RecordId = 3;
    update.Acct = "A1";
    update.Instrument = 'E';
    update.LvsQty = 100;
    // The record has to be in the store before the message is handled, as the message carries its
    // address. The new row then takes position 0 and the right-clicked one moves from position n
    // to n + 1.
    frame->OnUpdateMsg(&update, reinterpret_cast<LPARAM>(&pushed));
    ASSERT_EQ(list.GetItemCount(), 3);
    ASSERT_EQ(list.GetItemText(0, sym), CString(_T("AAPL"))) << "the new order lists at the top";

    EXPECT_EQ(trading_test::UpdateOf(view, 33168).enabled, 1);
    view.SendMessage(WM_COMMAND, 33168);
    const CFilterItem* condition = view.Filter.Find(8);
    ASSERT_NE(condition, nullptr);
    // Reading the cell by the position stored at the click would take the text of whichever row
    // has moved there. "MSFT" shows that the command follows the row itself.
    EXPECT_EQ(condition->Text, CString(_T("MSFT")));
    EXPECT_EQ(ListedOrders(view), std::vector<int>{2});

    // A right-clicked row that left the list takes no condition.
    view.Filter.RemoveFilter(8);
    view.ReloadRows();
    click.iItem = 0;
    view.OnRowRightClick(&click.hdr, &result);
    COrderUpdateMsg gone;
    // The id is read from the row while it is still listed. The message with action 'D' then
    // removes it and carries no record, so its LPARAM is 0.
    gone.RecordId = reinterpret_cast<const CTmOrderRow*>(list.GetItemData(0))->Record->RecordId;
    gone.Action = 'D';
    gone.Instrument = 'E';
    frame->OnUpdateMsg(&gone, 0);
    EXPECT_EQ(trading_test::UpdateOf(view, 33168).enabled, 0);
}

} // namespace
