#include "FrontEnd/Manager/framework/controls/ComboTree.h"

#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(ComboTree);

IMPLEMENT_DYNAMIC(ComboTree, CWnd)

BEGIN_MESSAGE_MAP(ComboTree, CWnd)
END_MESSAGE_MAP()

ComboTree::ComboTree() { m_tree.SetCombo(this); }

ComboTree::~ComboTree() = default;

BOOL ComboTree::SetHasCheckboxes(BOOL bHasCheckboxes)
{
    if (m_tree.GetSafeHwnd() != nullptr)
        return (bHasCheckboxes != FALSE) == (m_bHasCheckboxes != FALSE);
    m_bHasCheckboxes = bHasCheckboxes;
    return TRUE;
}

LRESULT ComboTree::SendParentComboMessage(UINT nCode)
{
    const HWND parent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    if (parent == nullptr)
        return 0;
    return ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), reinterpret_cast<LPARAM>(m_hWnd));
}

void ComboTree::OnSelection()
{
    const HTREEITEM selected = m_tree.GetSafeHwnd() != nullptr ? m_tree.GetSelectedItem() : nullptr;
    if (selected != nullptr)
        SendParentComboMessage(CBN_SELENDOK);
    HideTree();
}

void ComboTree::HideTree()
{
    m_bDroppedState = FALSE;
    if (m_tree.GetSafeHwnd() != nullptr)
        m_tree.ShowWindow(SW_HIDE);
}
