// The Level I tests' fixture: the demo login against the peers, the Level I
// window's classes installed, and a window opened from "&Windows".
#pragma once

#include "../../core/app/session/PeerLogin.h"
#include "../WindowTestSupport.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/MarketData.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace levelone_test {

constexpr UINT LevelOneCommand = 32892;

using trading_test::FindCommand;
using trading_test::Popup;

// The cache's record of a stock destination, made when missing.
inline CPropDestItemEx& DestRecord(CGlobal& global, const char* dest, const char* realDest)
{
    for (POSITION pos = global.Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        CPropDestItemEx* record = global.Cache.m_listPropDest.GetNext(pos);
        if (record != nullptr && record->Dest == dest && record->Instrument == 'E')
            return *record;
    }
    auto* record = new CPropDestItemEx;
    record->Dest = dest;
    record->RealDest = realDest;
    record->Instrument = 'E';
    global.Cache.m_listPropDest.AddTail(record);
    return *record;
}

// The quote servers' requests as "sym reg snap", in arrival order.
inline std::vector<std::string> QuoteRequestsOf(const CQelPeers& peers)
{
    std::vector<std::string> seen;
    for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"}) {
        CPeerServer* server = peers.QuoteServer(region);
        if (server == nullptr)
            continue;
        for (const CPeerFrame& f : server->FramesOfType(MsgTypes::QuoteRqstMsg)) {
            // The main window's own requests for the demo option
            // positions' quotes come whenever the cache recalculates,
            // alone or with other symbols: they are left out.
            static const std::vector<std::string> demoSeries = [] {
                std::vector<std::string> series;
                for (const CMarketOpening& opening : CMarketData::Demo(std::time(nullptr)).Openings)
                    if (opening.Sym.find_first_of("0123456789") != std::string::npos)
                        series.push_back(opening.Sym);
                return series;
            }();
            const auto isDemoSeries = [&](const std::string& sym) {
                for (const std::string& series : demoSeries)
                    if (sym.rfind(series, 0) == 0)
                        return true;
                return false;
            };
            std::string syms;
            std::stringstream all(f.Field("Syms"));
            for (std::string sym; std::getline(all, sym, ',');)
                if (!isDemoSeries(sym))
                    syms += (syms.empty() ? "" : ",") + sym;
            if (syms.empty())
                continue;
            seen.push_back(syms + " " + f.Field("Registering") + " " + f.Field("SnapQuote")
                           + (f.Field("FundamentalData") == "1" ? " fundamental" : ""));
        }
    }
    return seen;
}
inline std::set<std::pair<std::string, int>> RegistrationsOf(const CGlobal& global, const CBaseFrame& frame)
{
    std::set<std::pair<std::string, int>> held;
    for (const CRegEntry* entry : global.RegTable->RegistrationsOf(frame.GetFrameId()))
        held.insert({std::string(CStringA(entry->Key).GetString()), entry->Type});
    return held;
}

class LevelOneWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallLevelOneWindow();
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

    // The demo station lacks the stop order right, so the extended form's
    // price type box offers only "None"; with it, "STP" and "STP LMT" too.
    void AllowStopTypes()
    {
        H.Global->StationCfg.Features5 |= 0x80;
        H.Global->Settings.LoadOrderEntryLists();
    }

    // Logs in, opens a window from "&Windows" and waits for its symbol's
    // quote record.
    CLevelOneFrame* OpenFromMenu()
    {
        CMenu* windows = Popup(H.Frame->GetMenu(), _T("&Windows"));
        EXPECT_NE(windows, nullptr);
        EXPECT_EQ(FindCommand(windows, _T("Level I Order Entry")), LevelOneCommand);
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, LevelOneCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        return dynamic_cast<CLevelOneFrame*>(H.Global->Frames.GetTail());
    }
    bool LoadSymbol(CLevelOneFrame& frame, LPCTSTR symbol)
    {
        frame.Form()->SetSymbolText(symbol, false);
        frame.ChangeSymbol(CString(), false, false);
        return H.PumpUntil([&] {
            return frame.Row().Quote != nullptr && frame.Row().Quote->Sym == CStringA(CString(symbol));
        });
    }
    std::vector<std::string> QuoteRequests() const { return QuoteRequestsOf(Peers); }
    std::set<std::pair<std::string, int>> RegistrationsOf(const CBaseFrame& frame) const
    {
        return levelone_test::RegistrationsOf(*H.Global, frame);
    }

    CWinApp m_app{_T("LevelOne")};
};

} // namespace levelone_test

// The defaults' and lists' tests: a window opened from the main window and
// the form's boxes by id.
class LevelOneFormTest : public levelone_test::LevelOneWindow {
protected:
    static constexpr UINT LevelOneCommand = levelone_test::LevelOneCommand;

    void TearDown() override
    {
        m_boxes.clear();
        LevelOneWindow::TearDown();
    }
    CLevelOneFrame* Open() { return OpenFromMenu(); }
    // The form's box of `id`: its own when the form has one, else one made
    // here in its place.
    CComboBox* Box(CWnd* form, UINT id)
    {
        if (auto* own = dynamic_cast<CComboBox*>(form->GetDlgItem(static_cast<int>(id))))
            return own;
        auto box = std::make_unique<CComboBox>();
        if (!box->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 80, 120), form, id))
            return nullptr;
        m_boxes.push_back(std::move(box));
        return m_boxes.back().get();
    }
    static std::vector<CString> Items(const CComboBox& box)
    {
        std::vector<CString> texts;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetLBText(i, text);
            texts.push_back(text);
        }
        return texts;
    }

    std::vector<std::unique_ptr<CComboBox>> m_boxes;
};

// A window that sends orders: the order send installed, the pre-trade
// check's refusals counted (never waited for), the platform's message box
// answers cleared before and after, the multi-destination lists emptied.
class LevelOneOrderWindow : public levelone_test::LevelOneWindow {
protected:
    void SetUp() override
    {
        levelone_test::LevelOneWindow::SetUp();
        InstallOrderSend(*H.Global);
        H.Global->ModalDialogHook = [this](CDialog*) {
            ++Refusals;
            return IDOK;
        };
        qel::gui::ClearMessageBoxAnswers();
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        H.Global->Settings.ClearMultiLists();
        levelone_test::LevelOneWindow::TearDown();
    }

    int Refusals = 0;
};

#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"

namespace levelone_test {

// A picture's path next to the test program.
inline std::string PngNextToTests(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

// The orders the connect peers received, in arrival order.
inline std::vector<CPeerFrame> ReceivedOrders(const CQelPeers& peers)
{
    std::vector<CPeerFrame> orders;
    for (int i = 0; i < peers.ConnectCount(); ++i)
        for (const CPeerFrame& f : peers.ConnectServer(i)->FramesOfType(MsgTypes::OrderMsg))
            if (!f.Sent)
                orders.push_back(f);
    return orders;
}

// New windows open on the compact form: the template section says so (a
// window with no section at all opens on the extended form).
inline void OpenNewWindowsCompact(CGlobal& global)
{
    WritePrivateProfileString(_T("OrderEntry-0"), _T("OpenEx"), _T("0"), global.LastStateIni);
}

} // namespace levelone_test
