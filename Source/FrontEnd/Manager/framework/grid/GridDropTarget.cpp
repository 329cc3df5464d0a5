/*
 * Forwards OLE drag events to the one grid that Register stored. Enter, over, drop and leave pass
 * IsOurGrid first, and a call for another window is refused with no effect. OnDragScroll is the
 * exception: it answers from the keyboard state alone and never reaches the grid.
 */
#include "FrontEnd/Manager/framework/grid/GridDropTarget.h"

#include "FrontEnd/Manager/framework/grid/GridCtrl.h"

namespace {

// One flag for all drop targets: a registration under way.
bool registering = false;

} // namespace

CGridDropTarget::~CGridDropTarget() = default;

BOOL CGridDropTarget::Register(CGridCtrl* pGridCtrl)
{
    if (Registered || registering || pGridCtrl == nullptr || !pGridCtrl->IsKindOf(RUNTIME_CLASS(CGridCtrl)))
        return FALSE;
    registering = true;
    GridCtrl = pGridCtrl;
    Registered = COleDropTarget::Register(pGridCtrl);
    registering = false;
    return Registered;
}

void CGridDropTarget::Revoke()
{
    // Registered is cleared before the base class runs, so a second call, even one made from
    // inside it, does nothing.
    const BOOL wasRegistered = Registered;
    Registered = FALSE;
    if (wasRegistered)
        COleDropTarget::Revoke();
}

bool CGridDropTarget::IsOurGrid(const CWnd* pWnd) const
{
    // Handles are compared, not pointers, because MFC can wrap one window in more than one CWnd
    // object.
    return GridCtrl != nullptr && pWnd != nullptr && pWnd->GetSafeHwnd() == GridCtrl->GetSafeHwnd();
}

DROPEFFECT CGridDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return IsOurGrid(pWnd) ? GridCtrl->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CGridDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return IsOurGrid(pWnd) ? GridCtrl->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

BOOL CGridDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    return IsOurGrid(pWnd) ? GridCtrl->OnDrop(pDataObject, dropEffect, point) : FALSE;
}

void CGridDropTarget::OnDragLeave(CWnd* pWnd)
{
    if (IsOurGrid(pWnd))
        GridCtrl->OnDragLeave();
}

DROPEFFECT CGridDropTarget::OnDragScroll(CWnd*, DWORD dwKeyState, CPoint)
{
    // Ctrl held means copy, otherwise move.
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}
