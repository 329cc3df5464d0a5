// What the trading windows' tests share: finding a command in a menu, the
// state an update handler gives a command, an ini section read whole and a
// language module for the length of a scope.
#pragma once

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/Wnd.h"

#include <cwchar>
#include <map>
#include <string>
#include <vector>

namespace trading_test {

// The pop-up of `menu` named `text`; null when none.
inline CMenu* Popup(CMenu* menu, LPCTSTR text)
{
    for (UINT i = 0; menu != nullptr && i < menu->GetMenuItemCount(); ++i) {
        CString item;
        menu->GetMenuString(i, item, MF_BYPOSITION);
        if (item == text)
            return menu->GetSubMenu(static_cast<int>(i));
    }
    return nullptr;
}

// The command of the entry `text` anywhere under `menu`; 0 when none.
inline UINT FindCommand(CMenu* menu, LPCTSTR text)
{
    for (UINT i = 0; menu != nullptr && i < menu->GetMenuItemCount(); ++i) {
        CString item;
        menu->GetMenuString(i, item, MF_BYPOSITION);
        if (CMenu* sub = menu->GetSubMenu(static_cast<int>(i))) {
            if (const UINT found = FindCommand(sub, text))
                return found;
        } else if (item == text) {
            return menu->GetMenuItemID(static_cast<int>(i));
        }
    }
    return 0;
}

// The state an update handler gives an item.
struct CRecordingCmdUI : CCmdUI {
    int enabled = -1, checked = -1;
    void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
    void SetCheck(int nCheck) override { checked = nCheck; }
};

inline CRecordingCmdUI UpdateOf(CWnd& target, UINT id)
{
    CRecordingCmdUI ui;
    ui.m_nID = id;
    ui.DoUpdate(&target, FALSE);
    return ui;
}

// The section's keys and values.
inline std::map<std::string, std::string> ReadSection(LPCTSTR section, LPCTSTR file)
{
    std::vector<TCHAR> buffer(65536);
    GetPrivateProfileSection(section, buffer.data(), static_cast<DWORD>(buffer.size()), file);
    std::map<std::string, std::string> keys;
    for (const TCHAR* line = buffer.data(); *line != 0; line += std::wcslen(line) + 1) {
        const std::string text = qel::WideToUtf8(line);
        const std::size_t equals = text.find('=');
        keys[text.substr(0, equals)] = equals == std::string::npos ? "" : text.substr(equals + 1);
    }
    return keys;
}

// The language module of `language` (1: the test program's Portuguese
// module) selected while the scope lasts; the module before it comes back.
class CLanguageScope {
public:
    explicit CLanguageScope(int language) : m_saved(AfxGetResourceHandle())
    {
        DWORD error = 0;
        m_selected = SelectResourceModule(language, error);
    }
    ~CLanguageScope() { AfxSetResourceHandle(m_saved); }
    CLanguageScope(const CLanguageScope&) = delete;
    CLanguageScope& operator=(const CLanguageScope&) = delete;
    bool Selected() const { return m_selected; }

private:
    HINSTANCE m_saved;
    bool m_selected = false;
};

} // namespace trading_test
