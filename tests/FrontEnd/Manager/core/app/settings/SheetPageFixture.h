// An order-entry page in an open settings sheet, behind the Notifications
// page (index 0), in a working folder of its own; message boxes answered
// from the queue and recorded.
#pragma once

#include "../CoreTestResources.h"

#include "FrontEnd/Manager/core/app/settings/GsNotifPg.h"
#include "FrontEnd/Manager/core/app/settings/OeSettingsSheet.h"
#include "FrontEnd/Manager/framework/ArrowIcons.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

void UseCoreStringsForSettings();

class SheetPageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        UseGeneralPagesResources();
        UseSettingsDialogStrings();
        UseCoreStringsForSettings();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        char pattern[] = "/tmp/qel-sheet-page-XXXXXX";
        Folder = mkdtemp(pattern);
        qel::SetWorkingFolder(qel::FromNativePath(Folder.c_str()));
    }
    void TearDown() override
    {
        if (sheet.m_hWnd)
            sheet.DestroyWindow();
        qel::gui::PumpPending();
        qel::SetWorkingFolder(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    void AddPage(CPropertyPage& page)
    {
        sheet.AddPage(&notif);
        sheet.AddPage(&page);
    }
    // Creates the sheet on the page; the boxes shown meanwhile.
    std::vector<qel::gui::MessageBoxRecord> OpenPage()
    {
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_TRUE(sheet.Create());
        sheet.ShowWindow(SW_SHOW);
        sheet.SetActivePage(1);
        qel::gui::PumpPending();
        qel::gui::ClearMessageBoxAnswers();
        return qel::gui::TakeMessageBoxRecords();
    }
    // Leaves the page (for the Notifications page, and back when it could);
    // whether it left, and the boxes it showed.
    bool LeavePage(std::vector<qel::gui::MessageBoxRecord>& boxes)
    {
        qel::gui::QueueMessageBoxAnswer(IDOK);
        const BOOL left = sheet.SetActivePage(0);
        qel::gui::ClearMessageBoxAnswers();
        boxes = qel::gui::TakeMessageBoxRecords();
        if (left)
            sheet.SetActivePage(1);
        return left != FALSE;
    }
    // The modal loop's idle step, as the sheet gets it between messages.
    void Idle() { sheet.SendMessage(WM_KICKIDLE, 0, 0); }
    std::string Path(const char* name) const { return Folder + "/" + name; }

    std::string Folder;
    COeSettingsSheet sheet{L"Qel Manager Settings"};
    CGsNotifPg notif;
};

// The check boxes and static labels of a window whose caption does not fit
// them in their font ("id: caption"); a check box keeps room for its box.
inline std::vector<std::wstring> CutCaptionsOf(CWnd& window)
{
    std::vector<HWND> controls;
    ::EnumChildWindows(window.m_hWnd, [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&controls));
    std::vector<std::wstring> cut;
    for (HWND control : controls) {
        if (::GetParent(control) != window.m_hWnd || !::IsWindowVisible(control))
            continue;
        wchar_t kind[32] = {};
        ::GetClassName(control, kind, 32);
        std::wstring name(kind);
        for (wchar_t& c : name)
            c = static_cast<wchar_t>(std::towlower(c));
        const LONG style = ::GetWindowLong(control, GWL_STYLE);
        const LONG type = style & 0xF;
        const bool check = name == L"button" && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX);
        if (!check && name != L"static")
            continue;
        CString text;
        CWnd::FromHandle(control)->GetWindowText(text);
        text.Replace(_T("&&"), _T("\x01"));
        text.Remove(_T('&'));
        text.Replace(_T("\x01"), _T("&"));
        if (text.IsEmpty())
            continue;
        CRect box;
        ::GetClientRect(control, &box);
        const int room = box.Width() - (check ? 18 : 0);
        const bool wraps = !check || (style & BS_MULTILINE) != 0;
        HDC dc = ::GetDC(control);
        HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessage(control, WM_GETFONT, 0, 0)));
        CRect need(0, 0, room, 0);
        ::DrawText(dc, text.GetString(), text.GetLength(), &need, DT_CALCRECT | DT_NOPREFIX | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
        ::SelectObject(dc, old);
        ::ReleaseDC(control, dc);
        if (need.Width() > room || need.Height() > box.Height())
            cut.push_back(std::to_wstring(::GetDlgCtrlID(control)) + L": " + std::wstring(text.GetString()));
    }
    return cut;
}

// A page's move buttons 1291 and 1292 show the up and down arrows.
// Whether the page's control `id` is a window of class T (taken over from
// the template, not a bare system control).
template <class T>
bool ControlIs(CWnd& page, int id)
{
    CWnd* control = page.GetDlgItem(id);
    return control != nullptr && dynamic_cast<T*>(CWnd::FromHandlePermanent(control->GetSafeHwnd())) != nullptr;
}

// Whether the page's list `id` draws its header with the program's header
// control.
inline bool HeaderIsTakenOver(CWnd& page, int id)
{
    CWnd* list = page.GetDlgItem(id);
    const HWND header = list != nullptr ? reinterpret_cast<HWND>(list->SendMessage(LVM_GETHEADER)) : nullptr;
    return header != nullptr && dynamic_cast<CQelHeaderCtrl*>(CWnd::FromHandlePermanent(header)) != nullptr;
}

inline void ExpectMoveArrows(CWnd& page)
{
    for (const auto& [id, icon] : {std::pair<int, UINT>{1291, IconArrowUp}, {1292, IconArrowDown}}) {
        auto* button = static_cast<CButton*>(page.GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        const auto arrow = static_cast<HICON>(
            ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(icon), IMAGE_ICON, 16, 16, LR_SHARED));
        EXPECT_NE(arrow, nullptr) << id;
        EXPECT_EQ(button->GetIcon(), arrow) << id;
    }
}
