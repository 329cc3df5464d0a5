// Property sheets: pages made when first shown, a page that refuses to be
// left, Apply, Cancel, the modal loop's idle time reaching the active page.
#include "GuiTest.h"
#include "SheetResourceIds.h"

#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/Skin.h"

#include <cstdlib>
#include <iostream>

#include <functional>

namespace {

// A page that counts the calls the sheet makes to it and whose answers a test sets through the
// allow and applyOk flags. One class serves all three page templates.
class CTestPage : public CPropertyPage {
public:
    explicit CTestPage(UINT id) : CPropertyPage(id) {}

    int m_nQty = 5;
    bool allowLeave = true;
    bool allowCancel = true;
    bool applyOk = true;
    int inits = 0, setActives = 0, killActives = 0, applies = 0, resets = 0, idles = 0;
    // Called at each WM_KICKIDLE if set, which lets a test act from inside the modal loop while
    // DoModal has not yet returned.
    std::function<void(CTestPage&)> onIdle;

    void DoDataExchange(CDataExchange* pDX) override
    {
        // Pages whose template lacks the quantity edit skip the exchange and keep m_nQty as it is.
        if (GetDlgItem(IDC_SHEET_QTY) != nullptr)
            DDX_Text(pDX, IDC_SHEET_QTY, m_nQty);
    }
    BOOL OnInitDialog() override
    {
        ++inits;
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        ++setActives;
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        ++killActives;
        // The call is counted even when the page refuses. With allowLeave false the base is not
        // reached, so no data is exchanged; with it true the base may still refuse because of
        // invalid input.
        return allowLeave && CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        ++applies;
        return applyOk;
    }
    void OnReset() override { ++resets; }
    BOOL OnQueryCancel() override { return allowCancel; }

    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        ++idles;
        if (onIdle)
            onIdle(*this);
        // Zero ends the idle round until another message has come. A test that needs more idle
        // calls must therefore post a message itself.
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestPage, CPropertyPage)
    ON_MESSAGE(WM_KICKIDLE, &CTestPage::OnKickIdle)
END_MESSAGE_MAP()

class PropertySheetTest : public GuiTest {
protected:
    // The sheet keeps pointers to these pages. They are declared before it, so they are destroyed
    // after it.
    CTestPage general{IDD_SHEET_GENERAL};
    CTestPage columns{IDD_SHEET_COLUMNS};
    CTestPage misc{IDD_SHEET_MISC};
    CPropertySheet sheet{L"Settings"};

    void SetUp() override
    {
        GuiTest::SetUp();
        // Answers and records left by earlier tests are dropped, so that a test can count its own
        // message boxes.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        // The order of adding fixes the indices used in the tests: general is 0, columns 1 and
        // misc 2.
        sheet.AddPage(&general);
        sheet.AddPage(&columns);
        sheet.AddPage(&misc);
    }
    void TearDown() override
    {
        // The handle is null when a test never created the sheet, destroyed it itself or ran it
        // with DoModal.
        if (sheet.m_hWnd)
            sheet.DestroyWindow();
        GuiTest::TearDown();
    }
    HWND Button(int id) const { return ::GetDlgItem(sheet.m_hWnd, id); }
    // A modeless sheet that OK or Cancel has ended keeps its window until someone destroys it. The
    // sign of the end is that PSM_GETCURRENTPAGEHWND returns null, so the window handle alone
    // would not tell.
    bool Open() const { return ::SendMessage(sheet.m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0; }
    // What the tab control sends when a person clicks another tab.
    LRESULT TabNotify(UINT code)
    {
        // The notification goes straight to the sheet, as the tab control's parent, and the tab's
        // own selection does not change. For TCN_SELCHANGING a result of TRUE refuses the change.
        const HWND tab = reinterpret_cast<HWND>(::SendMessage(sheet.m_hWnd, PSM_GETTABCONTROL, 0, 0));
        NMHDR hdr{tab, AFX_IDC_TAB_CONTROL, code};
        return ::SendMessage(sheet.m_hWnd, WM_NOTIFY, AFX_IDC_TAB_CONTROL, reinterpret_cast<LPARAM>(&hdr));
    }
};

TEST_F(PropertySheetTest, PagesAreMadeWhenFirstShownAndTabsTakeTheCaptions)
{
    ASSERT_TRUE(sheet.Create());
    EXPECT_NE(general.m_hWnd, nullptr);
    EXPECT_EQ(columns.m_hWnd, nullptr);
    EXPECT_EQ(misc.m_hWnd, nullptr);
    EXPECT_EQ(general.inits, 1);
    EXPECT_EQ(general.setActives, 1);

    ASSERT_TRUE(sheet.SetActivePage(2));
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_EQ(sheet.GetActivePage(), &misc);
    EXPECT_NE(misc.m_hWnd, nullptr);
    EXPECT_EQ(columns.m_hWnd, nullptr) << "a page never shown is never made";
    EXPECT_FALSE(general.IsWindowVisible());
    EXPECT_TRUE(misc.IsWindowVisible());
    EXPECT_EQ(general.killActives, 1);

    // Back to a page already made: no second OnInitDialog.
    ASSERT_TRUE(sheet.SetActivePage(&general));
    EXPECT_EQ(general.inits, 1);
    EXPECT_EQ(general.setActives, 2);

    const HWND tab = reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(::SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 3);
    wchar_t text[32] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 32;
    ::SendMessage(tab, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, L"Columns");
    EXPECT_EQ(::SendMessage(tab, TCM_GETCURSEL, 0, 0), 0);

    // Every page sits in the page area, inside the sheet and above its buttons.
    CRect page, ok;
    // Both rectangles are in screen coordinates, so they can be compared without conversion.
    general.GetWindowRect(&page);
    ::GetWindowRect(Button(IDOK), &ok);
    EXPECT_LT(page.bottom, ok.top);
    CRect tabRect;
    ::GetWindowRect(tab, &tabRect);
    EXPECT_TRUE(tabRect.PtInRect(page.TopLeft()));
}

TEST_F(PropertySheetTest, PageThatRefusesToBeLeftKeepsTheSheetOpenOnIt)
{
    ASSERT_TRUE(sheet.Create());
    general.allowLeave = false;

    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(columns.m_hWnd, nullptr);
    // A click on another tab is refused before the tab moves.
    EXPECT_EQ(TabNotify(TCN_SELCHANGING), TRUE);

    // The result tells that the button was pressed, not that the sheet closed: it is TRUE here
    // although the page holds the sheet open.
    EXPECT_TRUE(sheet.PressButton(PSBTN_OK));
    EXPECT_TRUE(Open());
    EXPECT_TRUE(sheet.IsWindowVisible());
    EXPECT_EQ(general.applies, 0) << "nothing applies while the active page holds on";
    // The result stays 0 until the sheet ends; after the accepted OK below it is IDOK.
    EXPECT_EQ(sheet.SendMessage(PSM_GETRESULT), 0);

    general.allowLeave = true;
    EXPECT_EQ(TabNotify(TCN_SELCHANGING), FALSE);
    EXPECT_TRUE(sheet.PressButton(PSBTN_OK));
    EXPECT_FALSE(Open());
    EXPECT_EQ(sheet.SendMessage(PSM_GETRESULT), IDOK);
    EXPECT_EQ(general.applies, 1);
    EXPECT_EQ(columns.applies, 0) << "a page never made has nothing to apply";
}

TEST_F(PropertySheetTest, InvalidDataKeepsThePageThroughDataExchange)
{
    ASSERT_TRUE(sheet.Create());
    general.SetDlgItemText(IDC_SHEET_QTY, L"abc");
    // "abc" is no integer, so the data exchange puts up a message box on leaving the page. The
    // answer is queued beforehand because nobody is there to press its button.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(qel::gui::TakeMessageBoxRecords().size(), 1u);

    general.SetDlgItemText(IDC_SHEET_QTY, L"42");
    EXPECT_TRUE(sheet.SetActivePage(1));
    // Leaving the page stored the edit's text in the member, which began as 5.
    EXPECT_EQ(general.m_nQty, 42);
}

TEST_F(PropertySheetTest, SetModifiedEnablesApplyWhichAppliesAndStaysOpen)
{
    ASSERT_TRUE(sheet.Create());
    // This makes the second page while the first already exists, so two pages are there to apply
    // and misc is not.
    ASSERT_TRUE(sheet.SetActivePage(1));
    const HWND apply = Button(ID_APPLY_NOW);
    ASSERT_NE(apply, nullptr);
    EXPECT_TRUE(::IsWindowVisible(apply));
    EXPECT_FALSE(::IsWindowEnabled(apply));
    EXPECT_FALSE(sheet.PressButton(PSBTN_APPLYNOW)) << "a disabled Apply does nothing";

    columns.SetModified();
    EXPECT_TRUE(::IsWindowEnabled(apply));
    // No other page is marked as modified, so taking back this one mark is enough to disable
    // Apply.
    columns.SetModified(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(apply));
    columns.SetModified();

    EXPECT_TRUE(sheet.PressButton(PSBTN_APPLYNOW));
    EXPECT_TRUE(Open());
    // Apply reaches each page already made, not just the modified one: general was never marked,
    // yet it applies too.
    EXPECT_EQ(general.applies, 1);
    EXPECT_EQ(columns.applies, 1);
    EXPECT_EQ(misc.applies, 0);
    EXPECT_FALSE(::IsWindowEnabled(apply));

    // A page whose OnApply fails keeps Apply on and the sheet open after OK.
    columns.SetModified();
    // OK applies the pages as well, so one failing OnApply must keep the sheet from ending.
    columns.applyOk = false;
    sheet.PressButton(PSBTN_OK);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(::IsWindowEnabled(apply));
}

TEST_F(PropertySheetTest, NoApplyNowHidesApply)
{
    // The flag is set before Create, so that it is in place when the buttons are made and laid
    // out.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    ASSERT_TRUE(sheet.Create());
    const HWND apply = Button(ID_APPLY_NOW);
    // Either way of leaving Apply out is accepted: no button at all, or a hidden one.
    EXPECT_TRUE(apply == nullptr || !::IsWindowVisible(apply));
    EXPECT_TRUE(::IsWindowVisible(Button(IDOK)));
    EXPECT_TRUE(::IsWindowVisible(Button(IDCANCEL)));
    // Cancel moves to where Apply would have been: the right edge.
    CRect client, cancel;
    sheet.GetClientRect(&client);
    ::GetWindowRect(Button(IDCANCEL), &cancel);
    sheet.ScreenToClient(&cancel);
    // The 20 pixels leave room for the margin beside the last button.
    EXPECT_GT(cancel.right, client.right - 20);
}

TEST_F(PropertySheetTest, CancelAsksTheActivePageAndResetsTheMadeOnes)
{
    ASSERT_TRUE(sheet.Create());
    ASSERT_TRUE(sheet.SetActivePage(2));
    misc.allowCancel = false;
    // Only the active page is asked. Its refusal must come before any page is reset.
    sheet.PressButton(PSBTN_CANCEL);
    EXPECT_TRUE(Open());
    EXPECT_EQ(misc.resets, 0);

    misc.allowCancel = true;
    sheet.PressButton(PSBTN_CANCEL);
    EXPECT_FALSE(Open());
    EXPECT_EQ(sheet.SendMessage(PSM_GETRESULT), IDCANCEL);
    // The first page was made at the start, so it is reset although it is no longer active;
    // columns was never made and is left alone.
    EXPECT_EQ(general.resets, 1);
    EXPECT_EQ(misc.resets, 1);
    EXPECT_EQ(columns.resets, 0);
    EXPECT_EQ(general.applies + misc.applies, 0);
}

TEST_F(PropertySheetTest, CancelToCloseLeavesOnlyClose)
{
    ASSERT_TRUE(sheet.Create());
    general.CancelToClose();
    EXPECT_FALSE(::IsWindowEnabled(Button(IDCANCEL)));
    CString text;
    CWnd::FromHandle(Button(IDOK))->GetWindowText(text);
    EXPECT_EQ(text, CString(L"Close"));
    // Cancel is disabled by now, so pressing it has no effect and the sheet stays open.
    sheet.PressButton(PSBTN_CANCEL);
    EXPECT_TRUE(Open());
}

TEST_F(PropertySheetTest, PagesComeAndGoWhileTheSheetIsOpen)
{
    ASSERT_TRUE(sheet.Create());
    // This page is local to the test and dies before the fixture's sheet, so it must be removed
    // from the sheet before the test ends.
    CTestPage extra(IDD_SHEET_MISC);
    sheet.AddPage(&extra);
    EXPECT_EQ(sheet.GetPageCount(), 4);
    const HWND tab = reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL));
    EXPECT_EQ(::SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 4);
    ASSERT_TRUE(sheet.SetActivePage(&extra));
    EXPECT_NE(extra.m_hWnd, nullptr);

    // Removing the active page shows its neighbour and destroys its window.
    sheet.RemovePage(&extra);
    EXPECT_EQ(extra.m_hWnd, nullptr);
    EXPECT_EQ(sheet.GetPageCount(), 3);
    // The removed page had index 3, so the page before it, misc at index 2, becomes active.
    EXPECT_EQ(sheet.GetActivePage(), &misc);
    EXPECT_EQ(::SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 3);

    sheet.RemovePage(0);
    EXPECT_EQ(sheet.GetActivePage(), &misc);
    // With index 0 gone, misc moves from 2 to 1. The active page stays the same and only its index
    // changes.
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
}

TEST_F(PropertySheetTest, TabControlIsARealTabControlObject)
{
    EXPECT_EQ(sheet.GetTabControl(), nullptr) << "no window yet";
    ASSERT_TRUE(sheet.Create());
    const HWND tab = reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL));

    // Without an object of the program's the sheet hands out one that is a
    // CTabCtrl (not a plain window object taken for one), over the tab.
    CTabCtrl* carrier = sheet.GetTabControl();
    ASSERT_NE(carrier, nullptr);
    EXPECT_NE(dynamic_cast<CTabCtrl*>(static_cast<CWnd*>(carrier)), nullptr);
    EXPECT_EQ(carrier->m_hWnd, tab);
    EXPECT_EQ(carrier->GetItemCount(), 3);
    EXPECT_EQ(CWnd::FromHandlePermanent(tab), nullptr) << "handing it out subclasses nothing";

    // A tab control the program subclassed is reached through its own object.
    struct CMyTabs : CTabCtrl {};
    CMyTabs mine;
    ASSERT_TRUE(mine.SubclassWindow(tab));
    EXPECT_EQ(sheet.GetTabControl(), &mine);
    // The local object must let go of the tab before it is destroyed, because the tab window lives
    // on. After that the sheet hands out the same object as before.
    mine.UnsubclassWindow();
    EXPECT_EQ(sheet.GetTabControl(), carrier);
}

TEST_F(PropertySheetTest, StartPageAndTitle)
{
    // With no window yet, this only chooses the start page. Create then makes columns alone, and
    // general stays without a window.
    sheet.SetActivePage(1);
    // PSH_PROPTITLE adds the word to the caption, giving "Order Properties"; without the flag, as
    // below, the text is used as it stands.
    sheet.SetTitle(L"Order", PSH_PROPTITLE);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.GetActivePage(), &columns);
    EXPECT_EQ(general.m_hWnd, nullptr);
    CString title;
    sheet.GetWindowText(title);
    EXPECT_EQ(title, CString(L"Order Properties"));
    sheet.SetTitle(L"Plain");
    sheet.GetWindowText(title);
    EXPECT_EQ(title, CString(L"Plain"));
}

TEST_F(PropertySheetTest, KeysOfThePagesAreTheSheets)
{
    ASSERT_TRUE(sheet.Create());
    // Simulated keys go to the focus window, so the sheet must be active and the focus inside a
    // page before the first stroke.
    sheet.SetActiveWindow();
    general.GetDlgItem(IDC_SHEET_QTY)->SetFocus();
    Pump();
    // Ctrl+Tab and Ctrl+Shift+Tab walk the pages, asking the page being left.
    qel::gui::SimulateKeyStroke(VK_TAB, qel::gui::kInputControl);
    Pump();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    qel::gui::SimulateKeyStroke(VK_TAB, qel::gui::kInputControl | qel::gui::kInputShift);
    Pump();
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    general.allowLeave = false;
    qel::gui::SimulateKeyStroke(VK_TAB, qel::gui::kInputControl);
    Pump();
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    general.allowLeave = true;

    // Enter in a page's edit presses the sheet's OK, not the page's.
    general.GetDlgItem(IDC_SHEET_QTY)->SetFocus();
    qel::gui::SimulateKeyStroke(VK_RETURN);
    Pump();
    EXPECT_FALSE(Open());
    EXPECT_EQ(sheet.SendMessage(PSM_GETRESULT), IDOK);
    EXPECT_EQ(general.applies, 1);
}

TEST_F(PropertySheetTest, PageIconsGoOnTheirTabs)
{
    HICON icon = LoadIcon(nullptr, IDI_INFORMATION);
    ASSERT_NE(icon, nullptr);
    // The page was added in SetUp, so this also shows that the sheet takes the icon at Create and
    // not at AddPage. hIcon is used only with PSP_USEHICON.
    columns.m_psp.dwFlags |= PSP_USEHICON;
    columns.m_psp.hIcon = icon;
    ASSERT_TRUE(sheet.Create());
    const HWND tab = reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL));
    const auto images = reinterpret_cast<HIMAGELIST>(::SendMessage(tab, TCM_GETIMAGELIST, 0, 0));
    ASSERT_NE(images, nullptr);
    // The list holds one image for the one page with an icon, so tab 1 has image 0 and the tabs
    // without an icon have -1.
    EXPECT_EQ(ImageList_GetImageCount(images), 1);
    TCITEM item{};
    item.mask = TCIF_IMAGE;
    ::SendMessage(tab, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.iImage, 0);
    // A value the control would not return is put in first, so that the -1 below must have been
    // written by the call.
    item.iImage = 5;
    ::SendMessage(tab, TCM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.iImage, -1);
    EXPECT_NE(::GetWindowLongPtr(tab, GWL_STYLE) & TCS_MULTILINE, 0) << "stacked tabs by default";
}

// A derived sheet turns the stacked rows off in its OnInitDialog, before the base.
TEST_F(PropertySheetTest, StackedTabsOffInOnInitDialog)
{
    class CSingleRowSheet : public CPropertySheet {
    public:
        CSingleRowSheet() : CPropertySheet(L"Rows") {}
        BOOL OnInitDialog() override
        {
            EnableStackedTabs(FALSE);
            return CPropertySheet::OnInitDialog();
        }
    } single;
    // general is now in two sheets, but the fixture's own sheet is never created in this test, so
    // the page gets just one window.
    single.AddPage(&general);
    ASSERT_TRUE(single.Create());
    const HWND tab = reinterpret_cast<HWND>(single.SendMessage(PSM_GETTABCONTROL));
    EXPECT_EQ(::GetWindowLongPtr(tab, GWL_STYLE) & TCS_MULTILINE, 0);
    // TearDown destroys only the fixture's sheet, so this one has to be closed here.
    single.DestroyWindow();
}

// A picture of a skinned sheet for a person to look at (QEL_GALLERY_DIR, else
// the temporary folder): the tabs, the page and the buttons in the dark skin.
TEST_F(PropertySheetTest, SkinnedSheetPicture)
{
    qel::gui::ApplySkin();
    ASSERT_TRUE(sheet.Create());
    sheet.SetActivePage(1);
    columns.SetModified();
    const qel::gui::CWindowImage picture = qel::gui::GrabWindow(sheet.m_hWnd, TRUE);
    ASSERT_FALSE(picture.IsNull());
    CRect page;
    columns.GetWindowRect(&page);
    // The picture is read in the sheet's client coordinates, so the page's screen rectangle is
    // converted first. Three pixels in from its lower right corner there should be bare page
    // background.
    sheet.ScreenToClient(&page);
    EXPECT_EQ(picture.GetPixel(page.right - 3, page.bottom - 3), qel::gui::SkinColor(COLOR_BTNFACE));
    const char* env = std::getenv("QEL_GALLERY_DIR");
    // An unset and an empty variable both fall back to the temporary folder.
    const CString path = CString(env && *env ? CString(CStringA(env)) + L"/" : CString(L"/tmp/")) + L"qel-property-sheet.png";
    EXPECT_TRUE(picture.SavePng(path));
    std::cout << "sheet: " << CStringA(path).GetString() << '\n';
    // The window goes while the skin is still on, and then the skin is removed so that later tests
    // draw without it.
    sheet.DestroyWindow();
    qel::gui::RemoveSkin();
}

// The modal loop's idle time reaches the active page, whose update handlers
// run there; the page drives the sheet as a person would.
TEST_F(PropertySheetTest, ModalSheetForwardsIdleToTheActivePageAndEndsWithOk)
{
    int step = 0;
    bool openAfterRefusal = false;
    // Two idle calls drive the test. At step 0 the page refuses the OK; at step 1 the sheet must
    // still be open, the page gives way and the second OK ends the loop, leaving step at 2.
    general.allowLeave = false;
    general.onIdle = [&](CTestPage& page) {
        CWnd* pSheet = page.GetParent();
        if (step == 0) {
            // The step is raised before the button is pressed, so an idle call that came during
            // the press would not repeat it.
            ++step;
            ::SendMessage(pSheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
        } else if (step == 1) {
            ++step;
            // The finding is stored and checked after DoModal, when the sheet's window no longer
            // exists to be asked.
            openAfterRefusal = ::SendMessage(pSheet->m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0;
            page.allowLeave = true;
            ::SendMessage(pSheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
        }
        // Ask for another idle round.
        ::PostMessage(page.m_hWnd, WM_NULL, 0, 0);
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_GE(general.idles, 2);
    EXPECT_EQ(general.applies, 1);
    // DoModal destroys the sheet and its pages before it returns, unlike the modeless case, where
    // the window outlives OK.
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_EQ(general.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, ModalSheetEndsWithCancel)
{
    // The command is posted, not sent, so the idle handler returns before the sheet starts to
    // close under it.
    general.onIdle = [](CTestPage& page) { ::PostMessage(page.GetParent()->m_hWnd, WM_COMMAND, IDCANCEL, 0); };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(general.resets, 1);
}

} // namespace
