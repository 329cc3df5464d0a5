// An order-entry page in an open settings sheet, behind the Notifications
// page (index 0), in a working folder of its own; message boxes answered
// from the queue and recorded.
#pragma once

#include "../CoreTestResources.h"

#include "FrontEnd/Manager/core/app/settings/GsNotifPg.h"
#include "FrontEnd/Manager/core/app/settings/OeSettingsSheet.h"
#include "FrontEnd/Manager/framework/ArrowIcons.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

// A page's move buttons 1291 and 1292 show the up and down arrows.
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
