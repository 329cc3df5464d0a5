/*
 * Runs two property pages of settings: one for scheme, colours, columns, precision and font, the
 * other for highlighting, sorting, alerts and click actions. Each page keeps its settings in
 * members, and OnInitDialog fills the lists before the base class runs DoDataExchange, which can
 * only select entries that already exist. While a page is open the controls hold the current
 * state, so the handlers read them directly instead of the members. OnKillActive carries
 * everything back, including colours, which are not bound in DoDataExchange, and turns list texts
 * into stored codes. A scheme is stored by number but shown and looked up by its resource text.
 */
#include "FrontEnd/Manager/core/app/marketdata/SwSettingsPages.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/SpinButtonCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <cwctype>
#include <iterator>

QEL_USE_RESOURCES(SwSettingsPages);

// ------------------------------------------------------------ the schemes
namespace qel::swschemes {

namespace {
constexpr COLORREF Black = RGB(0, 0, 0), White = RGB(255, 255, 255), Green = RGB(0, 255, 0);
constexpr COLORREF Pink = RGB(255, 192, 192), Salmon = RGB(255, 96, 96), Grey80 = RGB(80, 80, 80);
} // namespace

// Table behind every scheme lookup here. Each row holds a string resource id, the stored number
// and six colours in the order of CSwGeneralPg::Colour. Numbers do not follow row order (the third
// row has 7), so look rows up by number or name. The Dark row must stay at index 1, because
// SchemeColours falls back to that position.
const std::array<CScheme, 12>& Schemes()
{
    static const std::array<CScheme, 12> schemes = {{
        {2681, 0, {Black, Black, Grey80, White, Green, Salmon}},
        {DarkName, DarkNumber,
         {RGB(24, 24, 24), RGB(12, 12, 12), RGB(45, 45, 45), RGB(230, 230, 230), RGB(64, 255, 64), RGB(255, 72, 72)}},
        {2683, 7, {White, RGB(224, 224, 224), RGB(192, 192, 192), Black, RGB(0, 128, 0), RGB(192, 0, 0)}},
        {2684, 9, {RGB(0, 0, 64), Black, Grey80, White, Green, Salmon}},
        {2685, 1, {RGB(58, 110, 165), RGB(35, 66, 101), Black, White, Green, Pink}},
        {2686, 2, {RGB(0, 0, 204), RGB(0, 0, 148), Black, White, Green, Pink}},
        {2687, 6, {RGB(0, 64, 0), Black, Grey80, White, Green, Pink}},
        {2688, 5, {RGB(58, 112, 58), RGB(33, 63, 33), Black, White, Green, Pink}},
        {2689, 8, {RGB(64, 0, 0), Black, Grey80, White, Green, Salmon}},
        {2690, 4, {RGB(150, 130, 92), RGB(101, 87, 63), Black, White, Green, Pink}},
        {2691, 3, {RGB(88, 128, 120), RGB(131, 75, 131), Black, White, Green, Pink}},
        {CustomName, CustomNumber, {}},
    }};
    return schemes;
}

// Unknown numbers come back as the Dark name, so a stale setting still selects a real entry. For
// example, 7 finds the third row and loads string 2683.
CString SchemeName(int number)
{
    for (const CScheme& scheme : Schemes())
        if (scheme.number == number)
            return LoadResString(scheme.name);
    return LoadResString(DarkName);
}

// Reverse of SchemeName. It compares loaded texts, so two schemes must not share a name: the
// earlier row would win.
int SchemeNumber(const CString& name)
{
    for (const CScheme& scheme : Schemes())
        if (name == LoadResString(scheme.name))
            return scheme.number;
    return DarkNumber;
}

// Null is a valid answer and means "Custom": the caller must then leave its colours alone.
// Otherwise the result points at six colours in the static table, so it stays valid and must not
// be freed. A name that matches no row gets the Dark colours.
const COLORREF* SchemeColours(const CString& name)
{
    for (const CScheme& scheme : Schemes())
        if (name == LoadResString(scheme.name))
            return scheme.number == CustomNumber ? nullptr : scheme.colours;
    return Schemes()[1].colours;
}

void FillSchemes(CComboBox& combo)
{
    // Emptying first keeps a second call from doubling the entries.
    combo.ResetContent();
    for (const CScheme& scheme : Schemes())
        combo.AddString(LoadResString(scheme.name));
}

} // namespace qel::swschemes

using namespace qel::swschemes;

namespace {

// The cast is unchecked, so the id must belong to a combo box. A page without that control yields
// null, which callers have to test.
CComboBox* Combo(CWnd& page, UINT id) { return static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id))); }

bool Checked(const CWnd& page, UINT id) { return page.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

// Replaces the whole list. Where a member is bound with DDX_CBIndex, the position of a text here
// is the value being stored, so reordering the texts changes the meaning of saved settings.
void Fill(CWnd& page, UINT id, std::initializer_list<const wchar_t*> texts)
{
    if (CComboBox* combo = Combo(page, id)) {
        combo->ResetContent();
        for (const wchar_t* text : texts)
            combo->AddString(text);
    }
}

// Attaches a colour button to an existing dialog control. The caller owns the object and must keep
// it while the control's window lives, since messages are routed through it. Returns null when the
// page has no such control, so users of m_buttons check for null.
std::unique_ptr<CColourButton> MakeButton(CWnd& page, UINT id, COLORREF colour, COLORREF defaultColour)
{
    if (page.GetDlgItem(static_cast<int>(id)) == nullptr)
        return nullptr;
    auto button = std::make_unique<CColourButton>();
    button->SubclassDlgItem(id, &page);
    button->SetColor(colour);
    button->SetDefaultColor(defaultColour);
    button->SetDefaultText(LoadResString(2600));
    return button;
}

// Accepts null, so callers can pass the entry of a control the dialog lacks.
void ShowColour(CColourButton* button, COLORREF colour)
{
    if (button != nullptr) {
        button->SetColor(colour);
        button->Invalidate();
    }
}

// The decimal places list.
constexpr const wchar_t* Precisions[] = {L"2", L"3", L"4", L"5", L"6"};
// String id of the extra last entry in the precision list, which stands for "no local precision".
constexpr UINT UseGlobal = 3485;

} // namespace

// ------------------------------------------------------------ CSwGeneralPg
IMPLEMENT_DYNAMIC(CSwGeneralPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CSwGeneralPg, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, 1046, 1636, &CSwGeneralPg::OnClicked)
    ON_CONTROL(CBN_SELCHANGE, SchemeId, &CSwGeneralPg::OnSchemeChange)
    ON_MESSAGE(WM_COLOUR_SELENDOK, &CSwGeneralPg::OnColourChosen)
    ON_UPDATE_COMMAND_UI(PropagateModeId, &CSwGeneralPg::OnUpdatePropagateMode)
END_MESSAGE_MAP()

CSwGeneralPg::CSwGeneralPg() : CPropertyPage(IDD) {}

CSwGeneralPg::~CSwGeneralPg() = default;

// Gives the colour members a common index: 0 first, 1 second, 2 grid, 3 text, 4 positive, 5
// negative. ColourIds, m_buttons and the scheme rows are walked with the same index, so a change
// of order has to be made in all of them. Outside 0 to 5 the result is null; the loops here stay
// inside and dereference it unchecked.
COLORREF* CSwGeneralPg::Colour(int index)
{
    COLORREF* colours[ColourCount] = {&m_firstColor, &m_secondColor, &m_gridColor,
                                      &m_textColor,  &m_posColor,    &m_negColor};
    return index >= 0 && index < ColourCount ? colours[index] : nullptr;
}

BOOL CSwGeneralPg::OnInitDialog()
{
    m_schemeList.SubclassDlgItem(SchemeId, this);
    m_precisionList.SubclassDlgItem(PrecisionId, this);
    m_modeList.SubclassDlgItem(PropagateModeId, this);
    if (CComboBox* schemes = Combo(*this, SchemeId))
        FillSchemes(*schemes);
    // The colour the page opens with also serves as the button's default, so choosing the default
    // undoes a change made during this visit.
    for (int colour = 0; colour < ColourCount; ++colour)
        m_buttons[colour] = MakeButton(*this, ColourIds[colour], *Colour(colour), *Colour(colour));
    m_columnList.SubclassDlgItem(ColumnsId, this);
    m_columnList.SetCheckStyle(BS_AUTOCHECKBOX);
    // With a live list window, titles and visibility come from its columns; without one, titles
    // stay blank and the ticks come from m_columns.
    const bool fromList = m_list != nullptr && m_list->GetSafeHwnd() != nullptr;
    for (int column = 0; column < ColumnCount; ++column) {
        TCHAR title[160] = {};
        LVCOLUMN item{};
        item.mask = LVCF_TEXT | LVCF_WIDTH;
        item.pszText = title;
        item.cchTextMax = 160;
        bool shown = m_columns[static_cast<std::size_t>(column)];
        if (fromList) {
            // Width 0 is how a hidden column looks, so a column 80 wide is ticked and one with
            // width 0 is not.
            if (m_list->GetColumn(column, &item))
                shown = item.cx > 0;
            else
                title[0] = 0, shown = false;
        }
        // A line is added even when the list has no such column, because OnKillActive and
        // RestoreDefaults treat line n as column n. Skipping one would shift all later ticks.
        const int line = m_columnList.AddString(title);
        m_columnList.SetCheck(line, shown ? 1 : 0);
    }
    CComboBox* precision = Combo(*this, PrecisionId);
    bool listed = false;
    if (precision != nullptr) {
        for (const wchar_t* text : Precisions) {
            precision->AddString(text);
            listed = listed || m_localPrec == text;
        }
        precision->AddString(LoadResString(UseGlobal));
    }
    // A precision outside 2 to 6 becomes the global entry: "4" is kept, "7" is replaced. Without
    // this the transfer below would find nothing to select.
    if (!listed)
        m_localPrec = LoadResString(UseGlobal);
    Fill(*this, PropagateModeId, {L"All settings", L"Changes only"});
    m_schemeText = SchemeName(m_scheme);
    // The base class runs DoDataExchange towards the controls, so lists, m_schemeText and
    // m_localPrec must be ready by now.
    CPropertyPage::OnInitDialog();
    SetDlgItemText(FontTextId, FontText());
    // Has to follow the transfer, because it reads the propagate box that the transfer has just
    // set.
    OnUpdatePropagateMode(nullptr);
    return TRUE;
}

void CSwGeneralPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Exact matching keeps a scheme whose name merely begins with the wanted text from being
    // selected.
    DDX_CBStringExact(pDX, SchemeId, m_schemeText);
    DDX_Check(pDX, GridLinesId, m_gridLines);
    DDX_CBString(pDX, PrecisionId, m_localPrec);
    DDX_Check(pDX, PropagateId, m_propagate);
    DDX_CBIndex(pDX, PropagateModeId, m_propagateMode);
}

CString CSwGeneralPg::FontText() const { return qel::settings::DescribeScreenFont(m_font.get()); }

// Sets both the member and its button. Updating only the member would not last, since OnKillActive
// copies the button colours back over the members.
void CSwGeneralPg::ApplyScheme(const CString& name)
{
    const COLORREF* colours = SchemeColours(name);
    if (colours == nullptr)
        return; // "Custom" keeps the colours
    for (int colour = 0; colour < ColourCount; ++colour) {
        *Colour(colour) = colours[colour];
        ShowColour(m_buttons[colour].get(), colours[colour]);
    }
}

void CSwGeneralPg::OnSchemeChange()
{
    CString text;
    // The text is fetched by list index because CBN_SELCHANGE can arrive before the combo box
    // shows the new choice as its own text.
    if (CComboBox* schemes = Combo(*this, SchemeId); schemes != nullptr && schemes->GetCurSel() >= 0)
        schemes->GetLBText(schemes->GetCurSel(), text);
    ApplyScheme(text);
}

// A hand-picked colour no longer matches a named scheme, so the list moves to "Custom". Selecting
// from code sends no CBN_SELCHANGE, hence ApplyScheme does not run. The colour itself stays in the
// button until OnKillActive reads it.
LRESULT CSwGeneralPg::OnColourChosen(WPARAM, LPARAM)
{
    if (CComboBox* schemes = Combo(*this, SchemeId))
        schemes->SelectString(-1, LoadResString(CustomName));
    return 0;
}

// Ignores its argument, which lets OnInitDialog and OnClicked call it with null.
void CSwGeneralPg::OnUpdatePropagateMode(CCmdUI*)
{
    if (CWnd* mode = GetDlgItem(static_cast<int>(PropagateModeId)))
        qel::settings::EnableControl(*mode, Checked(*this, PropagateId));
}

void CSwGeneralPg::RestoreDefaults()
{
    // The propagation choice is no setting: it stays as the trader left it.
    m_propagate = Checked(*this, PropagateId) ? TRUE : FALSE;
    // UpdateData(FALSE) below rewrites every bound control, so the mode on screen is first read
    // into its member; otherwise the older member value would replace it.
    if (CComboBox* mode = Combo(*this, PropagateModeId))
        m_propagateMode = mode->GetCurSel();
    m_schemeText = LoadResString(DarkName);
    m_localPrec = LoadResString(UseGlobal);
    m_gridLines = FALSE;
    UpdateData(FALSE);
    // Colours are not part of the data exchange and need this separate step.
    ApplyScheme(m_schemeText);
    m_columnList.CheckAll(0);
    // Column numbers ticked by default, after all were cleared. The count check skips numbers
    // beyond the end of the list.
    for (int column : {0, 1, 2, 4, 5, 6, 7, 8, 9, 14})
        if (column < m_columnList.GetCount())
            m_columnList.SetCheck(column, 1);
    // The default font is copied, not moved, so the button works again next time. If no copy is
    // made, the current font stays.
    if (auto font = qel::settings::CopyFont(m_defaultFont.get()))
        m_font = std::move(font);
    SetDlgItemText(FontTextId, FontText());
}

// Receives clicks from every button with an id from 1046 to 1636, so ids without a case are
// expected and ignored. A new button outside that range would also need a change in the message
// map.
void CSwGeneralPg::OnClicked(UINT id)
{
    switch (id) {
    case SelectAllId:
    case ClearAllId: m_columnList.CheckAll(id == SelectAllId ? 1 : 0); break;
    case DefaultsId: RestoreDefaults(); break;
    case PropagateId: OnUpdatePropagateMode(nullptr); break;
    case FontId: qel::settings::ChoosePageFont(*this, m_font, FontTextId); break;
    default: break;
    }
}

// Returning FALSE keeps the page active. The bound members must be read first, since the scheme
// number is derived from m_schemeText.
BOOL CSwGeneralPg::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // Where the dialog has no button, the member keeps its earlier colour.
    for (int colour = 0; colour < ColourCount; ++colour)
        if (m_buttons[colour] != nullptr)
            *Colour(colour) = m_buttons[colour]->GetColor();
    m_scheme = SchemeNumber(m_schemeText);
    for (int column = 0; column < ColumnCount && column < m_columnList.GetCount(); ++column)
        m_columns[static_cast<std::size_t>(column)] = m_columnList.GetCheck(column) == 1;
    return CPropertyPage::OnKillActive();
}

// --------------------------------------------------------------- CSwMiscPg
namespace {

// The eleven colour buttons: H, L, alert background, alert text, then the
// imbalance buttons; their "Default" colours.
constexpr COLORREF OpeningDefaults[11] = {RGB(255, 255, 64), RGB(88, 184, 254), RGB(255, 104, 32), RGB(255, 255, 255),
                                          RGB(0, 128, 255),  RGB(255, 0, 0),    RGB(255, 255, 0),  RGB(0, 0, 255),
                                          RGB(255, 0, 255),  RGB(0, 128, 255),  RGB(255, 0, 0)};
// What "Defaults" sets: the same but H and L.
constexpr COLORREF ResetHigh = RGB(255, 255, 0), ResetLow = RGB(0, 128, 255);

constexpr const wchar_t* TypeTexts[] = {L"None", L"Row", L"Column"};
constexpr const wchar_t* StyleTexts[] = {L"Text", L"Solid", L"Border"};
constexpr const wchar_t* BasedOnTexts[] = {L"Last", L"Change", L"Open Chg"};
constexpr const wchar_t* InfiniteText = L"Infinite";

// Code to text for the highlight lists, with TypeCode, StyleCode and BasedOnCode as the way back.
// Codes are not list positions: "Text" comes first in its list but has code 3. Unknown codes take
// the last branch, so a type of 7 shows as "Column" and is saved as 3. The texts must match the
// arrays above exactly, or the selection fails.
CString TypeText(int type) { return type == 1 ? L"None" : type == 2 ? L"Row" : L"Column"; }
CString StyleText(int style) { return style == 1 ? L"Border" : style == 2 ? L"Solid" : L"Text"; }
CString BasedOnText(int based) { return based == 2 ? L"Last" : based == 22 ? L"Open Chg" : L"Change"; }
// Unlike TypeText, which falls back to "Column", an unmatched text here becomes 1, "None".
int TypeCode(const CString& text) { return text == L"Row" ? 2 : text == L"Column" ? 3 : 1; }
int StyleCode(const CString& text) { return text == L"Border" ? 1 : text == L"Solid" ? 2 : 3; }
int BasedOnCode(const CString& text) { return text == L"Last" ? 2 : text == L"Open Chg" ? 22 : 3; }

// A missing combo box and a list with no selection both give -1, so callers need one test only.
int Selection(CWnd& page, UINT id)
{
    CComboBox* combo = Combo(page, id);
    return combo != nullptr ? combo->GetCurSel() : -1;
}

CString SelectedText(CWnd& page, UINT id)
{
    CComboBox* combo = Combo(page, id);
    return combo != nullptr ? qel::settings::ComboText(*combo) : CString();
}

// The digits of a text as a number; -1 for anything else (blank, signs,
// letters, too large).
long WholeNumber(const CString& text)
{
    // Nine digits reach at most 999999999, which fits a 32-bit long; a tenth could overflow the
    // sum below.
    if (text.IsEmpty() || text.GetLength() > 9)
        return -1;
    long value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (!std::iswdigit(static_cast<wint_t>(text[i])))
            return -1;
        // "407" builds up as 4, 40, 407.
        value = value * 10 + (text[i] - L'0');
    }
    return value;
}

} // namespace

IMPLEMENT_DYNAMIC(CSwMiscPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CSwMiscPg, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, 1006, 1637, &CSwMiscPg::OnClicked)
    ON_CONTROL_RANGE(CBN_SELCHANGE, 1066, 1172, &CSwMiscPg::OnChoice)
    ON_NOTIFY(UDN_DELTAPOS, SpinId, &CSwMiscPg::OnSpin)
    ON_UPDATE_COMMAND_UI_RANGE(1006, 1637, &CSwMiscPg::OnUpdateControl)
    ON_UPDATE_COMMAND_UI(AlertDurationId, &CSwMiscPg::OnUpdateControl)
END_MESSAGE_MAP()

CSwMiscPg::CSwMiscPg() : CPropertyPage(IDD) {}

CSwMiscPg::~CSwMiscPg() = default;

BOOL CSwMiscPg::OnInitDialog()
{
    // Only the direction of a click is used: the position starts mid-range and OnSpin refuses each
    // move, so neither arrow runs into an end.
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(static_cast<int>(SpinId)))) {
        spin->SetRange32(0, 32767);
        spin->SetPos32(16383);
    }
    // Index 2, "10 seconds", is the one chosen by ApplyEnableRules and OnUpdateControl when
    // auto-sort has no interval.
    Fill(*this, IntervalId, {L"2 seconds", L"5 seconds", L"10 seconds", L"15 seconds", L"30 seconds", L"60 seconds"});
    // Index 1, "Specific", is what Enabled and OnKillActive test before they ask for seconds and
    // symbols.
    Fill(*this, DurationId, {L"Infinite", L"Specific"});
    Fill(*this, SymbolsId, {L"All", L"Specific"});
    Fill(*this, TypeId, {TypeTexts[0], TypeTexts[1], TypeTexts[2]});
    Fill(*this, StyleId, {StyleTexts[0], StyleTexts[1], StyleTexts[2]});
    Fill(*this, BasedOnId, {BasedOnTexts[0], BasedOnTexts[1], BasedOnTexts[2]});
    // Enabled refers to these actions by position: 4 is "Open Level I", and 10 is "Open List OE",
    // which must therefore be appended last. If 10 is stored but that entry is absent, nothing is
    // selected and OnKillActive asks for a choice.
    Fill(*this, DoubleClickId,
         {L"None", L"Edit symbol", L"Set link symbol", L"Switch to focus window", L"Open Level I", L"Open Level II",
          L"Open Mini", L"Open Classic Chart", L"Open Chart", L"Open Exchange Alerts"});
    if (m_listOe)
        if (CComboBox* actions = Combo(*this, DoubleClickId))
            actions->AddString(L"Open List OE");
    // Members, ids and OpeningDefaults are parallel lists: entry i of each describes button i.
    // OnKillActive repeats the member order and must change together with this one.
    COLORREF* colours[11] = {&m_highColor,            &m_lowColor,           &m_alertBack,          &m_alertText,
                             &m_imbalanceColours[0], &m_imbalanceColours[1], &m_imbalanceColours[2],
                             &m_imbalanceColours[3], &m_imbalanceColours[4], &m_imbalanceColours[5],
                             &m_imbalanceColours[6]};
    const UINT ids[11] = {HighColourId,          LowColourId,           AlertBackId,           AlertTextId,
                          ImbalanceColourIds[0], ImbalanceColourIds[1], ImbalanceColourIds[2], ImbalanceColourIds[3],
                          ImbalanceColourIds[4], ImbalanceColourIds[5], ImbalanceColourIds[6]};
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i] = MakeButton(*this, ids[i], *colours[i], OpeningDefaults[i]);
    if (CComboBox* alertDuration = Combo(*this, AlertDurationId)) {
        alertDuration->AddString(InfiniteText);
        // The child window is the combo's edit field. ES_NUMBER restricts typing but not pasting,
        // so OnKillActive still checks the text.
        if (CWnd* edit = alertDuration->GetWindow(GW_CHILD))
            edit->ModifyStyle(0, ES_NUMBER);
        // 0 stands for "Infinite". Any other value, such as 30, is put in the edit field as text,
        // since the list has no numbers.
        if (m_alertDuration == 0) {
            alertDuration->SetCurSel(0);
        } else {
            CString number;
            number.Format(_T("%d"), m_alertDuration);
            alertDuration->SetWindowText(number);
        }
    }
    m_typeText = TypeText(m_hiliteType);
    m_styleText = StyleText(m_hiliteStyle);
    m_basedOnText = BasedOnText(m_basedOn);
    CPropertyPage::OnInitDialog();
    // The box says whether an interval is chosen.
    m_autoSort = Selection(*this, IntervalId) >= 0 ? TRUE : FALSE;
    // The transfer has already drawn the box from the old m_autoSort, so it must be written again.
    CheckDlgButton(static_cast<int>(AutoSortId), m_autoSort ? BST_CHECKED : BST_UNCHECKED);
    ApplyEnableRules();
    return TRUE;
}

// Type, style and basis travel as texts because their codes differ from list positions. The alert
// duration is absent because it may be a word or a number; OnInitDialog and OnKillActive handle it
// by hand.
void CSwMiscPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_CBStringExact(pDX, TypeId, m_typeText);
    DDX_CBStringExact(pDX, StyleId, m_styleText);
    DDX_CBStringExact(pDX, BasedOnId, m_basedOnText);
    DDX_CBIndex(pDX, DurationId, m_duration);
    DDX_CBIndex(pDX, SymbolsId, m_symbols);
    // Text that is no number makes UpdateData(TRUE) fail, which keeps OnKillActive from leaving
    // the page.
    DDX_Text(pDX, SecondsId, m_seconds);
    DDX_Check(pDX, AutoSortId, m_autoSort);
    DDX_CBIndex(pDX, IntervalId, m_interval);
    DDX_Check(pDX, SymbolId, m_symbol);
    DDX_Check(pDX, LastId, m_last);
    DDX_Check(pDX, BidAskId, m_bidAsk);
    DDX_Check(pDX, HighLowId, m_highLow);
    DDX_CBIndex(pDX, DoubleClickId, m_doubleClick);
    DDX_Check(pDX, AlertId, m_alert);
    for (std::size_t i = 0; i < std::size(ImbalanceIds); ++i)
        DDX_Check(pDX, static_cast<int>(ImbalanceIds[i]), m_imbalanceChecks[i]);
    DDX_Check(pDX, OpgBidAskId, m_opgBidAsk);
    DDX_Check(pDX, ColDblClkId, m_colDblClk);
    DDX_Check(pDX, OddLotId, m_oddLot);
}

// Decides from what the controls show now, since members lag behind until UpdateData(TRUE). With
// type "Row" and duration "Specific" the seconds are enabled; with "None" they are not, whatever
// the duration. The const_cast is there because the combo helpers take a non-const page, and they
// only read from it. Ids without a rule are enabled.
bool CSwMiscPg::Enabled(UINT id) const
{
    CWnd& page = const_cast<CSwMiscPg&>(*this);
    const CString type = SelectedText(page, TypeId);
    const bool rowOrColumn = type == L"Row" || type == L"Column";
    switch (id) {
    case StyleId:
    case DurationId:
    case HighLowId: return rowOrColumn;
    case SecondsId:
    case SpinId:
    case SymbolsId: return rowOrColumn && Selection(page, DurationId) == 1;
    case BasedOnId: return type == L"Row";
    case HighColourId:
    case LowColourId: return type == L"Row" && Checked(*this, HighLowId);
    case SymbolId:
    case LastId:
    case BidAskId: return type == L"Column";
    case ColDblClkId: {
        const int action = Selection(page, DoubleClickId);
        return action == 4 || action == 10;
    }
    case IntervalId: return Checked(*this, AutoSortId);
    case AlertBackId:
    case AlertTextId:
    case AlertDurationId: return Checked(*this, AlertId);
    default: break;
    }
    // Colour button i follows check box i, so the two id arrays must keep the same order.
    for (std::size_t i = 0; i < std::size(ImbalanceColourIds); ++i)
        if (id == ImbalanceColourIds[i])
            return Checked(*this, ImbalanceIds[i]);
    return true;
}

// Goes over all direct children because one choice can affect several controls. The id range
// equals that of the update handlers in the message map; controls outside it keep their state.
void CSwMiscPg::ApplyEnableRules()
{
    // Ticking auto-sort with an empty selection would otherwise end in a refusal by OnKillActive.
    // An interval already chosen is left as it is.
    if (Checked(*this, AutoSortId))
        if (CComboBox* interval = Combo(*this, IntervalId); interval != nullptr && interval->GetCurSel() < 0)
            interval->SetCurSel(2); // "10 seconds"
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        const UINT id = static_cast<UINT>(child->GetDlgCtrlID());
        if ((id >= 1006 && id <= 1637) || id == AlertDurationId)
            qel::settings::EnableControl(*child, Enabled(id));
    }
}

// Applies the same rules one control at a time through the command-update route. Unlike the
// handler of the general page, it needs a real CCmdUI.
void CSwMiscPg::OnUpdateControl(CCmdUI* pCmdUI)
{
    if (pCmdUI->m_nID == IntervalId && Checked(*this, AutoSortId))
        if (CComboBox* interval = Combo(*this, IntervalId); interval != nullptr && interval->GetCurSel() < 0)
            interval->SetCurSel(2);
    pCmdUI->Enable(Enabled(pCmdUI->m_nID) ? TRUE : FALSE);
}

void CSwMiscPg::OnChoice(UINT) { ApplyEnableRules(); }

// RestoreDefaults refreshes the enabled states itself, so every click ends with them up to date.
void CSwMiscPg::OnClicked(UINT id)
{
    if (id == DefaultsId)
        RestoreDefaults();
    else
        ApplyEnableRules();
}

// Works on the edit text directly, without UpdateData, so unfinished input raises no message.
// Blank or invalid text counts as 0.
void CSwMiscPg::OnSpin(NMHDR* header, LRESULT* result)
{
    const auto* step = reinterpret_cast<NMUPDOWN*>(header);
    CString text;
    GetDlgItemText(SecondsId, text);
    text.TrimRight();
    long value = WholeNumber(text);
    if (value < 0)
        value = 0;
    // 15 becomes 16 or 14; a step down from 0 gives -1, which is raised to 0 again.
    value += step != nullptr && SpinUpDelta(&step->hdr) > 0 ? 1 : -1;
    if (value < 0)
        value = 0;
    text.Format(_T("%ld"), value);
    SetDlgItemText(SecondsId, text);
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(static_cast<int>(SecondsId)))) {
        // Selecting the whole number lets the next typed digit replace it.
        edit->SetSel(0, -1);
        edit->SendMessage(EM_SCROLLCARET, 0, 0);
    }
    *result = 1; // the arrows stay in the middle of their range
}

void CSwMiscPg::RestoreDefaults()
{
    // Every bound value but the interval is set below; the interval keeps
    // what the list shows. Nothing is taken from the other controls, so a
    // half-typed seconds edit raises no box.
    m_interval = Selection(*this, IntervalId);
    m_typeText = L"Column";
    m_styleText = L"Text";
    m_basedOnText = L"Change";
    // 0 is "Infinite" here and "All" for m_symbols, while 1 for m_doubleClick is "Edit symbol".
    // The alert duration is not bound and keeps its text.
    m_duration = 0;
    m_seconds = 0;
    m_symbols = 0;
    m_autoSort = FALSE;
    m_doubleClick = 1;
    m_alert = FALSE;
    m_bidAsk = TRUE;
    m_last = m_symbol = m_highLow = FALSE;
    m_imbalanceChecks.fill(FALSE);
    m_opgBidAsk = m_colDblClk = m_oddLot = FALSE;
    UpdateData(FALSE);
    // Only the buttons change here; the colour members follow in OnKillActive.
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        ShowColour(m_buttons[i].get(), i == 0 ? ResetHigh : i == 1 ? ResetLow : OpeningDefaults[i]);
    // Runs last because the rules read the controls that UpdateData(FALSE) has just rewritten.
    ApplyEnableRules();
}

// Copies the controls to the members and checks them one after another. A refusal can come after
// some members have changed, so their values count as accepted only once the base class call is
// reached.
BOOL CSwMiscPg::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    COLORREF* colours[11] = {&m_highColor,            &m_lowColor,           &m_alertBack,          &m_alertText,
                             &m_imbalanceColours[0], &m_imbalanceColours[1], &m_imbalanceColours[2],
                             &m_imbalanceColours[3], &m_imbalanceColours[4], &m_imbalanceColours[5],
                             &m_imbalanceColours[6]};
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i] != nullptr)
            *colours[i] = m_buttons[i]->GetColor();
    using qel::settings::RefusePage;
    if (m_autoSort && m_interval < 0)
        return RefusePage(*this, L"Please select an auto-sort interval.", Caption, IntervalId);
    if (m_doubleClick < 0)
        return RefusePage(*this, L"Please select a double-click action.", Caption, DoubleClickId);
    // The type code is needed before the duration checks, which apply only when highlighting is
    // on.
    m_hiliteType = TypeCode(m_typeText);
    m_hiliteStyle = StyleCode(m_styleText);
    m_basedOn = BasedOnCode(m_basedOnText);
    // Type 1 is "None" and needs no duration. Seconds and symbols matter only for duration 1,
    // "Specific", so "Infinite" passes with 0 seconds.
    if (m_hiliteType != 1) {
        if (m_duration < 0)
            return RefusePage(*this, L"Please select a highlight duration.", Caption, DurationId);
        if (m_duration == 1 && m_seconds < 1)
            return RefusePage(*this, L"Please enter a highlight duration.", Caption, SecondsId);
        if (m_duration == 1 && m_symbols < 0)
            return RefusePage(*this, L"Please select the symbols to highlight.", Caption, SymbolsId);
    }
    CString alertText;
    GetDlgItemText(AlertDurationId, alertText);
    alertText.Trim();
    if (alertText.IsEmpty())
        return RefusePage(*this, L"Please enter or select an alert duration.", Caption, AlertDurationId);
    // "Infinite" only while the edit still shows the chosen entry: a number
    // typed over it is a number.
    if (SelectedText(*this, AlertDurationId) == alertText) {
        m_alertDuration = 0;
    } else {
        const long seconds = WholeNumber(alertText);
        // WholeNumber's -1 for bad text also falls below 1, so one test covers both cases: "5000"
        // passes, while "0", "5001" and "abc" are refused.
        if (seconds < 1 || seconds > 5000)
            return RefusePage(*this,
                              L"Invalid alert duration.  Please enter a number from 1 to 5000, or choose \"Infinite\".",
                              Caption, AlertDurationId);
        m_alertDuration = static_cast<int>(seconds);
    }
    return CPropertyPage::OnKillActive();
}
