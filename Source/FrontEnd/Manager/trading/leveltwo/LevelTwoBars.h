// The dialog bars of the Level 2 window that show its symbol's level I data
// and its flags: the level I bar (symbol box, tick arrow, change, low, high,
// volume), the BBO bar, the expanded quote bar, the status bar and today's
// close bar.
//
// Their fields are hidden CQelStatic controls: each keeps its text and
// colours, and DrawSkinBorder paints it into the bar at the control's
// place. A bar's paint re-applies every colour rule and draws every field,
// so a field never shows a stale colour after a repaint.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelDlgBar.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelStatic.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "Platform/Gui/ToolTip.h"

#include <vector>

class CLevelTwoFrame;
class CLevelTwoView;
class CMdxInfo;
class COrderUpdateItem;
class COrderUpdateMsg;

// A field's background and text colours.
struct CL2Colours {
    COLORREF Back;
    COLORREF Text;
    bool operator==(const CL2Colours&) const = default;
};

namespace l2bar {
inline constexpr CL2Colours Default{RGB(45, 45, 45), RGB(230, 230, 230)};
inline constexpr CL2Colours Up{RGB(0, 128, 0), RGB(255, 255, 255)};
inline constexpr CL2Colours Down{RGB(128, 0, 0), RGB(255, 255, 255)};
inline constexpr CL2Colours NotOpen{RGB(192, 192, 0), RGB(0, 0, 0)};
// The solid brush of a colour: the application's shared one where it has
// that colour, else one kept for the program's run.
HBRUSH BrushOf(COLORREF colour);
// '+' or 'U' up, '-' or 'D' down, anything else the default colours.
CL2Colours TickColours(char tick);
} // namespace l2bar

// What a bar of the Level 2 frame shares: its back pointer to the frame,
// and the road of its right-button gesture to the view (the view moves the
// frame or opens its menu).
class CL2DialogBar : public CQelDlgBar {
public:
    CLevelTwoFrame* Frame = nullptr;

protected:
    // A point of the bar's client area in the view's client coordinates.
    CPoint ToViewPoint(CPoint point);
    // The message to the view's own handler with the point moved into the
    // view, then the bar's default handling.
    void ForwardMouse(UINT message, UINT flags, CPoint point);
};

// A bar of skinned fields with tool tips by control id.
class CL2FieldBar : public CL2DialogBar {
public:
    // The field of a control id; null for another id.
    CQelStatic* Field(UINT id);
    // The tool tip of a field, empty for none.
    virtual CString ToolTipFor(UINT id) const = 0;
    // Sets a field's text (a field whose window does not exist is skipped).
    void SetField(UINT id, const CString& text);
    CString FieldText(UINT id);
    void SetColours(UINT id, CL2Colours colours);
    void DrawField(UINT id);
    // The tool tip text of the field under a point of the bar's client area.
    CString ToolTipAt(CPoint point);
    // The point of the bar's client area lies in the field's window.
    bool InField(UINT id, CPoint point);
    void ActivateToolTips(bool on);
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // `ids` with their alignment (0 left, 1 centred, 2 right).
    struct FieldDef {
        UINT Id;
        int Align;
    };
    void AttachFields(const FieldDef* defs, int count, bool hide);
    void RelayToolTip(MSG* pMsg)
    {
        if (m_toolTip.GetSafeHwnd() != nullptr)
            m_toolTip.RelayEvent(pMsg);
    }
    // Each bar's colour rules, run before every field is drawn.
    virtual void ApplyColourRules() {}
    CLevelTwoView* View() const;

    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnToolTipNeedText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg void OnRButtonDown(UINT flags, CPoint point) { ForwardMouse(WM_RBUTTONDOWN, flags, point); }
    afx_msg void OnMouseMove(UINT flags, CPoint point) { ForwardMouse(WM_MOUSEMOVE, flags, point); }
    afx_msg void OnRButtonUp(UINT flags, CPoint point) { ForwardMouse(WM_RBUTTONUP, flags, point); }
    DECLARE_MESSAGE_MAP()

    std::vector<UINT> m_ids;
    std::vector<CQelStatic*> m_fields; // owned
    CToolTipCtrl m_toolTip;

public:
    ~CL2FieldBar() override;
};

class CLevelOneDlgBar : public CL2FieldBar {
public:
    CString ToolTipFor(UINT id) const override;
    void UpdateSymbolColour();
    void UpdateChangeColour();
    void UpdateTickArrow();
    void ClearFields();
    // The symbol box's keys (LevelTwoSymbolBox.cpp): Backspace empties it,
    // Tab leaves it for the view's tab stops, Enter loads the typed symbol
    // (or goes to the control that asked for a symbol), and a press in its
    // edit field drags the symbol.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A copy drag of the symbol as a drag-and-drop record; nothing for an
    // empty box.
    void StartSymbolDrag();
    // The focus from the symbol box to the tab stop after it (before it
    // with `back`); false when nothing takes it.
    bool TabFromSymbol(bool back);

    CString SymbolText;
    // Control 1008: the symbol box with its history of loaded symbols.
    CSymbolCombo SymbolBox;
    CL2Colours SymbolColours{RGB(24, 24, 24), RGB(230, 230, 230)};
    CL2Colours ChangeColours = l2bar::Default;
    // The tick direction the arrow shows (0 before the first).
    char TickShown = 0;

protected:
    void ApplyColourRules() override;
    afx_msg LRESULT OnInitDialog(WPARAM, LPARAM);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // The press only starts the view's gesture (not the view's default
    // handling).
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnUpdateSymbol(CCmdUI* pCmdUI);
    afx_msg void OnSymbolKillFocus();
    afx_msg void OnSymbolSelEndOk();
    DECLARE_MESSAGE_MAP()
};

class CBboDlgBar : public CL2FieldBar {
public:
    CString ToolTipFor(UINT id) const override;
    void UpdateLastColour();
    void UpdateBidColour();
    void UpdateAskColour();
    void UpdateBidSizeColour(int change);
    void UpdateAskSizeColour(int change);
    void ResetHighlights();
    void ClearFields();

    int BidSizeChange = 0, AskSizeChange = 0;

protected:
    void ApplyColourRules() override;
    void PriceColour(UINT id, bool bid);
    afx_msg LRESULT OnInitDialog(WPARAM, LPARAM);
    // A click on Bid Price, Ask Price or Last Price takes that side's size
    // and price into the order entry bar.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnBidClicked();
    afx_msg void OnAskClicked();
    afx_msg void OnLastClicked();
    DECLARE_MESSAGE_MAP()
};

class CL2ExQuoteBar : public CL2FieldBar {
public:
    static constexpr COLORREF Positive = RGB(88, 184, 254), Negative = RGB(255, 72, 72);
    CString ToolTipFor(UINT id) const override;
    void ShowCurrentImbalance(const CMdxInfo* status);
    void ShowRegulatoryImbalance(const CMdxInfo* status);
    void ShowClearPrice(const CMdxInfo* status);
    void ClearFields();

    COLORREF ImbalanceText = RGB(0, 0, 255), RegImbalanceText = RGB(0, 0, 255);

protected:
    void ShowImbalance(UINT id, COLORREF& colour, const CMdxInfo* status, int quantity);
    void ApplyColourRules() override;
    afx_msg LRESULT OnInitDialog(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

class CL2StatusDlgBar : public CL2FieldBar {
public:
    CString ToolTipFor(UINT id) const override;
    void ClearFields();
    void SetLogMessage(const CString& text, COLORREF colour);
    void ShowEtb();
    void ShowTpp();
    void ShowPosition();
    // True when the field changed.
    bool ShowMail();

    CL2Colours PositionColours = l2bar::Default;
    COLORREF LogColour = RGB(230, 230, 230);

protected:
    afx_msg LRESULT OnInitDialog(WPARAM, LPARAM);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnUpdateSsr(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHalt(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CRect m_clientRect;
    std::vector<CRect> m_rects;
};

class CL2TodayCloseBar : public CL2FieldBar {
public:
    CString ToolTipFor(UINT id) const override;
    void UpdateTodayColours();
    void ClearFields();

    CL2Colours ChangeColours = l2bar::Default;

protected:
    void ApplyColourRules() override { UpdateTodayColours(); }
    afx_msg LRESULT OnInitDialog(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

#include "FrontEnd/Manager/trading/leveltwo/LevelTwoHkButtonBar.h"
// The depth picture: each side's first six price levels as filled
// rectangles, sized by their share of the side's size.
struct CDepthBlock {
    CRect Rect;
    int Level;
};
std::vector<CDepthBlock> DepthPicture(const CRect& client, const int (&bids)[6], const int (&asks)[6]);

class CL2DepthBar : public CL2DialogBar {
protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // The view's gesture steps themselves, with view points: a press starts
    // it without the view's default handling.
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

// The desk bar: the desk orders the window works, in a sorted list (item
// data the order's record id, LevelTwoDeskBar.cpp). Choosing one makes it
// the frame's desk order and loads its symbol.
class CL2DeskBar : public CL2DialogBar {
public:
    // "side qty (leaves) symbol price dest account - record id".
    static CString EntryText(const COrderUpdateItem& order);
    // The cache's order of the record id becomes the desk order, its entry
    // selected (added when the box lacks it); an order the cache does not
    // hold, or not an equity order, is refused with a message.
    void SelectDeskOrder(int recordId);
    // An order update of a listed desk order: the entry follows its leaves;
    // the selected one ending drops the desk order and the window's symbol.
    void OnDeskOrderUpdate(const COrderUpdateMsg& update, const COrderUpdateItem* record);
    static CString ToolTipFor(UINT id);
    // The desk order box (control 1015); null before the bar exists.
    CComboBox* Box();
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The desk order's symbol: loaded, or the window changes to it.
    void TakeDeskOrder();
    afx_msg LRESULT OnInitDialog(WPARAM, LPARAM);
    afx_msg void OnSelChangeDeskOrder();
    DECLARE_MESSAGE_MAP()

    CToolTipCtrl m_toolTip;
    CQelCombo m_box;
};

class CL2CanadianBar : public CL2DialogBar {
public:
    // Unchecks both boxes and empties the user field.
    void ClearFields();
    // "User" for the user field, no text for the others.
    static CString ToolTipFor(UINT id);
    // Filled from the boxes by UpdateData before an order is built.
    BOOL Insider = FALSE, Significant = FALSE;
    CString User;
    // The user field (control 1023).
    CQelEdit UserBox;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnInitDialog(WPARAM, LPARAM);
    afx_msg BOOL OnToolTipText(UINT, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};

#include "FrontEnd/Manager/trading/leveltwo/LevelTwoOrderBars.h"
