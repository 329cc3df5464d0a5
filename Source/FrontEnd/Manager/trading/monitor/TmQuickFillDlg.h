// CTmQuickFillDlg: "Quick Fill", an execution entered by hand against one
// working order: quantity, price, contra, the time of day and whether it is
// clearable. It proposes the order's leaves and limit and refuses fills
// that cannot be; the Quick Fill command builds and sends the request.
#pragma once

#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/trading/monitor/TmCommandDlgIds.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

class CGlobal;
class COrderUpdateItem;

class CTmQuickFillDlg : public CDialog {
public:
    enum { IDD = IDD_TM_QUICK_FILL };

    CTmQuickFillDlg(const COrderUpdateItem& order, CGlobal* global, CWnd* parent);
    ~CTmQuickFillDlg() override;

    // After OK.
    int Qty = 0;
    CString PriceText, Contra;
    CTime TradeTime;
    int Clearable = 1;

    CSkinQtyEdit m_qty;
    CQelSpinButtonCtrl m_qtySpin, m_priceSpin;
    CPriceEdit m_price;
    CQelDateTimeCtrl m_time;

    // "YYYYMMDDHHMMSS" of today's date and the time of day of `time`.
    static CStringA TodayAt(const CTime& time, __time64_t now);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPriceSpin(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    __time64_t ServerNow() const;
    void Refuse(LPCTSTR text, CWnd& field);

    const COrderUpdateItem& m_order;
    CGlobal* m_global = nullptr;
};
