// CAlgoStatusBar: the bottom bar of the algo order window: the last server
// text for the window's symbol, "SSR" under a short-sale restriction, "ETB"
// when the symbol is easy to borrow for the account, the new-mail mark, and
// the position field (hidden; a click on its place puts the position's size
// into the form's quantity). The frame feeds it; the bar formats and lays
// out.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelStatic.h"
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
    // While the program's new-mail blink is on: the new-mail icon and "M",
    // blue on white; otherwise the no-mail icon, no text, grey. Nothing is
    // set or repainted while the icon stays.
    void UpdateMailIndicator();
    // "Long %d" dark blue on white, "Short %d" dark red on white, "Flat" on
    // grey; drawn into the bar (the field stays hidden).

    void UpdatePositionField();
    // A new symbol: no text, no position, not easy to borrow.
    void ClearSymbolFields();

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    // A double click on the mail field opens the messenger.
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnUpdateSsr(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void SetField(UINT id, const CString& text);
    bool InField(UINT id, CPoint point) const;
    CAlgoFrame* m_frame = nullptr;
    // The client width and the fields' places (client coordinates) of the
    // template; every width is laid out from them.
    int m_clientWidth = 0;
    CRect m_messageRect, m_ssrRect, m_etbRect, m_mailRect, m_positionRect;
    int m_mailState = -1;
    COLORREF m_messageColour = RGB(230, 230, 230);
    CQelStatic m_message, m_ssr, m_etb, m_mail, m_position;

public:
    static constexpr COLORREF MailText = RGB(0, 114, 198), MailBack = RGB(255, 255, 255);
    static constexpr COLORREF NoMailText = RGB(45, 45, 45), NoMailBack = RGB(230, 230, 230);
    static constexpr COLORREF LongText = RGB(0, 0, 128), ShortText = RGB(128, 0, 0), FlatBack = RGB(230, 230, 230);
    const CQelStatic& MailField() const { return m_mail; }
    const CQelStatic& PositionField() const { return m_position; }
};
