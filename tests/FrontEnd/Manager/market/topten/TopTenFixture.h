// The top ten tests' fixture: the demo login against the peers, the
// window's classes installed, a window opened from "Top Ten" on the main
// menu, the dialogs a command opens run modeless, and the peers' record of
// what the window asked.
#pragma once

#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/topten/TopTenDialogs.h"
#include "FrontEnd/Manager/market/topten/TopTenFrame.h"
#include "FrontEnd/Manager/market/topten/TopTenView.h"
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

namespace topten_test {

constexpr UINT TopTenCommand = 32874;

class TopTenWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallTopTenWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        H.Global->ModalDialogHook = nullptr;
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }
    // "Top Ten" from the main menu; the new window.
    CTopTenFrame* OpenFromMenu()
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, TopTenCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        auto* frame = dynamic_cast<CTopTenFrame*>(H.Global->Frames.GetTail());
        return frame != nullptr && frame->View != nullptr ? frame : nullptr;
    }
    // The next dialog of class D that a command runs modally is created
    // modeless from `templateId`, handed to `act` and closed; the command
    // sees OK when `act` returns true.
    template <class D> void OnNextDialog(UINT templateId, std::function<bool(D&)> act)
    {
        H.Global->ModalDialogHook = [this, templateId, act](CDialog* dialog) -> INT_PTR {
            auto* up = dynamic_cast<D*>(dialog);
            if (up == nullptr || !up->Create(templateId, H.Frame.get()))
                return IDCANCEL;
            ++DialogsShown;
            up->ShowWindow(SW_SHOW);
            up->SendMessage(WM_KICKIDLE);
            const bool ok = act(*up);
            if (up->GetSafeHwnd() != nullptr)
                up->DestroyWindow();
            return ok ? IDOK : IDCANCEL;
        };
    }
    // OK on an open dialog; the box a refusal shows (empty when it closed).
    static CString PressOk(CDialog& dialog)
    {
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        qel::gui::ClearMessageBoxAnswers();
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        LastBox = boxes.empty() ? qel::gui::MessageBoxRecord{} : boxes[0];
        return boxes.empty() ? CString() : boxes[0].text;
    }
    // The box the last PressOk saw.
    inline static qel::gui::MessageBoxRecord LastBox;
    static void Choose(CWnd& dialog, int id, const wchar_t* text)
    {
        auto& box = *static_cast<CComboBox*>(dialog.GetDlgItem(id));
        box.SetCurSel(box.FindStringExact(-1, text));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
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
    CString GetKey(LPCTSTR section, LPCTSTR key)
    {
        return GetPrivateProfileString(section, key, _T(""), H.Global->LastStateIni);
    }
    CWinApp m_app{_T("TopTen")};
    int DialogsShown = 0;
};

} // namespace topten_test
