// The Level I tests' fixture: the demo login against the peers, the Level I
// window's classes installed, and a window opened from "&Windows".
#pragma once

#include "../PeerWindowSupport.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace levelone_test {

constexpr UINT LevelOneCommand = 32892;

using trading_test::FindCommand;
using trading_test::Popup;
// What the windows' tests against the peers share, by the names the Level I
// tests have always used.
using trading_test::DestRecord;
using trading_test::PngNextToTests;
using trading_test::QuoteRequestsOf;
using trading_test::ReceivedOrders;
using trading_test::RegistrationsOf;

class LevelOneWindow : public CPeerLoginTest {
protected:
    LevelOneWindow() = default;
    // Peers with options of the test's own (a market of its own).
    explicit LevelOneWindow(CPeerOptions options) : CPeerLoginTest(std::move(options)) {}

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
    // Loads a symbol as typed into the box and waits for its quote record.
    // The quotes of the positions come in behind the login: a symbol held
    // in a position is loaded once its record is in. Registered first by
    // the positions while the window's own request is out, it would make
    // the window ask again, and the second reply apply the defaults again
    // over an account the test chose after the first.
    bool LoadSymbol(CLevelOneFrame& frame, LPCTSTR symbol)
    {
        if (!H.Global->Cache.FindTopPositionAccount(symbol).IsEmpty()
            && !H.PumpUntil([&] {
                   CQuoteInfo* quote = nullptr;
                   return H.Global->Cache.m_mapQuoteInfo.Lookup(CBaseCache::MakeSymbolKey(symbol, 'E'), quote)
                          && quote != nullptr && quote->QuoteUsable;
               }))
            return false;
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

namespace levelone_test {

// New windows open on the compact form: the template section says so (a
// window with no section at all opens on the extended form).
inline void OpenNewWindowsCompact(CGlobal& global)
{
    WritePrivateProfileString(_T("OrderEntry-0"), _T("OpenEx"), _T("0"), global.LastStateIni);
}

} // namespace levelone_test
