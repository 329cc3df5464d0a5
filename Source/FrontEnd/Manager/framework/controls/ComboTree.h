// ComboTree: a control that looks and behaves like a drop-down-list combo
// box but drops a tree (ComboTreeDropList) instead of a list. It reports to
// its parent with the combo box notifications, so a dialog handles it like
// a combo box; optionally the tree carries three-state check boxes.
#pragma once

#include "FrontEnd/Manager/framework/controls/ComboTreeDropList.h"
#include "Platform/Gui/Wnd.h"

class ComboTree : public CWnd {
    DECLARE_DYNAMIC(ComboTree)
public:
    // The check-changed notification, beside the standard CBN_ codes.
    static constexpr UINT kCheckChanged = 0x88F3;
    static constexpr UINT kButtonId = 4317;
    static constexpr UINT kEditId = 4318;
    static constexpr UINT kTreeId = 4319;

    ComboTree();
    ~ComboTree() override;

    ComboTreeDropList& GetTree() { return m_tree; }

    BOOL GetHasCheckboxes() const { return m_bHasCheckboxes; }
    // Refused (FALSE) once the tree window exists.
    BOOL SetHasCheckboxes(BOOL bHasCheckboxes);

    // WM_COMMAND to the parent with the control's id and the code; 0 without
    // a parent window.
    LRESULT SendParentComboMessage(UINT nCode);

    // Accepts the tree's selection and closes the tree.
    void OnSelection();
    void HideTree();

protected:
    DECLARE_MESSAGE_MAP()

private:
    ComboTreeDropList m_tree;
    BOOL m_bDroppedState = FALSE;
    BOOL m_bHasCheckboxes = FALSE;
};
