/*
 * Runs the order edit dialog, in which a strategy and broker pair selects a form number and a set
 * of field bits. All forms share one dialog template: OnInitDialog fills the lists, then shows,
 * hides and places the controls by those bits. DoDataExchange moves the values between the
 * controls and the dialog's own EditOrderValues members. Finish reads them back, runs
 * CheckEditValues with the same bits and closes the dialog only when no check fails. The tables
 * Forms and Fields drive all of this, so a new field needs its bit, its control pair and its value
 * in step.
 */
#include "FrontEnd/Manager/algo/staged/AoeEditOrderDlg.h"

#include "FrontEnd/Manager/algo/staged/AoeDefaultsPanel.h"
#include "FrontEnd/Manager/algo/staged/AoeRowRules.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/DateTimeCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/StdCtrl.h"

#include <iterator>


namespace aoe {

namespace {

struct FormOfPair {
    const wchar_t* strategy;
    const wchar_t* broker;
    UINT form;
    unsigned fields;
};

constexpr unsigned MooMoc = EditMoo | EditMoc;
constexpr unsigned StartEnd = EditStart | EditEnd;
constexpr unsigned BestLimits = EditExecPrice | EditAvgPrice | MooMoc;
constexpr unsigned Liquidity = EditTakeLiq | EditOppTrade;

// PATHFINDER and STRIKE share form 468. EditFieldsOf looks up by form alone and takes the first
// match, so rows with the same form must carry the same fields.
constexpr FormOfPair Forms[] = {
    {L"VWAP", L"FBCO", 451, StartEnd | EditMaxPct},
    {L"VWAP", L"BOFA", 460, StartEnd | EditMaxPct | EditDuration},
    {L"VWAP", L"BEST", 461, StartEnd | EditMaxPct | BestLimits | EditMaxDev},
    {L"TWAP", L"FBCO", 462, StartEnd | EditMaxPct},
    {L"TWAP", L"BOFA", 463, StartEnd | EditMaxPct | EditDuration},
    {L"TWAP", L"BEST", 464, StartEnd | EditMaxPct | BestLimits | EditMaxDev},
    {L"TEX", L"FBCO", 465, StartEnd | EditMaxPct | EditAggression},
    {L"RESERVE", L"FBCO", 466, EditStart | EditDisplay},
    {L"FLOAT", L"FBCO", 467, EditStart | EditDisplay | EditAggression},
    {L"PATHFINDER", L"FBCO", 468, EditStart | EditDisplay},
    {L"STRIKE", L"FBCO", 468, EditStart | EditDisplay},
    {L"RAZR", L"BOFA", 469, StartEnd | EditMaxPct | EditDuration},
    {L"MKCL", L"BOFA", 452, StartEnd | EditMaxPct | EditDuration | EditAggression},
    {L"AP", L"BOFA", 470, StartEnd | EditAggression},
    {L"TVOL", L"BOFA", 471, EditStart | EditMaxPct},
    {L"SLICER", L"BEST", 472, StartEnd | EditMaxPct | EditExecPrice | EditTargetPct | MooMoc},
    {L"POV", L"BEST", 473, StartEnd | EditMinPct | EditMaxPct | BestLimits | EditTargetPct},
    {L"MTOUCH", L"BEST", 474, StartEnd | EditSizeLow | EditSizeMax | BestLimits | EditAggression | Liquidity},
    {L"SOR", L"BEST", 453, EditAggression | EditSorPref | MooMoc},
    {L"SHORTFALL", L"BEST", 454, StartEnd | BestLimits | EditAggression | Liquidity},
    {L"IN-LINE", L"FBCO", 455, StartEnd | EditMinPct | EditMaxPct | EditAggression},
    {L"VOLUME INLINE", L"FBCO", 456, StartEnd | EditMinPct | EditMaxPct | EditAggression},
    {L"CLOSE", L"FBCO", 457, EditStart | EditMaxPct},
    {L"GUERRILLA", L"FBCO", 458, EditStart | EditMaxPct | EditAggression},
    {L"CUSTOM", L"FBCO", 459, StartEnd | EditMinPct | EditMaxPct | EditDisplay | EditAggression},
    {L"CROSSFINDER", L"FBCO", 535, StartEnd | EditMaxPct | EditDisplay | EditMinQty | EditAggression},
};

} // namespace

// Both names must match exactly, including case. 0 means the pair has no form, and EditOrderRow
// then opens no dialog.
UINT EditFormOf(const CString& strategy, const CString& broker)
{
    for (const FormOfPair& pair : Forms)
        if (strategy == pair.strategy && broker == pair.broker)
            return pair.form;
    return 0;
}

unsigned EditFieldsOf(UINT form)
{
    for (const FormOfPair& pair : Forms)
        if (pair.form == form)
            return pair.fields;
    return 0;
}

// Checks the values without touching any control; focusId receives the control of the failing
// rule, or 0 when all pass. Field rules apply only when the form has the field, so a hidden value
// cannot block the order.
CString CheckEditValues(const EditOrderValues& v, unsigned fields, bool accountEnabled, UINT& focusId)
{
    const bool minPct = (fields & EditMinPct) != 0, maxPct = (fields & EditMaxPct) != 0;
    const long long minVol = LeadingInteger(v.MinPctVol), maxVol = LeadingInteger(v.MaxPctVol);
    const double target = LeadingNumber(v.TargetPctVol);
    const long long duration = LeadingInteger(v.Duration);
    struct Rule {
        bool fails;
        const wchar_t* text;
        UINT focus;
    };
    // Order decides which message is shown when several rules fail. An empty number counts as 0,
    // which passes the range checks but fails the quantity. The last rule compares the two
    // percentages only when both are at least 1: min 30 with max 20 fails and focuses 1274, while
    // min 30 with max 0 passes.
    const Rule rules[] = {
        {v.Price.IsEmpty(), L"Please enter a price.", 1259},
        {accountEnabled && v.Account.IsEmpty(), L"Please select an account.", 1260},
        {LeadingInteger(v.Qty) < 1, L"Please enter a quantity.", 1254},
        {(fields & EditDisplay) != 0 && LeadingInteger(v.DisplayQty) < 0, L"Display quantity cannot be negative.",
         1308},
        {(fields & EditDuration) != 0 && (duration < 0 || duration > 1000), L"Duration must be between 0 and 1000.",
         1165},
        {(fields & EditTargetPct) != 0 && (target < 0 || target > 100),
         L"Target % volume must be between 0 and 100.", 1209},
        {minPct && (minVol < 0 || minVol > 100), L"Min % target volume must be between 0 and 100.", 1274},
        {maxPct && (maxVol < 0 || maxVol > 100), L"Max % target volume must be between 0 and 100.", 1276},
        {minPct && minVol >= 1 && maxVol >= 1 && maxVol < minVol,
         L"Min % target volume cannot be greater than max % target volume.", 1274},
    };
    for (const Rule& rule : rules)
        if (rule.fails) {
            focusId = rule.focus;
            return rule.text;
        }
    focusId = 0;
    return CString();
}

} // namespace aoe

namespace {

constexpr UINT IdQty = 1254, IdPrice = 1259, IdAccount = 1260, IdLocate = 1458, IdLocateLabel = 1687;

// A further field's control and label.
struct FieldControl {
    unsigned field;
    UINT id, label;
    CString aoe::EditOrderValues::*value; // null for the two times
};

// The order here is the order on screen, as OnInitDialog places the shown fields one after
// another. A null value marks a time, and DoDataExchange treats any such entry other than 1266 as
// the end time.
const FieldControl Fields[] = {
    {aoe::EditStart, 1266, 1444, nullptr},
    {aoe::EditEnd, 1267, 1445, nullptr},
    {aoe::EditMinPct, 1274, 1465, &aoe::EditOrderValues::MinPctVol},
    {aoe::EditMaxPct, 1276, 1466, &aoe::EditOrderValues::MaxPctVol},
    {aoe::EditDuration, 1165, 1118, &aoe::EditOrderValues::Duration},
    {aoe::EditDisplay, 1308, 1841, &aoe::EditOrderValues::DisplayQty},
    {aoe::EditSizeLow, 1694, 1693, &aoe::EditOrderValues::SizeLow},
    {aoe::EditSizeMax, 1115, 1183, &aoe::EditOrderValues::SizeMax},
    {aoe::EditMinQty, 1210, 1462, &aoe::EditOrderValues::MinQty},
    {aoe::EditExecPrice, 1696, 1695, &aoe::EditOrderValues::ExecPriceLmt},
    {aoe::EditAvgPrice, 1401, 1697, &aoe::EditOrderValues::AvgPriceLmt},
    {aoe::EditMaxDev, 1402, 1698, &aoe::EditOrderValues::MaxPctDev},
    {aoe::EditTargetPct, 1209, 1699, &aoe::EditOrderValues::TargetPctVol},
    {aoe::EditAggression, 1261, 1700, &aoe::EditOrderValues::Aggression},
    {aoe::EditSorPref, 1170, 1701, &aoe::EditOrderValues::SorPref},
    {aoe::EditMoo, 1703, 1702, &aoe::EditOrderValues::Moo},
    {aoe::EditMoc, 1245, 1704, &aoe::EditOrderValues::Moc},
    {aoe::EditTakeLiq, 1168, 1705, &aoe::EditOrderValues::TakeLiq},
    {aoe::EditOppTrade, 1169, 1706, &aoe::EditOrderValues::OppTrade},
};

// The drop-down lists whose value is the chosen text.
bool IsList(UINT id)
{
    // These ids are exchanged by selection instead of DDX_Text, so a new drop-down list among
    // Fields must be added here too.
    for (UINT list : {1261u, 1170u, 1703u, 1245u, 1168u, 1169u})
        if (id == list)
            return true;
    return false;
}

// Empty when the control is missing or nothing is selected.
CString ListText(CWnd& dialog, UINT id)
{
    CString text;
    if (auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id)))
        if (const int selected = combo->GetCurSel(); selected >= 0)
            combo->GetLBText(selected, text);
    return text;
}

} // namespace

// The button ids are the same constants that EditOrderRow tests as the dialog's result.
BEGIN_MESSAGE_MAP(CAoeEditOrderDlg, CDialog)
    ON_CONTROL(BN_CLICKED, aoe::EditSaveResult, &CAoeEditOrderDlg::OnSave)
    ON_CONTROL(BN_CLICKED, aoe::EditSendResult, &CAoeEditOrderDlg::OnSend)
END_MESSAGE_MAP()

CAoeEditOrderDlg::CAoeEditOrderDlg(UINT formId, CWnd* parent)
    : CDialog(LayoutId, parent), m_FormId(formId), m_Fields(aoe::EditFieldsOf(formId))
{
}

BOOL CAoeEditOrderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IdLocateLabel, _T("Locate broker:"));
    // Only a side containing "SSHRT" opens the locate broker for input.
    if (CWnd* locate = GetDlgItem(IdLocate))
        locate->EnableWindow(Side.Find(_T("SSHRT")) >= 0);
    const UINT decimals[] = {1696, 1401, 1402, 1209};
    for (size_t i = 0; i < std::size(decimals); ++i)
        if (m_Decimals[i].SubclassDlgItem(decimals[i], this))
            m_Decimals[i].SetPrecision(4);
    for (UINT id : {1266u, 1267u})
        if (auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(id)))
            picker->SetFormat(_T("HH:mm:ss"));
    const auto fill = [&](UINT id, std::initializer_list<const wchar_t*> texts) {
        if (auto* combo = static_cast<CComboBox*>(GetDlgItem(id)))
            for (const wchar_t* text : texts)
                combo->AddString(text);
    };
    if (auto* agg = static_cast<CComboBox*>(GetDlgItem(1261)))
        for (const CString& text : aoe::AggressionChoices())
            agg->AddString(text);
    fill(1170, {L"POST", L"NOPOST"});
    for (UINT id : {1703u, 1245u, 1168u, 1169u})
        fill(id, {L"Y", L"N"});
    if (auto* locate = static_cast<CComboBox*>(GetDlgItem(IdLocate)))
        aoe::FillLocateBrokerList(*locate);
    // The list is filled through m_Account, so the control must be subclassed first.
    if (m_Account.SubclassDlgItem(IdAccount, this))
        aoe::FillAccountList(m_Account);
    m_Qty.SubclassDlgItem(IdQty, this);
    m_MinQty.SubclassDlgItem(1210, this);
    aoe::CreatePriceComboOver(*this, m_Price, Price);

    // The form's fields flow into two columns under the four every form
    // shows; the others are hidden and disabled.
    CRect unit(0, 0, 4, 8);
    // Four by eight dialog units turned into pixels give the scale for place, which takes its
    // positions and widths in dialog units and so follows the dialog's font.
    MapDialogRect(&unit);
    const auto place = [&](UINT id, int x, int y, int cx) {
        if (CWnd* control = GetDlgItem(id)) {
            CRect now;
            control->GetWindowRect(&now);
            // The height stays as the template made it; only position and width change.
            control->SetWindowPos(nullptr, x * unit.Width() / 4, y * unit.Height() / 8, cx * unit.Width() / 4,
                                  now.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    };
    int shown = 0;
    for (const FieldControl& field : Fields) {
        const bool on = (m_Fields & field.field) != 0;
        for (UINT id : {field.id, field.label})
            if (CWnd* control = GetDlgItem(id)) {
                // Hidden controls are disabled as well, which keeps them from taking input through
                // the keyboard.
                control->ShowWindow(on ? SW_SHOW : SW_HIDE);
                control->EnableWindow(on ? TRUE : FALSE);
            }
        if (!on)
            continue;
        // Two fields share a row of 16 units. The third shown field, with shown at 2, lands at x 6
        // and y 70.
        const int x = shown % 2 == 0 ? 6 : 156, y = 54 + shown / 2 * 16;
        place(field.label, x, y + 2, 70);
        place(field.id, x + 72, y, 70);
        ++shown;
    }
    // Rounds up to whole rows, so a half-filled row still counts. Three fields make two rows: 54 +
    // 32 + 8 puts the buttons at 94.
    const int bottom = 54 + (shown + 1) / 2 * 16 + 8;
    place(aoe::EditSaveResult, 138, bottom, 50);
    place(aoe::EditSendResult, 192, bottom, 50);
    place(IDCANCEL, 246, bottom, 50);
    CRect frame, client;
    GetWindowRect(&frame);
    GetClientRect(&client);
    // Frame height less client height is the caption and borders, which are kept. The client area
    // then ends 20 units below the top of the buttons, at 114 units when bottom is 94.
    SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height() - client.Height() + (bottom + 20) * unit.Height() / 8,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // Must come after the lists are filled and the price combo is made, because a list value can
    // be selected only once its text is in the list.
    UpdateData(FALSE);
    return TRUE;
}

// Works in both directions and over all of Fields, not just the form's own. A text field the form
// hides therefore keeps its value on the way through, and EditOrderRow writes it back unchanged.
void CAoeEditOrderDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    const bool save = pDX->m_bSaveAndValidate != FALSE;
    for (auto [id, value] : {std::pair{IdQty, &Qty}, std::pair{IdAccount, &Account}, std::pair{IdLocate, &LocateBroker}})
        DDX_Text(pDX, static_cast<int>(id), *value);
    // An exchange can run before OnInitDialog has created the price combo; until then the
    // template's plain edit holds the price.
    if (m_Price.m_combo.GetSafeHwnd() == nullptr)
        DDX_Text(pDX, static_cast<int>(IdPrice), Price);
    else if (save)
        Price = aoe::PriceComboText(m_Price);
    else
        m_Price.m_combo.SetWindowText(Price);
    for (const FieldControl& field : Fields) {
        if (field.value == nullptr) {
            auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(field.id));
            CTime& time = field.id == 1266 ? StartTime : EndTime;
            if (picker == nullptr)
                continue;
            if (save)
                picker->GetTime(time);
            else
                picker->SetTime(&time);
            continue;
        }
        CString& value = this->*field.value;
        if (!IsList(field.id)) {
            DDX_Text(pDX, static_cast<int>(field.id), value);
        } else if (save) {
            value = ListText(*this, field.id);
        } else if (auto* combo = static_cast<CComboBox*>(GetDlgItem(field.id))) {
            // Looks for the whole text from the top of the list. Without a match the result is -1,
            // which clears the selection, and ListText then reads an empty value.
            combo->SetCurSel(combo->FindStringExact(-1, value));
        }
    }
}

// Shared end of the dialog for a given result. The members already hold the new values when a
// check fails, but the dialog stays open and the grid is untouched, since EditOrderRow writes only
// after Save or Send.
void CAoeEditOrderDlg::Finish(UINT result)
{
    if (!UpdateData(TRUE))
        return;
    // A price of blanks alone becomes empty here and so fails the first rule.
    Price.Trim();
    const CWnd* account = GetDlgItem(IdAccount);
    UINT focus = 0;
    // A disabled account control waives the account rule, since the trader could not fill it in.
    const CString problem =
        aoe::CheckEditValues(*this, m_Fields, account != nullptr && account->IsWindowEnabled(), focus);
    if (!problem.IsEmpty()) {
        ShowAppMessageBox(this, problem, _T("Edit Order"), MB_OK | MB_ICONWARNING);
        // The rule names the price edit, but that control lies disabled and hidden beneath the
        // combo, so the focus goes to the combo instead.
        if (focus == IdPrice && m_Price.m_combo.GetSafeHwnd() != nullptr)
            m_Price.m_combo.SetFocus();
        else if (CWnd* control = GetDlgItem(focus))
            control->SetFocus();
        return;
    }
    EndDialog(static_cast<int>(result));
}
