/*
 * Runs two settings pages that edit the steps used for prices and quantities, and both fill their
 * price combos from one increment table. The Keyboard page works on named values: they are shown
 * once the dialog is up, and read back and checked when the page loses activation, where a refusal
 * keeps the page active. The Quick Keys page instead holds its data in its own arrays, which must
 * be filled before the window is made and which the dialog data exchange moves to and from the
 * controls. Decimal numbers appear in the user's format in both.
 */
#include "FrontEnd/Manager/core/app/settings/KeyboardPages.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

QEL_USE_RESOURCES(KeyboardPages);

using namespace qel::settings;

namespace {

enum : UINT {
    IdTransmitKey = 1493, IdTransmitKeySym = 1494, IdEnterXmit = 1498, IdEnterXmitSymbol = 1584, IdNumPadQty = 1585,
    IdQuickOeQty = 1595, IdAlphaSym = 1597, IdQtyShortcuts = 1038, IdQtyInc = 1356, IdOptQtyInc = 1357,
    IdRestore = 1041,
};
enum : UINT { IdsPosition = 3576, IdsNegative = 4594, IdsCaption = 4535 };

constexpr LPCTSTR G = _T("OES-General"), M = _T("OES-Misc");

// The position in this table is also the item index in a filled combo, since ShowIncrement selects
// by it. A new entry must therefore keep the list in table order. The decimals are those shown, so
// 0.1 reads "0.10" and 0.0625 needs four.
const struct {
    double value;
    int decimals;
    LPCTSTR fraction;
} kIncrements[] = {
    {0.0001, 4, nullptr}, {0.001, 3, nullptr},          {0.01, 2, nullptr},           {0.05, 2, nullptr},
    {0.1, 2, nullptr},    {0.25, 2, _T(" (1/4)")},      {0.125, 3, _T(" (1/8)")},     {0.0625, 4, _T(" (1/16)")},
    {0.03125, 5, _T(" (1/32)")}, {0.015625, 6, _T(" (1/64)")}, {0.0078125, 7, _T(" (1/128)")},
};

// "%.<decimals>f" of a value with the user's decimal separator.
CString Fixed(double value, int decimals)
{
    char buffer[64];
    FormatDouble(buffer, value, decimals, 'f');
    CString text = qel::AnsiToWide(buffer);
    // A user whose separator is a comma sees 0.25 as "0,25".
    text.Replace(_T("."), UserNumberFormat().Decimal);
    return text;
}

// The check boxes and their flag keys.
const struct {
    // One row drives showing, reading back and restoring a check box, so a new flag needs only a
    // row here.
    UINT id;
    LPCTSTR section, key;
    int byDefault;
} kChecks[] = {
    {IdTransmitKey, M, _T("TransmitKey"), 1}, {IdTransmitKeySym, M, _T("TransmitKeySym"), 0},
    {IdEnterXmit, M, _T("EnterXmit"), 0},     {IdEnterXmitSymbol, M, _T("EnterXmitSymbol"), 0},
    {IdNumPadQty, M, _T("NumPadQty"), 0},     {IdQuickOeQty, M, _T("QuickOeQty"), 0},
    {IdAlphaSym, M, _T("AlphaSym"), 0},       {IdQtyShortcuts, M, _T("QtyShortcuts"), 1},
};

// The eight price combos and their keys; the first of each group is the
// up/down step, which Restore Defaults sets.
const struct {
    // The index matches PriceCombos. Rows 0 to 3 are read after the first quantity and rows 4 to 7
    // after the option quantity, so the two groups of four must stay together.
    UINT id;
    LPCTSTR key;
} kPrices[] = {
    {1648, _T("PriceInc")},    {1649, _T("PriceIncLR")},    {1651, _T("PriceIncShift")},    {1652, _T("PriceIncLRShift")},
    {1351, _T("OptPriceInc")}, {1353, _T("OptPriceIncLR")}, {1354, _T("OptPriceIncShift")}, {1355, _T("OptPriceIncLRShift")},
};

// Entry i here and entry i of kQuickQtys belong to the same modifier, in the order none, Shift,
// Ctrl, Alt. The ids follow that order, not their numeric one.
const UINT kQuickPrices[] = {1648, 1651, 1650, 1653};
const UINT kQuickQtys[] = {1632, 1344, 1345, 1349};

CComboBox& Combo(CWnd& page, UINT id) { return *static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id))); }

// Shows `value` in an increment combo: its entry when it is one, else the number.
void ShowIncrement(CComboBox& box, double value)
{
    // The match is exact: 0.25 selects "0.25 (1/4)", while 0.02 has no entry and appears as plain
    // text.
    for (int i = 0; i < static_cast<int>(std::size(kIncrements)); ++i)
        if (kIncrements[i].value == value) {
            box.SetCurSel(i);
            return;
        }
    // Clearing the selection also clears the edit field, so the text has to be set afterwards.
    box.SetCurSel(-1);
    box.SetWindowText(IncrementToText(value));
}

} // namespace

void FillIncrementList(CComboBox& box)
{
    CRect client;
    box.GetClientRect(&client);
    box.SetDroppedWidth(static_cast<UINT>(client.Width() * 13 / 10));
    box.ResetContent();
    for (const auto& inc : kIncrements)
        box.AddString(Fixed(inc.value, inc.decimals) + (inc.fraction != nullptr ? inc.fraction : _T("")));
}

double IncrementFromText(const CString& text)
{
    // The fraction is cut off at the first blank, so "0.25 (1/4)" is read from "0.25".
    const int blank = text.Find(_T(' '));
    return LeadingUserNumber(blank >= 0 ? text.Left(blank) : text);
}

CString IncrementToText(double value)
{
    CString text = Fixed(value, 8);
    const CString decimal = UserNumberFormat().Decimal;
    // Zeros are trimmed only behind a separator; otherwise a whole number would lose its own.
    // 0.0625 goes from "0.06250000" to "0.0625", and 100 from "100.00000000" over "100." to "100".
    if (text.Find(decimal) >= 0) {
        text.TrimRight(_T('0'));
        if (text.Right(decimal.GetLength()) == decimal)
            text = text.Left(text.GetLength() - decimal.GetLength());
    }
    return text;
}

// ------------------------------------------------------------ Keyboard
IMPLEMENT_DYNAMIC(COesKeyboardPg, CPropertyPage)

BEGIN_MESSAGE_MAP(COesKeyboardPg, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdRestore, &COesKeyboardPg::OnRestoreDefaults)
    ON_UPDATE_COMMAND_UI(IdTransmitKeySym, &COesKeyboardPg::OnUpdateTransmitKeySym)
    ON_UPDATE_COMMAND_UI(IdEnterXmitSymbol, &COesKeyboardPg::OnUpdateEnterXmitSymbol)
    ON_UPDATE_COMMAND_UI(IdQuickOeQty, &COesKeyboardPg::OnUpdateQuickOeQty)
END_MESSAGE_MAP()

COesKeyboardPg::COesKeyboardPg() : CPropertyPage(IDD), COeValuePage(SettingsKeys::Keyboard()) {}
COesKeyboardPg::~COesKeyboardPg() = default;

BOOL COesKeyboardPg::OnInitDialog()
{
    if (!CPropertyPage::OnInitDialog())
        return FALSE;
    const UINT qtyIds[] = {IdQtyInc, IdOptQtyInc};
    for (int i = 0; i < 2; ++i) {
        m_qtyCombos[i].SubclassDlgItem(static_cast<int>(qtyIds[i]), this);
        m_qtyCombos[i].AddString(LoadResString(IdsPosition));
    }
    for (int i = 0; i < 8; ++i) {
        PriceCombos[i].SubclassDlgItem(kPrices[i].id, this);
        // Eight decimals match what IncrementToText shows, and cover the longest table entry,
        // 0.0078125.
        PriceCombos[i].m_edit.SetPrecision(8);
        FillIncrementList(PriceCombos[i]);
    }
    // Comes last because it selects entries by index in lists that must already be filled.
    ShowValues();
    return TRUE;
}

void COesKeyboardPg::ShowValues()
{
    if (GetSafeHwnd() == nullptr)
        return;
    for (const auto& c : kChecks)
        CheckDlgButton(c.id, Int(c.section, c.key) != 0 ? BST_CHECKED : BST_UNCHECKED);
    const struct { UINT id; LPCTSTR key; } qtys[] = {{IdQtyInc, _T("QtyInc")}, {IdOptQtyInc, _T("OptQtyInc")}};
    for (const auto& q : qtys) {
        // A stored -1 stands for the position word and is never shown as a number.
        const int value = Int(G, q.key);
        CString text;
        if (value == -1)
            text = LoadResString(IdsPosition);
        else
            text.Format(_T("%d"), value);
        SelectExact(Combo(*this, q.id), text);
        // Written after the selection so that a quantity without a list entry still shows.
        Combo(*this, q.id).SetWindowText(text);
    }
    for (int i = 0; i < 8; ++i)
        ShowIncrement(PriceCombos[i], Double(G, kPrices[i].key));
}

void COesKeyboardPg::RestoreDefaults()
{
    // The values are set before the window is looked at, so the defaults also apply while the page
    // has not been created.
    for (const auto& c : kChecks)
        Value(c.section, c.key) = c.byDefault;
    Value(G, _T("QtyInc")) = 100;
    Value(G, _T("OptQtyInc")) = 1;
    // Clears all eight, so the two up/down steps must be set after this loop.
    for (const auto& p : kPrices)
        Value(G, p.key) = 0.0;
    Value(G, _T("PriceInc")) = 0.01;
    Value(G, _T("OptPriceInc")) = 0.05;
    if (GetSafeHwnd() == nullptr)
        return;
    ShowValues();
    // The other six show empty, which reads back as 0.
    for (int i = 0; i < 8; ++i)
        if (i != 0 && i != 4) {
            // ShowValues has just written "0" into these combos, so the clearing must follow it.
            // Indexes 0 and 4 are the up/down steps and keep their text.
            PriceCombos[i].SetCurSel(-1);
            PriceCombos[i].SetWindowText(CString());
        }
}

// Values are stored as they are read. A refusal at the option quantity comes after the check
// boxes, the first quantity and its four prices were stored; the next pass stores them all again.
BOOL COesKeyboardPg::ReadAndCheck()
{
    for (const auto& c : kChecks)
        Value(c.section, c.key) = IsDlgButtonChecked(c.id) == BST_CHECKED ? 1 : 0;
    const auto quantity = [&](UINT id, LPCTSTR key) {
        CString text = WindowTextOf(Combo(*this, id));
        text.Trim();
        // Only the position word gives -1. A typed "-1" parses to the same number but is refused
        // by the next test, and a refused quantity is not stored.
        const int value = text == LoadResString(IdsPosition) ? -1 : ParseInt(qel::WideToAnsi(text).GetString());
        if (text != LoadResString(IdsPosition) && value < 0)
            return RefusePage(*this, LoadResString(IdsNegative), LoadResString(IdsCaption), id);
        Value(G, key) = value;
        return TRUE;
    };
    const auto prices = [&](int first) {
        for (int i = first; i < first + 4; ++i)
            Value(G, kPrices[i].key) = IncrementFromText(WindowTextOf(PriceCombos[i]));
    };
    if (!quantity(IdQtyInc, _T("QtyInc")))
        return FALSE;
    prices(0);
    if (!quantity(IdOptQtyInc, _T("OptQtyInc")))
        return FALSE;
    prices(4);
    return TRUE;
}

BOOL COesKeyboardPg::OnKillActive()
{
    if (!UpdateData(TRUE) || !ReadAndCheck())
        return FALSE;
    return CPropertyPage::OnKillActive();
}

// This and the next two handlers only grey the dependent box. Its check mark stays, and
// ReadAndCheck still stores it.
void COesKeyboardPg::OnUpdateTransmitKeySym(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IdTransmitKey) == BST_CHECKED); }
void COesKeyboardPg::OnUpdateEnterXmitSymbol(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IdEnterXmit) == BST_CHECKED); }
void COesKeyboardPg::OnUpdateQuickOeQty(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IdNumPadQty) == BST_CHECKED); }

// ------------------------------------------------------------ Quick Keys
IMPLEMENT_DYNAMIC(COesQuickKeysPg, CPropertyPage)

BEGIN_MESSAGE_MAP(COesQuickKeysPg, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdRestore, &COesQuickKeysPg::OnRestoreDefaults)
END_MESSAGE_MAP()

COesQuickKeysPg::COesQuickKeysPg() : CPropertyPage(IDD) {}
COesQuickKeysPg::~COesQuickKeysPg() = default;

BOOL COesQuickKeysPg::OnInitDialog()
{
    // The combos are attached before the base call at the end, because that call runs the exchange
    // that writes the texts into them.
    for (int i = 0; i < 4; ++i) {
        PriceCombos[i].SubclassDlgItem(kQuickPrices[i], this);
        PriceCombos[i].m_edit.SetPrecision(8);
        FillIncrementList(PriceCombos[i]);
        PriceCombos[i].SetCurSel(-1);
        bool found = false;
        const double value = LeadingUserNumber(PriceIncs[i], &found);
        // A zero step is shown as an empty field, so "0.00" becomes "". A text without a number is
        // left alone, which is why `found` is tested too.
        if (found && value == 0)
            PriceIncs[i].Empty();
    }
    return CPropertyPage::OnInitDialog();
}

void COesQuickKeysPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < 4; ++i) {
        // The text as it stands: a prefix look-up would pick an entry for an
        // empty one.
        CComboBox& box = PriceCombos[i];
        if (pDX->m_bSaveAndValidate) {
            PriceIncs[i] = WindowTextOf(box);
        } else if (box.GetSafeHwnd() != nullptr) {
            // With no exact match the result is -1, which clears the selection before the text is
            // written. "0.25" is such a case, as its entry reads "0.25 (1/4)".
            box.SetCurSel(box.FindStringExact(-1, PriceIncs[i]));
            box.SetWindowText(PriceIncs[i]);
        }
        DDX_Text(pDX, static_cast<int>(kQuickQtys[i]), QtyIncs[i]);
    }
}

void COesQuickKeysPg::RestoreDefaults()
{
    // Built with Fixed so that the text has the user's separator and equals the list entry for
    // 0.01.
    PriceIncs[0] = Fixed(0.01, 2);
    for (int i = 1; i < 4; ++i)
        PriceIncs[i].Empty();
    QtyIncs[0] = 100;
    QtyIncs[1] = QtyIncs[2] = QtyIncs[3] = 0;
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
}
