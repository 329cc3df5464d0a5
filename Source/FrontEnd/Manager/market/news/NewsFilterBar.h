// CNewsFilterBar: the news window's symbol bar (dialog 209, bar 501): the
// symbol box (1950) whose background tells the state of its text: yellow
// after a fetch that failed, dark while it equals the loaded symbol, blue
// while it differs. Enter, a pick from the list and leaving the box load
// the symbol; Backspace empties the box; Tab goes to the headlines, Shift+Tab
// to the story.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelDlgBar.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"

class CNewsFrame;

namespace newswnd {
constexpr COLORREF FailedColour = RGB(255, 255, 64), LoadedColour = RGB(24, 24, 24),
                   PendingColour = RGB(0, 114, 198);
} // namespace newswnd

// The state colour of a box text against the loaded symbol.
COLORREF NewsStateColour(bool loadFailed, const CString& text, const CString& symbol);

class CNewsFilterBar : public CQelDlgBar {
public:
    explicit CNewsFilterBar(CNewsFrame& frame);

    // After the bar exists: the box subclassed, limited to 30 characters.
    void Attach();
    // The saved symbol (or the template's "***") into the box.
    void InitSymbol();
    void UpdateStateColor();
    CString Text() const;
    void SetText(const CString& text);
    void FocusSymbolBox();
    // The box's whole text selected while the focus is in it.
    void SelectTextWhenFocused();
    bool OwnsWindow(HWND hwnd) const;

    CSymbolCombo Box;
    COLORREF StateColour = newswnd::LoadedColour;

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // The box's text readable on its state colour.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CNewsFrame& m_frame;
};
