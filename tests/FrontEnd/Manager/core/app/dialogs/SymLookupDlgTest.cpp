// The symbol lookup dialog: its two kinds, the busy state from Find to the
// reply's fill (an empty one too), one row per symbol, and the drag record
// of a long symbol. Grabbed to PNG, and on a real display compared with
// what the screen shows.
#include "DialogTestSupport.h"
#include "../../../framework/controls/ControlsTestSupport.h"

#include "FrontEnd/Manager/core/app/dialogs/SymLookupDlg.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

class SymLookupDlgTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        Dialog = std::make_unique<CSymLookupDlg>(Global.get());
        ASSERT_TRUE(Dialog->Create(CSymLookupDlg::IDD, nullptr));
        Dialog->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (Dialog->GetSafeHwnd() != nullptr)
            Dialog->DestroyWindow();
        Dialog.reset();
        DialogFixture::TearDown();
    }
    CListCtrl& List() { return *static_cast<CListCtrl*>(Dialog->GetDlgItem(IDC_SYM_LOOKUP_LIST)); }
    bool Enabled(int id) { return Dialog->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    void Find() { Dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SYM_LOOKUP_FIND, BN_CLICKED), 0); }

    std::unique_ptr<CSymLookupDlg> Dialog;
};

TEST_F(SymLookupDlgTest, FindIsBusyUntilTheReplyFillsOneRowPerSymbol)
{
    auto* kind = static_cast<CComboBox*>(Dialog->GetDlgItem(IDC_SYM_LOOKUP_KIND));
    ASSERT_EQ(kind->GetCount(), 2);
    EXPECT_EQ(kind->GetCurSel(), 0) << "\"Symbol\" first";
    EXPECT_EQ(List().GetItemCount(), 0);

    Find();
    EXPECT_TRUE(Dialog->IsBusy());
    EXPECT_FALSE(Enabled(IDC_SYM_LOOKUP_FIND));
    EXPECT_FALSE(Enabled(IDC_SYM_LOOKUP_CLEAR));

    Dialog->Results.SetAt(L"IBM", L"International Business Machines");
    Dialog->Results.SetAt(L"IBMX", L"Another");
    Dialog->Results.SetAt(L"IBM", L"The same symbol again");
    Dialog->RefreshList();
    EXPECT_FALSE(Dialog->IsBusy());
    EXPECT_TRUE(Enabled(IDC_SYM_LOOKUP_FIND));
    EXPECT_TRUE(Enabled(IDC_SYM_LOOKUP_CLEAR));
    ASSERT_EQ(List().GetItemCount(), 2) << "one row per symbol";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(Dialog->GetSafeHwnd(), GalleryPath(L"symbol-lookup.png")));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(Dialog->GetSafeHwnd()), 0) << "the display shows the dialog as drawn";
    }

    // A second search empties the list; an empty reply ends the wait.
    Find();
    EXPECT_EQ(List().GetItemCount(), 0);
    Dialog->Results.RemoveAll();
    Dialog->RefreshList();
    EXPECT_FALSE(Dialog->IsBusy());
    EXPECT_EQ(List().GetItemCount(), 0);

    // Command 1135 ends a wait without rows.
    Find();
    Dialog->SendMessage(WM_COMMAND, ID_SYM_LOOKUP_END_WAIT, 0);
    EXPECT_FALSE(Dialog->IsBusy());
    EXPECT_TRUE(Enabled(IDC_SYM_LOOKUP_FIND));
}

TEST_F(SymLookupDlgTest, TheDragCarriesTheWholeSymbolOfTheSelectedRow)
{
    const CString longSymbol = L"ABCDEFGHIJKLMNOPQRSTU"; // 21 characters
    Dialog->Results.SetAt(longSymbol, L"A long name");
    Dialog->RefreshList();
    EXPECT_EQ(Dialog->DragRecordText(), CString()) << "no row selected";
    List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    CDragAndDropInfo dropped;
    ASSERT_TRUE(dropped.DecodeFixString(Dialog->DragRecordText()));
    ASSERT_EQ(dropped.m_SymList.GetCount(), 1);
    EXPECT_EQ(dropped.m_SymList.GetHead(), longSymbol);
}

} // namespace
