// The mini order entry tests' fixture: the demo login against the peers,
// the window's classes installed, and a window opened from "&Windows".
#pragma once

#include "../PeerWindowSupport.h"

#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/minioe/MiniOeFrame.h"
#include "Platform/Core/Profile.h"

#include <initializer_list>

namespace minioe_test {

constexpr UINT MiniOeCommand = 32881;

class MiniOeWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallMiniOeWindow();
        RegisterStandInTemplates(m_app, *H.Global);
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
        H.Global->Settings.ClearSwipeLists();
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
        return LogIn() && H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A3") != nullptr; });
    }
    CMiniOeFrame* OpenMini()
    {
        CMenu* windows = trading_test::Popup(H.Frame->GetMenu(), _T("&Windows"));
        EXPECT_NE(windows, nullptr);
        EXPECT_EQ(trading_test::FindCommand(windows, _T("Mini Order Entr&y")), MiniOeCommand);
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, MiniOeCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        return dynamic_cast<CMiniOeFrame*>(H.Global->Frames.GetTail());
    }
    struct Option {
        LPCTSTR section, key, value;
    };
    // The options as the settings file holds them (a null value removes
    // the key), read as the program reads them.
    void WriteOptions(std::initializer_list<Option> options)
    {
        for (const Option& o : options)
            WritePrivateProfileString(o.section, o.key, o.value, H.Global->LastStateIni);
        H.Global->Settings.LoadGeneral(false);
    }
    // After the login a window showing AAPL, the destinations NSDQ, ARCA
    // and NYSE with their default TIF DAY; null when any step failed.
    CMiniOeFrame* OpenWithAapl()
    {
        if (!LogInWithAccounts())
            return nullptr;
        CMiniOeFrame* frame = OpenMini();
        if (frame == nullptr || !Load(*frame, _T("AAPL")))
            return nullptr;
        for (const char* dest : {"NSDQ", "ARCA", "NYSE"})
            trading_test::DestRecord(*H.Global, dest, dest).Tif = _T("DAY");
        return frame;
    }
    // Types the symbol and loads it; true once its quote record is shown.
    bool Load(CMiniOeFrame& frame, LPCTSTR symbol)
    {
        CMiniOeView& view = *frame.View();
        view.m_edSymbol.SetWindowText(symbol);
        view.LoadTypedSymbol(CString());
        return H.PumpUntil([&] {
            return view.m_pQuoteRow->Quote != nullptr && view.m_pQuoteRow->Quote->Sym == CStringA(CString(symbol));
        });
    }
    std::vector<std::string> QuoteRequests() const { return trading_test::QuoteRequestsOf(Peers); }
    std::set<std::pair<std::string, int>> RegistrationsOf(const CBaseFrame& frame) const
    {
        return trading_test::RegistrationsOf(*H.Global, frame);
    }
    static CString Text(const CWnd& control)
    {
        CString text;
        control.GetWindowText(text);
        return text;
    }
    std::vector<CPeerFrame> Orders() const { return trading_test::ReceivedOrders(Peers); }
    static std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }
    std::string BoxTexts()
    {
        std::string texts;
        for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
            texts += Narrow(box.text) + "\n";
        return texts;
    }

    int Refusals = 0;
    CWinApp m_app{_T("MiniOe")};
};

} // namespace minioe_test
