// CAlgoStatusBar: the bottom bar of the algo order window: the last server
// text for the window's symbol, "SSR" under a short-sale restriction, "ETB"
// when the symbol is easy to borrow for the account, the new-mail mark, and
// the position field (hidden; a click on its place puts the position's size
// into the form's quantity). The frame feeds it; the bar formats and lays
// out.
#pragma once

#include "Platform/Gui/ControlBar.h"

class CAlgoFrame;

class CAlgoStatusBar : public CDialogBar {
public:
    static constexpr UINT MessageId = 1364, SsrId = 1002, TppId = 1006, EtbId = 1001, MailId = 1230,
                          PositionId = 1181;

    // "Long %d", "Short %d" (of the size) or "Flat".
    static CString PositionText(int position);

    BOOL Create(CAlgoFrame* frame, UINT id);
    void SetMessage(const CString& text, COLORREF colour = RGB(0, 0, 0));
    COLORREF MessageColour() const { return m_messageColour; }
    CString FieldText(UINT id) const;
    // "SSR" when the symbol's status says short sales are restricted.
    void UpdateSsr();
    void UpdateEtbField();
    // "M" while the program's new-mail blink is on; nothing is set again
    // while the state stays.
    void UpdateMailIndicator();
    void UpdatePositionField();
    // A new symbol: no text, no position, not easy to borrow.
    void ClearSymbolFields();

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void SetField(UINT id, const CString& text);
    CAlgoFrame* m_frame = nullptr;
    int m_clientWidth = 0;
    int m_mailState = -1;
    COLORREF m_messageColour = RGB(0, 0, 0);
};
