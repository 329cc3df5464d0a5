// CInPlaceList: the drop-down combo box a combo cell opens over itself, the
// list already dropped and the cell's text picked in it. It closes on losing
// the focus, on a chosen option, on Tab, Enter or Escape (which brings the
// first text back) and, without an edit field, on Ctrl with an arrow or a
// page key; closing reports the text and the key to the grid with
// LVN_ENDLABELEDITW from its control id, then the list deletes itself.
//
// CComboEdit: the list's edit part (the combo's own edit child, id 1001).
// In price mode it is a price field (typing, stepping and price words as
// the price edit, but a step posts no change of its own; fractions,
// 12 1/4, may be typed too); in quantity mode
// it takes digits and the quantity letters; in plain mode it is an
// ordinary edit.
#pragma once

#include "FrontEnd/Manager/framework/controls/BaseCombo.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/Geometry.h"

class CInPlaceList;

class CComboEdit : public CPriceEdit {
public:
    CComboEdit();

    // Set by the list before the window is attached.
    CInPlaceList* List = nullptr;
    int Mode = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    bool AcceptsPastedText(const CString& text) const override;
    // Price mode: whether a blank, a slash or a minus may be typed here.
    bool AcceptsFractionChar(UINT nChar);

    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

class CInPlaceList : public CBaseCombo {
public:
    enum { ModePlain = 0, ModePrice = 1, ModeQuantity = 2 };
    // The widest a dropped list grows.
    static constexpr int kMaxDropWidth = 200;

    CInPlaceList(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn, COLORREF crFore,
        COLORREF crBack, const CStringArray& options, const CString& sInitText, UINT nFirstChar, int nMode);
    ~CInPlaceList() override;

    void EndEdit();
    int GetDropWidth();
    // The edit part, or null for a list-only style.
    CComboEdit* GetEdit() { return m_edit.GetSafeHwnd() != nullptr ? &m_edit : nullptr; }
    UINT GetLastChar() const { return LastChar; }
    void SetLastChar(UINT nChar) { LastChar = nChar; }
    void NoteKeyDown() { KeyDownSeen = true; }
    bool IsListOnly() const { return (GetStyle() & 0x3) == CBS_DROPDOWNLIST; }

    int NumLines = 20;

protected:
    CEdit* EmbeddedEdit() override { return &m_edit; }
    void PostNcDestroy() override;

    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnDestroy();
    afx_msg void OnDropdown();
    afx_msg void OnSelendok();
    DECLARE_MESSAGE_MAP()

private:
    // Gives the grid the focus, which ends the edit.
    void LeaveToGrid(UINT nChar);

    CComboEdit m_edit;
    CString InitText;
    int Row;
    int Col;
    UINT LastChar = 0;
    COLORREF ForeClr;
    COLORREF BackClr;
    bool KeyDownSeen = false;
    int Mode;
    bool Ending = false;
};
