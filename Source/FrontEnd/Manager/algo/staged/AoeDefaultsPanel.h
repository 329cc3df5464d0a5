// The defaults of new algo orders as one group of controls, shown by the
// window's General settings page and by the Import File dialog on their own
// templates (same ids): the lists it holds, the spin steps and the checks
// made before the values are taken.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Core/String.h"

#include <vector>

class CComboBox;
class CDialog;

namespace aoe {

// The panel's values, as the window keeps them (times as "HHMMSS").
struct DefaultValues {
    CString Dest, Strategy, Price, Acct, Agg, Display, Slices, MaxVol, MinVol, Start, End, Duration, TargetPctVol,
        MktStruct, Ratio, PairID, LocateBroker;
};

enum : unsigned {
    IdPanelDest = 1262, IdPanelStrategy = 1263, IdPanelPriceEdit = 1259, IdPanelPrice = 1278, IdPanelAcct = 1260,
    IdPanelAgg = 1261, IdPanelDisplay = 1308, IdPanelDisplaySpin = 1257, IdPanelRatio = 1400, IdPanelPairID = 1179,
    IdPanelLocate = 1458, IdPanelLocateLabel = 1687, IdPanelSlices = 1161, IdPanelSlicesSpin = 1162,
    IdPanelSlicesLabel = 1282, IdPanelMinVol = 1274, IdPanelMinVolSpin = 1275, IdPanelMaxVol = 1276,
    IdPanelMaxVolSpin = 1277, IdPanelStart = 1266, IdPanelEnd = 1267, IdPanelDuration = 1165,
    IdPanelDurationSpin = 1113, IdPanelMktStruct = 1164, IdPanelTargetPctVol = 1209,
};

// A text's leading integer, blanks trimmed; 0 without one.
long long LeadingInteger(const CString& text);
// A text's leading decimal number, blanks trimmed; 0 without one.
double LeadingNumber(const CString& text);
// The trader's quantity step for a quantity edit's SetIncAmt; -1 (a step
// of 100) while the settings hold none.
int QuantityStep();

// One click of a number spin: the edit's leading integer (none gives 0),
// one up or down, kept within 0 and the ceiling.
CString StepSpinText(const CString& text, bool up, long long ceiling);
// The ceiling of a spin by its id; 0 for a spin the panel does not step.
long long SpinCeiling(unsigned spinId);
// The edit a spin steps; 0 for another id.
unsigned SpinBuddy(unsigned spinId);

// The first failing check's message and the control to focus; empty when
// the values may be taken. Slices mode checks a slice count, percent mode a
// percentage.
CString CheckDefaultValues(const DefaultValues& values, bool slicesMode, unsigned& focusId);

// The algo destinations the trader may choose, in their order, and every
// named account.
std::vector<CString> AlgoDestinationNames();
std::vector<CString> AccountNames();

// The strategies a destination's broker offers; none without a broker.
std::vector<CString> StrategiesOfDestination(const CString& dest);

// Lists every named account, the dropped list widened (never narrowed) to
// the widest name plus a scroll bar.
void FillAccountList(CComboBox& combo);
// The one locate broker: the default one, when set.
void FillLocateBrokerList(CComboBox& combo);
// The price combo (id 1278) over the dialog's price edit 1259 (disabled and
// hidden beneath it), grown a pixel all round and next after it in the tab
// order: the price words without "PEG", the four price increments, `price`
// as its text.
void CreatePriceComboOver(CDialog& dialog, CPriceSpinCombo& combo, const CString& price);
// The price combo's text, blanks trimmed.
CString PriceComboText(CPriceSpinCombo& combo);

} // namespace aoe

// Binds the panel's controls on a dialog made from a template that holds
// them. The owner calls Init from its dialog initialisation, Exchange from
// its data exchange, OnSpin for a spin's change, FillStrategies when the
// destination changes and Check before it takes the values.
class CAoeDefaultsPanel {
public:
    CAoeDefaultsPanel(CDialog& owner, aoe::DefaultValues& values, bool slicesMode);
    void SetSlicesMode(bool slicesMode) { m_SlicesMode = slicesMode; }
    void Init();
    void Exchange(bool save);
    void FillStrategies();
    // True when the spin is the panel's and the step was taken.
    bool OnSpin(unsigned spinId, int delta);
    // A spin's notification from the owner's OnNotify; true when handled.
    bool OnNotify(LPARAM lParam, LRESULT* pResult);
    // Reads the controls and checks them; the price moves into the values
    // only when every check passes.
    bool Check(const CString& caption);
    void Enable(bool enable);

private:
    CDialog& m_Owner;
    aoe::DefaultValues& m_Values;
    bool m_SlicesMode;
    CPriceSpinCombo m_Price;
    CSkinQtyEdit m_Display;
    CDoubleEdit m_Ratio, m_TargetPctVol;
    CQelCombo m_Dest, m_Strategy, m_Agg, m_Locate, m_MktStruct;
    // Completes from the list as the trader types.
    CAcctCombo m_Acct;
};
