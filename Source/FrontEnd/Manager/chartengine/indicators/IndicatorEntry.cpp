// The indicator's side of its properties dialog: filling and laying out
// the rows for the parameter slots and colours, reading them back on Apply,
// the help texts and the lists of sources, symbols and average types.
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/indicators/IndPropDlg.h"
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"
#include "Platform/Gui/Gdiplus.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cstdlib>

namespace {

// Parameter values travel from the indicator's slots into dialog rows and back, with the slot's
// kind choosing the control and the list that holds the value. ShowPropertiesDialog fills the rows
// and ApplyDialogValues reads them, so both must treat a kind alike. Texts, reals and 16-bit
// integers lie in three parallel lists, which HoldParamSlots lengthens before either method
// indexes them. A successful Apply recalculates this indicator first and then those that depend on
// it.
constexpr const wchar_t* kMaTypes[7] = {L"Simple", L"Exponential", L"Time Series", L"Triangular", L"Variable", L"VIDYA",
    L"Weighted"};
// Runs parallel to kMaTypes. List position and stored code differ at the end: Weighted is entry 6
// but code 7, so a combo index must not be stored as a code.
constexpr int kMaCodes[7] = {0, 1, 2, 3, 4, 5, 7};

// Kind 31 lies between the real kinds but is entered as an integer.
bool IsRealKind(int kind) { return (kind >= 25 && kind <= 30) || kind == 32 || kind == 33; }

// Gives an empty text when nothing is selected, which ApplyDialogValues takes as a missing source
// or symbol.
CString ComboText(CQelCombo& combo)
{
    CString text;
    const int i = combo.GetCurSel();
    if (i >= 0)
        combo.GetLBText(i, text);
    return text;
}

void SelectFirstContaining(CQelCombo& combo, const wchar_t* word)
{
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString item;
        combo.GetLBText(i, item);
        if (item.Find(word) >= 0) {
            combo.SetCurSel(i);
            return;
        }
    }
}

} // namespace

// A code without an entry, such as 6, is shown as Simple.
CString CIndicator::MaTypeName(int code)
{
    for (int i = 0; i < 7; ++i) {
        if (kMaCodes[i] == code)
            return kMaTypes[i];
    }
    return L"Simple";
}

// Needs an exact match; other text, the empty one included, gives 0, the code of Simple.
int CIndicator::MaTypeFromName(const CString& text)
{
    for (int i = 0; i < 7; ++i) {
        if (text == kMaTypes[i])
            return kMaCodes[i];
    }
    return 0;
}

// Serves as the first proposal for the overlay box of a new indicator; a reopened one goes by its
// actual panel.
bool CIndicator::IsPricePanelType(int typeCode)
{
    switch (typeCode) {
    case 0: case 1: case 2: case 3: case 4: case 6: case 7: case 17: case 28: case 30: case 35: case 37: case 42:
    case 43: case 44: case 45: case 60: case 83: case 85: case 86: case 87:
        return true;
    default:
        return false;
    }
}

void CIndicator::FillSourceCombo(CQelCombo& combo, bool volumeMode) const
{
    combo.ResetContent();
    CPriceChartCtrl* c = Chart();
    for (const CChartPanel* p : c->m_Panels) {
        for (const CSeries* s : p->seriesList) {
            // Skipping itself keeps the indicator from becoming its own source.
            if (s == this || s->GetCount() < 2)
                continue;
            if (volumeMode && (s->name.Find(L"vol") < 0 || s->name.Find(L"Relative Volume") == 0))
                continue;
            CIndPropDlg::AddComboString(combo, s->name);
        }
    }
    combo.SetCurSel(0);
}

// The symbol is the part before the last dot, so "A.B.close" gives "A.B". Names with no dot, or
// with their only dot in front, are passed over, and each symbol is listed once.
void CIndicator::FillSymbolCombo(CQelCombo& combo) const
{
    combo.ResetContent();
    std::vector<CString> symbols;
    for (const CChartPanel* p : Chart()->m_Panels) {
        for (const CSeries* s : p->seriesList) {
            const int dot = s->name.ReverseFind(L'.');
            if (dot <= 0)
                continue;
            const CString symbol = s->name.Left(dot);
            if (std::find(symbols.begin(), symbols.end(), symbol) != symbols.end())
                continue;
            symbols.push_back(symbol);
            CIndPropDlg::AddComboString(combo, symbol);
        }
    }
    combo.SetCurSel(0);
}

// Keeps the order of kMaTypes, because SelectMaTypeByName uses the table index as the combo index.
void CIndicator::FillMaTypeCombo(CQelCombo& combo)
{
    combo.ResetContent();
    for (const wchar_t* name_ : kMaTypes)
        CIndPropDlg::AddComboString(combo, name_);
    combo.SetCurSel(0);
}

// Without a match the selection stays as it was, which after a fill is the first entry.
void CIndicator::SelectComboText(CQelCombo& combo, const CString& text)
{
    // Exact, case and all: "abc.close" is not "ABC.close".
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString found;
        combo.GetLBText(i, found);
        if (found == text) {
            combo.SetCurSel(i);
            return;
        }
    }
}

void CIndicator::SelectMaTypeByName(CQelCombo& combo, const CString& text)
{
    for (int i = 0; i < 7; ++i) {
        if (text == kMaTypes[i]) {
            combo.SetCurSel(i);
            return;
        }
    }
}

bool CIndicator::OnPricePanel() const { return panel != nullptr && panel->index == 0; }

// The dialog is created once and used again, so each opening must set every row's control, text
// and visibility anew. An empty first text marks the indicator as new, and defaults then replace
// stored choices.
void CIndicator::ShowPropertiesDialog()
{
    CPriceChartCtrl* c = Chart();
    if (Dialog == nullptr)
        Dialog = new CIndPropDlg(this, c);
    if (!Dialog->CreateWindowOnce())
        return;
    CIndPropDlg& d = *Dialog;
    const bool isNew = paramTexts.empty() || paramTexts[0].IsEmpty();
    HoldParamSlots();
    CRect chartRect;
    c->GetWindowRect(&chartRect);
    const int width = 270;
    // Two parameters without extra colours give 206 + 46 = 252 pixels; each extra colour adds 20.
    const int height = 206 + 23 * EntryCount() + (HasColor2 ? 20 : 0) + (HasColor3 ? 20 : 0);
    const int left = chartRect.CenterPoint().x - 135;
    const int top = std::max(0, chartRect.CenterPoint().y - c->m_AxisHeight - 150);
    d.MoveWindow(left, top, width, height, FALSE);

    for (int i = 0; i < EntryCount() && i < 8; ++i) {
        const int kind = paramKinds[static_cast<size_t>(i)];
        CQelCombo& combo = d.m_Combo[i];
        CQelEdit& edit = d.m_Edit[i];
        combo.ShowWindow(SW_HIDE);
        edit.ShowWindow(SW_HIDE);
        CString text;
        if (kind == 0 || kind == 1) {
            FillMaTypeCombo(combo);
            // A reopened indicator shows its applied type; a new one its default.
            if (isNew)
                SelectMaTypeByName(combo, paramDefaults[static_cast<size_t>(i)]);
            else
                SelectMaTypeByName(combo, MaTypeName(paramKindList[static_cast<size_t>(i)]));
            combo.ShowWindow(SW_SHOW);
        } else if (kind == 2) {
            FillSymbolCombo(combo);
            SelectComboText(combo, paramTexts[static_cast<size_t>(i)]);
            combo.ShowWindow(SW_SHOW);
        } else if (kind >= 3 && kind <= 7) {
            FillSourceCombo(combo, kind == 7);
            SelectComboText(combo, paramTexts[static_cast<size_t>(i)]);
            combo.ShowWindow(SW_SHOW);
        } else if (kind == 8) {
            combo.ResetContent();
            CIndPropDlg::AddComboString(combo, L"Points");
            CIndPropDlg::AddComboString(combo, L"Percent");
            // Stored 1 means Points; anything else, including the 0 of a fresh slot, shows
            // Percent.
            combo.SetCurSel(paramKindList[static_cast<size_t>(i)] == 1 ? 0 : 1);
            combo.ShowWindow(SW_SHOW);
        } else if (kind >= 0 && kind <= 37) {
            const bool real = IsRealKind(kind);
            const double v = real ? paramValues[static_cast<size_t>(i)] : paramKindList[static_cast<size_t>(i)];
            // Zero counts as not yet entered, so the default text appears even when a 0 was
            // stored.
            if (v == 0)
                text = paramDefaults[static_cast<size_t>(i)];
            else if (real)
                text.Format(L"%f", v);
            else
                text.Format(L"%d", static_cast<int>(v));
            edit.SetWindowText(text);
            edit.ShowWindow(SW_SHOW);
        }
        // Runs after the stored text was looked up, so for a new indicator this choice wins.
        if (isNew) {
            if (kind >= 5 && kind <= 7)
                SelectFirstContaining(combo, L"VOL");
            else if (kind == 3 || kind == 4)
                SelectFirstContaining(combo, L"CLOSE");
        }
        d.m_Label[i].SetWindowText(GetParamKindName(kind));
        d.m_Label[i].ShowWindow(SW_SHOW);
    }
    // A new indicator is offered the price panel by its type; a reopened one
    // shows where it is, so that an Apply of other changes leaves it there
    // (a box the dialog fixed for the type keeps its state).
    if (isNew)
        d.m_Overlay.SetCheck(IsPricePanelType(indicatorType) ? BST_CHECKED : BST_UNCHECKED);
    else if (d.m_Overlay.IsWindowEnabled())
        d.m_Overlay.SetCheck(OnPricePanel() ? BST_CHECKED : BST_UNCHECKED);
    d.EnableCancel(true);
    d.m_Help.SetWindowText(L"");

    CRect client;
    d.GetClientRect(&client);
    const int button = 23;
    d.m_Group.MoveWindow(5, 0, width - 16, client.bottom - 2 * button - 0, TRUE);
    const int buttonsTop = client.bottom - button - 6;
    d.m_Apply.MoveWindow(width - 158, buttonsTop, 70, button, TRUE);
    d.m_Cancel.MoveWindow(width - 83, buttonsTop, 70, button, TRUE);

    // The colour rows after the parameters.
    int row = std::min(EntryCount(), 7);
    CRect rowRect;
    // The first row after the parameters lends its position to the colour rows.
    d.m_Edit[row].GetWindowRect(&rowRect);
    d.ScreenToClient(&rowRect);
    const int colourTop = rowRect.top;
    d.m_Label[row].SetWindowText(L"Color");
    d.m_Label[row].ShowWindow(SW_SHOW);
    int buttonTop = rowRect.top;
    const int buttonLeft = rowRect.right - 45;
    d.m_ColorButton[0].MoveWindow(buttonLeft, buttonTop, 20, 18, TRUE);
    // The swatches (93 px wide) end 4 px before the buttons, which would
    // otherwise cover their right end.
    d.m_SwatchPos = CPoint(std::min(static_cast<int>(rowRect.left), buttonLeft - 4 - 93), buttonTop + 5);
    d.m_Color[0] = lineColor;
    const struct {
        bool shown;
        const CString* label;
        COLORREF colour;
    } extra[2] = {{HasColor2, &extraColorLabel1, extraColor1}, {HasColor3, &extraColorLabel2, extraColor2}};
    // A hidden colour takes no row, so the second extra colour moves up when the first is absent.
    for (int k = 0; k < 2; ++k) {
        if (!extra[k].shown) {
            d.m_ColorButton[k + 1].ShowWindow(SW_HIDE);
            continue;
        }
        ++row;
        buttonTop += 22;
        if (row < 8) {
            d.m_Label[row].SetWindowText(*extra[k].label);
            d.m_Label[row].ShowWindow(SW_SHOW);
        }
        d.m_ColorButton[k + 1].MoveWindow(buttonLeft, buttonTop, 20, 18, TRUE);
        d.m_ColorButton[k + 1].ShowWindow(SW_SHOW);
        d.m_Color[k + 1] = extra[k].colour;
    }
    const int below = buttonTop + 18 + (HasColor3 ? 2 : 0);
    d.m_Overlay.MoveWindow(15, below + 16 - 18, 150, 16, TRUE);
    d.m_ValuesOnly.MoveWindow(15, below + 30 - 18, 150, 16, TRUE);
    d.m_Help.MoveWindow(15, colourTop + 56 + (below - colourTop - 18), width - 36, 45, TRUE);

    dialogRequested = FixRequested = false;
    d.SetWindowText(name);
    d.ShowWindow(SW_SHOW);
    d.SetDefID(IDC_IND_APPLY);
}

// Only lengthens the lists, so values already stored keep their slots.
void CIndicator::HoldParamSlots()
{
    // A chart file may have stored fewer entries than the slots: the rows
    // of the missing ones are entered as a new indicator's are.
    const size_t slots = static_cast<size_t>(EntryCount());
    if (paramTexts.size() < slots)
        paramTexts.resize(slots);
    if (paramValues.size() < slots)
        paramValues.resize(slots, 0.0);
    if (paramKindList.size() < slots)
        paramKindList.resize(slots, 0);
}

// Returns false at the first empty source or symbol and puts the focus there; slots before it have
// already been written. With validateOnly the values and colours are still stored, and only the
// recalculation is left out.
bool CIndicator::ApplyDialogValues(bool validateOnly)
{
    CIndPropDlg& d = *Dialog;
    HoldParamSlots();
    for (int i = 0; i < EntryCount() && i < 8; ++i) {
        const size_t k = static_cast<size_t>(i);
        const int kind = paramKinds[k];
        if (kind == 0 || kind == 1) {
            paramKindList[k] = static_cast<int16_t>(MaTypeFromName(ComboText(d.m_Combo[i])));
        } else if (kind >= 2 && kind <= 7) {
            paramTexts[k] = ComboText(d.m_Combo[i]);
            if (paramTexts[k].IsEmpty()) {
                d.m_Combo[i].SetFocus();
                return false;
            }
        } else if (kind == 8) {
            paramKindList[k] = ComboText(d.m_Combo[i]) == L"Points" ? 1 : 2;
        } else if (IsRealKind(kind)) {
            CString text;
            d.m_Edit[i].GetWindowText(text);
            // "inf", "nan" and numbers beyond a double are no number: 0, as
            // any other text, which a saved chart can be read back with.
            const double v = std::wcstod(text.GetString(), nullptr);
            paramValues[k] = std::isfinite(v) ? v : 0.0;
        } else if (kind >= 0 && kind <= 37) {
            CString text;
            d.m_Edit[i].GetWindowText(text);
            // Leading digits count, so "14x" gives 14, while text without a number gives 0.
            const long v = std::wcstol(text.GetString(), nullptr, 10);
            // A number outside 16 bits is stored as 0, which the calculation refuses.
            paramKindList[k] = v >= -32768 && v <= 32767 ? static_cast<int16_t>(v) : int16_t{0};
        }
    }
    lineColor = d.m_Color[0];
    extraColor1 = d.m_Color[1];
    extraColor2 = d.m_Color[2];
    ApplyOutputColors();
    if (!validateOnly) {
        CPriceChartCtrl* c = Chart();
        c->ClearCalculatedFlags();
        SetSmoothPenColor();
        DialogActive = true;
        paramsConfirmed = true;
        Calculate();
        // The dialog stays open when the calculation asked for a correction or removal is pending.
        if (!FixRequested && !removePending) {
            d.Hide();
            // The flags are cleared for the dependants, then this indicator is marked as
            // calculated again so that its fresh result stands while they recalculate.
            c->ClearCalculatedFlags();
            SetCalculated(true);
            RecalculateDependants();
            c->SetDelayedEvent(2, 1, CString());
        }
        FixRequested = false;
        DialogActive = false;
    }
    return true;
}

// An indicator with results survives a cancel; one never calculated and without records is
// reported for removal.
void CIndicator::OnDialogCancelled()
{
    if (IsCalculated() || GetCount() != 0)
        return;
    Chart()->NotifyDialogClosed();
    ReportError(L"remove indicator");
}

// COLORREF keeps red in the low byte and GDI+ keeps blue there, so the bytes are swapped and full
// opacity is added: 0x0000FF becomes 0xFFFF0000.
void CIndicator::SetSmoothPenColor()
{
    if (SmoothPen != nullptr)
        GdipSetPenColor(SmoothPen, 0xFF000000u | (GetRValue(lineColor) << 16) | (GetGValue(lineColor) << 8)
            | GetBValue(lineColor));
}

// Does nothing before the dialog exists or for a row outside 0 to 7.
void CIndicator::ShowParamHelp(int row)
{
    if (Dialog != nullptr && row >= 0 && row < 8)
        Dialog->m_Help.SetWindowText(GetParamHelpText(row));
}
