// "Edit Order": one staged algo order's parameters in its broker strategy's
// form. The forms share one control set; a form shows the fields its
// strategy takes and keeps the others hidden and disabled. "Save" (1691) and
// "Send" (7) run the same check and end with their ids.
#pragma once

#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/Dialog.h"

namespace aoe {

constexpr UINT EditSaveResult = 1691, EditSendResult = 7;

// The fields a form shows beyond quantity, price, account and locate broker.
enum EditField : unsigned {
    EditStart = 1u << 0, EditEnd = 1u << 1, EditMinPct = 1u << 2, EditMaxPct = 1u << 3, EditDuration = 1u << 4,
    EditDisplay = 1u << 5, EditSizeLow = 1u << 6, EditSizeMax = 1u << 7, EditMinQty = 1u << 8,
    EditExecPrice = 1u << 9, EditAvgPrice = 1u << 10, EditMaxDev = 1u << 11, EditTargetPct = 1u << 12,
    EditAggression = 1u << 13, EditSorPref = 1u << 14, EditMoo = 1u << 15, EditMoc = 1u << 16,
    EditTakeLiq = 1u << 17, EditOppTrade = 1u << 18,
};

// The form of a strategy at a broker (the real destination), exact names;
// 0 when the pair has none.
UINT EditFormOf(const CString& strategy, const CString& broker);
// The further fields of a form; 0 for an unknown form.
unsigned EditFieldsOf(UINT form);

// The values of the form, texts unless said otherwise.
struct EditOrderValues {
    CTime StartTime, EndTime;
    CString MinPctVol, MaxPctVol, Duration, DisplayQty, SizeLow, SizeMax, MinQty, ExecPriceLmt, AvgPriceLmt,
        MaxPctDev, TargetPctVol, Aggression, SorPref, Moo, Moc, TakeLiq, OppTrade, Qty, Price, Account, Side,
        LocateBroker;
};

// The first failing check of the shown fields (`fields` of the form;
// quantity, price and account always) and the control to focus; empty when
// the values may be taken.
CString CheckEditValues(const EditOrderValues& values, unsigned fields, bool accountEnabled, UINT& focusId);

} // namespace aoe

class CAoeEditOrderDlg : public CDialog, public aoe::EditOrderValues {
public:
    // The one template that holds the forms' control set.
    static constexpr UINT LayoutId = 451;
    CAoeEditOrderDlg(UINT formId, CWnd* parent);

    UINT FormId() const { return m_FormId; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override { OnSave(); }
    afx_msg void OnSave() { Finish(aoe::EditSaveResult); }
    afx_msg void OnSend() { Finish(aoe::EditSendResult); }
    DECLARE_MESSAGE_MAP()

private:
    void Finish(UINT result);
    UINT m_FormId;
    unsigned m_Fields;
    // Exec and avg price limits, max % deviation, target % volume.
    CDoubleEdit m_Decimals[4];
    CSkinQtyEdit m_Qty, m_MinQty;
    CPriceSpinCombo m_Price;
    CAcctCombo m_Account;
};
