// CInPlaceEdit: the edit box a text cell opens over itself. It takes the
// focus, filters characters by its input mode, grows with its text up to the
// grid's right edge, and when it closes (losing the focus, or Tab, Enter,
// Escape, Ctrl with an arrow or a page key) reports the text and the key to
// the grid with LVN_ENDLABELEDITW from control id 8, then deletes itself.
//
// The character that opened it is posted to it before any key went down, so
// it replaces the text (a letter), deletes the last character (Backspace) or
// does nothing (a mouse start), and an Enter that opened it never ends it.
#pragma once

#include "FrontEnd/Manager/framework/QelEdit.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/Geometry.h"

// The quantity letters: F gives 500, M 1000, and H and K append hundreds
// and thousands to a text that starts with a digit 1 to 9 (else they are
// ignored). None: the character is no quantity letter.
enum class QuantityLetter { None, Ignored, Applied };
QuantityLetter ApplyQuantityLetter(CString& text, UINT nChar);

// Tells the editor's owner (else its parent) that the edit of the cell
// ended, with its text and the key that ended it: LVN_ENDLABELEDITW from
// the editor's control id.
void SendEndLabelEdit(CWnd& editor, int row, int col, const CString& text, UINT lastChar);

class CInPlaceEdit : public CQelEdit {
public:
    // Input modes.
    enum { ModeText = 0, ModeQuantity = 1, ModeDecimal = 2, ModeInteger = 4 };

    CInPlaceEdit(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn, CString sInitText,
        UINT nFirstChar, int nMode = ModeText);
    ~CInPlaceEdit() override;

    void EndEdit();
    // Most digits after the decimal point, and whether a minus may be typed.
    void SetPrecision(int precision) { Precision = precision; }
    void SetNegative(bool negative) { Negative = negative; }
    UINT GetLastChar() const { return LastChar; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PostNcDestroy() override;
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    // Whether the input mode takes the character here.
    bool Accepts(UINT nChar) const;
    bool QuantityShortcut(UINT nChar);
    // Widens the editor to its text and two blanks, never past the grid.
    void FitToText();

    int Row;
    int Col;
    CString InitText;
    UINT LastChar = 0;
    CRect EditRect;
    bool KeyDownSeen = false;
    int Mode;
    int Precision = 99;
    bool Negative = false;
};
