// CAlgoStratDlg: the parameter page of the BAML strategies, shown by the
// algo order form inside its right half (one page per destination and
// strategy; the form replaces it when either changes). Every template of the
// page holds the same controls; a strategy's unused ones are hidden and
// disabled, and the page only ever looks at whether a control is enabled.
//
// The page shows the strategy's saved defaults (the cache's CAlgoStrat) or
// the values of the order being changed, checks its input before a send and
// before "Save as Default", and hands its values to the order
// (AlgoParamTables.h).
#pragma once

#include "FrontEnd/Manager/algo/orderwindow/AlgoParamTables.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/Dialog.h"

class CAlgoStrat;
class CAlgoView;
class CGlobal;
class COrderMsg;
class COrderUpdateItem;

// A changed order's "YYYYMMDDHHMMSS" start or end as the pages show it:
// its time of day as HHMMSS, 0 for a shorter text; a field out of range
// reads as the date-time conversion reads it (an hour of 24 or more, a
// minute or second of 60 or more as 0).
int OrderTimeOfDay(const CStringA& text);

// How a spin steps its edit: a percent by 1 within [low, high], a price by
// its step (0: the price increment) kept at 0 or above unless negatives are
// allowed, a quantity by 100.
struct PageSpinStep {
    enum Kind { Percent, Price, Quantity } kind = Percent;
    int low = 0, high = 100;
    int places = 0;
    bool negatives = false;
    double step = 0;
};

class CAlgoStratDlg : public CDialog {
public:
    // The template of a BAML strategy (exact names), 0 for none.
    static UINT TemplateOf(const CString& strategy);

    CAlgoStratDlg(CAlgoView* form, const CString& destination, const CString& strategy,
                  const COrderUpdateItem* order);
    ~CAlgoStratDlg() override;

    // The page's window from the strategy's template, a child of the form.
    BOOL CreatePage(UINT templateId);

    // The controls from the order being changed (`fromOrder`, when there is
    // one) or from the strategy's saved record; only enabled controls take a
    // value.
    virtual void LoadValues(bool fromOrder);
    // LoadValues, then the enabling rules, so that the controls' states
    // follow the loaded values (the page's opening, "Restore Defaults").
    void Reload(bool fromOrder);
    // The input check; `order` the order being built when sending, null when
    // saving defaults. The first fault is shown over its control.
    virtual bool Validate(const COrderMsg* order);
    // "Save as Default": the check, then the enabled controls' values as the
    // strategy's record, written to the program's settings file.
    virtual void SaveAsDefault();
    // "0" and "0.0" into the empty number edits, and back to empty.
    virtual void FillEmptyEdits();
    virtual void BlankZeroEdits();
    // The strategies' own enabling rules (INSTINCT, QMOC, SMA).
    virtual void ApplyUpdateRules();
    // The controls read into the values.
    virtual void ReadControls();
    // The values as the order's tables take them, with the enabled controls.
    virtual AlgoPageValues PageValues() const;
    // The values into the record's fields of the enabled controls.
    virtual void StoreInto(CAlgoStrat& record) const;

    const CString& Destination() const { return m_destination; }
    const CString& Strategy() const { return m_strategy; }
    bool IsEnabledControl(int id) const;

    // The values (initially: 09:30:00 and 16:00:00, numbers 0, texts empty).
    int StartTime = 93000, EndTime = 160000; // HHMMSS
    int MinPctVol = 0, MaxPctVol = 0, DisplayQty = 0, MinCrossQty = 0;
    double TargetPctVol = 0, SpeedPrice = 0, SpeedPct = 0, WouldPrice = 0, PegOffset = 0, DiscretionOffset = 0;
    CString Urgency, Scaling, PegTo, Mode, AuctionPart, DirectedVenue, SettlementType, CustomText;
    int PreOpenIncluded = 0, CrossingOnly = 0, AllowPost = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The hot key table's keys typed on the page go to the window's frame,
    // which fires the form's hot keys.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void InitControls();
    void WriteControls();
    bool Warn(const CString& text, int control);
    CString TextOf(int id) const;
    void SetText(int id, const CString& text);
    void SelectText(int id, const CString& text);
    CGlobal* Global() const;
    bool ChangingOrder() const;
    // A spin's click on its edit (`direction` +1 or -1); the whole text is
    // selected after. A quantity field steps by its own increment within its
    // own limits.
    void StepSpin(int edit, int direction, const PageSpinStep& step);

    CAlgoView* m_form = nullptr;
    // The page's number boxes as the program's decimal and quantity fields
    // (typing, decimals, negatives and arrow keys).
    CDoubleEdit m_decimalEdits[6];
    CSkinQtyEdit m_quantityEdits[2];
    CString m_destination, m_strategy;
    const COrderUpdateItem* m_order = nullptr;
};

// "%d" for whole numbers and "12.5" / "0.0" for decimals, as the pages show
// them; the leading integer of a text (blanks and commas skipped).
CString FormatPageDecimal(double value, int places);
int ParsePageInteger(const CString& text);
// A free text the order's fields and the saved record can carry (no "~",
// "|", "=" or control characters).
bool IsSafePageText(const CString& text);
