/*
 * Edits a trader's personal and financial profile and two address sets, physical and mailing, of
 * which one is on show at a time. The constructor copies the record into members, OnInitDialog
 * fills the lists and puts the members into the controls, OnKillActive takes them back and
 * FillRequest sends the members. Most texts run through one table that ties a control to a record
 * field. The states go their own way, because each set has an edit and a list for them and the
 * chosen country decides which one counts.
 */
#include "FrontEnd/Manager/admin/traders/TlProfilePg.h"

#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

namespace traderlist {

using F = CStationRecordFields;
// Row i belongs to Text[i] in the constructor, the exchange and the request, so the order is free
// but the three must walk the same table. The third value is the longest text allowed, with 0 for
// no limit; a row with a limit has to be an edit control, since OnInitDialog casts it to one.
const std::array<ProfileText, ProfileTextCount> ProfileTexts = {{
    {1142, &F::Name, 50}, {1011, &F::Entity, 0}, {1028, &F::StationAcctType, 0}, {1004, &F::Email, 50},
    {1029, &F::Email2, 0}, {1010, &F::Phone, 0}, {1030, &F::WorkPhone, 0}, {1031, &F::MobilePhone, 0},
    {2388, &F::MaritalStatus, 0}, {2387, &F::EmploymentStatus, 0}, {1014, &F::Employer, 0},
    {1017, &F::Contact, 0}, {1012, &F::InvestObj, 0}, {1016, &F::RiskTolerance, 0}, {2390, &F::TimeHorizon, 0},
    {1013, &F::FinancialInfo, 0}, {1020, &F::BankRef, 0}, {1019, &F::LimitedTrader, 0},
    {1015, &F::RelatedAccts, 0},
    // The address sets (the states are moved by hand).
    {1007, &F::Country, 0}, {1009, &F::Street, 50}, {1005, &F::City, 50}, {1143, &F::ZipCode, 5},
    {1410, &F::MailCountry, 0}, {1022, &F::MailStreet, 50}, {1023, &F::MailCity, 50}, {1144, &F::MailZipCode, 5},
}};

// DDX_CBString selects by the beginning of an entry, so a name that begins another has to come
// first: Niger before Nigeria, Guinea before Guinea-bissau, Dominica before Dominican Republic.
// The array's size is spelled out, so a new entry needs a new count; a count too high would leave
// null pointers at the end for FillAll to add.
const std::array<LPCTSTR, 243> Countries = {
    _T("United States"), _T("Afghanistan"), _T("\u00C5land Islands"), _T("Albania"), _T("Algeria"),
    _T("American Samoa"), _T("Andorra"), _T("Angola"), _T("Anguilla"), _T("Antarctica"), _T("Antigua and Barbuda"),
    _T("Argentina"), _T("Armenia"), _T("Aruba"), _T("Australia"), _T("Austria"), _T("Azerbaijan"), _T("Bahamas"),
    _T("Bahrain"), _T("Bangladesh"), _T("Barbados"), _T("Belarus"), _T("Belgium"), _T("Belize"), _T("Benin"),
    _T("Bermuda"), _T("Bhutan"), _T("Bolivia"), _T("Bosnia and Herzegovina"), _T("Botswana"), _T("Bouvet Island"),
    _T("Brazil"), _T("British Indian Ocean Territory"), _T("Brunei Darussalam"), _T("Bulgaria"), _T("Burkina Faso"),
    _T("Burundi"), _T("Cambodia"), _T("Cameroon"), _T("Canada"), _T("Cape Verde"), _T("Cayman Islands"),
    _T("Central African Republic"), _T("Chad"), _T("Chile"), _T("China"), _T("Christmas Island"),
    _T("Cocos (Keeling) Islands"), _T("Colombia"), _T("Comoros"), _T("Congo"),
    _T("Congo, The Democratic Republic of The"), _T("Cook Islands"), _T("Costa Rica"), _T("Cote D'ivoire"),
    _T("Croatia"), _T("Cuba"), _T("Cyprus"), _T("Czech Republic"), _T("Denmark"), _T("Djibouti"), _T("Dominica"),
    _T("Dominican Republic"), _T("Ecuador"), _T("Egypt"), _T("El Salvador"), _T("Equatorial Guinea"), _T("Eritrea"),
    _T("Estonia"), _T("Ethiopia"), _T("Falkland Islands (Malvinas)"), _T("Faroe Islands"), _T("Fiji"), _T("Finland"),
    _T("France"), _T("French Guiana"), _T("French Polynesia"), _T("French Southern Territories"), _T("Gabon"),
    _T("Gambia"), _T("Georgia"), _T("Germany"), _T("Ghana"), _T("Gibraltar"), _T("Greece"), _T("Greenland"),
    _T("Grenada"), _T("Guadeloupe"), _T("Guam"), _T("Guatemala"), _T("Guernsey"), _T("Guinea"), _T("Guinea-bissau"),
    _T("Guyana"), _T("Haiti"), _T("Heard Island and Mcdonald Islands"), _T("Holy See (Vatican City State)"),
    _T("Honduras"), _T("Hong Kong"), _T("Hungary"), _T("Iceland"), _T("India"), _T("Indonesia"),
    _T("Iran, Islamic Republic of"), _T("Iraq"), _T("Ireland"), _T("Isle of Man"), _T("Israel"), _T("Italy"),
    _T("Jamaica"), _T("Japan"), _T("Jersey"), _T("Jordan"), _T("Kazakhstan"), _T("Kenya"), _T("Kiribati"),
    _T("Korea, Democratic People's Republic of"), _T("Korea, Republic of"), _T("Kuwait"), _T("Kyrgyzstan"),
    _T("Lao People's Democratic Republic"), _T("Latvia"), _T("Lebanon"), _T("Lesotho"), _T("Liberia"),
    _T("Libyan Arab Jamahiriya"), _T("Liechtenstein"), _T("Lithuania"), _T("Luxembourg"), _T("Macao"),
    _T("Macedonia, The Former Yugoslav Republic of"), _T("Madagascar"), _T("Malawi"), _T("Malaysia"), _T("Maldives"),
    _T("Mali"), _T("Malta"), _T("Marshall Islands"), _T("Martinique"), _T("Mauritania"), _T("Mauritius"),
    _T("Mayotte"), _T("Mexico"), _T("Micronesia, Federated States of"), _T("Moldova, Republic of"), _T("Monaco"),
    _T("Mongolia"), _T("Montenegro"), _T("Montserrat"), _T("Morocco"), _T("Mozambique"), _T("Myanmar"),
    _T("Namibia"), _T("Nauru"), _T("Nepal"), _T("Netherlands"), _T("Netherlands Antilles"), _T("New Caledonia"),
    _T("New Zealand"), _T("Nicaragua"), _T("Niger"), _T("Nigeria"), _T("Niue"), _T("Norfolk Island"),
    _T("Northern Mariana Islands"), _T("Norway"), _T("Oman"), _T("Pakistan"), _T("Palau"),
    _T("Palestinian Territory, Occupied"), _T("Panama"), _T("Papua New Guinea"), _T("Paraguay"), _T("Peru"),
    _T("Philippines"), _T("Pitcairn"), _T("Poland"), _T("Portugal"), _T("Puerto Rico"), _T("Qatar"), _T("Reunion"),
    _T("Romania"), _T("Russian Federation"), _T("Rwanda"), _T("Saint Helena"), _T("Saint Kitts and Nevis"),
    _T("Saint Lucia"), _T("Saint Pierre and Miquelon"), _T("Saint Vincent and The Grenadines"), _T("Samoa"),
    _T("San Marino"), _T("Sao Tome and Principe"), _T("Saudi Arabia"), _T("Senegal"), _T("Serbia"), _T("Seychelles"),
    _T("Sierra Leone"), _T("Singapore"), _T("Slovakia"), _T("Slovenia"), _T("Solomon Islands"), _T("Somalia"),
    _T("South Africa"), _T("South Georgia and The South Sandwich Islands"), _T("Spain"), _T("Sri Lanka"),
    _T("Sudan"), _T("Suriname"), _T("Svalbard and Jan Mayen"), _T("Swaziland"), _T("Sweden"), _T("Switzerland"),
    _T("Syrian Arab Republic"), _T("Taiwan"), _T("Tajikistan"), _T("Tanzania, United Republic of"), _T("Thailand"),
    _T("Timor-leste"), _T("Togo"), _T("Tokelau"), _T("Tonga"), _T("Trinidad and Tobago"), _T("Tunisia"),
    _T("Turkey"), _T("Turkmenistan"), _T("Turks and Caicos Islands"), _T("Tuvalu"), _T("Uganda"), _T("Ukraine"),
    _T("United Arab Emirates"), _T("United Kingdom"), _T("Uruguay"), _T("Uzbekistan"), _T("Vanuatu"),
    _T("Venezuela"), _T("Viet Nam"), _T("Virgin Islands, British"), _T("Virgin Islands, U.S."),
    _T("Wallis and Futuna"), _T("Western Sahara"), _T("Yemen"), _T("Zambia"), _T("Zimbabwe")};

// The fifty states and DC. These codes are what the state lists offer and, for a United States
// address, what is stored and sent.
const std::array<LPCTSTR, 51> StateCodes = {
    _T("AL"), _T("AK"), _T("AZ"), _T("AR"), _T("CA"), _T("CO"), _T("CT"), _T("DE"), _T("DC"), _T("FL"), _T("GA"),
    _T("HI"), _T("ID"), _T("IL"), _T("IN"), _T("IA"), _T("KS"), _T("KY"), _T("LA"), _T("ME"), _T("MD"), _T("MA"),
    _T("MI"), _T("MN"), _T("MS"), _T("MO"), _T("MT"), _T("NE"), _T("NV"), _T("NH"), _T("NJ"), _T("NM"), _T("NY"),
    _T("NC"), _T("ND"), _T("OH"), _T("OK"), _T("OR"), _T("PA"), _T("RI"), _T("SC"), _T("SD"), _T("TN"), _T("TX"),
    _T("UT"), _T("VT"), _T("VA"), _T("WA"), _T("WV"), _T("WI"), _T("WY")};

} // namespace traderlist

namespace {

// Bit 8 of Features5, read in the constructor and written in FillRequest. The permissions page's
// table uses other bits of the word but not this one.
constexpr unsigned ControllingBit = 0x100;
// Compared exactly with the stored and the selected country, so it has to stay spelled like the
// entry in Countries.
const TCHAR UnitedStates[] = _T("United States");

// Takes a braced list of texts, which the template below could not deduce. Emptying the list first
// keeps a second fill from doubling the entries.
void Fill(CWnd& page, UINT id, std::initializer_list<LPCTSTR> texts)
{
    auto* list = static_cast<CComboBox*>(page.GetDlgItem(id));
    if (list == nullptr)
        return;
    list->ResetContent();
    for (LPCTSTR text : texts)
        list->AddString(text);
}

template <class Texts> void FillAll(CWnd& page, UINT id, const Texts& texts)
{
    auto* list = static_cast<CComboBox*>(page.GetDlgItem(id));
    if (list == nullptr)
        return;
    list->ResetContent();
    for (LPCTSTR text : texts)
        list->AddString(text);
}

// The drop-down lists among the texts.
bool IsList(UINT id)
{
    // The answer picks both the kind of exchange and the class that subclasses the control, so a
    // row of ProfileTexts that is a drop-down list has to be named here too.
    for (UINT list : {2388u, 2387u, 2390u, CTlProfilePg::Physical.Country, CTlProfilePg::Mailing.Country})
        if (id == list)
            return true;
    return false;
}

// The list's entry equal to the text, case included; -1 when none is.
int ExactIndex(const CComboBox& list, const CString& text)
{
    // Compares whole entries, where a combo box's own search would take a beginning in any case.
    // With the state codes "CA" gives 4, while "C" and "ca" give -1.
    for (int i = 0; i < list.GetCount(); ++i) {
        CString entry;
        list.GetLBText(i, entry);
        if (entry == text)
            return i;
    }
    return -1;
}

} // namespace

CTlProfilePg::CTlProfilePg(CTlSheetHost*, const CStationItem* record) : CPropertyPage(TemplateId)
{
    // A new trader has no record, and the members keep their initial values. Otherwise everything
    // needed is copied here, and the page does not hold on to the record.
    if (record == nullptr)
        return;
    for (int i = 0; i < traderlist::ProfileTextCount; ++i)
        Text[i] = CString(record->*traderlist::ProfileTexts[i].Field);
    State = CString(record->State);
    MailState = CString(record->MailState);
    Dependents = record->Dependents;
    AnnualIncome = record->AnnualIncome;
    LiquidNetWorth = record->LiquidNetWorth;
    TotalNetWorth = record->TotalNetWorth;
    Controlling = (record->Features5 & ControllingBit) != 0;
}

void CTlProfilePg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Both address sets are exchanged, the hidden one included, so switching between them loses
    // nothing. The state controls take no part; PutState fills them and OnKillActive reads them.
    for (int i = 0; i < traderlist::ProfileTextCount; ++i) {
        const traderlist::ProfileText& t = traderlist::ProfileTexts[i];
        if (IsList(t.Id)) {
            DDX_CBString(pDX, t.Id, Text[i]);
            // An empty text begins every entry: it selects none, so that a
            // trader without it does not get the list's first entry.
            if (!pDX->m_bSaveAndValidate && Text[i].IsEmpty())
                if (auto* list = static_cast<CComboBox*>(GetDlgItem(t.Id)))
                    list->SetCurSel(-1);
        } else
            DDX_Text(pDX, t.Id, Text[i]);
        // The length check has to follow the exchange of its own control directly, because a
        // failed check returns the focus to the control exchanged last.
        if (t.Limit > 0)
            DDV_MaxChars(pDX, Text[i], t.Limit);
    }
    DDX_Text(pDX, IdDependents, Dependents);
    DDX_Text(pDX, IdAnnualIncome, AnnualIncome);
    DDX_Text(pDX, IdLiquidNetWorth, LiquidNetWorth);
    DDX_Text(pDX, IdTotalNetWorth, TotalNetWorth);
    DDX_Check(pDX, IdControlling, Controlling);
}

const CString& CTlProfilePg::StoredText(UINT id) const
{
    // An id without a row yields this empty text; being static, it outlives the call that returns
    // a reference to it.
    static const CString none;
    for (int i = 0; i < traderlist::ProfileTextCount; ++i)
        if (traderlist::ProfileTexts[i].Id == id)
            return Text[i];
    return none;
}

BOOL CTlProfilePg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Attaches a skinned list or edit object to a control and skips one the dialog lacks. The
    // window keeps a pointer to its object, so the objects must stay at their addresses as long as
    // they are attached.
    auto take = [this](UINT id, bool list) {
        if (GetDlgItem(id) == nullptr)
            return;
        if (list)
            m_lists.emplace_back().SubclassDlgItem(id, this);
        else
            m_edits.emplace_back().SubclassDlgItem(id, this);
    };
    for (const traderlist::ProfileText& t : traderlist::ProfileTexts)
        take(t.Id, IsList(t.Id));
    // These edits have no row in ProfileTexts and are attached by name.
    for (UINT id : {UINT(IdDependents), UINT(IdAnnualIncome), UINT(IdLiquidNetWorth), UINT(IdTotalNetWorth), Physical.StateText,
                    Mailing.StateText})
        take(id, false);
    take(Physical.StateList, true);
    take(Mailing.StateList, true);
    // Every limited text is an edit.
    for (const traderlist::ProfileText& t : traderlist::ProfileTexts)
        if (CWnd* edit = t.Limit > 0 ? GetDlgItem(t.Id) : nullptr)
            static_cast<CEdit*>(edit)->LimitText(t.Limit);
    Fill(*this, IdTimeHorizon, {_T("Short"), _T("Medium"), _T("Long")});
    Fill(*this, IdMaritalStatus,
         {_T("Single"), _T("Married/partnership"), _T("Widowed"), _T("Divorced"), _T("Separated")});
    Fill(*this, IdEmployment, {_T("Employed"), _T("Self-employed"), _T("Homemaker"), _T("Student"), _T("Military"),
                               _T("Retired"), _T("Unable to work")});
    FillAll(*this, Physical.Country, traderlist::Countries);
    FillAll(*this, Mailing.Country, traderlist::Countries);
    // Has to come after the lists are filled, since a list can only select an entry it already
    // holds.
    UpdateData(FALSE);
    // The state lists need their codes before PutState looks the stored state up in them.
    FillAll(*this, Physical.StateList, traderlist::StateCodes);
    FillAll(*this, Mailing.StateList, traderlist::StateCodes);
    // The first rule reads the stored countries.
    PutState(Physical, State, StoredText(Physical.Country) == UnitedStates);
    PutState(Mailing, MailState, StoredText(Mailing.Country) == UnitedStates);
    // Has to precede ShowAddressSet, which reads the chosen button. Setting it from code sends no
    // click, so the set is shown by an explicit call.
    CheckRadioButton(IdPhysical, IdMailing, IdPhysical);
    ShowAddressSet();
    return TRUE;
}

void CTlProfilePg::ApplyStateRule(const AddressSet& set, bool unitedStates)
{
    // A set is recognised by its country control, the physical one being index 0 of m_stateList
    // and the mailing one index 1.
    const bool physical = set.Country == Physical.Country;
    // Remembers which control holds the state now, so that OnCountryChosen can still read the
    // right one after the country has changed.
    m_stateList[physical ? 0 : 1] = unitedStates;
    // The zip edit is only disabled outside the United States; its text stays and is still
    // exchanged and sent.
    if (CWnd* zip = GetDlgItem(set.Zip))
        zip->EnableWindow(unitedStates);
    // Only the set on show shows a state control.
    const bool shown = IsDlgButtonChecked(physical ? IdPhysical : IdMailing) != 0;
    if (CWnd* text = GetDlgItem(set.StateText))
        text->ShowWindow(shown && !unitedStates ? SW_SHOW : SW_HIDE);
    if (CWnd* list = GetDlgItem(set.StateList))
        list->ShowWindow(shown && unitedStates ? SW_SHOW : SW_HIDE);
}

void CTlProfilePg::PutState(const AddressSet& set, const CString& state, bool unitedStates)
{
    // The rule goes first, so that m_stateList names the control the state is then put into. The
    // set's other control keeps its old content, which is not read while the rule stands.
    ApplyStateRule(set, unitedStates);
    if (!unitedStates) {
        SetDlgItemText(set.StateText, state);
        return;
    }
    // A state that is no code, such as "Ontario", gives -1 and leaves the list without a
    // selection.
    if (auto* list = static_cast<CComboBox*>(GetDlgItem(set.StateList)))
        list->SetCurSel(ExactIndex(*list, state));
}

CString CTlProfilePg::SelectedText(UINT id)
{
    // Stays empty when the control is missing or nothing is selected, as GetLBText needs a valid
    // index.
    CString text;
    if (auto* list = static_cast<CComboBox*>(GetDlgItem(id))) {
        const int chosen = list->GetCurSel();
        if (chosen >= 0)
            list->GetLBText(chosen, text);
    }
    return text;
}

CString CTlProfilePg::CountryOf(const AddressSet& set) { return SelectedText(set.Country); }

CString CTlProfilePg::StateFrom(const AddressSet& set, bool fromList)
{
    // The caller says which control counts: OnCountryChosen passes the rule still in force,
    // OnKillActive the one that follows from the selected country.
    if (fromList)
        return SelectedText(set.StateList);
    CString state;
    GetDlgItemText(set.StateText, state);
    return state;
}

void CTlProfilePg::ShowAddressSet()
{
    const bool physical = IsDlgButtonChecked(IdPhysical) != 0;
    const AddressSet& shown = physical ? Physical : Mailing;
    const AddressSet& hidden = physical ? Mailing : Physical;
    // Both state controls of the hidden set go, whichever was in use. For the set on show only the
    // four common controls are shown here, and ApplyStateRule picks between its edit and its list.
    for (UINT id : {hidden.Country, hidden.Street, hidden.City, hidden.StateText, hidden.StateList, hidden.Zip})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(SW_HIDE);
    for (UINT id : {shown.Country, shown.Street, shown.City, shown.Zip})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(SW_SHOW);
    // Uses the country selected in the list, not the stored one, so a choice not yet taken into
    // Text counts.
    ApplyStateRule(shown, CountryOf(shown) == UnitedStates);
}

void CTlProfilePg::OnCountryChosen(const AddressSet& set)
{
    // The state has to be read before PutState changes the rule. Going from the United States with
    // "CA" to Canada reads the list and puts "CA" into the edit; going back reads the edit and
    // selects CA again. "Ontario" has no entry in the list and ends as no selection.
    const CString state = StateFrom(set, m_stateList[set.Country == Physical.Country ? 0 : 1]);
    PutState(set, state, CountryOf(set) == UnitedStates);
}

BOOL CTlProfilePg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // BN_CLICKED is 0, a code that menu commands carry too, so the ids have to be tested as well.
    if (code == BN_CLICKED && (id == IdPhysical || id == IdMailing)) {
        ShowAddressSet();
        return TRUE;
    }
    if (code == CBN_SELENDOK && (id == Physical.Country || id == Mailing.Country)) {
        OnCountryChosen(id == Physical.Country ? Physical : Mailing);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CTlProfilePg::OnKillActive()
{
    // The base class exchanges the controls into the members; when a check fails the page stays
    // active and the states are left as they were.
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    // Trims the members only; the controls go on showing what was typed until the next exchange.
    for (CString& text : Text)
        text.Trim();
    for (const AddressSet* set : {&Physical, &Mailing}) {
        // Reads both sets, the hidden one too, each from the list or the edit according to its
        // selected country. A United States address without a selected state gives an empty one.
        CString state = StateFrom(*set, CountryOf(*set) == UnitedStates);
        // Trimming comes before the cut to 50 characters, so that leading blanks do not use up the
        // length. The state edits get no limit in OnInitDialog, which leaves the cut to this
        // place.
        state.Trim();
        (set == &Physical ? State : MailState) = state.Left(50);
    }
    return TRUE;
}

void CTlProfilePg::FillRequest(CStationMaintRqstMsg& request) const
{
    // Sends the members, not the controls: what OnKillActive took last, or the constructor's
    // values when the page was never opened. The texts go back to narrow strings here.
    for (int i = 0; i < traderlist::ProfileTextCount; ++i)
        request.*traderlist::ProfileTexts[i].Field = CStringA(Text[i]);
    request.State = CStringA(State);
    request.MailState = CStringA(MailState);
    request.Dependents = Dependents;
    request.AnnualIncome = AnnualIncome;
    request.LiquidNetWorth = LiquidNetWorth;
    request.TotalNetWorth = TotalNetWorth;
    // Changes only the one bit and keeps the rest of the word as the request has it: 0x180 becomes
    // 0x80 with the box clear and stays 0x180 with it ticked.
    request.Features5 = Controlling != 0 ? request.Features5 | ControllingBit : request.Features5 & ~ControllingBit;
}
