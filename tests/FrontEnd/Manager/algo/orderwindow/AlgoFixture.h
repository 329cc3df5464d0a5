// The algo order window's tests' fixture: the demo login against the peers
// of a market whose brokers' destinations carry type 'A', the window's
// classes installed, and a window opened by the main tool bar's command.
#pragma once

#include "../../core/app/session/PeerLogin.h"
#include "../../trading/WindowTestSupport.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoStratDlg.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace algo_test {

constexpr UINT AlgoCommand = 33109;

inline std::string MarketPath() { return "/tmp/qel-algo-market-" + std::to_string(::getpid()) + ".txt"; }

// `extra`: more lines of the market file.
inline CPeerOptions AlgoMarket(const char* extra = "")
{
    std::ofstream(MarketPath()) << "seed 7\n"
                                   "account DEMO-A1 type=cash cash=100000 bp=100000 comm=STD\n"
                                   "account DEMO-A2 type=margin cash=250000 bp=1000000 multi=4 comm=STD\n"
                                   "equity IBM exch=N price=162.40\n"
                                   "equity AAPL exch=Q price=185.20\n"
                                   "dest NSDQ instruments=E\n"
                                   "dest BAML instruments=E type=A\n"
                                   "dest CITADEL instruments=E type=A\n"
                                   "dest CLEARPOOL instruments=E type=A\n"
                                   "dest ITG instruments=E type=A\n"
                                   "dest LIME instruments=E type=A\n"
                                   "dest WEDBUSH instruments=E type=A\n"
                                   "dest CANTOR instruments=E type=A\n"
                                   "dest DASH instruments=E type=A\n"
                                   "dest SOMEALGO instruments=E type=A\n"
                                   "route DEMO-A1 dests=NSDQ,BAML,CITADEL,CLEARPOOL,ITG,LIME,WEDBUSH,CANTOR,DASH\n"
                                   "route DEMO-A2 dests=NSDQ,BAML,CITADEL,CLEARPOOL,ITG,LIME,WEDBUSH,CANTOR,DASH\n"
                                   "position DEMO-A1 IBM qty=300 cost=150\n"
                                   "etb IBM etb=Y\n"
                                   "etb AAPL etb=YES\n"
                                   "comm STD rate=0.005 unit=S min=1 max=25\n"
                                << extra;
    CPeerOptions options;
    options.MarketFile = MarketPath();
    // The right to every account's orders, which the window's opener asks.
    options.Station.Features[0] |= 0x8000;
    // Orders priced on the close.
    options.Station.Features[2] |= 0x40000;
    // The right to change orders.
    options.Station.Features[3] |= 0x40000000;
    return options;
}

inline std::string PngNextToTests(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

class AlgoWindow : public CPeerLoginTest {
protected:
    AlgoWindow() : CPeerLoginTest(AlgoMarket()) {}
    explicit AlgoWindow(const CPeerOptions& options) : CPeerLoginTest(options) {}
    ~AlgoWindow() override { std::remove(MarketPath().c_str()); }

    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallAlgoWindow();
        InstallOrderSend(*H.Global);
        // A refusal report of the pre-trade checks is counted, not waited on.
        H.Global->ModalDialogHook = [this](CDialog*) {
            ++Refusals;
            return IDOK;
        };
        qel::gui::ClearMessageBoxAnswers();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }

    bool LogInWithAccounts()
    {
        return LogIn() && H.PumpUntil([&] {
                   return H.Global->Cache.FindAccount(L"DEMO-A2") != nullptr
                          && H.Global->Cache.m_listPropDest.GetCount() >= 10;
               });
    }
    // The form of a window opened after the login.
    CAlgoView* OpenForm()
    {
        if (!LogInWithAccounts())
            return nullptr;
        CAlgoFrame* frame = Open();
        return frame != nullptr ? frame->View() : nullptr;
    }
    // A window opened after the login and shown, to take keys.
    CAlgoFrame* OpenShown()
    {
        CAlgoView* view = OpenForm();
        if (view == nullptr)
            return nullptr;
        view->Frame()->ShowWindow(SW_SHOWNORMAL);
        qel::gui::PumpPending();
        return view->Frame();
    }
    CAlgoFrame* Open()
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, AlgoCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        return dynamic_cast<CAlgoFrame*>(H.Global->Frames.GetTail());
    }
    // A right-button press, a move to the release point and the release; the
    // pop-up menus shown, the first answered by `answer`.
    static std::vector<qel::gui::PopupMenuRecord> RightDrag(CPoint press, CPoint release, UINT answer = 0)
    {
        qel::gui::ClearPopupMenuAnswers();
        qel::gui::TakePopupMenuRecords();
        qel::gui::QueuePopupMenuAnswer(answer);
        qel::gui::SimulateMouse(WM_RBUTTONDOWN, press, MK_RBUTTON);
        qel::gui::PumpPending();
        qel::gui::SimulateMouse(WM_MOUSEMOVE, release, MK_RBUTTON);
        qel::gui::PumpPending();
        qel::gui::SimulateMouse(WM_RBUTTONUP, release, 0);
        qel::gui::PumpPending();
        qel::gui::ClearPopupMenuAnswers();
        return qel::gui::TakePopupMenuRecords();
    }
    std::set<std::pair<std::string, int>> RegistrationsOf(const CBaseFrame& frame) const
    {
        std::set<std::pair<std::string, int>> held;
        for (const CRegEntry* entry : H.Global->RegTable->RegistrationsOf(frame.GetFrameId()))
            held.insert({std::string(CStringA(entry->Key).GetString()), entry->Type});
        return held;
    }
    static std::vector<std::wstring> Entries(const CComboBox& combo)
    {
        std::vector<std::wstring> out;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            out.emplace_back(text.GetString());
        }
        return out;
    }

    // The orders the connect peers received, in arrival order.
    std::vector<CPeerFrame> Orders() const
    {
        std::vector<CPeerFrame> orders;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(MsgTypes::OrderMsg))
                if (!f.Sent)
                    orders.push_back(f);
        return orders;
    }
    // The easy-to-borrow requests the connect peers received whose text
    // names "account,symbol".
    int EtbAsks(const std::string& accountAndSymbol) const
    {
        int asks = 0;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(MsgTypes::EtbInfoRqstMsg))
                if (!f.Sent && f.Text.find(accountAndSymbol) != std::string::npos)
                    ++asks;
        return asks;
    }
    // The account typed into the form's account field.
    static void TypeAccount(CAlgoView& view, LPCTSTR account)
    {
        view.m_cbAccount.SetWindowText(account);
        view.SendMessage(WM_COMMAND, MAKEWPARAM(view.m_cbAccount.GetDlgCtrlID(), CBN_EDITCHANGE),
                         reinterpret_cast<LPARAM>(view.m_cbAccount.GetSafeHwnd()));
    }
    static std::string BoxTexts()
    {
        std::string texts;
        for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
            texts += std::string(CStringA(box.caption).GetString()) + ": " + CStringA(box.text).GetString() + "\n";
        return texts;
    }
    // The form filled for one order; the lists offer what the station's
    // settings allow.
    void Fill(CAlgoView& view, LPCTSTR dest, LPCTSTR strategy, LPCTSTR side, LPCTSTR qty, LPCTSTR symbol,
              LPCTSTR price, LPCTSTR account, LPCTSTR tif)
    {
        Choose(view.m_cbDest, dest);
        view.OnDestinationChanged();
        Choose(view.m_cbStrategy, strategy);
        view.OnStrategyChanged();
        Choose(view.m_cbSide, side);
        view.m_edQty.SetWindowText(qty);
        view.m_cbSymbol.SetWindowText(symbol);
        view.m_cbPrice.SetWindowText(price);
        view.m_cbAccount.SetWindowText(account);
        Choose(view.m_cbTif, tif);
    }
    // The form's AAPL order sent; the server's next update of it carries
    // hour 24 and minute 60 in the start, minute 61 and second 75 in the
    // end; the order opened for change. The change window's page start and
    // end pickers (1266, 1267) as HHMMSS, -1 where a step failed.
    std::pair<int, int> ChangedOrderTimesWithFieldsOutOfRange(CAlgoView& form)
    {
        const std::size_t before = Orders().size();
        if (!form.SendAlgoOrder() || !H.PumpUntil([&] { return Orders().size() > before; }))
            return {-1, -1};
        COrderUpdateItem* record = nullptr;
        if (!H.PumpUntil([&] {
                record = H.Global->Cache.FindFirstOrderForSymbol("AAPL", 'E');
                return record != nullptr && record->RecordId > 0;
            }))
            return {-1, -1};
        COrderUpdateMsg update;
        static_cast<COrderUpdateFields&>(update) = *record;
        update.MsgType = 19;
        update.StartTime = "20261230246000";
        update.EndTime = "20261230096175";
        CStringA wire;
        if (!update.QelEncode(wire))
            return {-1, -1};
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            Peers.ConnectServer(i)->PushFrame(std::string(wire.GetString(), static_cast<std::size_t>(wire.GetLength())));
        if (!H.PumpUntil([&] {
                record = H.Global->Cache.FindFirstOrderForSymbol("AAPL", 'E');
                return record != nullptr && record->StartTime == "20261230246000";
            }))
            return {-1, -1};
        if (!H.Global->OpenAlgoChangeWindow(*record))
            return {-1, -1};
        auto* change = dynamic_cast<CAlgoFrame*>(H.Global->Frames.GetTail());
        CDialog* shown = change != nullptr ? change->View()->CurrentPage() : nullptr;
        if (shown == nullptr)
            return {-1, -1};
        int times[2] = {-1, -1};
        for (int k = 0; k < 2; ++k) {
            SYSTEMTIME st = {};
            if (shown->GetDlgItem(1266 + k)->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID)
                times[k] = st.wHour * 10000 + st.wMinute * 100 + st.wSecond;
        }
        return {times[0], times[1]};
    }
    // The entry equal to the text; none for an empty text.
    static void Choose(CComboBox& combo, LPCTSTR text)
    {
        combo.SetCurSel(*text == 0 ? -1 : combo.FindStringExact(-1, text));
    }

    int Refusals = 0;
    CWinApp m_app{_T("AlgoOE")};
};

} // namespace algo_test
