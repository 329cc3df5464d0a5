// Small helpers of the Level I forms' controls, shared by the compact and
// the extended form.
#pragma once

#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/StdCtrl.h"

namespace qel::levelone {

// The View menu's "&Quick" (the compact form) and "&Expanded".
constexpr UINT CommandQuick = 32778;
constexpr UINT CommandExpanded = 32789;

// A control's text; empty before it exists.
inline CString WindowText(const CWnd& control)
{
    CString text;
    if (control.GetSafeHwnd() != nullptr)
        control.GetWindowText(text);
    return text;
}

// True when the control or one of its children has the focus.
inline bool HasFocus(CWnd* control)
{
    CWnd* focus = CWnd::GetFocus();
    return control != nullptr && focus != nullptr && (focus == control || control->IsChild(focus));
}

// The selected item's text of a drop-down list; empty without a selection.
inline CString ListText(const CComboBox& box)
{
    CString text;
    if (box.GetSafeHwnd() != nullptr && box.GetCurSel() >= 0)
        box.GetLBText(box.GetCurSel(), text);
    return text;
}

// The selected item's text of a list, else what its edit part shows.
inline CString BoxText(const CComboBox& box)
{
    const CString selected = ListText(box);
    return selected.IsEmpty() ? WindowText(box) : selected;
}

// Selects the item of exactly that text; none when it is not listed.
inline void SelectExact(CComboBox& box, const CString& text)
{
    if (box.GetSafeHwnd() != nullptr)
        box.SetCurSel(text.IsEmpty() ? -1 : box.FindStringExact(-1, text));
}

inline void SetCheck(CButton& button, bool on)
{
    if (button.GetSafeHwnd() != nullptr)
        button.SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

inline bool IsChecked(const CButton& button)
{
    return button.GetSafeHwnd() != nullptr && button.GetCheck() == BST_CHECKED;
}

inline void EnableControl(CWnd& control, bool enable)
{
    if (control.GetSafeHwnd() != nullptr && (control.IsWindowEnabled() != FALSE) != enable)
        control.EnableWindow(enable);
}

inline void SetLabel(CWnd* form, UINT id, const CString& text)
{
    CWnd* label = form->GetDlgItem(id);
    if (label == nullptr)
        return;
    CString now;
    label->GetWindowText(now);
    if (now != text)
        label->SetWindowText(text);
}

inline bool IsStopLimitType(const CString& type)
{
    return type == LoadResString(2712) || type == LoadResString(2713);
}

inline bool IsStopType(const CString& type)
{
    return IsStopLimitType(type) || type == LoadResString(2714);
}

// A price text that names a number or a priced keyword: a digit, the
// decimal separator or a parenthesis.
inline bool HasPriceCharacter(const CString& price)
{
    for (int i = 0; i < price.GetLength(); ++i) {
        const TCHAR c = price[i];
        if ((c >= _T('0') && c <= _T('9')) || c == _T('.') || c == _T(',') || c == _T('(') || c == _T(')'))
            return true;
    }
    return false;
}

} // namespace qel::levelone
