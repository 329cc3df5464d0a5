// An order-entry page over key values in an open settings sheet: its values
// zero or empty, the page grabbed to a picture (and compared with the screen
// on a real display), its controls clicked, and leaving it told as the
// refusal's "caption: text" with where the focus went.
#pragma once

#include "../../../framework/controls/ControlsTestSupport.h"
#include "SheetPageFixture.h"

#include "FrontEnd/Manager/core/app/settings/OeValuePage.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <cwctype>
#include <iostream>
#include <string>
#include <vector>

class ValuePageFixture : public SheetPageFixture {
protected:
    void Prepare(COeValuePage& values, CPropertyPage& page)
    {
        for (const auto& k : values.Keys)
            values.Value(k.Section, k.Key) = k.Form == EKeyForm::Text     ? CKeyValue(CString())
                                             : k.Form == EKeyForm::Double ? CKeyValue(0.0)
                                                                          : CKeyValue(0);
        AddPage(page);
        current = &page;
    }
    void Open(const wchar_t* picture)
    {
        OpenPage();
        current = static_cast<CWnd*>(sheet.GetActivePage());
        current->UpdateDialogControls(current, FALSE);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.m_hWnd, GalleryPath(picture)));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(sheet.m_hWnd), 0) << "the display shows it as drawn";
        }
        std::cout << "page: " << CStringA(GalleryPath(picture)).GetString() << '\n';
    }
    std::wstring Text(UINT id) { return W(qel::settings::WindowTextOf(*current->GetDlgItem(static_cast<int>(id)))); }
    CComboBox& Box(UINT id) { return *static_cast<CComboBox*>(current->GetDlgItem(static_cast<int>(id))); }
    bool Visible(UINT id) { return (current->GetDlgItem(static_cast<int>(id))->GetStyle() & WS_VISIBLE) != 0; }
    bool Enabled(UINT id)
    {
        current->UpdateDialogControls(current, FALSE);
        return current->GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE;
    }
    void Check(UINT id, bool on) { current->CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED); }
    void Click(UINT id)
    {
        CButton& button = *static_cast<CButton*>(current->GetDlgItem(static_cast<int>(id)));
        button.SetCheck(button.GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        current->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    }
    // "caption: text" of the refusal (empty when the page was left), and
    // whether the focus then sits on `focusId` or inside it.
    std::wstring Leave(UINT focusId = 0, bool* focused = nullptr)
    {
        std::vector<qel::gui::MessageBoxRecord> boxes;
        const bool left = LeavePage(boxes);
        if (focused != nullptr) {
            const HWND focus = ::GetFocus(), control = current->GetDlgItem(static_cast<int>(focusId))->m_hWnd;
            *focused = focus == control || ::IsChild(control, focus);
        }
        if (boxes.empty())
            return left ? L"" : L"?";
        return (left ? L"left with: " : L"") + W(boxes[0].caption) + L": " + W(boxes[0].text);
    }
    // Pairs of visible controls of the page (group boxes aside) that cover
    // each other, as "id/id".
    std::vector<std::wstring> OverlappingControls()
    {
        std::vector<HWND> controls;
        ::EnumChildWindows(current->m_hWnd, [](HWND child, LPARAM list) {
            if (!::IsWindowVisible(child))
                return TRUE;
            const LONG style = ::GetWindowLong(child, GWL_STYLE);
            wchar_t kind[32] = {};
            ::GetClassName(child, kind, 32);
            std::wstring name(kind);
            for (wchar_t& c : name)
                c = static_cast<wchar_t>(std::towlower(c));
            if (name == L"button" && (style & 0xF) == BS_GROUPBOX)
                return TRUE;
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        }, reinterpret_cast<LPARAM>(&controls));
        std::vector<std::wstring> pairs;
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                if (::GetParent(controls[i]) != current->m_hWnd || ::GetParent(controls[j]) != current->m_hWnd)
                    continue;
                RECT a, b, both;
                ::GetWindowRect(controls[i], &a);
                ::GetWindowRect(controls[j], &b);
                if (::IntersectRect(&both, &a, &b))
                    pairs.push_back(std::to_wstring(::GetDlgCtrlID(controls[i])) + L"/" +
                                    std::to_wstring(::GetDlgCtrlID(controls[j])));
            }
        return pairs;
    }

    // The check boxes and labels of the page whose caption does not fit
    // them in their font (a check box keeps room for its box).
    std::vector<std::wstring> CutCaptions() { return CutCaptionsOf(*current); }

    CWnd* current = nullptr;
};
