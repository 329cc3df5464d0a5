// CTmQuickChangeDlg: the one-line quick change pop-up laid over an order's
// row, "Qty = %d, Price = %s"; Left and Right step the quantity, Up and
// Down the price, Enter accepts and Esc cancels. Its opener reads the
// quantity and price back after OK and sends the replace.
//
// CTmActionDlg: the price action bar shown above the context menu of a
// working order: six price offsets, MKT, Bid, Ask and a cancel button, each
// handing one action for its row to the monitor view.
#pragma once

#include "FrontEnd/Manager/framework/controls/SkinButton.h"
#include "FrontEnd/Manager/framework/controls/ThemedImageButton.h"
#include "FrontEnd/Manager/trading/monitor/TmCommandDlgIds.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/StdCtrl.h"

#include <array>

class CGlobal;
class COrderUpdateItem;
class CSingleMonitorFrame;

class CTmQuickChangeDlg : public CDialog {
public:
    enum { IDD = IDD_TM_QUICK_CHANGE };

    CTmQuickChangeDlg(CWnd* parent, CGlobal* global);
    ~CTmQuickChangeDlg() override;

    // Ends the pop-up with Cancel when `recordId` is its order's.
    void CloseForOrder(int recordId);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The text the pop-up shows for its values.
    CString Text() const;
    // One arrow key's step; true when the key was one of the four.
    bool StepByKey(UINT key);

    int Qty = 0;
    double Price = 0;
    bool ShowAbove = false;
    CRect RowRect;
    CFont* ListFont = nullptr;
    const COrderUpdateItem* Order = nullptr;
    int RecordId = 0;

    // The special hot key action that opens the pop-up (and closes it).
    static constexpr int QuickChangeAction = 34;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void Layout();
    int QtyStep() const;
    double PriceStep() const;

    CGlobal* m_global = nullptr;
    bool m_toggled = false;
    CBrush m_tipBrush;
    CStatic m_text;
};

class CTmActionDlg : public CDialog {
public:
    enum { IDD = IDD_TM_ACTION_BAR };

    explicit CTmActionDlg(CSingleMonitorFrame* frame);
    ~CTmActionDlg() override;

    // Enables the buttons for Row; true when its order may be cancelled
    // (the bar is shown only then).
    bool UpdateForRow();
    // The record id of the order the bar acts on (0: none).
    int RecordId = 0;
    bool HideOnDeactivate = true;

    std::array<CSkinButton, 6> m_offsets;
    CButton m_mkt, m_bid, m_ask;
    CThemedImageButton m_cancel;
    CBitmap m_cancelImage;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void PostNcDestroy() override {}
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnClose() {}
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    DECLARE_MESSAGE_MAP()

private:
    CSingleMonitorFrame* m_frame = nullptr;
};
