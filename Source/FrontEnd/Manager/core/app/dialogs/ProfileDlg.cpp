#include "FrontEnd/Manager/core/app/dialogs/ProfileDlg.h"

#include "FrontEnd/Manager/core/app/startup/BrandResources.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Monitor.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(ProfileDialogs);

namespace {
constexpr const wchar_t* UnitedStates = L"United States";
constexpr const wchar_t* Caption = L"Profile";
constexpr int IconSize = 48;
} // namespace

const std::vector<const wchar_t*>& CProfileDlg::Countries()
{
    // The short names of an older edition of the country code list, with
    // its spellings; "United States" comes first and not again.
    static const std::vector<const wchar_t*> countries = {
        UnitedStates, L"Afghanistan", L"\u00C5land Islands", L"Albania", L"Algeria", L"American Samoa",
        L"Andorra", L"Angola", L"Anguilla", L"Antarctica", L"Antigua and Barbuda", L"Argentina", L"Armenia",
        L"Aruba", L"Australia", L"Austria", L"Azerbaijan", L"Bahamas", L"Bahrain", L"Bangladesh", L"Barbados",
        L"Belarus", L"Belgium", L"Belize", L"Benin", L"Bermuda", L"Bhutan", L"Bolivia", L"Bosnia and Herzegovina",
        L"Botswana", L"Bouvet Island", L"Brazil", L"British Indian Ocean Territory", L"Brunei Darussalam",
        L"Bulgaria", L"Burkina Faso", L"Burundi", L"Cambodia", L"Cameroon", L"Canada", L"Cape Verde",
        L"Cayman Islands", L"Central African Republic", L"Chad", L"Chile", L"China", L"Christmas Island",
        L"Cocos (Keeling) Islands", L"Colombia", L"Comoros", L"Congo", L"Congo, The Democratic Republic of The",
        L"Cook Islands", L"Costa Rica", L"Cote D'ivoire", L"Croatia", L"Cuba", L"Cyprus", L"Czech Republic",
        L"Denmark", L"Djibouti", L"Dominica", L"Dominican Republic", L"Ecuador", L"Egypt", L"El Salvador",
        L"Equatorial Guinea", L"Eritrea", L"Estonia", L"Ethiopia", L"Falkland Islands (Malvinas)",
        L"Faroe Islands", L"Fiji", L"Finland", L"France", L"French Guiana", L"French Polynesia",
        L"French Southern Territories", L"Gabon", L"Gambia", L"Georgia", L"Germany", L"Ghana", L"Gibraltar",
        L"Greece", L"Greenland", L"Grenada", L"Guadeloupe", L"Guam", L"Guatemala", L"Guernsey", L"Guinea",
        L"Guinea-bissau", L"Guyana", L"Haiti", L"Heard Island and Mcdonald Islands",
        L"Holy See (Vatican City State)", L"Honduras", L"Hong Kong", L"Hungary", L"Iceland", L"India",
        L"Indonesia", L"Iran, Islamic Republic of", L"Iraq", L"Ireland", L"Isle of Man", L"Israel", L"Italy",
        L"Jamaica", L"Japan", L"Jersey", L"Jordan", L"Kazakhstan", L"Kenya", L"Kiribati",
        L"Korea, Democratic People's Republic of", L"Korea, Republic of", L"Kuwait", L"Kyrgyzstan",
        L"Lao People's Democratic Republic", L"Latvia", L"Lebanon", L"Lesotho", L"Liberia",
        L"Libyan Arab Jamahiriya", L"Liechtenstein", L"Lithuania", L"Luxembourg", L"Macao",
        L"Macedonia, The Former Yugoslav Republic of", L"Madagascar", L"Malawi", L"Malaysia", L"Maldives",
        L"Mali", L"Malta", L"Marshall Islands", L"Martinique", L"Mauritania", L"Mauritius", L"Mayotte",
        L"Mexico", L"Micronesia, Federated States of", L"Moldova, Republic of", L"Monaco", L"Mongolia",
        L"Montenegro", L"Montserrat", L"Morocco", L"Mozambique", L"Myanmar", L"Namibia", L"Nauru", L"Nepal",
        L"Netherlands", L"Netherlands Antilles", L"New Caledonia", L"New Zealand", L"Nicaragua", L"Niger",
        L"Nigeria", L"Niue", L"Norfolk Island", L"Northern Mariana Islands", L"Norway", L"Oman", L"Pakistan",
        L"Palau", L"Palestinian Territory, Occupied", L"Panama", L"Papua New Guinea", L"Paraguay", L"Peru",
        L"Philippines", L"Pitcairn", L"Poland", L"Portugal", L"Puerto Rico", L"Qatar", L"Reunion", L"Romania",
        L"Russian Federation", L"Rwanda", L"Saint Helena", L"Saint Kitts and Nevis", L"Saint Lucia",
        L"Saint Pierre and Miquelon", L"Saint Vincent and The Grenadines", L"Samoa", L"San Marino",
        L"Sao Tome and Principe", L"Saudi Arabia", L"Senegal", L"Serbia", L"Seychelles", L"Sierra Leone",
        L"Singapore", L"Slovakia", L"Slovenia", L"Solomon Islands", L"Somalia", L"South Africa",
        L"South Georgia and The South Sandwich Islands", L"Spain", L"Sri Lanka", L"Sudan", L"Suriname",
        L"Svalbard and Jan Mayen", L"Swaziland", L"Sweden", L"Switzerland", L"Syrian Arab Republic",
        L"Taiwan, Province of China", L"Tajikistan", L"Tanzania, United Republic of", L"Thailand",
        L"Timor-leste", L"Togo", L"Tokelau", L"Tonga", L"Trinidad and Tobago", L"Tunisia", L"Turkey",
        L"Turkmenistan", L"Turks and Caicos Islands", L"Tuvalu", L"Uganda", L"Ukraine", L"United Arab Emirates",
        L"United Kingdom", L"United States Minor Outlying Islands", L"Uruguay", L"Uzbekistan", L"Vanuatu",
        L"Venezuela", L"Viet Nam", L"Virgin Islands, British", L"Virgin Islands, U.S.", L"Wallis and Futuna",
        L"Western Sahara", L"Yemen", L"Zambia", L"Zimbabwe",
    };
    return countries;
}

const std::vector<const wchar_t*>& CProfileDlg::StateCodes()
{
    static const std::vector<const wchar_t*> codes = {
        L"AL", L"AK", L"AZ", L"AR", L"CA", L"CO", L"CT", L"DE", L"DC", L"FL", L"GA", L"HI", L"ID",
        L"IL", L"IN", L"IA", L"KS", L"KY", L"LA", L"ME", L"MD", L"MA", L"MI", L"MN", L"MS", L"MO",
        L"MT", L"NE", L"NV", L"NH", L"NJ", L"NM", L"NY", L"NC", L"ND", L"OH", L"OK", L"OR", L"PA",
        L"RI", L"SC", L"SD", L"TN", L"TX", L"UT", L"VT", L"VA", L"WA", L"WV", L"WI", L"WY",
    };
    return codes;
}

CProfileDlg::CProfileDlg() : CDialog(IDD, nullptr) {}

CProfileDlg::~CProfileDlg()
{
    if (m_icon != nullptr)
        ::DestroyIcon(m_icon);
}

BEGIN_MESSAGE_MAP(CProfileDlg, CDialog)
    ON_WM_CLOSE()
    ON_CONTROL(CBN_SELENDOK, IDC_PROFILE_COUNTRY, &CProfileDlg::OnCountryChosen)
END_MESSAGE_MAP()

void CProfileDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROFILE_COUNTRY, m_country);
    DDX_Control(pDX, IDC_PROFILE_STATE_LIST, m_stateList);
    DDX_Control(pDX, IDC_PROFILE_STATE, m_state);
    DDX_Control(pDX, IDC_PROFILE_NAME, m_name);
    DDX_Control(pDX, IDC_PROFILE_EMAIL, m_email);
    DDX_Control(pDX, IDC_PROFILE_CITY, m_city);
    DDX_Control(pDX, IDC_PROFILE_STREET, m_street);
    DDX_Control(pDX, IDC_PROFILE_ZIP, m_zip);
    DDX_Text(pDX, IDC_PROFILE_NAME, Name);
    DDV_MaxChars(pDX, Name, MaxText);
    DDX_Text(pDX, IDC_PROFILE_EMAIL, Email);
    DDV_MaxChars(pDX, Email, MaxText);
    DDX_Text(pDX, IDC_PROFILE_CITY, City);
    DDV_MaxChars(pDX, City, MaxText);
    DDX_Text(pDX, IDC_PROFILE_STREET, Street);
    DDV_MaxChars(pDX, Street, MaxText);
    DDX_Text(pDX, IDC_PROFILE_ZIP, ZipCode);
    DDV_MaxChars(pDX, ZipCode, MaxZip);
    DDX_CBString(pDX, IDC_PROFILE_COUNTRY, Country);
}

BOOL CProfileDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CentreOnCursorMonitor();
    if (Mandatory) {
        if (HMENU system = ::GetSystemMenu(GetSafeHwnd(), FALSE))
            ::EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        if (CWnd* cancel = GetDlgItem(IDCANCEL))
            cancel->EnableWindow(FALSE);
    }
    // The program's own icon, from the resources in use (a language
    // module's when one is loaded).
    if (m_icon == nullptr)
        m_icon = static_cast<HICON>(::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(GetAppIconId()), IMAGE_ICON,
                                                IconSize, IconSize, 0));
    if (CWnd* picture = GetDlgItem(IDC_PROFILE_ICON); picture != nullptr && m_icon != nullptr) {
        // An icon control takes the size of its icon.
        picture->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(m_icon), 0);
        picture->SetWindowPos(nullptr, 0, 0, IconSize, IconSize, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (const wchar_t* country : Countries())
        m_country.AddString(country);
    const CString state = State;
    UpdateData(FALSE);
    m_country.SetCurSel(m_country.FindStringExact(-1, Country));
    for (const wchar_t* code : StateCodes())
        m_stateList.AddString(code);
    ShowStateFor(Country, state);
    return TRUE;
}

void CProfileDlg::CentreOnCursorMonitor()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!::GetMonitorInfo(::MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &monitor)) {
        CenterWindow();
        return;
    }
    CRect window;
    GetWindowRect(&window);
    const CRect screen(monitor.rcMonitor);
    SetWindowPos(nullptr, screen.left + (screen.Width() - window.Width()) / 2,
                 screen.top + (screen.Height() - window.Height()) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CProfileDlg::IsUnitedStates() const
{
    return m_zip.IsWindowEnabled() != FALSE;
}

void CProfileDlg::ShowStateFor(const CString& country, const CString& state)
{
    const bool us = country == UnitedStates;
    m_zip.EnableWindow(us);
    m_state.ShowWindow(us ? SW_HIDE : SW_SHOW);
    m_stateList.ShowWindow(us ? SW_SHOW : SW_HIDE);
    if (us)
        m_stateList.SetCurSel(m_stateList.FindStringExact(-1, state));
    else
        m_state.SetWindowText(state);
}

CString CProfileDlg::ShownStateText() const
{
    CString text;
    if (m_stateList.IsWindowVisible()) {
        const int chosen = m_stateList.GetCurSel();
        if (chosen >= 0)
            m_stateList.GetLBText(chosen, text);
    } else {
        m_state.GetWindowText(text);
    }
    return text;
}

void CProfileDlg::OnCountryChosen()
{
    const CString state = ShownStateText();
    CString country;
    const int chosen = m_country.GetCurSel();
    if (chosen >= 0)
        m_country.GetLBText(chosen, country);
    ShowStateFor(country, state);
}

void CProfileDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    for (CString* text : {&Name, &Email, &City, &Country, &Street, &ZipCode})
        text->Trim();
    auto refuse = [this](LPCTSTR text, CWnd& control) {
        ShowAppMessageBox(this, text, Caption, MB_OK | MB_ICONWARNING);
        control.SetFocus();
    };
    // In this order, not the form's.
    if (Name.IsEmpty())
        return refuse(_T("Please enter your name."), m_name);
    if (Email.IsEmpty())
        return refuse(_T("Please enter your e-mail address."), m_email);
    if (Country.IsEmpty())
        return refuse(_T("Please select your country."), m_country);
    if (City.IsEmpty())
        return refuse(_T("Please enter your city."), m_city);
    if (Street.IsEmpty())
        return refuse(_T("Please enter your street."), m_street);
    if (ZipCode.IsEmpty() && IsUnitedStates())
        return refuse(_T("Please enter your zip code."), m_zip);
    State = ShownStateText();
    State.Trim();
    State = State.Left(MaxText);
    if (State.IsEmpty()) {
        CWnd& shown = m_stateList.IsWindowVisible() ? static_cast<CWnd&>(m_stateList) : m_state;
        return refuse(_T("Please enter your state."), shown);
    }
    EndDialog(IDOK);
}

void CProfileDlg::OnCancel()
{
    if (!Mandatory)
        EndDialog(IDCANCEL);
}

void CProfileDlg::OnClose()
{
    if (!Mandatory)
        EndDialog(IDCANCEL);
}
