// The Level 2 tests' fixture: the demo login against the peers, the
// Level 2 window's classes installed, a window opened from "&Windows", and
// the state and defaults files of the test's folder.
#pragma once

#include "../../core/app/session/PeerLogin.h"
#include "../WindowTestSupport.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace leveltwo_test {

// OpenFromMenu expects the "Level II Order Entry" item to carry this id and then sends the same id
// to the main window.
constexpr UINT LevelTwoCommand = 32882;

using trading_test::FindCommand;
using trading_test::Popup;

// An entitled price-level book entry of a price type (14: four decimals,
// 12: two, 9: none), as the quote server sends one.
inline CBookUpdateMsg BookEntry(const char* symbol, const char* origin, char side, double price, int priceType)
{
    CBookUpdateMsg update;
    update.Sym = symbol;
    update.Origin = origin;
    update.Action = 'A';
    update.Side = side;
    update.Price = price;
    update.PriceDisplay = priceType;
    update.Size = 300;
    update.Time = "093000";
    update.ExchangeId = 127;
    update.DisplayType = 0;
    return update;
}

inline std::string PngPath(const char* name)
{
    // Keeps the module path up to and including its last slash. Without a slash, rfind gives npos,
    // adding 1 wraps to 0, and the bare name is returned.
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

class LevelTwoWindow : public CPeerLoginTest {
protected:
    LevelTwoWindow() = default;
    explicit LevelTwoWindow(CPeerOptions options) : CPeerLoginTest(std::move(options)) {}

    void SetUp() override
    {
        // The login fixture is set up first because the template registration below needs
        // H.Global.
        CPeerLoginTest::SetUp();
        InstallLevelTwoWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        // The head is fetched anew on each pass, so no position is held across a destroy. The loop
        // ends because a destroyed frame leaves the list.
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        // Messages left over from the destroyed windows are handled while the document templates
        // still exist.
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        // The class table is reached through a free function rather than through the fixture, so
        // it is emptied here for the next test.
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }

    CLevelTwoFrame* OpenFromMenu()
    {
        CMenu* windows = Popup(H.Frame->GetMenu(), _T("&Windows"));
        EXPECT_NE(windows, nullptr);
        EXPECT_EQ(FindCommand(windows, _T("Level II Order Entry")), LevelTwoCommand);
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, LevelTwoCommand);
        // Success means exactly one more frame, which is then the list's tail. A command that
        // opened nothing gives null, and so does a new frame of another class, through the cast.
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        return dynamic_cast<CLevelTwoFrame*>(H.Global->Frames.GetTail());
    }
    CLevelTwoFrame* Open()
    {
        if (!LogIn())
            return nullptr;
        return OpenFromMenu();
    }

    // After the demo login and its accounts, a window from "&Windows" with
    // its order entry bar, on IBM once IBM's quote came; null on a failure.
    CLevelTwoFrame* OpenOnIbm()
    {
        // DEMO-A3 in the cache is taken as the sign that the accounts have come; LogIn alone does
        // not wait for that.
        if (!LogIn() || !H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A3") != nullptr; }))
            return nullptr;
        CLevelTwoFrame* frame = OpenFromMenu();
        if (frame == nullptr)
            return nullptr;
        frame->ShowControlBar(&frame->OrderEntryBar, TRUE, FALSE);
        CLevelTwoView& view = *frame->View;
        view.ChangeSymbol(L"IBM", false, false);
        // Both conditions are needed: the window's first reply has been handled, and the row
        // points at a quote that a test may read.
        if (!H.PumpUntil([&] { return !view.FirstQuotePending && view.QuoteRow->Quote != nullptr; }))
            return nullptr;
        return frame;
    }

    const CString& Ini() const { return H.Global->LastStateIni; }
    static CString DefIni() { return CLevelTwoFrame::TemplateFile; }
    static std::string Key(LPCTSTR section, LPCTSTR key, const CString& file)
    {
        // The default text tells a missing key from one that is present but empty.
        return qel::WideToUtf8(GetPrivateProfileString(section, key, _T("<absent>"), file));
    }
    std::string Key(LPCTSTR section, LPCTSTR key) const { return Key(section, key, Ini()); }
    static void Write(LPCTSTR section, LPCTSTR key, LPCTSTR value, const CString& file)
    {
        // A failed ASSERT leaves this helper alone; the calling test is marked failed but runs on.
        ASSERT_TRUE(WritePrivateProfileString(section, key, value, file));
    }
    void Write(LPCTSTR section, LPCTSTR key, LPCTSTR value) const { Write(section, key, value, Ini()); }
    static std::map<std::string, std::string> Section(LPCTSTR section, const CString& file)
    {
        return trading_test::ReadSection(section, file);
    }

    // A member of the fixture, so each test registers its templates with an application object of
    // its own, which outlives TearDown.
    CWinApp m_app{_T("LevelTwo")};
};

} // namespace leveltwo_test
