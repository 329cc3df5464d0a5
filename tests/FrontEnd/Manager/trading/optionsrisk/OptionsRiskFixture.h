// The options risk tests' fixture: a global object with a main window, the
// window's classes installed, the cache's risk items by underlying and
// account, and windows opened through the opener.
#pragma once

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskFrame.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskView.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ortest {

// Gives a test a small running front end in a temporary folder of its own: SetUp moves the working
// folder there, creates the main window and installs the window classes, and TearDown undoes this,
// frames first. A test fills the cache with Item and Quote and the state file with Write, then
// calls Open and looks at the rows with Listed. Item and Quote return references to the cache's
// own objects, so a test can set further fields on them. A derived fixture calls this SetUp before
// its own steps and this TearDown after them.
class OptionsRiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // The process id keeps test programs running side by side apart. Tests of one process
        // share the name, so the folder is emptied before use.
        m_folder = std::filesystem::temp_directory_path() / ("qel-optrisk-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        m_previous = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(m_folder.c_str()));
        Global.LastStateIni = _T(".\\$QelLast.ini");
        Global.CmdLine.m_strPid = _T("TR7");
        Global.StationCfg.Features |= 0x100000; // the options right
        Main = new CMainFrame(Global);
        // A failure here ends SetUp and skips the test's body, but TearDown still runs; Main is
        // set by then, as it needs.
        ASSERT_TRUE(Main->CreateMainWindow(_T("Manager")));
        InstallOptionsRiskWindow();
        RegisterStandInTemplates(m_app, Global);
        // Boxes raised during the set-up must not count in a test.
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        // The loop ends only because a destroyed frame leaves Global.Frames. The frames go before
        // the main window.
        while (!Global.Frames.IsEmpty())
            Global.Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        Main->DestroyWindow();
        delete Main;
        Main = nullptr;
        qel::gui::ReleaseDocTemplates(&m_app);
        Global.WindowTemplates.clear();
        // This table is not a member of the fixture, so its entries would still be there when the
        // next test installs the window.
        WindowClassTable().clear();
        // An answer left in the queue would be given to a box of the next test.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        qel::SetWorkingFolder(m_previous);
        std::filesystem::remove_all(m_folder);
    }
    // A risk item of the cache under "UNDERLYING-ACCOUNT" with one option
    // position (the fixture's: the cache's view items never own theirs).
    CItemInfo& Item(const char* underlying, const char* account, double delta = 0, double real = 0, int net = 0)
    {
        const CString key = CString(underlying) + _T("-") + CString(account);
        CItemInfo* item = nullptr;
        // A second call for the same pair finds the item and only sets its three numbers anew; no
        // second position is added. A test can so reopen the window on another net position.
        if (!Global.Cache.m_mapUnderlyingItemInfo.Lookup(key, item)) {
            item = new CItemInfo;
            item->Underlying = underlying;
            item->Acct = account;
            // The vector may move its pointers as it grows, but the positions they own stay in
            // place, so the raw pointers in the items remain good.
            auto& position = m_positions.emplace_back(std::make_unique<CPositionItemEx>());
            position->Acct = account;
            position->Sym = CStringA(underlying) + "C1";
            position->Instrument = 'O';
            item->Positions.AddTail(position.get());
            Global.Cache.m_mapUnderlyingItemInfo.SetAt(key, item);
        }
        item->PosDelta = delta;
        item->RealPl = real;
        item->NetPosition = net;
        return *item;
    }
    CQuoteInfo& Quote(const char* sym, double last)
    {
        // The 'E' goes into the key only; the quote's own Instrument is left for the caller to
        // set.
        const CString key = CBaseCache::MakeSymbolKey(CString(sym), 'E');
        CQuoteInfo* quote = nullptr;
        if (!Global.Cache.m_mapQuoteInfo.Lookup(key, quote)) {
            quote = new CQuoteInfo;
            quote->Sym = sym;
            Global.Cache.m_mapQuoteInfo.SetAt(key, quote);
        }
        quote->LastPrice = last;
        return *quote;
    }
    void Write(LPCTSTR section, LPCTSTR key, LPCTSTR value)
    {
        WritePrivateProfileString(section, key, value, Global.LastStateIni);
    }
    CString Read(LPCTSTR section, LPCTSTR key)
    {
        TCHAR text[512] = {};
        GetPrivateProfileString(section, key, _T("<none>"), text, 512, Global.LastStateIni);
        return text;
    }
    COptionsRiskFrame* Open(const CString& account = CString())
    {
        const int before = Global.Frames.GetCount();
        Global.OpenOptionsRisk(account);
        // No new frame means that the opener refused. Otherwise the new frame is taken from the
        // tail of the list, and the cast gives null if it is of another class.
        if (Global.Frames.GetCount() == before)
            return nullptr;
        return dynamic_cast<COptionsRiskFrame*>(Global.Frames.GetTail());
    }
    // The listed rows' keys, top to bottom ("" a blank row).
    static std::vector<CString> Listed(COptionsRiskView& view)
    {
        std::vector<CString> keys;
        for (int i = 0; i < view.GetListCtrl().GetItemCount(); ++i)
            keys.push_back(view.RowAt(i)->Text);
        return keys;
    }
    static void Select(COptionsRiskView& view, std::initializer_list<int> items)
    {
        CListCtrl& list = view.GetListCtrl();
        // The old selection is cleared first, so exactly the given rows end up selected. An empty
        // list just clears it and leaves the selection mark alone.
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, 0, LVIS_SELECTED);
        for (int i : items)
            list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        if (items.size() > 0)
            list.SetSelectionMark(*items.begin());
    }

    // Before the global object: they outlive the cache's items.
    std::vector<std::unique_ptr<CPositionItemEx>> m_positions;
    CGlobal Global;
    CMainFrame* Main = nullptr;
    CWinApp m_app{_T("OptionsRiskTests")};

private:
    std::filesystem::path m_folder;
    CString m_previous;
};

} // namespace ortest
