// The position summary tests' fixture: a global object with a main window,
// the window's classes installed, a cache of accounts and positions, and a
// window opened through the opener.
#pragma once

#include "../TestHotKeys.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/framework/FilterColumnDlg.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pstest {

// A left click on the header of list position `position`, as the mouse
// makes it; a hidden column is widened first, as the trader would.
inline void ClickHeader(CPsListView& view, int position)
{
    CListCtrl& list = view.GetListCtrl();
    CHeaderCtrl& header = view.m_header;
    if (list.GetColumnWidth(position) <= 0)
        list.SetColumnWidth(position, 60);
    // Scrolled so that the column's header is on the screen.
    CRect item;
    header.GetItemRect(position, &item);
    list.Scroll(CSize(item.left - 10 - list.GetScrollPos(SB_HORZ), 0));
    header.GetItemRect(position, &item);
    const CPoint at = item.CenterPoint();
    header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    qel::gui::PumpPending();
}

// A button of a dialog pressed.
inline void Press(CWnd& dialog, int id) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Shows the dialog and grabs it to `name` beside the test program.
inline bool Grab(CWnd& dialog, const char* name)
{
    dialog.ShowWindow(SW_SHOW);
    qel::gui::PumpFor(100);
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1) + name;
    return qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide(folder.c_str()));
}

// The general condition dialog, shown over the view and filled in as a
// trader does: the operator and number of a value column, the ticks of a
// list column; then OK.
struct ConditionDialogInput {
    CString op;
    CString number;
    CString ticked;
    const char* grab = nullptr; // a picture of the filled-in dialog
};

inline INT_PTR RunConditionDialog(CDialog& shown, CWnd* owner, const ConditionDialogInput& input,
                                  std::vector<CString>& titles)
{
    auto* dialog = dynamic_cast<CFilterColumnDlg*>(&shown);
    if (dialog == nullptr || !dialog->Create(CTmFilterColumnDlg::IDD, owner))
        return IDCANCEL;
    dialog->ShowWindow(SW_SHOW);
    titles.push_back(dialog->ColumnTitle);
    if (!input.op.IsEmpty()) {
        dialog->m_operator.SetCurSel(dialog->m_operator.FindStringExact(-1, input.op));
        dialog->m_number.SetWindowText(input.number);
    }
    if (!input.ticked.IsEmpty())
        for (int i = 0; i < dialog->m_list.GetCount(); ++i) {
            CString text;
            dialog->m_list.GetText(i, text);
            dialog->m_list.SetCheck(i, text == input.ticked ? 1 : 0);
        }
    if (input.grab != nullptr) {
        EXPECT_TRUE(Grab(*dialog, input.grab));
    }
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    const bool closed = dialog->GetSafeHwnd() == nullptr || !dialog->IsWindowVisible();
    if (dialog->GetSafeHwnd() != nullptr)
        dialog->DestroyWindow();
    return closed ? IDOK : IDCANCEL;
}

// A click on a list's horizontal scroll bar, in its groove right of the
// thumb: through the display where there is one; else what the bar sends
// for such a click, a page step and the end of the scroll. False when the
// list shows no horizontal bar.
inline bool ClickSidewaysScrollBar(CWnd& list)
{
    CRect window, client;
    list.GetWindowRect(&window);
    list.GetClientRect(&client);
    list.ClientToScreen(&client);
    if (window.bottom <= client.bottom)
        return false;
    const CPoint groove(window.right - (window.bottom - client.bottom) - 12, (client.bottom + window.bottom) / 2);
    if (qel::gui::OnRealDisplay() && qel::gui::CanTypeOnDisplay())
        return qel::gui::ClickThroughDisplay(groove) != FALSE;
    for (UINT code : {SB_PAGEDOWN, SB_ENDSCROLL})
        list.SendMessage(WM_HSCROLL, MAKEWPARAM(code, 0), 0);
    return true;
}

// A double click of the mouse on the divider at the right edge of a list
// column's header item, as the user sizes a column to its texts. The
// clicks go to the header itself: a window another test left on the
// screen may cover the point.
inline void DoubleClickDivider(CListCtrl& list, int position)
{
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CRect item;
    ASSERT_TRUE(header->GetItemRect(position, &item));
    const LPARAM divider = MAKELPARAM(item.right - 1, item.CenterPoint().y);
    header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, divider);
    header->SendMessage(WM_LBUTTONUP, 0, divider);
    header->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, divider);
    header->SendMessage(WM_LBUTTONUP, 0, divider);
    qel::gui::PumpPending();
}

// The left edges on the screen of a column's cell in a list's first row and
// in the totals list's row.
inline std::pair<int, int> CellLefts(CListCtrl& list, CListCtrl& totals, int position)
{
    CRect rowCell, totalsCell;
    EXPECT_TRUE(list.GetSubItemRect(0, position, LVIR_BOUNDS, rowCell));
    EXPECT_TRUE(totals.GetSubItemRect(0, position, LVIR_BOUNDS, totalsCell));
    list.ClientToScreen(&rowCell);
    totals.ClientToScreen(&totalsCell);
    return {rowCell.left, totalsCell.left};
}

// After a click on the list's horizontal scroll bar: the rows moved and the
// totals row's cell stays under its column.
inline void ExpectTotalsFollowSidewaysScroll(CWnd& view, CListCtrl& list, CListCtrl& totals, int position)
{
    const auto before = CellLefts(list, totals, position);
    ASSERT_TRUE(ClickSidewaysScrollBar(view)) << "the rows are wider than the window: a horizontal bar shows";
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return CellLefts(list, totals, position).first < before.first; }, 3000))
        << "the rows scroll";
    const auto offset = [&] {
        const auto now = CellLefts(list, totals, position);
        return now.second - now.first;
    };
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return offset() == before.second - before.first; }, 3000))
        << "the totals cell is " << offset() << " pixels off its column, " << before.second - before.first
        << " before the scroll";
}

// One notch of the wheel down over the middle of a shown view that has the
// focus, through the window system: the resync requests (WM_RELAYOUT) it
// posts to the view.
inline std::vector<WPARAM> ResyncsAfterWheel(CWnd& view)
{
    view.GetParentFrame()->SetActiveWindow();
    view.SetFocus();
    qel::gui::PumpPending();
    MSG msg;
    while (::PeekMessage(&msg, view.GetSafeHwnd(), WM_RELAYOUT, WM_RELAYOUT, PM_REMOVE)) {
    }
    CRect client;
    view.GetClientRect(&client);
    CPoint at = client.CenterPoint();
    view.ClientToScreen(&at);
    qel::gui::SimulateWheel(at, -WHEEL_DELTA);
    // The wheel alone is handled: what it posts stays in the queue.
    while (::PeekMessage(&msg, nullptr, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE))
        ::DispatchMessage(&msg);
    std::vector<WPARAM> posted;
    while (::PeekMessage(&msg, view.GetSafeHwnd(), WM_RELAYOUT, WM_RELAYOUT, PM_REMOVE))
        posted.push_back(msg.wParam);
    return posted;
}

class PositionSummaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        m_folder = std::filesystem::temp_directory_path() / ("qel-psum-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        m_previous = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(m_folder.c_str()));
        Global.LastStateIni = _T(".\\$QelLast.ini");
        Global.CmdLine.m_strPid = _T("TR7");
        Global.Cache.NoQuote = false;
        Main = new CMainFrame(Global);
        ASSERT_TRUE(Main->CreateMainWindow(_T("Manager")));
        InstallPositionSummaryWindow();
        InstallGlobalPositionSummaryWindow();
        RegisterStandInTemplates(m_app, Global);
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        while (!Global.Frames.IsEmpty())
            Global.Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        Main->DestroyWindow();
        delete Main;
        Main = nullptr;
        qel::gui::ReleaseDocTemplates(&m_app);
        Global.WindowTemplates.clear();
        WindowClassTable().clear();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        qel::SetWorkingFolder(m_previous);
        std::filesystem::remove_all(m_folder);
    }

    CAcctItem& Account(const char* name, const char* group = "G1")
    {
        CAcctItem* account = nullptr;
        if (!Global.Cache.m_mapAccounts.Lookup(CString(name), account)) {
            account = new CAcctItem;
            account->Acct = name;
            account->GroupId = group;
            account->BoGroupId = "BO1";
            account->Description = "Desc";
            Global.Cache.m_mapAccounts.SetAt(CString(name), account);
        }
        return *account;
    }
    // A cached position of `account` (its risk item made when missing;
    // the cache owns both).
    CPositionItemEx& Position(const char* account, const char* sym, int position, char instrument = 'E')
    {
        CItemInfo* info = nullptr;
        if (!Global.Cache.m_mapItemInfo.Lookup(CString(account), info)) {
            info = new CItemInfo;
            Global.Cache.m_mapItemInfo.SetAt(CString(account), info);
        }
        auto* item = new CPositionItemEx;
        item->Acct = account;
        item->Sym = sym;
        item->Instrument = instrument;
        item->Position = position;
        info->Positions.AddTail(item);
        return *item;
    }
    // A hand-written file in UTF-16LE with its mark, from ASCII text.
    static void WriteUtf16File(const std::filesystem::path& file, const std::string& ascii)
    {
        std::string bytes("\xFF\xFE", 2);
        for (char c : ascii) {
            bytes += c;
            bytes += '\0';
        }
        std::ofstream(file, std::ios::binary) << bytes;
    }
    CQuoteInfo& Quote(const char* key)
    {
        CQuoteInfo* quote = nullptr;
        if (!Global.Cache.m_mapQuoteInfo.Lookup(CString(key), quote)) {
            quote = new CQuoteInfo;
            quote->Sym = key;
            Global.Cache.m_mapQuoteInfo.SetAt(CString(key), quote);
        }
        return *quote;
    }
    // The orders the cache sends from now on, as "record id:tracking".
    void RecordSentOrders()
    {
        Global.Cache.SendOrder = [this](COrderMsg& order) {
            m_sent.push_back(std::to_string(order.RecordId) + ":" + order.Tracking.GetString());
        };
    }
    // The orders sent since the last call, sorted.
    std::vector<std::string> SentOrders()
    {
        std::vector<std::string> out = m_sent;
        std::sort(out.begin(), out.end());
        m_sent.clear();
        return out;
    }
    // An open equity order of the trader's station, cached.
    void OpenOrder(int id, const char* sym, const char* acct, char side)
    {
        auto* order = new COrderUpdateItem;
        order->RecordId = id;
        order->Sym = sym;
        order->Acct = acct;
        order->Side = side;
        order->PriceType = 1;
        order->LmtPrice = 10;
        order->LvsQty = 100;
        order->Station = "TR7";
        order->Instrument = 'E';
        CString key;
        key.Format(_T("%d"), id);
        Global.Cache.GetOrderMap('E')->SetAt(key, order);
        Global.Cache.GetOpenOrderMap('E')->SetAt(key, order);
    }
    void Write(LPCTSTR section, LPCTSTR key, LPCTSTR value)
    {
        WritePrivateProfileString(section, key, value, Global.LastStateIni);
    }
    CString Read(LPCTSTR section, LPCTSTR key, LPCTSTR fallback = _T("<none>"))
    {
        return GetPrivateProfileString(section, key, fallback, Global.LastStateIni);
    }
    CPositionSummaryFrame* Open()
    {
        Global.OpenPositionSummary(nullptr);
        if (Global.Frames.IsEmpty())
            return nullptr;
        return dynamic_cast<CPositionSummaryFrame*>(Global.Frames.GetTail());
    }
    static CPositionSummaryView& ViewOf(CPositionSummaryFrame* frame) { return *frame->View; }

    CGlobal Global;
    CMainFrame* Main = nullptr;
    CWinApp m_app{_T("PositionSummary")};
    std::filesystem::path m_folder;
    CString m_previous;
    std::vector<std::string> m_sent;
};

} // namespace pstest
