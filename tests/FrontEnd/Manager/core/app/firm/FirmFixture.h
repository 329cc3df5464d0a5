// What the firm dialogs' tests share: a login to the peers as a super
// manager, the modal runs taken over by the test (each dialog created
// modeless, driven by a step, its result read back), the requests the
// connect peers took, the main menu's items and pictures of the dialogs.
#pragma once

#include "../session/PeerLogin.h"

#include "FrontEnd/Manager/core/app/firm/FirmRequests.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WindowTesting.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace firm_test {

inline CPeerOptions SuperManager()
{
    CPeerOptions options;
    options.Station.StationType = 'S';
    return options;
}

inline std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

inline CString TextOf(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

inline std::string PngPath(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

class FirmEndToEnd : public CPeerLoginTest {
protected:
    FirmEndToEnd() : CPeerLoginTest(SuperManager()) {}

    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        // The Admin menu comes with the program's Admin switch.
        H.Global->CmdLine.Admin = true;
        H.Frame->LoadMenusAndToolBars();
        H.Global->ModalDialogHook = [this](CDialog* d) -> INT_PTR {
            for (auto& [type, step] : m_steps) {
                if (!step.matches(d))
                    continue;
                auto run = step.run;
                const UINT idd = step.idd;
                if (!d->Create(idd, d->m_pParentWnd)) {
                    ADD_FAILURE() << "dialog " << idd << " not created";
                    return -1;
                }
                d->ShowWindow(SW_SHOWNOACTIVATE);
                const INT_PTR chosen = run ? run(d) : IDCANCEL;
                const bool ended = !d->IsWindowVisible();
                d->DestroyWindow();
                return ended ? chosen : IDCANCEL;
            }
            ADD_FAILURE() << "a dialog the test did not expect";
            return IDCANCEL;
        };
    }
    void TearDown() override
    {
        if (H.Global)
            H.Global->ModalDialogHook = nullptr;
        m_steps.clear();
        if (m_restoreFormat)
            SetUserNumberFormat(m_savedFormat);
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        CPeerLoginTest::TearDown();
    }

    // The next runs of a D: `step` drives it and gives the result its
    // button would (the run's result is IDCANCEL while D stays shown).
    template <class D> void When(std::function<INT_PTR(D&)> step)
    {
        Step s;
        s.idd = D::IDD;
        s.matches = [](CDialog* d) { return dynamic_cast<D*>(d) != nullptr; };
        s.run = [step](CDialog* d) { return step(*static_cast<D*>(d)); };
        m_steps[std::type_index(typeid(D))] = std::move(s);
    }

    std::vector<CPeerFrame> FramesAtPeers(int type) const
    {
        std::vector<CPeerFrame> seen;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(type))
                seen.push_back(f);
        return seen;
    }

    // The command of the Admin menu's item `text`; 0 when there is none.
    UINT AdminCommand(const wchar_t* text) { return MenuCommand({L"Admin", text}); }

    // The command at the end of `path` (menu, submenus, item) in the main
    // menu; 0 when there is none.
    UINT MenuCommand(std::initializer_list<const wchar_t*> path)
    {
        CMenu* menu = H.Frame->GetMenu();
        const wchar_t* const* step = path.begin();
        while (menu != nullptr && step != path.end()) {
            CMenu* next = nullptr;
            for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
                CString title;
                menu->GetMenuString(static_cast<UINT>(i), title, MF_BYPOSITION);
                if (title != *step)
                    continue;
                if (step + 1 == path.end())
                    return menu->GetSubMenu(i) == nullptr ? menu->GetMenuItemID(i) : 0;
                next = menu->GetSubMenu(i);
                break;
            }
            menu = next;
            ++step;
        }
        return 0;
    }

    static void Kick(CWnd& dialog) { dialog.SendMessage(WM_KICKIDLE, 0, 0); }
    static bool Enabled(CWnd& dialog, int id)
    {
        Kick(dialog);
        CWnd* control = dialog.GetDlgItem(id);
        return control != nullptr && control->IsWindowEnabled();
    }
    static void Press(CWnd& dialog, int id)
    {
        CWnd* button = dialog.GetDlgItem(id);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(button != nullptr ? button->GetSafeHwnd() : nullptr));
    }
    static bool Grab(CWnd& window, const char* name)
    {
        window.ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpFor(150);
        return qel::gui::GrabWindowToPng(window.GetSafeHwnd(), qel::Utf8ToWide(PngPath(name).c_str()));
    }
    // The boxes shown since the last call, as "caption|text".
    static std::vector<std::string> Boxes()
    {
        std::vector<std::string> boxes;
        for (const auto& record : qel::gui::TakeMessageBoxRecords())
            boxes.push_back(Narrow(record.caption) + "|" + Narrow(record.text));
        return boxes;
    }

    // The user's separators "," (decimal) and "." (thousands) as the
    // program takes them from the locale at start-up, for the controls and
    // for the global's own formatting, and negatives in parentheses from
    // the settings file; all undone with the fixture.
    void UseCommaSeparatorsAndParentheses()
    {
        m_savedFormat = SetUserNumberSeparators(L",", L".");
        m_restoreFormat = true;
        H.Global->DecimalSeparator = L",";
        H.Global->ThousandsSeparator = L".";
        WritePrivateProfileString(_T("General"), _T("Parentheses"), _T("1"), H.Global->LastStateIni);
        H.Global->Settings.LoadGeneral(false);
    }

private:
    struct Step {
        UINT idd = 0;
        std::function<bool(CDialog*)> matches;
        std::function<INT_PTR(CDialog*)> run;
    };
    std::map<std::type_index, Step> m_steps;
    CUserNumberFormat m_savedFormat;
    bool m_restoreFormat = false;
};

} // namespace firm_test
