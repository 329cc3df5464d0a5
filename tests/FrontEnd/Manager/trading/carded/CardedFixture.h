// The carded trade entry tests' fixture: the demo login against the peers
// with the station's carded trade right, the window's classes installed,
// and a window opened from "&Windows".
#pragma once

#include "../PeerWindowSupport.h"

#include "FrontEnd/Manager/core/cache/ListExchInfo.h"
#include "FrontEnd/Manager/trading/carded/CardedTeFrame.h"
#include "FrontEnd/Manager/trading/carded/CteDialogs.h"
#include "Platform/Core/Convert.h"

#include <functional>

namespace carded_test {

// OpenFromMenu looks the item up by its text, expects this id, and then sends the id itself as the
// command.
constexpr UINT CardedCommand = 33141;

class CardedWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        CPeerStation station = Peers.Station();
        // The bit is OR-ed into a copy, so the station's other features stay as they are. The copy
        // takes effect only through SetStation, which runs before a test logs in.
        station.Features[4] |= 0x2000000;
        Peers.SetStation(station);
        InstallCardedTeWindow();
        RegisterStandInTemplates(m_app, *H.Global);
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        H.Global->ModalDialogHook = nullptr;
        // The head is taken anew on each pass because destroying a frame takes it off the list. A
        // frame that stayed listed would keep this loop running forever.
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        // What the destroyed frames left in the queue is handled while their templates and window
        // classes still exist.
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }

    bool LogInWithAccounts()
    {
        // The account arrives after the login, so the messages are pumped until the cache has it.
        // A failed login answers false without waiting.
        return LogIn() && H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A3") != nullptr; });
    }
    CCardedTeFrame* OpenFromMenu()
    {
        CMenu* windows = trading_test::Popup(H.Frame->GetMenu(), _T("&Windows"));
        EXPECT_NE(windows, nullptr);
        EXPECT_EQ(trading_test::FindCommand(windows, _T("Carded Trade Entry")), CardedCommand);
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, CardedCommand);
        // Exactly one frame must have been added, so that the tail is the new one: with one window
        // open before, the count must be 2. A new frame of another class also gives null, through
        // the cast.
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        return dynamic_cast<CCardedTeFrame*>(H.Global->Frames.GetTail());
    }
    // The listing exchange "AMEX" of equities routes to `dest`.
    void RouteAmexTo(LPCTSTR dest)
    {
        auto* record = new CListExchInfo;
        record->ListExch = _T("AMEX");
        record->InstType = _T('E');
        record->Dest = dest;
        H.Global->Cache.m_mapListExchInfo.SetAt(record->Key(), record);
    }
    // The trade maintenance requests that reached the connect servers.
    std::vector<CPeerFrame> TradeRequests() const
    {
        // Frames marked Sent are left out. The result runs server by server, so it is not in time
        // order across servers.
        std::vector<CPeerFrame> requests;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(MsgTypes::TradeMaintRqstMsg))
                if (!f.Sent)
                    requests.push_back(f);
        return requests;
    }
    // A dialog that a command runs through CGlobal::DoModalDialog, made
    // modeless from its template and handed to `act`; the command sees OK
    // when `act` answers true.
    template <class Dialog>
    bool RunDialog(CWnd& target, UINT command, UINT templateId, const std::function<bool(Dialog&)>& act)
    {
        bool shown = false;
        // The hook runs inside the SendMessage below, so capturing the locals by reference holds.
        // Dialogs opened from within `act` come through it too: those that are not a Dialog go to
        // OtherDialog, or are cancelled when none is set.
        H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            auto* up = dynamic_cast<Dialog*>(dialog);
            if (up == nullptr && OtherDialog)
                return OtherDialog(dialog);
            if (up == nullptr || !up->Create(templateId, &target))
                return IDCANCEL;
            shown = true;
            up->ShowWindow(SW_SHOW);
            // A modal loop would send this when idle. Without one it is sent by hand, so the
            // controls' enabled states are up to date before `act` looks.
            up->SendMessage(WM_KICKIDLE);
            const bool ok = act(*up);
            // `act` may have destroyed the window already.
            if (up->GetSafeHwnd() != nullptr)
                up->DestroyWindow();
            return ok ? IDOK : IDCANCEL;
        };
        target.SendMessage(WM_COMMAND, command);
        // The hook refers to this call's locals and must not outlive it.
        H.Global->ModalDialogHook = nullptr;
        // True means the dialog was created, whatever `act` answered.
        return shown;
    }
    static CString Text(const CWnd& control)
    {
        CString text;
        control.GetWindowText(text);
        return text;
    }
    static std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }
    std::string BoxTexts()
    {
        std::string texts;
        for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
            texts += Narrow(box.text) + "\n";
        return texts;
    }
    std::string Ini(LPCTSTR section, LPCTSTR key) const
    {
        return Narrow(GetPrivateProfileString(section, key, _T("<none>"), H.Global->LastStateIni));
    }

    // Answers the dialogs a dialog under RunDialog opens (file dialogs).
    std::function<INT_PTR(CDialog*)> OtherDialog;
    CWinApp m_app{_T("CardedTe")};
};

} // namespace carded_test
