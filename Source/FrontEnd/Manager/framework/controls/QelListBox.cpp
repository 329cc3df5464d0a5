#include "FrontEnd/Manager/framework/controls/QelListBox.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/MessageMap.h"

void qel::skin::PaintListBorder(CWnd& wnd)
{
    DrawSkinBorder(wnd, wnd.IsWindowEnabled() ? Window : Face);
}

BEGIN_MESSAGE_MAP(CQelListBox, CListBox)
#if !defined(QEL_CLASSIC)
    ON_WM_NCPAINT()
#endif
END_MESSAGE_MAP()

void CQelListBox::OnNcPaint()
{
    Default();
    qel::skin::PaintListBorder(*this);
}

BEGIN_MESSAGE_MAP(CQelCheckListBox, CCheckListBox)
#if !defined(QEL_CLASSIC)
    ON_WM_NCPAINT()
#endif
END_MESSAGE_MAP()

void CQelCheckListBox::CheckAll(int check)
{
    for (int i = 0; i < GetCount(); ++i)
        SetCheck(i, check);
}

void CQelCheckListBox::OnNcPaint()
{
    Default();
    qel::skin::PaintListBorder(*this);
}
