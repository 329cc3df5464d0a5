// The ladder tests' fixture: the demo login against the peers, the ladder's
// classes installed, a window opened from "&Windows", and a contract set on
// it by hand (symbol, step, decimals and a quote record the test owns).
#pragma once

#include "../../core/app/session/PeerLogin.h"
#include "../WindowTestSupport.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/trading/ladder/DomeView.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace dome_test {

constexpr UINT FuturesCommand = 32929;

using trading_test::FindCommand;
using trading_test::Popup;

inline std::string PngPath(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

class DomeWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        // A trader's ladder: own orders and hot key buttons on (a test of
        // the manager-source mode sets the flag again).
        H.Global->ManagerMode = false;
        // The futures right (Features bit 12) opens the window; the ladder
        // bit (Features4 bit 24) chooses the price-ladder layout.
        CPeerStation station = Peers.Station();
        station.Features[0] |= 0x1000;
        if (PriceLadder)
            station.Features[3] |= 0x1000000;
        Peers.SetStation(station);
        InstallDomeWindow();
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

    CDomeFrame* OpenFromMenu()
    {
        CMenu* windows = Popup(H.Frame->GetMenu(), _T("&Windows"));
        EXPECT_NE(windows, nullptr);
        EXPECT_EQ(FindCommand(windows, _T("Futures Order Entry")), FuturesCommand);
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, FuturesCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        return dynamic_cast<CDomeFrame*>(H.Global->Frames.GetTail());
    }
    CDomeFrame* Open()
    {
        if (!LogIn())
            return nullptr;
        return OpenFromMenu();
    }
    // The window shown at a size whose ladder grid holds `rows` data rows.
    CDomeFrame* OpenWithRows(int rows)
    {
        CDomeFrame* frame = Open();
        if (frame == nullptr || frame->m_View == nullptr)
            return nullptr;
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpPending();
        FitRows(*frame->m_View, rows);
        return frame;
    }
    static void FitRows(CDomeView& view, int rows)
    {
        const int height = view.m_LadderGrid.GetDefCellHeight();
        CRect rect;
        view.m_LadderGrid.GetWindowRect(&rect);
        view.ScreenToClient(&rect);
        view.m_LadderGrid.MoveWindow(rect.left, rect.top, rect.Width(), height * rows + height / 2);
    }
    // A contract on the ladder without the futures symbol list: symbol,
    // step, decimals and a last trade.
    void SetContract(CDomeFrame& frame, const CString& symbol, double step, int decimals, double last, char tick = 'U')
    {
        frame.m_Symbol = frame.m_SubscribedSymbol = symbol;
        CDomeView& view = *frame.m_View;
        // The symbol box shows the ladder's symbol, as after a switch.
        view.m_SymbolCombo.SetWindowText(symbol);
        view.m_PriceStep = step;
        view.m_PriceDecimals = decimals;
        m_quote = std::make_unique<CQuoteInfo>();
        m_quote->Sym = qel::WideToAnsi(symbol);
        m_quote->LastPrice = last;
        m_quote->LastSize = 4;
        m_quote->LastTick = tick;
        m_quote->Valid1 = CQuoteItem::LastValid;
        view.m_Quote = m_quote.get();
        view.m_HasL1Access = view.m_HasL2Access = true;
    }

    const CString& Ini() const { return H.Global->LastStateIni; }
    std::string Key(LPCTSTR section, LPCTSTR key) const
    {
        return qel::WideToUtf8(GetPrivateProfileString(section, key, _T("<absent>"), Ini()));
    }
    void Write(LPCTSTR section, LPCTSTR key, LPCTSTR value) const
    {
        ASSERT_TRUE(WritePrivateProfileString(section, key, value, Ini()));
    }

    bool PriceLadder = true;
    CWinApp m_app{_T("Dome")};
    std::unique_ptr<CQuoteInfo> m_quote;
};

// The prices of the ladder's rows 1.., as text of two decimals.
inline std::vector<std::string> RowPrices(const CDomeView& view)
{
    std::vector<std::string> out;
    for (int row = 1; row < view.m_LadderGrid.GetRowCount(); ++row) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", DomeKeyPrice(view.RowPrice(row), view.m_PriceDecimals));
        out.push_back(text);
    }
    return out;
}

} // namespace dome_test
