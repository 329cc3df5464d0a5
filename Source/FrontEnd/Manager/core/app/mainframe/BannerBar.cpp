/*
 * Shows the banner bitmap in a dialog bar and paints the bar and its static controls with the
 * banner colour. CreateBar makes the window and then calls LoadBanner, which can be called again
 * to swap the picture.
 */
#include "FrontEnd/Manager/core/app/mainframe/BannerBar.h"

#include "FrontEnd/Manager/core/app/startup/BrandResources.h"

#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(BannerBar);

BEGIN_MESSAGE_MAP(CBannerBar, CDialogBar)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CBannerBar::CBannerBar()
{
    m_brush.CreateSolidBrush(GetBannerColor());
}

CBannerBar::~CBannerBar()
{
    if (m_bitmap != nullptr)
        ::DeleteObject(m_bitmap);
    m_brush.DeleteObject();
}

BOOL CBannerBar::CreateBar(CWnd* parent, bool alternate)
{
    if (!Create(parent, TemplateId, CBRS_TOP, BarId))
        return FALSE;
    LoadBanner(alternate);
    return TRUE;
}

void CBannerBar::LoadBanner(bool alternate)
{
    HBITMAP loaded = ::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(GetBannerBitmapId(alternate)));
    // The picture gets the new bitmap before the old one is deleted, so it is not left with a
    // freed handle. If loading fails, the handle is null and the old bitmap is still released.
    if (GetSafeHwnd() != nullptr)
        SendDlgItemMessage(PictureId, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(loaded));
    if (m_bitmap != nullptr)
        ::DeleteObject(m_bitmap);
    m_bitmap = loaded;
}

HBRUSH CBannerBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_STATIC && pDC != nullptr)
        pDC->SetBkColor(GetBannerColor());
    // The returned brush still belongs to this object and has to outlive the painting, so it is a
    // member.
    if (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_DLG)
        return static_cast<HBRUSH>(m_brush);
    return CDialogBar::OnCtlColor(pDC, pWnd, nCtlColor);
}
