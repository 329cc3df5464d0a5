// CBaseCombo: the family of the program's combo boxes. Every member paints
// its closed box itself in the dark skin (frame, arrow, focused band,
// disabled and enabled-look states), highlights the arrow while the mouse is
// over it, takes over the edit part of a drop-down combo box with an edit
// object of its own at the edit's first WM_CTLCOLOREDIT, completes typed text
// from its list, and reports a selection made by a key as if the user had
// picked it with the mouse.
//
// What the members tell their parent is posted, never sent:
// - a selection made by a key: WM_COMMAND (own id, CBN_SELCHANGE), then
//   WM_COMMAND (own id, CBN_SELENDOK), lParam the combo box's handle;
// - a character that reached the combo box: WM_COMMAND with
//   MAKEWPARAM(character, CBN_CHARTYPED) and the combo box's handle (the low
//   word is the character, not an id: the parent tells the control by its
//   handle).
#pragma once

#include "Platform/Gui/StdCtrl.h"

#include <span>

// A character typed into a combo box (high word of WM_COMMAND's wParam).
#define CBN_CHARTYPED 0x0102
// Whether a WM_COMMAND is the character notification of `combo` (told by
// the handle in lParam, since the low word holds the character).
inline bool IsCharTypedBy(WPARAM wParam, LPARAM lParam, const CWnd& combo)
{
    return HIWORD(wParam) == CBN_CHARTYPED && combo.GetSafeHwnd() != nullptr
           && reinterpret_cast<HWND>(lParam) == combo.GetSafeHwnd();
}
// The quantity and decimal edits' own request to re-format their text
// (wParam 1: select the whole text afterwards).
#define WM_FORMATQTY (WM_APP + 523)

// The edit part of a drop-down combo box.
constexpr UINT kComboEditId = 1001;

// One entry of a combo's list: a string id with its built-in English; id 0
// is a built-in text in every language.
struct ComboEntry {
    UINT id;
    const wchar_t* english;
};

// One key of a combo's key table: the key (a capital letter or a blank) and
// the word it looks for.
struct ComboKey {
    TCHAR key;
    ComboEntry word;
};

class CBaseCombo : public CComboBox {
public:
    // "No colour" of the two colour members: the skin's own.
    static constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);

    CBaseCombo() = default;
    ~CBaseCombo() override = default;

    // Margins of the attached edit; used only when both are above 0.
    void SetMargins(int left, int right);
    // Gives the focus to the next control in the parent's tab order.
    void GoToNextCtrl();

    // Written by the owning windows.
    BOOL m_bMouseOver = FALSE;
    // The interior is the window background and the background colour only
    // frames it.
    BOOL m_bFrameColor = FALSE;
    // Painted as enabled while the window is disabled.
    BOOL m_bEnabledLook = FALSE;
    COLORREF m_crBackground = kNoColour;
    COLORREF m_crText = kNoColour;

protected:
    // The edit object that takes over the edit part; none by default.
    virtual CEdit* EmbeddedEdit() { return nullptr; }
    // Gives the edit part back to the combo box (at WM_DESTROY).
    void DetachEdit();

    // Selects the first entry that begins with the key's word (any case)
    // and posts the selection pair. Nothing happens while the list is
    // dropped, for a key without a row, or when nothing matches.
    void SelectByKey(UINT nChar, std::span<const ComboKey> keys);
    // Empties the list, adds the entries the filter keeps and selects none.
    template <class Keep>
    void FillList(std::span<const ComboEntry> entries, Keep keep)
    {
        ResetContent();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (keep(i))
                AddString(EntryText(entries[i]));
        SetCurSel(-1);
    }
    static CString EntryText(const ComboEntry& entry);
    // Completes the edit's text with the first entry that begins with it
    // (any case), selecting the completed tail; an empty text stays empty.
    void CompleteFromList();
    // CB_SELECTSTRING of a non-empty text; the posted pair when it selected.
    bool SelectPrefix(const CString& text);
    void PostSelectionMade();
    void PostCharTyped(UINT nChar);
    // Scrolls the attached edit's caret into view.
    void ScrollEditCaret();

    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // The focused band follows the focus.
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    void TrackHover(CPoint point);

    int m_nLeftMargin = 0;
    int m_nRightMargin = 0;
};
