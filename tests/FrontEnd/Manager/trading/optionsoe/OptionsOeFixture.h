// The options order entry tests' fixture: the demo login against the peers
// with the options right, the window's classes installed and a window
// opened from "&Windows"; what the option quote server was asked.
#pragma once

#include "../../core/app/session/PeerLogin.h"
#include "../WindowTestSupport.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeIds.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace optionsoe_test {

constexpr UINT OptionsOeCommand = 33169;

using trading_test::FindCommand;
using trading_test::Popup;

inline std::string PngPath(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

// One quote request as the option server saw it.
struct SeenRequest {
    std::string Syms, Level, Instrument, Registering, Registration, SnapQuote, SpecialInst, SourceThreadId, Text;
};

class OptionsOeWindow : public CPeerLoginTest {
protected:
    OptionsOeWindow() = default;
    // Peers with options of the test's own (a fixture's constructor).
    explicit OptionsOeWindow(CPeerOptions options) : CPeerLoginTest(std::move(options)) {}

    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        // The options right (Features bit 20) opens the window.
        CPeerStation station = Peers.Station();
        station.Features[0] |= 0x100000;
        Peers.SetStation(station);
        InstallOptionsOeWindow();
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

    COptionsOeFrame* OpenFromMenu()
    {
        CMenu* windows = Popup(H.Frame->GetMenu(), _T("&Windows"));
        EXPECT_NE(windows, nullptr);
        EXPECT_EQ(FindCommand(windows, _T("Options Order Entry")), OptionsOeCommand);
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, OptionsOeCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        return dynamic_cast<COptionsOeFrame*>(H.Global->Frames.GetTail());
    }

    // A field of the readable text ("Name=value" between blanks).
    static std::string TextField(const std::string& text, const std::string& name)
    {
        const size_t at = (" " + text).find(" " + name + "=");
        if (at == std::string::npos)
            return std::string();
        const size_t start = at + name.size() + 1;
        return text.substr(start, text.find(' ', start) - start);
    }
    std::vector<SeenRequest> Requests() const
    {
        std::vector<SeenRequest> seen;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"}) {
            CPeerServer* server = Peers.QuoteServer(region);
            if (server == nullptr)
                continue;
            for (const CPeerFrame& f : server->FramesOfType(MsgTypes::QuoteRqstMsg))
                seen.push_back({f.Field("Syms"), f.Field("Level"), f.Field("Instrument"), f.Field("Registering"),
                                TextField(f.Text, "Registration"), f.Field("SnapQuote"), f.Field("SpecialInst"),
                                f.Field("SourceThreadId"), f.Text});
        }
        return seen;
    }
    // The requests naming `sym` (as sent: "SYM@x").
    std::vector<SeenRequest> RequestsFor(const std::string& sym) const
    {
        std::vector<SeenRequest> out;
        for (const SeenRequest& r : Requests())
            if (r.Syms.find(sym) != std::string::npos)
                out.push_back(r);
        return out;
    }
    // Types the underlying in "Under" mode and presses Enter on it.
    void EnterUnderlying(COptionsOeFrame& frame, LPCTSTR symbol)
    {
        COptionsOeView& view = *frame.View;
        view.CheckRadioButton(IDC_OOE_SYM_RADIO, IDC_OOE_UNDER_RADIO, IDC_OOE_UNDER_RADIO);
        view.m_Underlying.SetWindowText(symbol);
        view.ApplyUnderlyingText(CString());
    }
    static std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }
    // The texts of the message boxes shown since the last call, one a line.
    std::string Boxes()
    {
        std::string texts;
        for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
            texts += Narrow(box.text) + "\n";
        return texts;
    }

    CWinApp m_app{_T("OptionsOe")};
};

// The window on SPY's nearest call after the demo login.
class OptionsOeTicket : public OptionsOeWindow {
protected:
    COptionsOeFrame* OpenOnSpy()
    {
        InstallOrderSend(*H.Global);
        if (!LogIn())
            return nullptr;
        // The trader opens the window once the accounts are listed: its
        // registration names them.
        if (!H.PumpUntil([&] { return H.Global->Cache.m_bAccountListDone && H.Global->Cache.FindAccount(_T("DEMO-A2")) != nullptr; }))
            return nullptr;
        COptionsOeFrame* frame = OpenFromMenu();
        if (frame == nullptr || frame->View == nullptr)
            return nullptr;
        EnterUnderlying(*frame, _T("SPY"));
        if (!H.PumpUntil([&] {
                return !frame->ContractSymbol.IsEmpty() && !frame->Montage.Rows(COptionsOeMontage::Ask).empty()
                       && frame->View->m_ContractRow.Quote != nullptr;
            }))
            return nullptr;
        frame->OnBlinkTimer();
        // The demo account may buy options (level 2: long options).
        if (CAcctItem* account = H.Global->Cache.FindAccount(_T("DEMO-A2")))
            account->Flags4 |= 0x3;
        return frame;
    }
    // The same window shown in front, to take keys from the platform.
    COptionsOeFrame* OpenOnSpyInFront()
    {
        COptionsOeFrame* frame = OpenOnSpy();
        if (frame == nullptr)
            return nullptr;
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->SetForegroundWindow();
        qel::gui::PumpPending();
        return frame;
    }
    // A filled form: 2 at 1.25, DAY, DEMO-A2, OPTX.
    static void Fill(COptionsOeView& view, LPCTSTR dest = _T("OPTX"))
    {
        view.m_Qty.SetWindowText(_T("2"));
        view.m_DisplayQty.SetWindowText(_T("Ordr qty"));
        view.m_Price.m_combo.SetWindowText(_T("1.25"));
        view.m_Tif.SetCurSel(view.m_Tif.FindStringExact(-1, _T("DAY")));
        view.m_Account.SetWindowText(_T("DEMO-A2"));
        view.m_Dest.SetCurSel(view.m_Dest.FindStringExact(-1, dest));
    }
    static void Click(CWnd& button)
    {
        button.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED),
                                        reinterpret_cast<LPARAM>(button.GetSafeHwnd()));
    }
};

} // namespace optionsoe_test
