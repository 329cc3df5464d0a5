/*
 * Both dialogs work on public members: the caller fills them in, OnInitDialog shows them in the
 * controls, and OnOK checks the choices and writes them back before the base class closes the
 * dialog. A refused choice returns early, so the dialog stays open. Many box choices are
 * recognised by their displayed text, so filling, selecting and reading back must use the same
 * strings. In the settings dialog, choosing a scheme or restoring the defaults changes Values or
 * Font at once, before OK, so the caller should take over the members only when the dialog ends
 * with OK.
 */
#include "FrontEnd/Manager/market/topten/TopTenDialogs.h"

#include "FrontEnd/Manager/core/app/marketdata/SwSettingsPages.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/trading/listkit/ListDialogControls.h"
#include "FrontEnd/Manager/market/topten/TopTenFrame.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/SpinButtonCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <cwctype>
#include <iterator>

using namespace qel::swschemes;
using qel::settings::RefusePage;
using namespace qel::listdlg;

namespace {

constexpr UINT Caption = 6088; // "Top Ten Settings"
// Paired by index with MarketCodes: "US" is 7, "BRAZIL" 1 and "CANADA" 3. An entry added to one
// array needs its partner in the other, and the box in OnInitDialog lists the texts one by one.
constexpr const wchar_t* MarketTexts[] = {L"US", L"BRAZIL", L"CANADA"};
constexpr int MarketCodes[] = {7, 1, 3};

} // namespace

// ------------------------------------------------------- CSelectTopTenDlg

CSelectTopTenDlg::CSelectTopTenDlg(CWnd* parent) : CDialog(topten::SelectDialog, parent) {}

BOOL CSelectTopTenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    Fill(*this, TypeId, {topten::TypeText(0), topten::TypeText(1), topten::TypeText(2), topten::TypeText(3),
                         topten::TypeText(4)});
    Fill(*this, MarketId, {MarketTexts[0], MarketTexts[1], MarketTexts[2]});
    SelectText(*this, TypeId, topten::TypeText(Type));
    // A market without a matching code, such as -1, selects nothing here, and OnOK then insists on
    // a choice if the box is still empty.
    for (std::size_t i = 0; i < std::size(MarketCodes); ++i)
        if (MarketCodes[i] == Market)
            SelectText(*this, MarketId, MarketTexts[i]);
    return TRUE;
}

void CSelectTopTenDlg::OnOK()
{
    const CString market = Selected(*this, MarketId), type = Selected(*this, TypeId);
    // A plain box with its OK button (no icon), then the focus on the
    // missing choice.
    if (market.IsEmpty()) {
        RefusePage(*this, LoadResString(6043), LoadResString(201), MarketId, 0);
        return;
    }
    if (type.IsEmpty()) {
        RefusePage(*this, LoadResString(6044), LoadResString(201), TypeId, 0);
        return;
    }
    // Cleared first, so a text that matches no known type leaves -1 and not the previous list's
    // type.
    Type = -1;
    for (int i = 0; i < 5; ++i)
        if (type == topten::TypeText(i))
            Type = i;
    Market = -1;
    for (std::size_t i = 0; i < std::size(MarketTexts); ++i)
        if (market == MarketTexts[i])
            Market = MarketCodes[i];
    CDialog::OnOK();
}

// --------------------------------------------------------- CTtSettingsDlg

BEGIN_MESSAGE_MAP(CTtSettingsDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, 1046, 1637, &CTtSettingsDlg::OnClicked)
    ON_CONTROL_RANGE(CBN_SELCHANGE, 1066, 1172, &CTtSettingsDlg::OnChoice)
    ON_CONTROL(CBN_SELCHANGE, SchemeId, &CTtSettingsDlg::OnSchemeChange)
    ON_MESSAGE(WM_COLOUR_SELENDOK, &CTtSettingsDlg::OnColourChosen)
    ON_MESSAGE(WM_KICKIDLE, &CTtSettingsDlg::OnKickIdle)
    ON_NOTIFY(UDN_DELTAPOS, SpinId, &CTtSettingsDlg::OnSpin)
END_MESSAGE_MAP()

CTtSettingsDlg::CTtSettingsDlg(CWnd* parent) : CDialog(topten::SettingsDialog, parent) {}

// Defined here, where ColourButton.h is included: the header only declares CColourButton, and the
// unique_ptr members need the complete type to delete it.
CTtSettingsDlg::~CTtSettingsDlg() = default;

// Maps a button index to its field in Values: 0 to 5 follow ColourIds and a scheme's colours, 6 is
// "H" and 7 is "L". The ids in OnInitDialog and m_buttons use the same order. The loops in this
// file stay within 0 to 7 and so dereference the result directly.
COLORREF* CTtSettingsDlg::Colour(int index)
{
    COLORREF* colours[8] = {&Values.FirstColor, &Values.SecondColor, &Values.GridColor, &Values.TextColor,
                            &Values.PosColor,   &Values.NegColor,    &Values.HighColor, &Values.LowColor};
    return index >= 0 && index < 8 ? colours[index] : nullptr;
}

BOOL CTtSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The position is parked in the middle of the range so that both arrows can always fire. The
    // real number is in the edit box, and OnSpin refuses the control's own move, so the position
    // stays there.
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(static_cast<int>(SpinId)))) {
        spin->SetRange32(0, 32767);
        spin->SetPos32(16383);
    }
    if (CComboBox* schemes = Combo(*this, SchemeId))
        FillSchemes(*schemes);
    const UINT ids[8] = {ColourIds[0], ColourIds[1], ColourIds[2], ColourIds[3],
                         ColourIds[4], ColourIds[5], HighColourId, LowColourId};
    for (int i = 0; i < 8; ++i) {
        // A colour control missing from the template leaves its m_buttons entry null, which is why
        // later loops test the pointer.
        if (GetDlgItem(static_cast<int>(ids[i])) == nullptr)
            continue;
        m_buttons[i] = std::make_unique<CColourButton>();
        m_buttons[i]->SubclassDlgItem(ids[i], this);
        m_buttons[i]->SetColor(*Colour(i));
        m_buttons[i]->SetDefaultColor(*Colour(i));
        m_buttons[i]->SetDefaultText(LoadResString(2600));
    }
    m_columns.SubclassDlgItem(ColumnsId, this);
    m_columns.SetCheckStyle(BS_AUTOCHECKBOX);
    FillColumnChecks(m_columns, List, Columns);
    // The position in this list is the value stored in DoubleClkAct: 0 is "None", 8 "Open Exchange
    // Alerts". New actions must not be inserted in between.
    Fill(*this, DoubleClickId,
         {_T("None"), _T("Set link symbol"), _T("Switch to focus window"), _T("Open Level I"), _T("Open Level II"),
          _T("Open Mini"), _T("Open Classic Chart"), _T("Open Chart"), _T("Open Exchange Alerts")});
    // Lands at index 9, the number ApplyEnableRules compares with for the ColDblClkId box.
    if (ListOe)
        if (CComboBox* actions = Combo(*this, DoubleClickId))
            actions->AddString(_T("Open List OE"));
    // LocalPrec is the index in this list and not the number of decimals: 0 stands for "2", 3 for
    // "5", and 5 for the last entry.
    Fill(*this, DecimalsId, {_T("2"), _T("3"), _T("4"), _T("5"), _T("6"), LoadResString(3485)});
    Fill(*this, TypeId, {LoadResString(2681), LoadResString(6010), LoadResString(6011)});
    Fill(*this, StyleId, {LoadResString(6251), LoadResString(3502), LoadResString(6250)});
    Fill(*this, DurationId, {LoadResString(6252), LoadResString(6213)});
    Fill(*this, BasedOnId, {LoadResString(2834), LoadResString(3524), LoadResString(6012)});
    SetDlgItemText(FontTextId, qel::settings::DescribeScreenFont(Font.get()));
    // The selections come first because the enable rules read them from the boxes.
    SelectTexts();
    ApplyEnableRules();
    return TRUE;
}

// The controls from the values.
void CTtSettingsDlg::SelectTexts()
{
    SelectText(*this, SchemeId, SchemeName(Values.SkinTheme));
    for (int i = 0; i < 8; ++i)
        if (m_buttons[i] != nullptr) {
            m_buttons[i]->SetColor(*Colour(i));
            m_buttons[i]->Invalidate();
        }
    SetCheck(*this, GridLinesId, Values.GridLines);
    SetCheck(*this, ColDblClkId, Values.ColDblClk);
    SetCheck(*this, SymbolId, Values.HiliteSymbol);
    SetCheck(*this, LastId, Values.HiliteLast);
    SetCheck(*this, BidAskId, Values.HiliteBidAsk);
    SetCheck(*this, HighLowId, Values.HiliteHiLow);
    // If 9 is stored but the list has no such entry, the box ends up without a selection and OnOK
    // asks for one.
    if (CComboBox* actions = Combo(*this, DoubleClickId))
        actions->SetCurSel(Values.DoubleClkAct);
    if (CComboBox* decimals = Combo(*this, DecimalsId))
        decimals->SetCurSel(LocalPrec);
    if (CComboBox* duration = Combo(*this, DurationId))
        duration->SetCurSel(Duration);
    // These three mappings are the reverse of those in OnOK. A value outside the named ones shows
    // as the last text, so HiliteType 3 gives 6011, Hilite 3 gives 6251 and BasedOn 3 gives 3524.
    SelectText(*this, TypeId,
               LoadResString(Values.HiliteType == 1 ? 2681 : Values.HiliteType == 2 ? 6010 : 6011));
    SelectText(*this, StyleId, LoadResString(Values.Hilite == 1 ? 6250 : Values.Hilite == 2 ? 3502 : 6251));
    SelectText(*this, BasedOnId, LoadResString(Values.BasedOn == 2 ? 2834 : Values.BasedOn == 22 ? 6012 : 3524));
    CString seconds;
    seconds.Format(_T("%d"), Seconds);
    SetDlgItemText(SecondsId, seconds);
}

void CTtSettingsDlg::ApplyEnableRules()
{
    // Works from what the boxes show and not from Values, so it follows unsaved changes. With
    // neither row nor column chosen, all highlight controls below go off. With row and "Specific",
    // the seconds, the spin and the row's two colours are on, while last, bid/ask and symbol stay
    // off.
    const CString type = Selected(*this, TypeId);
    const bool row = type == LoadResString(6010), column = type == LoadResString(6011);
    const bool specific = Combo(*this, DurationId) != nullptr && Combo(*this, DurationId)->GetCurSel() == 1;
    const int action = Combo(*this, DoubleClickId) != nullptr ? Combo(*this, DoubleClickId)->GetCurSel() : -1;
    const auto enable = [this](UINT id, bool on) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            qel::settings::EnableControl(*control, on);
    };
    enable(StyleId, row || column);
    enable(HighLowId, row || column);
    enable(DurationId, row || column);
    enable(SecondsId, (row || column) && specific);
    enable(SpinId, (row || column) && specific);
    enable(BasedOnId, row);
    enable(HighColourId, row);
    enable(LowColourId, row);
    enable(LastId, column);
    enable(BidAskId, column);
    enable(SymbolId, column);
    // Depends on the double-click action alone, whatever the highlight type.
    enable(ColDblClkId, action == 9);
}

LRESULT CTtSettingsDlg::OnKickIdle(WPARAM, LPARAM)
{
    // Repeats the rules when the dialog goes idle, which catches changes that reach no handler;
    // returning 0 ends the idle round.
    ApplyEnableRules();
    return 0;
}

void CTtSettingsDlg::OnChoice(UINT) { ApplyEnableRules(); }

// Reads six colours from the pointer, in the order of Colour(). "H" and "L" are the same for every
// scheme. The fields and the buttons are set together because OnOK takes the colours back from the
// buttons.
void CTtSettingsDlg::ApplyScheme(const COLORREF* colours)
{
    for (int i = 0; i < 6; ++i)
        *Colour(i) = colours[i];
    Values.HighColor = RGB(255, 255, 0);
    Values.LowColor = RGB(0, 128, 255);
    for (int i = 0; i < 8; ++i)
        if (m_buttons[i] != nullptr) {
            m_buttons[i]->SetColor(*Colour(i));
            m_buttons[i]->Invalidate();
        }
}

void CTtSettingsDlg::OnSchemeChange()
{
    if (const COLORREF* colours = SchemeColours(Selected(*this, SchemeId)))
        ApplyScheme(colours); // "Custom" changes nothing
}

LRESULT CTtSettingsDlg::OnColourChosen(WPARAM, LPARAM)
{
    // A colour picked by hand no longer matches a named scheme. The colour itself stays in its
    // button until OnOK collects it.
    SelectText(*this, SchemeId, LoadResString(CustomName));
    return 0;
}

// Counts in the text box in steps of one, whatever the size of the reported delta: "12" becomes 13
// or 11. Empty or non-numeric text reads as 0. The result of 1 tells the spin control not to move
// its own position.
void CTtSettingsDlg::OnSpin(NMHDR* header, LRESULT* result)
{
    const auto* step = reinterpret_cast<NMUPDOWN*>(header);
    CString text;
    GetDlgItemText(SecondsId, text);
    text.TrimRight();
    long value = std::wcstol(text.GetString(), nullptr, 10);
    value += step != nullptr && SpinUpDelta(&step->hdr) > 0 ? 1 : -1;
    // Stops at 0, although OnOK refuses 0 for a "Specific" duration.
    if (value < 0)
        value = 0;
    text.Format(_T("%ld"), value);
    SetDlgItemText(SecondsId, text);
    // The number is selected so that typing replaces it.
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(static_cast<int>(SecondsId))))
        edit->SetSel(0, -1);
    *result = 1;
}

void CTtSettingsDlg::RestoreDefaults()
{
    // Works on a copy, so DefaultFont remains for another reset; if no copy can be made, the
    // present font stays.
    if (auto font = qel::settings::CopyFont(DefaultFont.get()))
        Font = std::move(font);
    SetDlgItemText(FontTextId, qel::settings::DescribeScreenFont(Font.get()));
    Values.SkinTheme = DarkNumber;
    Values.GridLines = false;
    Values.ColDblClk = false;
    Values.DoubleClkAct = 0;
    Values.HiliteType = 3;
    Values.Hilite = 3;
    Values.BasedOn = 3;
    Seconds = 0;
    Values.HiliteLast = Values.HiliteSymbol = Values.HiliteHiLow = false;
    Values.HiliteBidAsk = true;
    LocalPrec = 5;
    // Read back before SelectTexts, which sets the box from Duration and would otherwise undo a
    // choice made since the dialog opened.
    if (CComboBox* duration = Combo(*this, DurationId))
        Duration = duration->GetCurSel(); // the duration keeps its choice
    SelectTexts();
    // "Dark" as if chosen from the list: its six colours, "H" and "L".
    ApplyScheme(Schemes()[1].colours);
    // Clears everything first so that exactly the listed ids end up checked; in the top ten's
    // column table they are Sym, Last, Chg, Vol, High, Low and Open. Checked itself does not
    // change until OK.
    m_columns.CheckAll(0);
    for (int column : {0, 1, 2, 7, 8, 9, 10})
        m_columns.SetCheck(column, 1);
    ApplyEnableRules();
}

// The message map sends a whole range of ids here, so clicks on plain check boxes arrive too and
// fall to the default case, which refreshes the enable rules.
void CTtSettingsDlg::OnClicked(UINT id)
{
    switch (id) {
    case SelectAllId:
    case ClearAllId: m_columns.CheckAll(id == SelectAllId ? 1 : 0); break;
    case DefaultsId: RestoreDefaults(); break;
    case FontId: {
        LOGFONT chosen{};
        const CString text = qel::settings::RunPageFontDialog(*this, Font.get(), chosen);
        // An empty description means that no font was chosen, and the current one is kept.
        if (text.IsEmpty())
            break;
        Font = std::make_unique<CFont>();
        Font->CreateFontIndirect(&chosen);
        SetDlgItemText(FontTextId, text);
        break;
    }
    default: ApplyEnableRules(); break;
    }
}

void CTtSettingsDlg::OnOK()
{
    const CString type = Selected(*this, TypeId), style = Selected(*this, StyleId), based = Selected(*this, BasedOnId);
    // Text that is neither of the two, including an empty selection, counts as type 1, no
    // highlighting by row or column.
    const int hiliteType = type == LoadResString(6010) ? 2 : type == LoadResString(6011) ? 3 : 1;
    const int duration = Combo(*this, DurationId) != nullptr ? Combo(*this, DurationId)->GetCurSel() : -1;
    CString secondsText;
    GetDlgItemText(SecondsId, secondsText);
    const int seconds = static_cast<int>(std::wcstol(secondsText.GetString(), nullptr, 10));
    const CString caption = LoadResString(Caption);
    // The duration matters only with highlighting on; for type 1 its controls are disabled, so an
    // incomplete duration must not block OK.
    if (hiliteType != 1) {
        if (duration < 0) {
            RefusePage(*this, LoadResString(6256), caption, DurationId);
            return;
        }
        // "Specific" needs at least one second; text without a number reads as 0 and is refused as
        // well.
        if (duration == 1 && seconds < 1) {
            RefusePage(*this, LoadResString(6258), caption, SecondsId);
            return;
        }
    }
    const int action = Combo(*this, DoubleClickId) != nullptr ? Combo(*this, DoubleClickId)->GetCurSel() : -1;
    if (action < 0) {
        RefusePage(*this, LoadResString(6259), caption, DoubleClickId);
        return;
    }
    // All refusals lie above this point, so a refused OK has written nothing to the members.
    for (int i = 0; i < 8; ++i)
        if (m_buttons[i] != nullptr)
            *Colour(i) = m_buttons[i]->GetColor();
    Values.SkinTheme = SchemeNumber(Selected(*this, SchemeId));
    // Bounded by both the array and the list box, so a shorter list leaves the remaining entries
    // of Checked as they were.
    for (int column = 0; column < Columns && column < m_columns.GetCount(); ++column)
        Checked[static_cast<std::size_t>(column)] = m_columns.GetCheck(column) == 1;
    Values.HiliteType = hiliteType;
    Values.Hilite = style == LoadResString(6250) ? 1 : style == LoadResString(3502) ? 2 : 3;
    Values.BasedOn = based == LoadResString(2834) ? 2 : based == LoadResString(6012) ? 22 : 3;
    Values.FiniteHilite = duration == 1;
    // Stored one higher than shown: 5 seconds give 6 here, while Seconds keeps the 5. With
    // "Infinite" it is written as well, and FiniteHilite is false.
    Values.HiliteDuration = seconds + 1;
    Values.GridLines = IsChecked(*this, GridLinesId);
    Values.ColDblClk = IsChecked(*this, ColDblClkId);
    Values.HiliteSymbol = IsChecked(*this, SymbolId);
    Values.HiliteLast = IsChecked(*this, LastId);
    Values.HiliteBidAsk = IsChecked(*this, BidAskId);
    Values.HiliteHiLow = IsChecked(*this, HighLowId);
    Values.DoubleClkAct = action;
    Duration = duration;
    Seconds = seconds;
    if (CComboBox* decimals = Combo(*this, DecimalsId))
        LocalPrec = decimals->GetCurSel() < 0 ? 5 : decimals->GetCurSel();
    CDialog::OnOK();
}
