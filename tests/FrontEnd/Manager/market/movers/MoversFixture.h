// The movers lists tests' fixture: the demo login against the peers, both
// windows' classes installed, a window opened from "&Windows", the dialogs
// a command opens run modeless, replies handed to a frame as the
// dispatcher hands them, and the peers' record of what a window asked.
#pragma once

#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/movers/MoversSettingsDlg.h"
#include "FrontEnd/Manager/market/movers/OptionsMostActive.h"
#include "FrontEnd/Manager/market/movers/RisersAndFallers.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace movers_test {

// Test bodies drive the real windows through their menu command and look at the result from
// outside. SetUp grants the rights and installs the two window classes, and the first window a
// test opens also logs in. Opening sends WM_COMMAND to the main frame and takes the frame that
// this added to H.Global->Frames. A dialog is scripted beforehand: OnNextDialog sets
// H.Global->ModalDialogHook, and the command that follows runs the script inside the hook. What
// the window asked is read back from the peers' recorded frames, and TearDown undoes the shared
// state in H.Global before the base class goes.
constexpr UINT RisersAndFallersCommand = 33971, OptionsMostActiveCommand = 33972;

// A reply item: a symbol, a last price, a volume, a primary exchange and a
// feed code.
struct Item {
    // The defaults pass an untouched filter, since 10 lies within 0 to 10000 and 1000 within 10 to
    // 999999999, so a test names just the values it cares about.
    const char* sym;
    double last = 10;
    int volume = 1000;
    const char* primary = "N";
    int code = 127;
};

// The list code goes into the reply's own Sym and the stock symbols into the items' Sym; items
// keep the order of the vector.
inline std::unique_ptr<CRnfRplyMsg> Reply(const char* code, const std::vector<Item>& items)
{
    auto reply = std::make_unique<CRnfRplyMsg>();
    reply->Sym = code;
    for (const Item& i : items) {
        auto* item = new CRnfItem;
        item->Sym = i.sym;
        item->Last = i.last;
        item->Vol = i.volume;
        item->Primary = i.primary;
        item->Code = i.code;
        reply->AddRnfItem(item);
    }
    return reply;
}

class MoversWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        // The options right (Features bit 20) opens the most active options.
        CPeerStation station = Peers.Station();
        // The bit is or-ed into the station's present rights so the others stay, and it is set
        // before EnsureLoggedIn runs the login.
        station.Features[0] |= 0x100000;
        Peers.SetStation(station);
        InstallOptionsMostActiveWindow();
        InstallRisersAndFallersWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        // The hook may hold references to locals of the finished test body, so it goes before
        // windows are destroyed or messages pumped.
        H.Global->ModalDialogHook = nullptr;
        // The loop ends because destroying a frame takes it off the list; a frame that stayed
        // listed would be destroyed again without end.
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        // Messages left by the destroyed windows are handled while the templates and class table
        // still exist.
        qel::gui::PumpPending();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }
    // Returns null unless the command added exactly one frame, of type F and with a view. New
    // frames are taken from the tail of the list, so two windows of one type are told apart by the
    // order they were opened in.
    template <class F> F* OpenFromMenu(UINT command)
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, command);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        auto* frame = dynamic_cast<F*>(H.Global->Frames.GetTail());
        return frame != nullptr && frame->View != nullptr ? frame : nullptr;
    }
    // A successful login is remembered and not repeated; after a failed one the next call tries
    // again. Tests that write settings keys call it themselves, before they open a window.
    bool EnsureLoggedIn()
    {
        if (!m_loggedIn)
            m_loggedIn = LogIn();
        return m_loggedIn;
    }
    CRisersAndFallersFrame* OpenRisersAndFallers()
    {
        return EnsureLoggedIn() ? OpenFromMenu<CRisersAndFallersFrame>(RisersAndFallersCommand) : nullptr;
    }
    COptionsMostActiveFrame* OpenMostActive()
    {
        return EnsureLoggedIn() ? OpenFromMenu<COptionsMostActiveFrame>(OptionsMostActiveCommand) : nullptr;
    }
    // The hook stays set after the dialog closes, so a further dialog would run the same act until
    // another call replaces it. The bool from act decides what the opener sees: true gives IDOK,
    // false gives IDCANCEL.
    template <class D> void OnNextDialog(UINT templateId, std::function<bool(D&)> act)
    {
        H.Global->ModalDialogHook = [this, templateId, act](CDialog* dialog) -> INT_PTR {
            auto* up = dynamic_cast<D*>(dialog);
            // A dialog of another class, or one that can't be created, is answered with Cancel and
            // not counted, which is why tests check DialogsShown.
            if (up == nullptr || !up->Create(templateId, H.Frame.get()))
                return IDCANCEL;
            ++DialogsShown;
            up->ShowWindow(SW_SHOW);
            // A modal loop sends this message for idle updates; the dialog is modeless here, so it
            // is sent by hand.
            up->SendMessage(WM_KICKIDLE);
            const bool ok = act(*up);
            // An accepted OK may already have closed the window, while a refused one leaves it
            // open.
            if (up->GetSafeHwnd() != nullptr)
                up->DestroyWindow();
            return ok ? IDOK : IDCANCEL;
        };
    }
    // Returns the text of the first message box that OK raised, or an empty string if none came
    // up, which the tests read as accepted.
    static CString PressOk(CDialog& dialog)
    {
        // Older records are dropped first so that boxes[0] belongs to this press. The answer is
        // queued before the click because SendMessage doesn't return until the box is answered,
        // and an unused answer is cleared so it can't reach a later box.
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        qel::gui::ClearMessageBoxAnswers();
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        return boxes.empty() ? CString() : boxes[0].text;
    }
    static void Choose(CWnd& dialog, int id, const wchar_t* text)
    {
        auto& box = *static_cast<CComboBox*>(dialog.GetDlgItem(id));
        // Setting the selection from code sends no CBN_SELCHANGE, so the notification follows by
        // hand. A text that isn't in the list gives -1, which clears the selection.
        box.SetCurSel(box.FindStringExact(-1, text));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
    }
    // Replaces the whole selection. The first index given becomes the selection mark; an empty
    // list deselects the rows and leaves the mark where it was.
    static void Select(CMoversView& view, std::initializer_list<int> items)
    {
        CListCtrl& list = view.GetListCtrl();
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, 0, LVIS_SELECTED);
        for (int item : items)
            list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
        if (items.size() > 0)
            list.SetSelectionMark(*items.begin());
    }
    // The rows' symbols in list order.
    static std::vector<std::string> Symbols(const CMoversView& view)
    {
        std::vector<std::string> symbols;
        for (int i = 0; i < view.RowCount(); ++i)
            symbols.emplace_back(CStringA(view.MoverAt(i)->Symbol).GetString());
        return symbols;
    }
    static std::string PictureFolder()
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        // Keeps the last slash, so "/a/b/test" gives "/a/b/"; with no slash, npos + 1 wraps to 0
        // and the folder is empty.
        return folder.substr(0, folder.rfind('/') + 1);
    }
    static void Click(CWnd& dialog, int id)
    {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->GetSafeHwnd()));
    }
    // The movers list requests the peers saw, in order: (code, token).
    // The peers keep their answers to list requests (true) from now on, or
    // answer again (false; what they kept stays unanswered).
    void HoldListAnswers(bool hold)
    {
        // A region without a quote server is passed over.
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region)) {
                if (hold)
                    server->HoldRequests([](const CPeerFrame& f) { return f.Type == MsgTypes::RnfRqstMsg; });
                else
                    server->HoldRequests(nullptr);
            }
    }
    // Requests are grouped by region in the order of the array, so the order between two regions
    // says nothing about which was sent first.
    std::vector<std::pair<std::string, std::string>> ListRequests() const
    {
        std::vector<std::pair<std::string, std::string>> seen;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                for (const CPeerFrame& f : server->FramesOfType(MsgTypes::RnfRqstMsg))
                    seen.emplace_back(f.Field("Sym"), f.Field("SourceThreadId"));
        return seen;
    }
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        for (const auto& [code, token] : ListRequests())
            codes.push_back(code);
        return codes;
    }
    // A missing key and an empty one both read as an empty string.
    CString GetKey(LPCTSTR section, LPCTSTR key)
    {
        return GetPrivateProfileString(section, key, _T(""), H.Global->LastStateIni);
    }
    static std::wstring Title(CWnd& frame)
    {
        CString title;
        frame.GetWindowText(title);
        return std::wstring(title.GetString());
    }
    bool m_loggedIn = false;
    CWinApp m_app{_T("Movers")};
    int DialogsShown = 0;
};

} // namespace movers_test
