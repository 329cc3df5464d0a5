// What the windows' settings sheet tests share.
#pragma once

#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>

// Leaves the sheet's active page for the other, a message box answered
// with OK. Empty when the page was left (it is then made active again);
// otherwise the text of the one box shown, which must carry `caption` ("?"
// for any other number of boxes).
inline CString LeaveActivePage(CPropertySheet& sheet, const wchar_t* caption)
{
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    const int from = sheet.GetActiveIndex();
    const BOOL left = sheet.SetActivePage(from == 0 ? 1 : 0);
    qel::gui::ClearMessageBoxAnswers();
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    if (left) {
        sheet.SetActivePage(from);
        return _T("");
    }
    if (boxes.size() != 1u)
        return _T("?");
    EXPECT_EQ(std::wstring(boxes[0].caption.GetString()), caption);
    return boxes[0].text;
}

// A page's controls as a person works them.
namespace sheettest {
inline void Press(CWnd& window, int id) { window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

inline CComboBox& ComboOf(CWnd& page, int id) { return *static_cast<CComboBox*>(page.GetDlgItem(id)); }

// A check box clicked until it shows `on`.
inline void Check(CWnd& page, int id, bool on)
{
    if ((page.IsDlgButtonChecked(id) == BST_CHECKED) != on)
        ::SendMessage(::GetDlgItem(page.m_hWnd, id), BM_CLICK, 0, 0);
}

// The combo's selected text; empty without a selection.
inline CString ComboText(CWnd& page, int id)
{
    CComboBox& box = ComboOf(page, id);
    CString text;
    if (box.GetCurSel() >= 0)
        box.GetLBText(box.GetCurSel(), text);
    return text;
}
} // namespace sheettest

