// What the windows' settings sheet tests share.
#pragma once

#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <functional>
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

// A window's two-page settings sheet run through the program's modal sheet
// hook: `open` makes the window run it; the sheet is then created and
// shown modeless, its caption kept in `caption`, and `act` answers its
// result with the pages (a sheet of other pages fails the test). The
// number of sheets run.
template <class First, class Second>
int RunTwoPageSheet(std::function<INT_PTR(CPropertySheet*)>& hook, const std::function<void()>& open,
                    const std::function<INT_PTR(CPropertySheet&, First&, Second&)>& act, CString& caption)
{
    int runs = 0;
    hook = [&](CPropertySheet* sheet) -> INT_PTR {
        ++runs;
        sheet->Create();
        sheet->ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        sheet->GetWindowText(caption);
        auto* first = dynamic_cast<First*>(sheet->GetPage(0));
        auto* second = dynamic_cast<Second*>(sheet->GetPage(1));
        if (first == nullptr || second == nullptr) {
            ADD_FAILURE() << "not the window's sheet";
            sheet->DestroyWindow();
            return IDCANCEL;
        }
        sheet->SendMessage(WM_KICKIDLE);
        const INT_PTR answer = act(*sheet, *first, *second);
        if (sheet->GetSafeHwnd() != nullptr)
            sheet->DestroyWindow();
        return answer;
    };
    open();
    hook = nullptr;
    return runs;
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

