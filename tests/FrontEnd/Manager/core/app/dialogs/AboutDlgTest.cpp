// The about box: its caption, title line and link, the program's icon drawn
// at (9, 9), and the command that opens it over disabled windows.
#include "DialogTestSupport.h"

#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/app/dialogs/AboutDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WindowTesting.h"

using dlgtest::RunModal;
using dlgtest::TextOf;

using AboutDlgTest = DialogFixture;

// Two tests read the about box from inside its modal loop. The first builds the dialog itself and
// hands RunModal a step that collects caption, link, bitmap and pixels while the window exists and
// then ends it, so most results are compared after the loop has returned. The second lets
// ShowAboutBox open the box and finds it through the global object's ModalDialog pointer, which a
// timer polls until the window shows.
TEST_F(AboutDlgTest, ShowsTheTitleVersionLinkArtworkAndIcon)
{
    Global->ProductTitle = _T("Velmora Trader(R) Manager");
    CAboutDlg dialog(*Global);
    CString caption, link;
    bool art = false;
    COLORREF iconPixel = CLR_INVALID, besideIcon = CLR_INVALID;
    const INT_PTR result = RunModal(dialog, [&] {
        dialog.GetWindowText(caption);
        auto* shownLink = static_cast<CQelHyperLink*>(dialog.GetDlgItem(IDC_ABOUT_LINK));
        link = shownLink != nullptr ? shownLink->GetURL() : CString();
        art = dialog.SendDlgItemMessage(IDC_ABOUT_ART, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
        dialog.Invalidate();
        const qel::gui::CWindowImage client = qel::gui::GrabWindow(dialog.GetSafeHwnd(), TRUE);
        // Inside the icon's blue square, above its white line; and left of it.
        iconPixel = client.GetPixel(CAboutDlg::IconX + 15, CAboutDlg::IconY + 5);
        besideIcon = client.GetPixel(CAboutDlg::IconX - 4, CAboutDlg::IconY + 5);
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        // Keeps the path up to and including the last slash, so "/a/b/test" gives "/a/b/". Without
        // a slash, npos + 1 wraps to 0 and the folder is empty.
        folder = folder.substr(0, folder.rfind('/') + 1);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide((folder + "about-box.png").c_str())));
        EXPECT_STREQ(TextOf(dialog, IDC_ABOUT_TITLE), _T("Velmora Trader(R) Manager, Version ") + GetAppVersionText());
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(caption, _T("About Velmora Trader(R) Manager"));
    EXPECT_STREQ(link, CAboutDlg::MakerUrl);
    EXPECT_TRUE(art);
    EXPECT_EQ(iconPixel, RGB(0x00, 0x72, 0xC6));
    EXPECT_NE(besideIcon, iconPixel);
}

TEST_F(AboutDlgTest, RunsAsTheApplicationsTrackedModalDialog)
{
    // The timer callback is a lambda without captures, as a plain function pointer requires, so it
    // reaches the test's data only through statics.
    static CGlobal* global;
    static bool seen;
    global = Global.get();
    seen = false;
    SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
        CDialog* up = global->ModalDialog;
        if (up == nullptr || up->GetSafeHwnd() == nullptr || !up->IsWindowVisible())
            return;
        KillTimer(nullptr, id);
        // The cast gives null for a dialog of another type. EndDialog follows either way, so that
        // ShowAboutBox returns and the test fails instead of hanging.
        seen = dynamic_cast<CAboutDlg*>(up) != nullptr;
        up->EndDialog(IDOK);
    });
    ShowAboutBox(*Global);
    EXPECT_TRUE(seen) << "a logout can end it";
    EXPECT_EQ(Global->ModalDialog, nullptr);
}
