/*
 * Colours the value field of a dialog bar and passes clicks on to the parent. The constructor and
 * UpdateEditBrush make the brush from m_crEdit; OnCtlColor hands it out while the bar keeps
 * ownership, and the destructor deletes it.
 */
#include "FrontEnd/Manager/framework/controls/QelDlgBar.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/MessageMap.h"

BEGIN_MESSAGE_MAP(CQelDlgBar, CDialogBar)
    ON_WM_CTLCOLOR()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CQelDlgBar::CQelDlgBar()
    : m_crEdit(qel::skin::kClassicControls ? ::GetSysColor(COLOR_WINDOW) : qel::skin::Window),
      m_hEditBrush(CreateSolidBrush(m_crEdit))
{
}

CQelDlgBar::~CQelDlgBar() { DeleteObject(m_hEditBrush); }

BOOL CQelDlgBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID, int editId)
{
    // Stored before the base call, so that a colour request during creation already finds the id.
    m_nEditId = editId;
    return CDialogBar::Create(pParentWnd, nIDTemplate, nStyle, nID);
}

void CQelDlgBar::UpdateEditBrush()
{
    DeleteObject(m_hEditBrush);
    m_hEditBrush = CreateSolidBrush(m_crEdit);
}

HBRUSH CQelDlgBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CDialogBar::OnCtlColor(pDC, pWnd, nCtlColor);
    const int id = pWnd != nullptr ? pWnd->GetDlgCtrlID() : 0;
    if (pDC != nullptr && (id == m_nEditId || id == 1001)) {
        // The brush fills the field and this colour goes behind its text, so after a change of
        // m_crEdit the two agree only once UpdateEditBrush has run.
        pDC->SetBkColor(m_crEdit);
        return m_hEditBrush;
    }
    return brush;
}

void CQelDlgBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    CDialogBar::OnLButtonDown(nFlags, point);
}
