#include "FrontEnd/Manager/framework/controls/QelErasableEdit.h"

#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(ErasableEdit);

namespace {

std::function<CFont*()>& FontQuery()
{
    static std::function<CFont*()> query;
    return query;
}

} // namespace

BEGIN_MESSAGE_MAP(CQelErasableEdit, CMFCEditBrowseCtrl)
    ON_WM_CREATE()
END_MESSAGE_MAP()

void CQelErasableEdit::SetDefaultListFontQuery(std::function<CFont*()> query)
{
    FontQuery() = std::move(query);
}

int CQelErasableEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    EnableBrowseButton();
    const HANDLE icon = LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(EraseIconId), IMAGE_ICON,
        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0);
    SetBrowseButtonImage(static_cast<HICON>(icon), TRUE);
    if (FontQuery())
        if (CFont* font = FontQuery()())
            SetFont(font, TRUE);
    (void)lpCreateStruct;
    return static_cast<int>(Default());
}

void CQelErasableEdit::OnBrowse()
{
    SetWindowText(L"");
}
