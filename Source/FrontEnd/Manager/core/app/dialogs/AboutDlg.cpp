/*
 * Fills the about box from the global object's product title and resource module, and paints the
 * program's icon onto the dialog's background. Initialization attaches the link control and loads
 * the icon, which the erase handler then draws at each repaint.
 */
#include "FrontEnd/Manager/core/app/dialogs/AboutDlg.h"

#include "FrontEnd/Manager/core/app/startup/BrandResources.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

QEL_USE_RESOURCES(AboutDlg);
// The program's icon.
QEL_USE_RESOURCES(SharedGdiObjects);

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(const CGlobal& global, CWnd* pParent) : CDialog(IDD, pParent), m_global(global)
{
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_LINK, m_link);
}

BOOL CAboutDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_link to its control; SetURL below relies
    // on that.
    CDialog::OnInitDialog();
    CString caption;
    caption.Format(LoadResString(IDS_ABOUT_CAPTION), m_global.ProductTitle.GetString());
    SetWindowText(caption);
    CString title;
    title.Format(_T("%s, Version %s"), m_global.ProductTitle.GetString(), GetAppVersionText().GetString());
    SetDlgItemText(IDC_ABOUT_TITLE, title);
    m_link.SetURL(MakerUrl);
    // Without a separate resource module the icon comes from the default resource handle.
    const HINSTANCE module = m_global.ResourceModule != nullptr ? m_global.ResourceModule : AfxGetResourceHandle();
    m_icon = LoadAppIcon(module);
    return TRUE;
}

BOOL CAboutDlg::OnEraseBkgnd(CDC* pDC)
{
    // The base erases first, since it would otherwise paint over the icon. Until OnInitDialog has
    // loaded the icon, just the plain background is drawn.
    const BOOL erased = CDialog::OnEraseBkgnd(pDC);
    if (m_icon != nullptr)
        pDC->DrawIcon(IconX, IconY, m_icon);
    return erased;
}

void ShowAboutBox(CGlobal& global)
{
    CAboutDlg dialog(global, global.MainFrame);
    global.DoModalDialog(&dialog, true);
}
