// The stock watch tests' fixture: the demo login against the peers, the
// window's classes installed, a window opened from "Watchlist" on a list
// file the test writes, and the peers' record of what the window asked.
#pragma once

#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"
#include "FrontEnd/Manager/market/stockwatch/SwListFile.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stockwatch_test {

constexpr UINT WatchlistCommand = 32781;

class StockWatchWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallOrderSend(*H.Global);
        InstallStockWatchWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }

    // A list file of the lines in the test's folder; its full path.
    CString WriteList(const std::vector<CString>& lines, const char* name = "watch.stk")
    {
        CSwListFile file;
        for (const CString& line : lines)
            file.Entries.push_back(CSwListFile::Parse(line));
        const CString path = CString((H.Folder + "/" + name).c_str());
        EXPECT_TRUE(file.Write(path));
        return path;
    }
    // "Watchlist" from the main menu; the window of the template section.
    CStockWatchFrame* OpenFromMenu()
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, WatchlistCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        return dynamic_cast<CStockWatchFrame*>(H.Global->Frames.GetTail());
    }
    // Logs in and opens a window on a list of `lines`.
    CStockWatchFrame* OpenOnList(const std::vector<CString>& lines)
    {
        if (!LogIn())
            return nullptr;
        WritePrivateProfileString(_T("StockWatch-0"), _T("StockFile"), WriteList(lines), H.Global->LastStateIni);
        CStockWatchFrame* frame = OpenFromMenu();
        // Boxes from here on are recorded and answered "Yes".
        if (frame != nullptr && frame->View != nullptr)
            frame->View->MessageBox = [this](const CString& text, UINT) {
                Boxes.push_back(text);
                return IDYES;
            };
        return frame;
    }
    void SetKey(LPCTSTR section, LPCTSTR key, LPCTSTR value)
    {
        WritePrivateProfileString(section, key, value, H.Global->LastStateIni);
    }
    CString GetKey(LPCTSTR section, LPCTSTR key)
    {
        return GetPrivateProfileString(section, key, _T(""), H.Global->LastStateIni);
    }
    // The row showing `symbol` (display symbol, exchange suffix or not).
    static CSwRow* RowOf(CStockWatchView& view, const CString& symbol)
    {
        for (int i = 0; i < view.RowCount(); ++i)
            if (CSwRow* row = view.RowAt(i); row != nullptr && row->Symbol.Left(symbol.GetLength()) == symbol)
                return row;
        return nullptr;
    }
    static void Select(CStockWatchView& view, int item)
    {
        CListCtrl& list = view.GetListCtrl();
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, i == item ? LVIS_SELECTED : 0, LVIS_SELECTED);
        list.SetSelectionMark(item);
    }
    std::vector<CPeerFrame> QuoteFrames(MsgTypes type) const
    {
        std::vector<CPeerFrame> seen;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                for (const CPeerFrame& f : server->FramesOfType(type))
                    seen.push_back(f);
        return seen;
    }
    CWinApp m_app{_T("StockWatch")};
    std::vector<CString> Boxes;
};

} // namespace stockwatch_test
