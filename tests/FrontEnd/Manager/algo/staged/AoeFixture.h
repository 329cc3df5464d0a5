// The staged algo order window's end-to-end tests: the demo login against
// the peers, the window installed and opened from its "&Windows" command.
#pragma once

#include "../../core/app/session/PeerLogin.h"
#include "../../trading/TradingFixture.h"

#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <initializer_list>
#include <utility>

class CAoeWindowTest : public CPeerLoginTest {
protected:
    CAoeWindowTest() = default;
    // Peers whose station holds these rights besides the demo's, each a
    // feature word (0: Features .. 7: Features8) and its bits; the client
    // has them from the login's station configuration.
    explicit CAoeWindowTest(std::initializer_list<std::pair<int, unsigned>> rights)
    {
        CPeerStation station = Peers.Station();
        for (const auto& [word, bits] : rights)
            station.Features[word] |= bits;
        Peers.SetStation(station);
    }
    static constexpr UINT AlgoOrderEntryCommand = 33990;

    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallAlgoStagedWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        CloseTestWindows(m_app, *H.Global);
        if (m_english != nullptr) {
            AfxSetResourceHandle(m_english);
            H.Global->SetLanguageCode(L"ENG");
        }
        CPeerLoginTest::TearDown();
    }
    // The Portuguese test module (AoeLangPor.rc) and language code in place
    // of the English ones until the test ends; false when it cannot load.
    bool UsePortuguese()
    {
        m_english = AfxGetResourceHandle();
        DWORD error = 0;
        if (!SelectResourceModule(1, error))
            return false;
        H.Global->SetLanguageCode(L"POR");
        return true;
    }
    // "Algo Order Entry" from the main window; the one window of its kind.
    CAoeFrame* Open()
    {
        H.Frame->SendMessage(WM_COMMAND, AlgoOrderEntryCommand);
        qel::gui::PumpPending();
        return dynamic_cast<CAoeFrame*>(H.Global->FindWindowOfKind(CAoeFrame::Kind));
    }
    // The demo login, the accounts and the equity order list, then Open;
    // null when the login did not come through.
    CAoeFrame* LogInAndOpen()
    {
        if (!LogIn() || !H.PumpUntil([&] {
                return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr && H.Global->Cache.IsOrderListDone('E');
            }))
            return nullptr;
        return Open();
    }
    // A right click (press and release, no move) at a point of a grid: the
    // pop-up menus it showed, each answered with nothing.
    static std::vector<qel::gui::PopupMenuRecord> RightClick(CWnd& grid, CPoint point)
    {
        grid.ClientToScreen(&point);
        ::SetCursorPos(point.x, point.y);
        qel::gui::ClearPopupMenuAnswers();
        qel::gui::TakePopupMenuRecords();
        qel::gui::QueuePopupMenuAnswer(0);
        qel::gui::SimulateMouse(WM_RBUTTONDOWN, point, MK_RBUTTON);
        qel::gui::PumpPending();
        qel::gui::SimulateMouse(WM_RBUTTONUP, point, 0);
        qel::gui::PumpPending();
        qel::gui::ClearPopupMenuAnswers();
        return qel::gui::TakePopupMenuRecords();
    }
    CWinApp m_app{_T("AoeWindowTest")};
    HINSTANCE m_english = nullptr;
};
