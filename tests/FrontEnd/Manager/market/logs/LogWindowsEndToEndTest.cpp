// The notification log and the order history after the demo login against
// the peers: "Notification Log" opens the log (no stand-in), its two
// registrations reach the connect peer, a rejected order's line arrives,
// its History opens the order's history, whose request reaches the peer
// with the order's record id and whose reply fills the rows; a refused
// request leaves the window open; a relogin keeps the log's rows
// (notification-log.png, order-history.png beside the tests).
#include "../../core/app/dialogs/DialogTestSupport.h"
#include "../../core/app/session/PeerLogin.h"
#include "../../trading/ListMouse.h"
#include "../../trading/PrintTestSupport.h"
#include "../../trading/TestHotKeys.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/market/logs/LogFrames.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "Platform/Gui/CommonDialogs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Printing.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr UINT NotificationLogCommand = 33222;
constexpr UINT TopmostCommand = 32923, TabbedWindowCommand = 33118;

std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

class LogWindows : public CPeerLoginTest {
protected:
    LogWindows() = default;
    explicit LogWindows(CPeerOptions options) : CPeerLoginTest(std::move(options)) {}
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallLogWindows();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }
    template <class F> F* Newest() const
    {
        for (POSITION pos = H.Global->Frames.GetTailPosition(); pos != nullptr;)
            if (auto* frame = dynamic_cast<F*>(H.Global->Frames.GetPrev(pos)))
                return frame;
        return nullptr;
    }
    // What the connect servers received (the session may end on either).
    std::vector<CPeerFrame> Connect(int type) const
    {
        std::vector<CPeerFrame> seen;
        for (int i = 0; i < 4; ++i)
            if (CPeerServer* server = Peers.ConnectServer(i))
                for (const CPeerFrame& f : server->FramesOfType(type))
                    seen.push_back(f);
        return seen;
    }
    // An order of `sym` (a symbol the peer does not list is rejected); with
    // `recordId` a price change of that order.
    bool SendOrder(const char* sym, double price, int recordId = 0)
    {
        COrderMsg order;
        order.AddReason(recordId > 0 ? MsgReasons::Replace : MsgReasons::Create);
        order.RecordId = recordId;
        order.Acct = "DEMO-A4";
        order.Sym = sym;
        order.Side = 'B';
        order.Qty = 100;
        order.PriceType = PriceTypes::Lmt;
        order.LmtPrice = price;
        order.Tif = 'D';
        order.Dest = "NSDQ";
        order.SourceThreadId = CGlobal::FrameIdOf(H.Global->MainFrame);
        return H.Global->SendToServer(&order);
    }
    bool SendRejected() { return SendOrder("NOSUCH", 10); }
    // The log opened from the menu once the demo account's lists are in;
    // null when something failed.
    CActLogFrame* LogInAndOpenTheLog()
    {
        if (!LogIn())
            return nullptr;
        CBaseCache& cache = H.Global->Cache;
        if (!H.PumpUntil([&] {
                return cache.FindAccount(L"DEMO-A4") != nullptr && cache.IsTradeListDone('E')
                       && cache.IsOrderListDone('E');
            }))
            return nullptr;
        H.Frame->SendMessage(WM_COMMAND, NotificationLogCommand);
        CActLogFrame* log = Newest<CActLogFrame>();
        return log != nullptr && log->View != nullptr ? log : nullptr;
    }
    static std::string Folder()
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1);
    }
    CWinApp m_app{_T("LogWindows")};
};

TEST_F(LogWindows, ARejectedOrdersLineAndItsHistory)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CBaseCache& cache = H.Global->Cache;
    ASSERT_TRUE(H.PumpUntil([&] {
        return cache.FindAccount(L"DEMO-A4") != nullptr && cache.IsTradeListDone('E') && cache.IsOrderListDone('E');
    }));
    H.Frame->SendMessage(WM_COMMAND, NotificationLogCommand);
    CActLogFrame* log = Newest<CActLogFrame>();
    ASSERT_NE(log, nullptr) << H.LogText();
    ASSERT_NE(log->View, nullptr);
    CString caption;
    log->GetWindowText(caption);
    EXPECT_NE(W(caption).find(W(H.Global->CmdLine.m_strPid) + L" - Notification Log"), std::wstring::npos)
        << W(caption);
    EXPECT_EQ(log->View->Rows.Count(), 0);
    // The window is counted for the account types and for the basket
    // updates of the trader id with "-S" (the server sends them to the
    // cache already).
    ASSERT_TRUE(H.Global->RegTable);
    const CString baskets = H.Global->CmdLine.m_strPid + _T("-S");
    EXPECT_NE(H.Global->RegTable->Lookup(baskets, MsgTypes::BasketUpdateMsg), nullptr);
    EXPECT_NE(H.Global->RegTable->Lookup(L"DEMO-A4", MsgTypes::BasketOrderMsg), nullptr);
    EXPECT_NE(H.Global->RegTable->Lookup(L"DEMO-A4", MsgTypes::OrderUpdateMsg), nullptr);
    EXPECT_NE(H.Global->RegTable->Lookup(L"DEMO-A4", MsgTypes::OrderMsg), nullptr);

    // The rejected order's update ('O', 'J') is a notification.
    ASSERT_TRUE(SendRejected());
    const bool arrived = H.PumpUntil([&] { return log->View->Rows.Count() > 0; });
    ASSERT_TRUE(arrived) << H.LogText();
    const CLogItem& row = log->View->Rows.Row(0);
    EXPECT_EQ(row.LogMsg.Find("Rejected"), 0) << row.LogMsg.GetString();
    ASSERT_GT(row.OrderRecordId, 0);
    log->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(log->GetSafeHwnd(), qel::Utf8ToWide((Folder() + "notification-log.png").c_str())));

    // History: the order's window asks the peer for its day.
    log->View->GetListCtrl().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    log->View->OpenHistory();
    COrderHistoryFrame* history = Newest<COrderHistoryFrame>();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->OrderRecordId, row.OrderRecordId);
    ASSERT_TRUE(H.PumpUntil([&] { return !Connect(MsgTypes::LogListRqstMsg).empty(); })) << H.LogText();
    const CPeerFrame request = Connect(MsgTypes::LogListRqstMsg).back();
    EXPECT_EQ(request.Field("OrderRecordId"), std::to_string(row.OrderRecordId));
    EXPECT_EQ(request.Field("BasketRecordId"), "0");
    EXPECT_EQ(request.Field("Station"), qel::WideToUtf8(H.Global->CmdLine.m_strPid.GetString()));
    ASSERT_TRUE(H.PumpUntil([&] { return history->View != nullptr && history->View->Rows.Count() > 0; }))
        << H.LogText();
    EXPECT_EQ(history->View->Rows.Row(0).OrderRecordId, row.OrderRecordId);
    history->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(history->GetSafeHwnd(), qel::Utf8ToWide((Folder() + "order-history.png").c_str())));

    // Two windows, two requests; a refused one leaves its window open and
    // empty.
    for (int i = 0; i < 4; ++i)
        if (CPeerServer* server = Peers.ConnectServer(i))
            server->SetRejectLogLists(true);
    const std::size_t before = Connect(MsgTypes::LogListRqstMsg).size();
    H.Global->OpenOrderHistory(row.OrderRecordId, 0, 'E');
    ASSERT_TRUE(H.PumpUntil([&] { return Connect(MsgTypes::LogListRqstMsg).size() == before + 1; }));
    H.PumpUntil([&] { return false; }, 300);
    EXPECT_EQ(H.Global->CountWindowsOfKind(logwindows::HistoryKind), 2);
    ASSERT_NE(Newest<COrderHistoryFrame>()->View, nullptr);
    EXPECT_EQ(Newest<COrderHistoryFrame>()->View->Rows.Count(), 0);

    // A resting order whose price changes: the server's "ORDER PRICE
    // CHANGED" line, not flagged, is a notification.
    const int logRows = log->View->Rows.Count();
    ASSERT_TRUE(SendOrder("AAPL", 1));
    H.PumpUntil([&] { return false; }, 300);
    ASSERT_TRUE(SendOrder("AAPL", 2, row.OrderRecordId + 1));
    ASSERT_TRUE(H.PumpUntil([&] { return log->View->Rows.Count() > logRows; })) << H.LogText();
    EXPECT_EQ(log->View->Rows.Row(0).LogMsg.Find("ORDER PRICE CHANGED"), 0) << log->View->Rows.Row(0).LogMsg.GetString();

    // "&Font...": the choice is the list's font and is saved with the keys;
    // a stored TimeWidth of 0 reads as 70. While the dialog is up (here:
    // its box about a face that does not exist) the other windows wait.
    COrderHistoryFrame* other = Newest<COrderHistoryFrame>();
    ASSERT_NE(other, nullptr);
    qel::gui::QueueFontDialogAnswer({true, _T("No Such Face Qz"), 120});
    qel::gui::QueueFontDialogAnswer({true, _T("DejaVu Sans Mono"), 120});
    bool boxUp = false, mainEnabled = true, otherEnabled = true;
    dlgtest::WhenUp(L"Font", [&](CWnd& box) {
        boxUp = true;
        mainEnabled = H.Frame->IsWindowEnabled() != FALSE;
        otherEnabled = other->IsWindowEnabled() != FALSE;
        box.SendMessage(WM_COMMAND, IDOK);
    });
    log->View->SendMessage(WM_COMMAND, logview::FontCommand);
    ASSERT_TRUE(boxUp);
    EXPECT_FALSE(mainEnabled) << "the main window waits for the font dialog";
    EXPECT_FALSE(otherEnabled) << "another window waits for the font dialog";
    EXPECT_TRUE(H.Frame->IsWindowEnabled() && other->IsWindowEnabled()) << "and both work again after it";
    LOGFONT chosen{};
    ASSERT_NE(log->View->ListFont.GetSafeHandle(), nullptr);
    log->View->ListFont.GetLogFont(&chosen);
    EXPECT_EQ(std::wstring(chosen.lfFaceName), L"DejaVu Sans Mono");
    log->View->SaveSettings();
    EXPECT_NE(W(GetPrivateProfileString(_T("NotifLog-0"), _T("SkinFont"), _T(""), H.Global->LastStateIni)).find(L"DejaVu Sans Mono"),
              std::wstring::npos);
    EXPECT_EQ(W(GetPrivateProfileString(_T("NotifLog-0"), _T("AllSort"), _T(""), H.Global->LastStateIni)), L"1");
    WritePrivateProfileString(_T("NotifLog-0"), _T("TimeWidth"), _T("0"), H.Global->LastStateIni);
    log->View->BuildColumns();
    EXPECT_EQ(log->View->GetListCtrl().GetColumnWidth(0), 70);

    // A relogin registers again and keeps the rows.
    const int rows = log->View->Rows.Count();
    log->OnLoggedIn();
    EXPECT_EQ(log->View->Rows.Count(), rows);

    // The report through the platform's print path, into a PDF: every row,
    // its pages by the lines a page holds.
    const int more = 120 - log->View->Rows.Count();
    for (int i = 0; i < more; ++i) {
        CLogItem line;
        line.Time = "093000";
        line.RecordId = 100 + i;
        line.LogMsg.Format("Line %d", i);
        line.Flags = 1;
        log->View->AddRow(line);
    }
    const std::string pdf = Folder() + "notification-log-report.pdf";
    CListCtrl& list = log->View->GetListCtrl();
    auto print = [&]() -> int {
        std::remove(pdf.c_str());
        qel::gui::PrinterSetup& setup = qel::gui::CurrentPrinterSetup();
        const qel::gui::PrinterSetup saved = setup;
        setup.outputFile = qel::Utf8ToWide(pdf.c_str());
        CPrintInfo info;
        info.m_bDirect = TRUE;
        const bool prepared = log->View->OnPreparePrinting(&info);
        setup = saved;
        const HDC printer = prepared ? qel::gui::CreatePrinterDC(info.m_setup) : nullptr;
        if (printer == nullptr)
            return -1;
        CDC dc;
        dc.Attach(printer);
        EXPECT_TRUE(log->View->PrintOnDC(&dc, &info));
        dc.Detach();
        ::DeleteDC(printer);
        FILE* file = std::fopen(pdf.c_str(), "rb");
        char head[5] = {};
        if (file != nullptr) {
            EXPECT_EQ(std::fread(head, 1, 4, file), 4u);
            std::fclose(file);
        }
        EXPECT_STREQ(head, "%PDF");
        return static_cast<int>(info.GetMaxPage());
    };
    // All rows: none selected.
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, 0, LVIS_SELECTED);
    const int pages = print();
    EXPECT_EQ(pages, logs::PageCount(120, log->View->LinesPerPage));
    EXPECT_GE(pages, 2);
    EXPECT_FALSE(log->View->PrintSelection);
    EXPECT_GE(log->View->LinesPerPage, 1);
    // Ten selected: the selection, on one page.
    for (int i = 0; i < 10; ++i)
        list.SetItemState(i * 3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(print(), 1);
    EXPECT_TRUE(log->View->PrintSelection);
    std::remove(pdf.c_str());

    // The preview of all rows: full pages, then the last with the rest of
    // the rows, so its ink ends higher up.
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, 0, LVIS_SELECTED);
    CPrintInfo preview;
    const auto pictures = trading_test::PreviewPages(*log->View, preview);
    ASSERT_EQ(static_cast<int>(pictures.size()), logs::PageCount(120, log->View->LinesPerPage));
    auto lowestInk = [](const qel::gui::CWindowImage& page) {
        for (int y = page.Height() - 1; y >= 0; --y)
            for (int x = 0; x < page.Width(); x += 2)
                if (page.GetPixel(x, y) != RGB(255, 255, 255))
                    return y;
        return -1;
    };
    const int rest = 120 % log->View->LinesPerPage;
    if (rest != 0) {
        EXPECT_LT(lowestInk(pictures.back()), lowestInk(pictures.front()));
    }
    EXPECT_GT(lowestInk(pictures.back()), pictures.back().Height() / 20) << "the header, titles and rows drawn";
}

// Whether the window is registered for the messages of `type` on `key`.
bool RegisteredFor(const CGlobal& global, const CBaseFrame& frame, const CString& key, int type)
{
    const CRegEntry* entry = global.RegTable ? global.RegTable->Lookup(key.GetString(), type) : nullptr;
    for (const CRegDest* dest = entry != nullptr ? entry->FirstDest : nullptr; dest != nullptr; dest = dest->Next)
        if (dest->Window == static_cast<RegWindowId>(CGlobal::FrameIdOf(&frame)))
            return true;
    return false;
}

TEST_F(LogWindows, HistoryWindowsRegisterByInstrumentAndAskForTheirOrderOrBasket)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CBaseCache& cache = H.Global->Cache;
    ASSERT_TRUE(H.PumpUntil([&] { return cache.FindAccount(L"DEMO-A4") != nullptr; }));
    const CString baskets = H.Global->CmdLine.m_strPid + _T("-S");
    struct Case {
        int order, basket;
        short instrument;
        std::vector<int> types, notTypes;
    };
    const Case cases[] = {
        {7, 0, 'O', {MsgTypes::LogMsg, MsgTypes::OptionsOrderUpdateMsg, MsgTypes::OptionsTradeUpdateMsg},
         {MsgTypes::OrderUpdateMsg, MsgTypes::TradeUpdateMsg}},
        {8, 0, 'F', {MsgTypes::LogMsg, MsgTypes::FuturesOrderUpdateMsg, MsgTypes::FuturesTradeUpdateMsg},
         {MsgTypes::OrderUpdateMsg, MsgTypes::OptionsOrderUpdateMsg}},
        {9, 0, 'B', {MsgTypes::LogMsg, MsgTypes::BulletOrderUpdateMsg}, {MsgTypes::OrderUpdateMsg}},
        {0, 55, 'E', {MsgTypes::LogMsg, MsgTypes::OrderUpdateMsg, MsgTypes::TradeUpdateMsg},
         {MsgTypes::OptionsOrderUpdateMsg}},
        {10, 0, 0, {MsgTypes::LogMsg, MsgTypes::OrderUpdateMsg, MsgTypes::TradeUpdateMsg},
         {MsgTypes::ForexOrderUpdateMsg}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order + c.basket);
        const std::size_t before = Connect(MsgTypes::LogListRqstMsg).size();
        H.Global->OpenOrderHistory(c.order, c.basket, c.instrument);
        COrderHistoryFrame* history = Newest<COrderHistoryFrame>();
        ASSERT_NE(history, nullptr);
        for (int type : c.types)
            EXPECT_TRUE(RegisteredFor(*H.Global, *history, L"DEMO-A4", type)) << type;
        for (int type : c.notTypes)
            EXPECT_FALSE(RegisteredFor(*H.Global, *history, L"DEMO-A4", type)) << type;
        EXPECT_TRUE(RegisteredFor(*H.Global, *history, baskets, MsgTypes::BasketUpdateMsg));
        // The request names the order or the basket, with the letter.
        ASSERT_TRUE(H.PumpUntil([&] { return Connect(MsgTypes::LogListRqstMsg).size() == before + 1; }));
        const CPeerFrame request = Connect(MsgTypes::LogListRqstMsg).back();
        EXPECT_EQ(request.Field("OrderRecordId"), std::to_string(c.order));
        EXPECT_EQ(request.Field("BasketRecordId"), std::to_string(c.basket));
        EXPECT_EQ(request.Field("RqstType"), c.instrument != 0 ? std::string(1, static_cast<char>(c.instrument)) : "");
    }
}

// The Time header's sort arrow as painted: the widest of its five rows is on
// top for newest first, at the bottom for oldest first; 0 without an arrow.
// -1 down, 1 up.
int PaintedSortArrow(CLogListView& view)
{
    CRect item;
    if (!view.Header.GetItemRect(0, &item))
        return 0;
    const qel::gui::CWindowImage header = qel::gui::GrabWindow(view.Header.GetSafeHwnd(), TRUE);
    const int r = item.right - (item.right == header.Width() ? 1 : 0);
    const int m = (item.top + item.bottom) / 2;
    const COLORREF face = header.GetPixel(r - 16, m + 1);
    auto ink = [&](int y) {
        int n = 0;
        for (int x = r - 13; x < r - 3; ++x)
            n += header.GetPixel(x, y) != face ? 1 : 0;
        return n;
    };
    const int top = ink(m - 1), bottom = ink(m + 3);
    return top > bottom + 3 ? -1 : bottom > top + 3 ? 1 : 0;
}

TEST_F(LogWindows, EnterOnALineOpensItsHistoryAndBothListsShowTheirSort)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CBaseCache& cache = H.Global->Cache;
    ASSERT_TRUE(H.PumpUntil([&] {
        return cache.FindAccount(L"DEMO-A4") != nullptr && cache.IsTradeListDone('E') && cache.IsOrderListDone('E');
    }));
    // The order history oldest first.
    WritePrivateProfileString(_T("OrderHistory-0"), _T("Sort"), _T("0"), H.Global->LastStateIni);
    H.Frame->SendMessage(WM_COMMAND, NotificationLogCommand);
    CActLogFrame* log = Newest<CActLogFrame>();
    ASSERT_NE(log, nullptr) << H.LogText();
    log->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    EXPECT_EQ(PaintedSortArrow(*log->View), -1) << "newest first from the start";

    ASSERT_TRUE(SendRejected());
    ASSERT_TRUE(H.PumpUntil([&] { return log->View->Rows.Count() > 0; })) << H.LogText();
    const int order = log->View->Rows.Row(0).OrderRecordId;
    ASSERT_GT(order, 0);
    CListCtrl& list = log->View->GetListCtrl();
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    log->ActivateFrame();
    list.SetFocus();
    qel::gui::PumpPending();
    const int windows = H.Global->CountWindowsOfKind(logwindows::HistoryKind);
    if (qel::gui::CanTypeOnDisplay())
        ASSERT_TRUE(qel::gui::PressKeysOnDisplay("Return"));
    else
        qel::gui::SimulateKeyStroke(VK_RETURN);
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->CountWindowsOfKind(logwindows::HistoryKind) == windows + 1; }))
        << "Enter opens the line's history";
    COrderHistoryFrame* history = Newest<COrderHistoryFrame>();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->OrderRecordId, order);

    // The reply's lines oldest first, the header's arrow pointing up.
    ASSERT_TRUE(H.PumpUntil([&] { return history->View != nullptr && history->View->Rows.Count() > 0; }))
        << H.LogText();
    COrderHistoryView& view = *history->View;
    EXPECT_TRUE(view.Rows.Ascending);
    for (int i = 1; i < view.Rows.Count(); ++i)
        EXPECT_LE(logs::CompareLogRows(view.Rows.Row(i - 1), view.Rows.Row(i)), 0) << i;
    history->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    EXPECT_EQ(PaintedSortArrow(view), 1);
    EXPECT_EQ(PaintedSortArrow(*log->View), -1);
}

// The line the trader clicked stays selected while newer lines come in on
// top and while a click on the Time header turns the order: History then
// opens that line's order, not the one that took its place.
TEST_F(LogWindows, TheClickedLineStaysSelectedWhenLinesArriveAndTheOrderTurns)
{
    CActLogFrame* log = LogInAndOpenTheLog();
    ASSERT_NE(log, nullptr) << H.LogText();
    log->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CActivityLogView& view = *log->View;
    CListCtrl& list = view.GetListCtrl();
    auto click = [](CWnd& window, const CRect& at) {
        const LPARAM point = MAKELPARAM(at.left + 5, at.CenterPoint().y);
        window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
        window.SendMessage(WM_LBUTTONUP, 0, point);
        qel::gui::PumpPending();
    };
    auto selectedOrders = [&] {
        std::vector<int> orders;
        for (int row : view.SelectedRows())
            orders.push_back(view.Rows.Row(row).OrderRecordId);
        return orders;
    };

    ASSERT_TRUE(SendRejected());
    ASSERT_TRUE(H.PumpUntil([&] { return view.Rows.Count() > 0; })) << H.LogText();
    const int chosen = view.Rows.Row(0).OrderRecordId;
    ASSERT_GT(chosen, 0);
    CRect row;
    ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
    click(list, row);
    ASSERT_EQ(selectedOrders(), std::vector<int>{chosen});

    // Newer lines go on top (newest first).
    const int before = view.Rows.Count();
    ASSERT_TRUE(SendOrder("NOSUCHB", 11));
    ASSERT_TRUE(H.PumpUntil([&] { return view.Rows.Count() > before; })) << H.LogText();
    ASSERT_NE(view.Rows.Row(0).OrderRecordId, chosen);
    EXPECT_EQ(selectedOrders(), std::vector<int>{chosen}) << "after a line on top";
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), list.GetNextItem(-1, LVNI_SELECTED)) << "the focus moved with it";

    // The Time header: oldest first now.
    CRect time;
    ASSERT_TRUE(view.Header.GetItemRect(0, &time));
    click(view.Header, time);
    ASSERT_TRUE(view.Rows.Ascending);
    EXPECT_EQ(selectedOrders(), std::vector<int>{chosen}) << "after the sort";

    const int windows = H.Global->CountWindowsOfKind(logwindows::HistoryKind);
    log->SendMessage(WM_COMMAND, logwindows::HistoryCommand);
    ASSERT_EQ(H.Global->CountWindowsOfKind(logwindows::HistoryKind), windows + 1);
    EXPECT_EQ(Newest<COrderHistoryFrame>()->OrderRecordId, chosen);
}

// The trader's choices of look survive closing: the user's close and the
// layout's close write the view's keys too, for the log and for an order
// history.
TEST_F(LogWindows, ClosingKeepsTheChosenSchemeAndWidths)
{
    CActLogFrame* log = LogInAndOpenTheLog();
    ASSERT_NE(log, nullptr) << H.LogText();
    const CString ini = H.Global->LastStateIni;
    auto key = [&](LPCTSTR section, LPCTSTR name) { return W(GetPrivateProfileString(section, name, _T("none"), ini)); };
    log->SendMessage(WM_COMMAND, logview::WhiteCommand);
    log->View->GetListCtrl().SetColumnWidth(1, 333);
    log->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(key(_T("NotifLog-0"), _T("SkinTheme")), L"1");
    EXPECT_EQ(key(_T("NotifLog-0"), _T("MsgWidth")), L"333");
    EXPECT_EQ(key(_T("NotifLog-0"), _T("AllSort")), L"1");

    H.Frame->SendMessage(WM_COMMAND, NotificationLogCommand);
    log = Newest<CActLogFrame>();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->View->Scheme, 1) << "the next window reads it";
    EXPECT_EQ(log->View->GetListCtrl().GetColumnWidth(1), 333);

    H.Global->OpenOrderHistory(5, 0, 'E');
    COrderHistoryFrame* history = Newest<COrderHistoryFrame>();
    ASSERT_NE(history, nullptr);
    ASSERT_NE(history->View, nullptr);
    history->SendMessage(WM_COMMAND, logview::WhiteCommand);
    history->SaveAndClose(1);
    qel::gui::PumpPending();
    EXPECT_EQ(key(_T("OrderHistory-0"), _T("SkinTheme")), L"1");
    EXPECT_EQ(key(_T("OrderHistory-0"), _T("Sort")), L"1");
}

// A super manager's station may see where lines came from.
class SuperManagerLog : public LogWindows {
protected:
    static CPeerOptions SuperManager()
    {
        CPeerOptions options;
        options.Station.StationType = 'S';
        return options;
    }
    SuperManagerLog() : LogWindows(SuperManager()) {}
};

// "Origin Columns" ends the third pop-up of the menu the window opens with
// and of the menu "&Menu Bar" loads again.
TEST_F(SuperManagerLog, OriginColumnsComeBackWithTheMenuBar)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(logview::OriginAllowed());
    H.Frame->SendMessage(WM_COMMAND, NotificationLogCommand);
    CActLogFrame* log = Newest<CActLogFrame>();
    ASSERT_NE(log, nullptr) << H.LogText();
    auto originItem = [&] {
        CMenu* menu = log->GetMenu();
        CMenu* view = menu != nullptr ? menu->GetSubMenu(2) : nullptr;
        return view != nullptr && view->GetMenuState(logview::OriginCommand, MF_BYCOMMAND) != static_cast<UINT>(-1);
    };
    EXPECT_TRUE(originItem()) << "at creation";
    log->SendMessage(WM_COMMAND, utility::MenuBarCommand);
    EXPECT_EQ(log->GetMenu(), nullptr);
    log->SendMessage(WM_COMMAND, utility::MenuBarCommand);
    ASSERT_NE(log->GetMenu(), nullptr);
    EXPECT_TRUE(originItem()) << "with the menu loaded again";

    // The order history opens without a menu bar; "&Menu Bar" brings the
    // menu with the item.
    H.Global->OpenOrderHistory(5, 0, 'E');
    COrderHistoryFrame* history = Newest<COrderHistoryFrame>();
    ASSERT_NE(history, nullptr) << H.LogText();
    EXPECT_EQ(history->GetMenu(), nullptr);
    history->SendMessage(WM_COMMAND, utility::MenuBarCommand);
    CMenu* menu = history->GetMenu();
    ASSERT_NE(menu, nullptr);
    CMenu* view = menu->GetSubMenu(2);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->GetMenuState(logview::OriginCommand, MF_BYCOMMAND), static_cast<UINT>(-1))
        << "the order history's menu ends with Origin Columns";
}

TEST_F(LogWindows, HeaderMovesTheWindowAndOpensItsMenu)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Frame->SendMessage(WM_COMMAND, NotificationLogCommand);
    CActLogFrame* log = Newest<CActLogFrame>();
    ASSERT_NE(log, nullptr) << H.LogText();
    CActivityLogView& view = *log->View;
    log->MoveWindow(100, 100, 600, 300);
    CRect before;
    log->GetWindowRect(&before);
    qel::gui::TakePopupMenuRecords();
    view.OnHeaderMouse(HeaderRightPress, CPoint(20, 5));
    view.OnHeaderMouse(HeaderPointerMove, CPoint(26, 2));
    view.OnHeaderMouse(HeaderRightRelease, CPoint(26, 2));
    CRect after;
    log->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), CPoint(before.left + 6, before.top - 3));
    EXPECT_EQ(after.Size(), before.Size());
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty()) << "a drag opens no menu";

    qel::gui::QueuePopupMenuAnswer(0);
    view.OnHeaderMouse(HeaderRightPress, CPoint(20, 5));
    view.OnHeaderMouse(HeaderRightRelease, CPoint(21, 4));
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<std::wstring> texts;
    int separators = 0;
    for (const auto& item : menus[0].items)
        if (item.text.IsEmpty())
            ++separators;
        else
            texts.push_back(W(item.text));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Actions", L"Edit", L"View", L"System", L"Exit", L"Exit All"}));
    EXPECT_EQ(separators, 5);
    bool font = false, close = false, origin = false;
    for (const auto& item : menus[0].nested) {
        font = font || item.id == 32891;
        close = close || item.id == 61536;
        origin = origin || item.id == 32800;
    }
    EXPECT_TRUE(font && close);
    EXPECT_EQ(origin, logview::OriginAllowed()) << "Origin Columns only where origins may be seen";
    CPoint release(21, 4);
    view.Header.ClientToScreen(&release);
    EXPECT_EQ(CPoint(menus[0].pt), release) << "an empty list: the release point";
    EXPECT_EQ(menus[0].owner, log->GetSafeHwnd());
}

TEST_F(LogWindows, HotKeysRunWindowCommandsInBothWindows)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Frame->SendMessage(WM_COMMAND, NotificationLogCommand);
    CActLogFrame* log = Newest<CActLogFrame>();
    ASSERT_NE(log, nullptr) << H.LogText();
    H.Global->OpenOrderHistory(7, 0, 'E');
    COrderHistoryFrame* history = Newest<COrderHistoryFrame>();
    ASSERT_NE(history, nullptr) << H.LogText();
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    CHotKeyRow& order = hotKeys.AddRow(11001);
    CHotKeyRow& minimize = hotKeys.AddRow(11002);
    minimize.Kind = CHotKeyRow::SpecialKind;
    minimize.Action = 37;
    struct Case {
        const char* name;
        CFrameWnd* frame;
        CWnd* view;
    };
    for (const Case& c : {Case{"notification log", log, log->View}, Case{"order history", history, history->View}}) {
        for (CFrameWnd* frame : {static_cast<CFrameWnd*>(log), static_cast<CFrameWnd*>(history)})
            frame->ShowWindow(SW_SHOWNORMAL);
        qel::gui::PumpPending();
        // An order hot key does nothing here; the window command runs for
        // the frame, from either range.
        c.view->SendMessage(WM_COMMAND, static_cast<WPARAM>(order.Id));
        qel::gui::PumpPending();
        EXPECT_FALSE(c.frame->IsIconic()) << c.name;
        c.view->SendMessage(WM_COMMAND, static_cast<WPARAM>(11002 + CHotKeyTable::SecondaryOffset));
        qel::gui::PumpPending();
        EXPECT_TRUE(c.frame->IsIconic()) << c.name << ": Minimize All";
    }
    hotKeys.Uninstall();
}

TEST_F(LogWindows, ALayoutRestoreReadsTopmostAndTabstop)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const CString ini = H.Global->LastStateIni;
    WritePrivateProfileString(_T("NotifLog-0"), _T("Topmost"), _T("1"), ini);
    WritePrivateProfileString(_T("NotifLog-0"), _T("Tabstop"), _T("1"), ini);
    // Opened from the menu the keys are not read...
    H.Global->OpenNotificationLog(false);
    CActLogFrame* log = Newest<CActLogFrame>();
    ASSERT_NE(log, nullptr) << H.LogText();
    EXPECT_FALSE(log->Topmost);
    EXPECT_FALSE(log->TabStop);
    log->DestroyWindow();
    qel::gui::PumpPending();
    WritePrivateProfileString(_T("NotifLog-0"), _T("Topmost"), _T("1"), ini);
    WritePrivateProfileString(_T("NotifLog-0"), _T("Tabstop"), _T("1"), ini);
    // ...by a layout restore they are, the topmost state applied at once.
    H.Global->OpenNotificationLog(true);
    log = Newest<CActLogFrame>();
    ASSERT_NE(log, nullptr) << H.LogText();
    EXPECT_TRUE(log->Topmost);
    EXPECT_TRUE(log->TabStop);
    EXPECT_NE(log->GetExStyle() & WS_EX_TOPMOST, 0u);
}

// The caption's link-colour swatch: the order history paints it, the
// notification log does without.
TEST_F(LogWindows, OnlyTheOrderHistoryPaintsTheLinkColourSwatch)
{
    CActLogFrame* log = LogInAndOpenTheLog();
    ASSERT_NE(log, nullptr) << H.LogText();
    H.Global->OpenOrderHistory(5, 0, 'E');
    COrderHistoryFrame* history = Newest<COrderHistoryFrame>();
    ASSERT_NE(history, nullptr) << H.LogText();
    struct Case {
        const char* name;
        CBaseFrame* frame;
        bool swatch;
    };
    for (const Case& c : {Case{"notification log", log, false}, Case{"order history", history, true}}) {
        ASSERT_NE(c.frame->GetStyle() & WS_CAPTION, 0u) << c.name;
        c.frame->SendMessage(WM_NCPAINT, 1);
        EXPECT_EQ(!c.frame->LinkBoxRect.IsRectEmpty(), c.swatch) << c.name;
    }
}

// Topmost and Tabstop are the notification log's keys; the order history's
// saves leave them out of its section.
TEST_F(LogWindows, TheOrderHistoryWritesNoTopmostOrTabstop)
{
    CActLogFrame* log = LogInAndOpenTheLog();
    ASSERT_NE(log, nullptr) << H.LogText();
    const CString ini = H.Global->LastStateIni;
    auto key = [&](LPCTSTR section, LPCTSTR name) { return W(GetPrivateProfileString(section, name, _T("none"), ini)); };
    H.Global->OpenOrderHistory(5, 0, 'E');
    COrderHistoryFrame* history = Newest<COrderHistoryFrame>();
    ASSERT_NE(history, nullptr) << H.LogText();
    history->SendMessage(WM_COMMAND, TopmostCommand);
    history->SendMessage(WM_COMMAND, TabbedWindowCommand);
    ASSERT_TRUE(history->Topmost && history->TabStop);
    // A layout save, then the user's close.
    log->SaveSettings(1);
    history->SaveSettings(1);
    EXPECT_NE(key(_T("OrderHistory-0"), _T("ControlBars")), L"none");
    history->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(key(_T("OrderHistory-0"), _T("Topmost")), L"none");
    EXPECT_EQ(key(_T("OrderHistory-0"), _T("Tabstop")), L"none");
    EXPECT_EQ(key(_T("NotifLog-0"), _T("Topmost")), L"0");
    EXPECT_EQ(key(_T("NotifLog-0"), _T("Tabstop")), L"0");
}

// With a title label (the command line's label switch, loaded as the main
// window does at start) that the trader id also holds, the caption keeps
// the id whole.
TEST_F(LogWindows, TheCaptionKeepsATraderIdThatHoldsTheLabel)
{
    const CString pid = H.Global->CmdLine.m_strPid;
    ASSERT_GE(pid.GetLength(), 2);
    H.Global->CmdLine.Label = pid.Right(1);
    H.Global->Settings.LoadTitleLabel();
    ASSERT_EQ(W(H.Global->Settings.TitleLabel), W(pid.Right(1)));
    CActLogFrame* log = LogInAndOpenTheLog();
    ASSERT_NE(log, nullptr) << H.LogText();
    CString caption;
    log->GetWindowText(caption);
    const std::wstring want = W(pid.Right(1)) + L" - " + W(pid) + L" - Notification Log";
    ASSERT_GE(W(caption).size(), want.size()) << W(caption);
    EXPECT_EQ(W(caption).substr(W(caption).size() - want.size()), want);
}

// On a demo system the caption carries the demo prefix, then the label;
// when the server says market data is delayed, every caption is rebuilt and
// this one keeps the trader id and its name, the delayed prefix in its place.
TEST_F(LogWindows, TheCaptionKeepsItsTextWhenMarketDataTurnsDelayed)
{
    CPeerStation station = Peers.Station();
    station.SessionFlags |= 0x20; // a demo system
    Peers.SetStation(station);
    H.Global->CmdLine.Label = L"Desk 7";
    H.Global->Settings.LoadTitleLabel();
    CActLogFrame* log = LogInAndOpenTheLog();
    ASSERT_NE(log, nullptr) << H.LogText();
    ASSERT_TRUE(H.Global->DemoFlag);
    const auto caption = [&] {
        CString text;
        log->GetWindowText(text);
        return W(text);
    };
    const std::wstring name = W(H.Global->CmdLine.m_strPid) + L" - Notification Log";
    EXPECT_EQ(caption(), L"DEMO SYSTEM - Desk 7 - " + name);

    LoggedInConnectServer()->PushGeneral(90015);
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->MarketDataDelayed; })) << H.LogText();
    qel::gui::PumpPending();
    EXPECT_EQ(caption(), L"DEMO SYSTEM - Market Data Delayed - Desk 7 - " + name);
}

// The status bar follows the window's ControlBars (none by default) and a
// close writes back what the window showed.
TEST_F(LogWindows, TheStatusBarFollowsControlBars)
{
    CActLogFrame* log = LogInAndOpenTheLog();
    ASSERT_NE(log, nullptr) << H.LogText();
    const CString ini = H.Global->LastStateIni;
    auto bars = [&] { return W(GetPrivateProfileString(_T("NotifLog-0"), _T("ControlBars"), _T("none"), ini)); };
    ASSERT_NE(log->StatusBar.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(log->StatusBar.IsWindowVisible()) << "no status bar by default";
    log->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(bars().substr(bars().rfind(L',') + 1), L"0") << bars();

    H.Frame->SendMessage(WM_COMMAND, NotificationLogCommand);
    log = Newest<CActLogFrame>();
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(log->StatusBar.IsWindowVisible()) << "the saved ControlBars keeps it off";
    log->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();

    WritePrivateProfileString(_T("NotifLog-0"), _T("ControlBars"), _T("1,1,0,1"), ini);
    H.Frame->SendMessage(WM_COMMAND, NotificationLogCommand);
    log = Newest<CActLogFrame>();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->StatusBar.IsWindowVisible()) << "shown when ControlBars says so";
    log->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(bars(), L"1,1,0,1");
}

// Lines dragged out of the log: the selection as text with the copy effect,
// the focused line's rectangle as the drag's image.
TEST_F(LogWindows, DraggedLinesShowTheFocusedLineAsTheDragImage)
{
    CActLogFrame* log = LogInAndOpenTheLog();
    ASSERT_NE(log, nullptr) << H.LogText();
    ASSERT_TRUE(SendRejected());
    ASSERT_TRUE(SendRejected());
    ASSERT_TRUE(H.PumpUntil([&] { return log->View->Rows.Count() >= 2; })) << H.LogText();
    qel::gui::PumpPending();
    CListCtrl& list = log->View->GetListCtrl();
    CRect row;
    const pstest::DragSeen drag = pstest::DragRowOut(list, 1, row);
    EXPECT_TRUE(pstest::DraggedFromRow(list, 1, drag, row));
    EXPECT_EQ(W(drag.text), W(log->View->GetSelectionText()));
}

} // namespace
