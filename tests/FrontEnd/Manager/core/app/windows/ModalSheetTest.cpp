// The global object runs a property sheet modally without Apply.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/GsNotifPg.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "../CoreTestResources.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A page that presses OK once it shows and notes whether Apply was there.
class CClosingPage : public CGsNotifPg {
public:
    bool applyShown = true;
    BOOL OnSetActive() override
    {
        const HWND sheet = ::GetParent(m_hWnd);
        const HWND apply = ::GetDlgItem(sheet, ID_APPLY_NOW);
        applyShown = apply != nullptr && (::GetWindowLongPtr(apply, GWL_STYLE) & WS_VISIBLE) != 0;
        ::PostMessage(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        return CGsNotifPg::OnSetActive();
    }
};

} // namespace

TEST(ModalSheetTest, RunsWithoutApplyAndGivesTheSheetsResult)
{
    qel::gui::EnsureToolkit();
    UseGeneralPagesResources();
    UseSettingsDialogStrings();
    auto global = std::make_unique<CGlobal>();
    CPropertySheet sheet(L"Settings");
    CClosingPage page;
    sheet.AddPage(&page);
    EXPECT_EQ(global->DoModalSheet(sheet), IDOK);
    EXPECT_FALSE(page.applyShown);
    EXPECT_TRUE(sheet.m_psh.dwFlags & PSH_NOAPPLYNOW);
}
