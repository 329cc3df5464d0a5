/*
 * Shows a modeless legend that explains attribute keys in a two-column list, with one table of
 * keys for accounts and one for traders. The caller supplies a slot, a pointer variable that holds
 * the open legend, so that a second request raises the existing window instead of opening another.
 * The dialog owns itself once its window exists: PostNcDestroy empties the slot and deletes the
 * object. The slot must therefore outlive the window, and a caller must not keep another pointer
 * past the close.
 */
#include "FrontEnd/Manager/framework/AttribLegendDlg.h"

#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinGdi.h"

#include <algorithm>

QEL_USE_RESOURCES(AttribLegendDlg);

namespace {
// String ids of the two column headings, for the key and its description.
constexpr UINT TxtKey = 3917, TxtDescription = 3918;
constexpr UINT AppIcon = 1;
} // namespace

// The string resource wins and the entry's own text is the fallback, both for id 0 and for an id
// whose string comes back empty. "HH" of the accounts has id 0 and so shows its built-in text; "A"
// loads string 3854 and shows "ECN Fee" only when that is empty.
CString LegendDescription(const LegendEntry& entry)
{
    const CString text = entry.StringId != 0 ? LoadResString(entry.StringId) : CString();
    return text.IsEmpty() ? CString(entry.Text) : text;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The order here is the order of the rows on the screen. Keys differ by case ("A" is the ECN fee,
// "a" an odd-lot rule) and have gaps, such as "D" and "k". The string ids have gaps too, from 7198
// at "u" to 7200 at "x", so an id cannot be computed from a key's position.
const std::vector<LegendEntry>& AccountAttributeLegend()
{
    static const std::vector<LegendEntry> entries = {
        {_T("A"), 3854, _T("ECN Fee")},
        {_T("B"), 7157, _T("Carry over position")},
        {_T("C"), 7158, _T("Exempt from Hard-to-Borrow")},
        {_T("E"), 7159, _T("Use open orders for long/short sale rules")},
        {_T("F"), 7160, _T("Allow multiple Sell Longs when covering")},
        {_T("G"), 7161, _T("Allow partial rejects when splitting orders")},
        {_T("H"), 7162, _T("Use open orders for buying power and margin controls")},
        {_T("I"), 7163, _T("Allow loading of opening position")},
        {_T("J"), 7164, _T("Allow loading of exposure limit")},
        {_T("K"), 7165, _T("Billable/non-billable fee")},
        {_T("L"), 7166, _T("Enforce NYSE odd-lot rule")},
        {_T("M"), 7167, _T("Enable slip fee by trade")},
        {_T("N"), 7168, _T("Allow loading of forward conversions")},
        {_T("O"), 7169, _T("Enforce locating of security")},
        {_T("P"), 7170, _T("Allow sell short exempt orders")},
        {_T("Q"), 7171, _T("Enable margin control")},
        {_T("R"), 7172, _T("Futures - Use open orders for margin control")},
        {_T("S"), 7173, _T("Include realized P/L for margin/buying power control")},
        {_T("T"), 7174, _T("Include unrealized P/L for margin/buying power control")},
        {_T("U"), 7175, _T("Enable P/L control")},
        {_T("V"), 7176, _T("Include unrealized P/L for P/L control")},
        {_T("W"), 7177, _T("Futures - Enable position limit")},
        {_T("X"), 7178, _T("Futures - Enable order size limit")},
        {_T("Y"), 7179, _T("Futures - Allow loading of maximum loss")},
        {_T("Z"), 7180, _T("Allow NYSE odd-lots when increasing position")},
        {_T("a"), 7181, _T("Allow NYSE odd-lots when covering position")},
        {_T("b"), 7182, _T("Include overnight pos value in exposure lmt")},
        {_T("c"), 7183, _T("Enable buying power control")},
        {_T("d"), 7184, _T("Include allocated non-clearable trades in position computations")},
        {_T("e"), 7185, _T("Allow loading of net liq/maint excess")},
        {_T("f"), 7186, _T("Allow loading of margin equity")},
        {_T("g"), 7187, _T("Allow loading of multipliers")},
        {_T("h"), 7188, _T("Allow ECN odd-lots when increasing position")},
        {_T("i"), 7189, _T("Allow ECN odd-lots when covering position")},
        {_T("j"), 7190, _T("Options - Allow Sell to Open")},
        {_T("l"), 7191, _T("Options - Allow Open/Close selection")},
        {_T("m"), 7192, _T("Options - Allow unbundling of large orders")},
        {_T("p"), 7193, _T("Allow NYSE mixed-lots when increasing position")},
        {_T("q"), 7194, _T("Allow NYSE mixed-lots when covering position")},
        {_T("r"), 7195, _T("Allow ECN mixed-lots when increasing position")},
        {_T("s"), 7196, _T("Allow ECN mixed-lots when covering position")},
        {_T("t"), 7197, _T("Enable computation of Real P/L per order")},
        {_T("u"), 7198, _T("Forward Desk order cancels to children")},
        {_T("x"), 7200, _T("Enforce mixed/odd-lot settings")},
        {_T("y"), 7201, _T("Allow covers to result in a mixed or odd lot")},
        {_T("z"), 7202, _T("Cancel all open Sell Short orders when position becomes long")},
        {_T("1"), 7203,
         _T("Allow an invalid Sell Long order to continue processing and cancel all open Sell Longs if current "
            "position is long")},
        {_T("2"), 7204, _T("Cancel all open Sell Long orders when position becomes flat or short")},
        {_T("3"), 7205, _T("Double OATS")},
        {_T("4"), 7206, _T("OATS match giveup")},
        {_T("5"), 7207, _T("Allow Locate Monitor")},
        {_T("6"), 7208, _T("Use open orders for symbol controls")},
        {_T("7"), 7209, _T("Allow wash trades")},
        {_T("8"), 7210, _T("Convert long sale to short sale if sym is ETB")},
        {_T("9"), 7211, _T("Use leveraged ETF margin control (Equity)")},
        {_T("AA"), 7212, _T("Allow exchanges to reject wash trades")},
        {_T("BB"), 7213, _T("Use Canadian margin control rules")},
        {_T("CC"), 7214, _T("Cancel resting wash orders")},
        {_T("DD"), 7215, _T("Enable Floating BP")},
        {_T("EE"), 7216, _T("Allow loading of floating BP")},
        {_T("FF"), 7360, _T("Enforce duplicate order settings")},
        {_T("GG"), 7396,
         _T("Allow an invalid Sell Long order to continue processing and cancel all open Sell Shorts if current "
            "position is long")},
        {_T("HH"), 0, _T("Mark positions by BO Group ID")},
        {_T("II"), 0, _T("Allow ETB symbols only")},
        {_T("JJ"), 0, _T("Desk parents in position computations")},
    };
    return entries;
}

// A separate set of keys, not an extension of the account table: "A" is account maintenance here
// but the ECN fee there, so a key means nothing without knowing which table it belongs to. An
// entry with id 0 may stand between numbered ones, as "g" does between 7009 and 7010; it takes no
// number from the sequence.
const std::vector<LegendEntry>& TraderAttributeLegend()
{
    static const std::vector<LegendEntry> entries = {
        {_T("A"), 6980, _T("Enable account maintenance")},
        {_T("B"), 6981, _T("Enable general risk maintenance")},
        {_T("C"), 6982, _T("Enable charts")},
        {_T("D"), 6983, _T("Enable DDE")},
        {_T("E"), 6984, _T("Enable trade maintenance")},
        {_T("F"), 6985, _T("Enable ActiveX API")},
        {_T("G"), 6986, _T("Enable GTC orders")},
        {_T("H"), 6987, _T("Professional quote user")},
        {_T("J"), 6988, _T("Enable server stop orders")},
        {_T("K"), 6989, _T("Enable adding/deleting of accounts")},
        {_T("L"), 6990, _T("Enable adding/deleting of traders")},
        {_T("M"), 6991, _T("Enable futures")},
        {_T("N"), 6992, _T("Enable Desk")},
        {_T("O"), 6993, _T("Enable trade allocation")},
        {_T("P"), 6994, _T("Enable Algo Order Entry")},
        {_T("Q"), 6995, _T("Enable trailing stop orders")},
        {_T("R"), 6996, _T("Enable smart swipe")},
        {_T("S"), 6997, _T("Enable trade entry from Pro")},
        {_T("T"), 6998, _T("Enable options")},
        {_T("U"), 6999, _T("Enable quote entitlement maintenance")},
        {_T("V"), 7000, _T("Enable auto hedge")},
        {_T("W"), 7001, _T("Enable BP/margin control maintenance")},
        {_T("X"), 7002, _T("Show broker info")},
        {_T("Y"), 7003, _T("Enable hot key repeat")},
        {_T("a"), 7004, _T("Enable Activity Log pre-loading")},
        {_T("b"), 7005, _T("Enforce symbol limit")},
        {_T("c"), 7006, _T("Enable unthrottled ActiveX orders")},
        {_T("d"), 7007, _T("Enable unthrottled AX quote requests")},
        {_T("e"), 7008, _T("Enable P/L control maintenance")},
        {_T("f"), 7009, _T("Enable balance control maintenance")},
        {_T("g"), 0, _T("Enable loss from max profit ctrl maint")},
        {_T("h"), 7010, _T("Enable options position exercise")},
        {_T("i"), 7011, _T("Enable symbol/contract control maint")},
        {_T("j"), 7012, _T("Enable security locating")},
        {_T("k"), 7013, _T("Enable buy to cover")},
        {_T("l"), 7014, _T("Enable routing maintenance")},
        {_T("m"), 7015, _T("Canadian resident")},
        {_T("n"), 7016, _T("Enable trader list")},
        {_T("o"), 7017, _T("Enable account list")},
        {_T("p"), 7018, _T("Enable Origin cols")},
        {_T("q"), 7019, _T("Enable Summit login")},
        {_T("r"), 7020, _T("Allow Currency selection")},
        {_T("t"), 7021, _T("Strong password required")},
        {_T("u"), 7022, _T("Enable Locate Monitor")},
        {_T("v"), 7023, _T("US region")},
        {_T("w"), 7024, _T("Canada region")},
        {_T("x"), 7025, _T("Europe region")},
        {_T("y"), 7026, _T("Latin America region")},
        {_T("z"), 7322, _T("Allow min/max control maintenance")},
        {_T("1"), 7323, _T("Reject unquoted MKT orders")},
        {_T("2"), 2630, _T("Enable connection selection")},
        {_T("3"), 2631, _T("NASDAQ Pro quote user")},
        {_T("4"), 2632, _T("Allow equity trading limits maint")},
        {_T("5"), 7338, _T("Brazilian resident")},
        {_T("6"), 7340, _T("Allow connections maint")},
        {_T("7"), 7352, _T("Allow compliance maint")},
        {_T("8"), 7386, _T("Enable MULTI destination")},
        {_T("9"), 7390, _T("Enable Solicited selection")},
        {_T("BB"), 7393, _T("Reject no Last/Close MKT orders")},
        {_T("CC"), 7397, _T("Allow compliance maint (Trader)")},
        {_T("DD"), 0, _T("Enable Velmora Scanner")},
        {_T("EE"), 0, _T("Enable Velmora Scanner demo")},
        {_T("FF"), 0, _T("Allow Destinations maintenance")},
        {_T("GG"), 0, _T("Allow Fees/Commission maint")},
        {_T("HH"), 0, _T("Enable destinations by region")},
        {_T("II"), 0, _T("Complex options enabled")},
        {_T("JJ"), 0, _T("Covered calls only enabled")},
        {_T("KK"), 0, _T("Do not dereg options chain quotes")},
        {_T("LL"), 0, _T("Allow CLO orders")},
        {_T("MM"), 0, _T("Allow OCO orders")},
        {_T("NN"), 0, _T("Allow Profile maintenance")},
    };
    return entries;
}

BEGIN_MESSAGE_MAP(CAttribLegendDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CAttribLegendDlg::CAttribLegendDlg(CWnd* owner, CAttribLegendDlg** slot, UINT templateId, CString caption,
                                   const std::vector<LegendEntry>& rows, UINT iconId)
    : CDialog(templateId), m_templateId(templateId), m_owner(owner), m_slot(slot), m_caption(std::move(caption)), m_rows(rows), m_iconId(iconId)
{
}

// The icon was loaded without LR_SHARED, so this object owns it and must free it. The destructor
// normally runs from PostNcDestroy, when no window uses the icon any more.
CAttribLegendDlg::~CAttribLegendDlg()
{
    if (m_icon != nullptr)
        DestroyIcon(m_icon);
}

// The new dialog is made before it is known whether one is already open; Show deletes it when it
// is not needed. The slot's address goes into the dialog, which writes through it when its window
// is destroyed.
CAttribLegendDlg* CAttribLegendDlg::Open(CWnd* owner, CAttribLegendDlg*& slot, UINT templateId,
                                         const CString& caption, const std::vector<LegendEntry>& rows)
{
    return Show(slot, new CAttribLegendDlg(owner, &slot, templateId, caption, rows));
}

// Takes over `legend` whatever happens: it is shown, or deleted when a legend is already open or
// the window cannot be created. Callers must go on with the returned pointer, which may be the
// older dialog or null, and never with the one they passed in.
CAttribLegendDlg* CAttribLegendDlg::Show(CAttribLegendDlg*& slot, CAttribLegendDlg* legend)
{
    if (slot != nullptr && slot->GetSafeHwnd() != nullptr) {
        delete legend;
        slot->SetForegroundWindow();
        slot->BringWindowToTop();
        return slot;
    }
    // Filled before Create, so that code running during the creation already finds the dialog in
    // its slot.
    slot = legend;
    if (!legend->Create(legend->m_templateId)) {
        slot = nullptr;
        delete legend;
        return nullptr;
    }
    legend->ShowWindow(SW_SHOW);
    return legend;
}

void CAttribLegendDlg::CloseLegend(CAttribLegendDlg*& slot)
{
    if (slot == nullptr)
        return;
    CAttribLegendDlg* legend = slot;
    // With a window, DestroyWindow leads to PostNcDestroy, which clears the slot and deletes the
    // dialog, so `legend` must not be touched afterwards. Without one that message never comes,
    // and both steps are done here.
    if (legend->GetSafeHwnd() != nullptr) {
        legend->DestroyWindow();
    } else {
        slot = nullptr;
        delete legend;
    }
}

// Binds List to the control of the template. This runs from CDialog::OnInitDialog, so List has no
// window before that call.
void CAttribLegendDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ListId, List);
}

BOOL CAttribLegendDlg::OnInitDialog()
{
    // Has to come first, because it attaches List, which the rest of this method fills.
    CDialog::OnInitDialog();
    if (m_owner != nullptr && m_owner->GetSafeHwnd() != nullptr)
        CenterWindow(m_owner);
    const int size = GetSystemMetrics(SM_CXSMICON);
    // The first icon that loads is kept: the legend's own if there is one, otherwise the
    // application's.
    for (UINT id : {m_iconId, AppIcon})
        if (m_icon == nullptr)
            m_icon = static_cast<HICON>(
                ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (m_icon != nullptr)
        SetIcon(m_icon, FALSE);
    // An empty caption leaves the title from the dialog template.
    if (!m_caption.IsEmpty())
        SetWindowText(m_caption);

    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    List.GetClientRect(&client);
    // Room for a vertical scroll bar is set aside, so that a long table does not bring up a
    // horizontal one as well. A client width of 370 with a bar of 17 leaves 353: the key column
    // gets 353 / 7 = 50 and the description 6 * 50 + 3 = 303, together 353 again. The lower bound
    // of 0 covers a list narrower than the bar.
    const int usable = std::max(0, client.Width() - GetSystemMetrics(SM_CXVSCROLL));
    const int keyWidth = usable / 7;
    // A first column cannot be centred: one is put in and taken out again.
    List.InsertColumn(0, _T(""), LVCFMT_LEFT, 0);
    List.InsertColumn(1, LoadResString(TxtKey), LVCFMT_CENTER, keyWidth);
    List.InsertColumn(2, LoadResString(TxtDescription), LVCFMT_LEFT, 6 * keyWidth + usable % 7);
    // From here the key is column 0 and the description column 1, which is how the rows below
    // address them.
    List.DeleteColumn(0);
    int row = 0;
    for (const LegendEntry& entry : m_rows) {
        List.InsertItem(row, entry.Key);
        List.SetItemText(row, 1, LegendDescription(entry));
        ++row;
    }
    return TRUE;
}

// Lets the list fill the dialog. The column widths stay as OnInitDialog set them; only the header
// bar is stretched.
void CAttribLegendDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is still being created, before DoDataExchange has
    // attached the list.
    if (List.GetSafeHwnd() == nullptr)
        return;
    List.MoveWindow(0, 0, cx, cy);
    if (CHeaderCtrl* header = List.GetHeaderCtrl(); header != nullptr && header->GetSafeHwnd() != nullptr) {
        CRect place;
        header->GetWindowRect(&place);
        // The header is a child of the list, so its screen rectangle is converted to the list's
        // coordinates before MoveWindow. Its left, top and height stay the same and only the width
        // becomes cx.
        List.ScreenToClient(&place);
        header->MoveWindow(place.left, place.top, cx, place.Height());
    }
}

// The last call the window makes on this object, whichever way it was closed. The order matters:
// the slot is emptied first, so OnGone runs with the legend already out of it but the object still
// whole, and the delete comes last because no member may be used after it. The dialog must
// therefore have been created with new, as Open does.
void CAttribLegendDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    // The slot is cleared only while it still points here; one that already holds another legend
    // is left alone.
    if (m_slot != nullptr && *m_slot == this)
        *m_slot = nullptr;
    OnGone();
    delete this;
}
