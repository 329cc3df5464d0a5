// CEditView: a view that is a multi-line edit control; GetEditCtrl reaches
// the control's operations (text, selection, limit, read-only). The edit
// commands Cut, Copy and Paste (a frame's menu sends them to its active
// view) are carried out on the control: Copy while text is selected, Cut
// also only while it is not read-only, Paste while the clipboard holds text
// and it is not read-only.
#pragma once

#include "Platform/Gui/CtrlView.h"
#include "Platform/Gui/StdCtrl.h"

class CEditView : public CCtrlView {
    DECLARE_DYNCREATE(CEditView)
public:
    // The edit view's window style: multi-line, both scroll bars, the
    // selection kept while the focus is elsewhere.
    static constexpr DWORD DefaultStyle =
        AFX_WS_DEFAULT_VIEW | WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE | ES_NOHIDESEL;

    CEditView();
    ~CEditView() override;

    CEdit& GetEditCtrl() const;

protected:
    afx_msg void OnEditCut();
    afx_msg void OnEditCopy();
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    bool HasSelection() const;
    bool ReadOnly() const;
    // Not attached (the view is the window's object); it only carries the
    // handle so that the control's operations reach the view's window.
    mutable CEdit m_control;
};

// Character runs of a multi-line edit: the characters from `start` to `end`
// (the edit's positions) in `colour`, bold or not. False for a window that
// is no multi-line edit.
bool SetEditRun(HWND edit, int start, int end, COLORREF colour, bool bold);
// Whether the character at `pos` is bold.
bool IsEditRunBold(HWND edit, int pos);
