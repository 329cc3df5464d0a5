// The time and sales tests' fixture: the demo login against the peers, the
// window's classes installed, a window opened from "T&ime and Sales" of the
// main menu, and the peers' record of the quote requests it sent.
#pragma once

#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/base/TimeSalesFields.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/timesales/TasFrame.h"
#include "FrontEnd/Manager/market/timesales/TasGridView.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace timesales_test {

constexpr UINT TimeAndSalesCommand = 32808;

class TimeSalesWindow : public CPeerLoginTest {
protected:
    TimeSalesWindow() = default;
    explicit TimeSalesWindow(CPeerOptions options) : CPeerLoginTest(std::move(options)) {}
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallOrderSend(*H.Global);
        InstallTimeAndSalesWindow();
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
    // "T&ime and Sales" of the main menu; the new window, its boxes recorded
    // and answered `answer`.
    CTasFrame* OpenFromMenu(int answer = IDYES)
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, TimeAndSalesCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        auto* frame = dynamic_cast<CTasFrame*>(H.Global->Frames.GetTail());
        if (frame != nullptr)
            frame->MessageBox = [this, answer](const CString& text, const CString& caption, UINT) {
                Boxes.push_back(text);
                Captions.push_back(caption);
                return answer;
            };
        return frame;
    }
    CTasFrame* LogInAndOpen()
    {
        if (!LogIn())
            return nullptr;
        return OpenFromMenu();
    }
    // The symbol typed into the bar and Enter pressed in it.
    static void Enter(CTasFrame& frame, const CString& symbol)
    {
        frame.SymbolBar.Combo.SetWindowText(symbol);
        MSG msg{};
        CWnd* edit = frame.SymbolBar.Combo.GetWindow(GW_CHILD);
        msg.hwnd = edit != nullptr ? edit->GetSafeHwnd() : frame.SymbolBar.Combo.GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_RETURN;
        frame.SymbolBar.PreTranslateMessage(&msg);
    }
    // The quote requests the quote servers received, each server's after
    // the first `from[i]` of server i (the mark of an earlier Mark()).
    using Marks = std::vector<std::size_t>;
    std::vector<CPeerFrame> QuoteRequests(const Marks& from = {}) const
    {
        std::vector<CPeerFrame> seen;
        std::size_t i = 0;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"}) {
            if (CPeerServer* server = Peers.QuoteServer(region)) {
                const std::vector<CPeerFrame> frames = server->FramesOfType(MsgTypes::QuoteRqstMsg);
                for (std::size_t k = i < from.size() ? from[i] : 0; k < frames.size(); ++k)
                    seen.push_back(frames[k]);
            }
            ++i;
        }
        return seen;
    }
    Marks Mark() const
    {
        Marks marks;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"}) {
            CPeerServer* server = Peers.QuoteServer(region);
            marks.push_back(server != nullptr ? server->FramesOfType(MsgTypes::QuoteRqstMsg).size() : 0);
        }
        return marks;
    }
    std::vector<CPeerFrame> RequestsSince(const Marks& from) const { return QuoteRequests(from); }
    static const CPeerFrame* Find(const std::vector<CPeerFrame>& frames, const std::string& syms,
                                  const std::string& registering = "1")
    {
        for (const CPeerFrame& f : frames)
            if (f.Field("Syms") == syms && f.Field("Registering") == registering)
                return &f;
        return nullptr;
    }
    static std::string PngPath(const char* name)
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1) + name;
    }
    // The number of grid rows that show a print or a quote.
    static int FilledRows(CTasGridView& view)
    {
        int n = 0;
        for (const CTasDataRow* row : view.Intake.DataRows())
            if (row->Row != nullptr && !row->Row->Quote.Sym.IsEmpty())
                ++n;
        return n;
    }
    CWinApp m_app{_T("TimeSales")};
    std::vector<CString> Boxes;
    std::vector<CString> Captions;
};

} // namespace timesales_test
