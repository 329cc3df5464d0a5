// The broker strategy pages of the algo order form (CANTOR and the brokers
// that follow it): one page class, `CAlgoBrokerDlg`, driven by a table per
// broker (templates, controls, kinds, lists, `CAlgoStrat` fields, order and
// tag-record sources, checks). A page shows the strategy's saved defaults or
// the changed order's values, checks its input and saves it as the
// strategy's defaults; its values go into the order through the broker's
// parameter table (AlgoParamTables.h), as the BAML page's do.
#pragma once

#include "FrontEnd/Manager/algo/orderwindow/AlgoStratDlg.h"

#include <map>
#include <memory>
#include <span>
#include <vector>

class CAlgoStrat;
class COrderFix;

class CAlgoBrokerDlg;

enum class PageControlKind { Time, Number, Decimal, Quantity, List, QtyCombo, Check, Text };

// One input control of a broker page.
struct BrokerPageControl {
    int id;
    PageControlKind kind;
    const wchar_t* label;
    int spin = 0;            // the spin beside an edit, 0 for none
    int low = 0, high = 100; // a percent spin's range
    bool priceSpin = false;  // steps by the edit's step instead
    int places = 0;          // a decimal edit's places
    bool negatives = false;
    double step = 0;           // a price spin's step; 0: the price increment
    const wchar_t* list = nullptr; // a list's texts, "|" between them
    const wchar_t* initial = L"";  // the value before any load
    // A list's text before an order's tag record may replace it.
    const wchar_t* orderFirst = nullptr;
    // A saved 0 shown as this text.
    const wchar_t* zeroText = nullptr;
    // Another list for one strategy.
    const wchar_t* altList = nullptr;
    const wchar_t* altListStrategy = nullptr;
    // Or the list by strategy.
    const wchar_t* (*listOf)(const CString& strategy) = nullptr;
    // Never filled with "0" nor blanked at 0: the box keeps what was typed.
    bool keepsText = false;
    // A quantity combo's arrow keys step its number within [low, high].
    bool arrowKeys = false;
    int CAlgoStrat::*intField = nullptr;
    double CAlgoStrat::*decimalField = nullptr;
    CString CAlgoStrat::*textField = nullptr;
    // The value for the order being changed (a number, or the text a list
    // or text edit shows); none of them: the control keeps its value.
    double (*orderNumber)(const COrderUpdateItem&) = nullptr;
    CString (*orderText)(const COrderUpdateItem&, const CAlgoBrokerDlg&) = nullptr;
    // From the order's tag record; without a record the control keeps its
    // value.
    double (*fixNumber)(const COrderFix&) = nullptr;
    CString (*fixText)(const COrderFix&, const CAlgoBrokerDlg&) = nullptr;
};

struct BrokerPageTemplate {
    const wchar_t* strategies; // "|" between them
    UINT id;
    std::initializer_list<int> visible;
};

struct BrokerPageTable {
    const wchar_t* name;
    std::span<const BrokerPageControl> controls;
    std::span<const BrokerPageTemplate> templates;
    // The page's own checks after the data exchange; false once one failed
    // (shown over its control).
    bool (*checks)(CAlgoBrokerDlg&, const COrderMsg*);
    // The control disabled while an order is changed, 0 for none.
    int lockedWhileChanging;
    // What the page changes in the record after the controls went in; null
    // for nothing.
    void (*adjustSaved)(const CAlgoBrokerDlg&, CAlgoStrat&) = nullptr;
    // The page's enabling rules, run on every list or box change and before
    // the values are read; null for none.
    void (*updateRules)(CAlgoBrokerDlg&) = nullptr;
    // A list's choice (the control's id), before the enabling rules run;
    // null for none.
    void (*choice)(CAlgoBrokerDlg&, int id) = nullptr;
};

// The table of a destination (exact names), null for one without.
const BrokerPageTable* BrokerPageOf(const CString& destination);
// The template of a destination's strategy, 0 for none.
UINT BrokerTemplateOf(const CString& destination, const CString& strategy);
// Every broker table, for the check of templates against tables.
std::span<const BrokerPageTable* const> BrokerPageTables();

class CAlgoBrokerDlg : public CAlgoStratDlg {
public:
    CAlgoBrokerDlg(const BrokerPageTable& table, CAlgoView* form, const CString& destination,
                   const CString& strategy, const COrderUpdateItem* order);
    // The window goes before the edits that subclass its controls.
    ~CAlgoBrokerDlg() override;

    void LoadValues(bool fromOrder) override;
    bool Validate(const COrderMsg* order) override;
    void FillEmptyEdits() override;
    void BlankZeroEdits() override;
    void ApplyUpdateRules() override;
    // Enables a control of the strategy's template (a hidden one stays off).
    void EnableOwn(int id, bool on);
    void ReadControls() override;
    AlgoPageValues PageValues() const override;

    // The value of a control after the data exchange (a time as HHMMSS).
    double Number(int id) const;
    CString Text(int id) const { auto it = m_values.find(id); return it != m_values.end() ? it->second : CString(); }
    // Shows the fault over the control; false.
    bool Fail(const CString& text, int control) { return Warn(text, control); }
    // The common checks: start before end; the min/max volume pair.
    bool CheckTimes();
    bool CheckVolumes(int minId, int maxId);
    // A check of a number against [low, high] on an enabled control.
    bool CheckRange(int id, double low, double high, const CString& text);
    // A "Display Qty"/"Max Floor" box: "Order Qty" or a leading integer not
    // below 0 ("Invalid Max Floor").
    bool CheckMaxFloor(int id);
    // A price and its percentage, tested when either is above 0: the price
    // above 0, then the percentage from 1 to 100.
    bool CheckPricePair(int priceId, int pctId, const CString& priceText, const CString& pctText);
    void StoreInto(CAlgoStrat& record) const override;
    const BrokerPageTable& Table() const { return m_table; }
    // Up and Down in a stepping quantity combo: its number one up or down
    // within its range (a word counts as 0). False for any other key.
    bool StepByKey(int id, UINT key);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The order form's price text ("MKT", a price...).
    CString FormPriceText() const;
    using CAlgoStratDlg::SelectText;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void InitBrokerControls();
    void WriteValues();
    const BrokerPageControl* ControlOf(int id) const;

    const BrokerPageTable& m_table;
    // The page's controls taken over as the program's own: the decimal,
    // quantity, number and text edits, the quantity combos, the lists, the
    // time pickers and the spins.
    std::vector<std::unique_ptr<CWnd>> m_boxes;
    std::map<int, CString> m_values; // by control: the text, a time "HHMMSS"
};

// The page of a destination and strategy (BAML's or a broker table's),
// null when the pair has none; `templateId` its template.
std::unique_ptr<CAlgoStratDlg> MakeStrategyPage(CAlgoView* form, const CString& destination,
                                                const CString& strategy, const COrderUpdateItem* order,
                                                UINT& templateId);

// The page classes by their brokers' names.
#define QEL_BROKER_PAGE(Class)                                                                                       \
    class Class : public CAlgoBrokerDlg {                                                                            \
    public:                                                                                                          \
        Class(CAlgoView* form, const CString& destination, const CString& strategy, const COrderUpdateItem* order); \
    };
QEL_BROKER_PAGE(CAlgoCantorDlg)
QEL_BROKER_PAGE(CAlgoCpDlg)
QEL_BROKER_PAGE(CAlgoCtdlDlg)
QEL_BROKER_PAGE(CAlgoDashDlg)
QEL_BROKER_PAGE(CAlgoLimeDlg)
QEL_BROKER_PAGE(CAlgoItgDlg)
#undef QEL_BROKER_PAGE
