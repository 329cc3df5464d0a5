// The small control helpers of the list windows' settings dialogs (the top
// ten, the movers lists): a combo by id, its chosen text, its texts, a check
// box's state.
#pragma once

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <initializer_list>

namespace qel::listdlg {

inline CComboBox* Combo(CWnd& dialog, UINT id)
{
    return static_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(id)));
}

// The chosen text; empty for none.
inline CString Selected(CWnd& dialog, UINT id)
{
    CComboBox* combo = Combo(dialog, id);
    return combo != nullptr ? qel::settings::ComboText(*combo) : CString();
}

inline void Fill(CWnd& dialog, UINT id, std::initializer_list<CString> texts)
{
    if (CComboBox* combo = Combo(dialog, id)) {
        combo->ResetContent();
        for (const CString& text : texts)
            combo->AddString(text);
    }
}

inline void SelectText(CWnd& dialog, UINT id, const CString& text)
{
    if (CComboBox* combo = Combo(dialog, id))
        qel::settings::SelectExact(*combo, text);
}

inline bool IsChecked(const CWnd& dialog, UINT id)
{
    return dialog.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED;
}

inline void SetCheck(CWnd& dialog, UINT id, bool on) { dialog.CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : 0); }

// One line per column of `list` (its header text), checked when the column
// is shown; empty unchecked lines without a list.
template <class CheckList> void FillColumnChecks(CheckList& box, CListCtrl* list, int columns)
{
    for (int column = 0; column < columns; ++column) {
        TCHAR title[160] = {};
        LVCOLUMN item{};
        item.mask = LVCF_TEXT | LVCF_WIDTH;
        item.pszText = title;
        item.cchTextMax = 160;
        const bool read = list != nullptr && list->GetSafeHwnd() != nullptr && list->GetColumn(column, &item);
        const int line = box.AddString(read ? title : _T(""));
        box.SetCheck(line, read && item.cx > 0 ? 1 : 0);
    }
}

} // namespace qel::listdlg
