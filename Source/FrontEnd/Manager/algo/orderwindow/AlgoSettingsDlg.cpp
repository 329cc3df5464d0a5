/*
 * Edits the algo window's default order values and the choice of visible quote columns.
 * OnInitDialog fills the lists from the cache and settings and then shows the member values, so
 * these must be set before the dialog runs. On OK, ReadValues copies the controls back into the
 * members; the column choice ends up in ColumnFlags and is not applied to the bar here. A change
 * of destination rebuilds the strategy list through FillStrategies.
 */
#include "FrontEnd/Manager/algo/orderwindow/AlgoSettingsDlg.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoFormLists.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "FrontEnd/Manager/trading/ticket/PriceSpinPlace.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>
#include <cwctype>

namespace {

constexpr UINT DestId = 1262, StrategyId = 1263, QtyId = 1607, QtySpinId = 1620, PriceMarkId = 1259, PriceId = 1278,
               AccountId = 1260, TifId = 1317, ColumnsId = 1970;

std::vector<CString> Texts(const CStringList& list)
{
    std::vector<CString> out;
    // GetNext returns the entry and moves pos on, which is why the loop has no step of its own.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        out.push_back(list.GetNext(pos));
    return out;
}

} // namespace

CAlgoSettingsDlg::CAlgoSettingsDlg(CAlgoFrame* frame) : CDialog(TemplateId, frame), m_frame(frame) {}

CString CAlgoSettingsDlg::TextOf(UINT id) const
{
    CString text;
    // An id without a control gives an empty text.
    if (const CWnd* control = GetDlgItem(id))
        control->GetWindowText(text);
    return text;
}

BOOL CAlgoSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CGlobal* global = m_frame != nullptr ? m_frame->Global() : nullptr;
    if (CWnd* spin = GetDlgItem(QtySpinId)) {
        spin->SendMessage(UDM_SETRANGE32, 0, 32767);
        // Half of the range, so the spin can step both ways. Its position is not the quantity;
        // OnNotify uses only the size of each step.
        spin->SendMessage(UDM_SETPOS32, 0, 16383);
    }
    m_columns.SubclassDlgItem(ColumnsId, this);
    m_qty.SubclassDlgItem(QtyId, this);
    // The handle test keeps the price control from being created a second time.
    if (m_price.GetSafeHwnd() == nullptr)
        CreatePriceSpinOver(m_price, *this, PriceMarkId, PriceId);
    for (int i = 0; i < CAlgoQuoteBar::ColumnCount; ++i) {
        CAlgoQuoteBar* bar = m_frame != nullptr ? m_frame->QuoteBar() : nullptr;
        // Every column gets an entry, blank and unticked when there is no bar, because ReadValues
        // takes the ticks back by position.
        const int index = m_columns.AddString(bar != nullptr ? bar->ColumnTitle(i).Left(159) : CString());
        m_columns.SetCheck(index, bar != nullptr && bar->ColumnWidth(i) > 0 ? 1 : 0);
    }
    auto* dest = static_cast<CComboBox*>(GetDlgItem(DestId));
    auto* account = static_cast<CComboBox*>(GetDlgItem(AccountId));
    auto* tif = static_cast<CComboBox*>(GetDlgItem(TifId));
    CPriceCombo& price = m_price.m_combo;
    if (global != nullptr) {
        for (POSITION pos = global->Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
            const CPropDestItemEx* d = global->Cache.m_listPropDest.GetNext(pos);
            const CString name = qel::AnsiToWide(d->Dest);
            // A destination is offered only if it passes all four tests: not the "*" entry, type
            // 'A', marked for view, and known as an algo broker.
            if (name != L"*" && d->Type == 'A' && d->View && IsAlgoBroker(name))
                dest->AddString(name);
        }
        const auto& accounts = global->Cache.m_mapAccounts;
        for (POSITION pos = accounts.GetStartPosition(); pos != nullptr;) {
            CString name;
            CAcctItem* item = nullptr;
            accounts.GetNextAssoc(pos, name, item);
            if (!name.IsEmpty())
                account->AddString(name);
        }
        WidenDroppedToItems(*account);
        for (const CString& t : AlgoDefaultTifChoices(global->GetStationRiskLevel() == L'L',
                                                      Texts(global->Settings.TifList), Texts(global->Settings.TypeList)))
            tif->AddString(t);
        const CSettings& settings = global->Settings;
        // "MKT" is the only choice added here, and only if the user's price list contains it; the
        // break keeps a repeated entry from adding it twice.
        for (POSITION pos = settings.PriceList.GetHeadPosition(); pos != nullptr;)
            if (settings.PriceList.GetNext(pos) == L"MKT") {
                price.AddString(L"MKT");
                break;
            }
        price.m_edit.SetIncAmt(settings.PriceInc);
        price.m_edit.SetShiftIncAmt(settings.PriceIncShift);
        price.m_edit.SetIncAmtLR(settings.PriceIncLR);
        price.m_edit.SetShiftIncAmtLR(settings.PriceIncLRShift);
        price.m_edit.SetDecimal(true);
        m_qty.SetMinAmt(settings.QtyInc);
    }
    // A stored destination that is not in the list gives -1 and so shows no selection, which also
    // leaves FillStrategies below without a destination.
    dest->SetCurSel(dest->FindStringExact(-1, Destination));
    CString qty;
    qty.Format(L"%d", Qty);
    GetDlgItem(QtyId)->SetWindowText(qty);
    price.SetWindowText(Price);
    account->SetWindowText(Account);
    tif->SetCurSel(Tif.IsEmpty() ? -1 : tif->FindStringExact(-1, Tif));
    auto* strategy = static_cast<CComboBox*>(GetDlgItem(StrategyId));
    strategy->SetWindowText(Strategy);
    // Has to follow the destination's selection above, because it reads that control's text to
    // find the strategies.
    FillStrategies();
    strategy->SetCurSel(Strategy.IsEmpty() ? -1 : strategy->FindStringExact(-1, Strategy));
    return TRUE;
}

void CAlgoSettingsDlg::FillStrategies()
{
    auto* strategy = static_cast<CComboBox*>(GetDlgItem(StrategyId));
    if (strategy == nullptr)
        return;
    CGlobal* global = m_frame != nullptr ? m_frame->Global() : nullptr;
    const CString destination = TextOf(DestId);
    // Read before ResetContent wipes the selection. With nothing selected the stored Strategy is
    // used: if the stored one is missing at the next destination the selection goes blank, but a
    // further destination that offers it selects it again.
    const CString kept = strategy->GetCurSel() >= 0 ? TextOf(StrategyId) : Strategy;
    const CString real = global != nullptr && !destination.IsEmpty() ? global->GetRealDestination(destination, L'E') : CString();
    strategy->ResetContent();
    for (const CString& s : AlgoDefaultStrategiesOf(real))
        strategy->AddString(s);
    strategy->SetCurSel(kept.IsEmpty() ? -1 : strategy->FindStringExact(-1, kept));
}

bool CAlgoSettingsDlg::ReadValues()
{
    // The quantity is checked before any member is written, so a refused input leaves all stored
    // values as they were.
    CString qty = TextOf(QtyId);
    qty.Trim();
    qty.Remove(L',');
    // Only digits pass once the commas are gone: "1,500" reads as 1500, while an empty text, "-5"
    // and "1.5" are refused. Zero is accepted.
    bool digits = !qty.IsEmpty();
    for (int i = 0; digits && i < qty.GetLength(); ++i)
        digits = std::iswdigit(static_cast<wint_t>(qty[i])) != 0;
    // Nine digits reach at most 999,999,999, which fits an int; ten could go beyond 2,147,483,647
    // in the conversion below.
    if (!digits || qty.GetLength() > 9) {
        // The standard message of a number that does not read.
        AfxMessageBox(AFX_IDP_PARSE_INT, MB_ICONEXCLAMATION);
        if (CWnd* field = GetDlgItem(QtyId))
            field->SetFocus();
        return false;
    }
    Qty = static_cast<int>(std::wcstol(qty.GetString(), nullptr, 10));
    Destination = TextOf(DestId);
    Strategy = TextOf(StrategyId);
    m_price.m_combo.GetWindowText(Price);
    Account = TextOf(AccountId);
    Tif = TextOf(TifId);
    // Bounded by both counts, so flags without a list entry keep their earlier value. Any check
    // state other than 1 is stored as 0.
    for (int i = 0; i < CAlgoQuoteBar::ColumnCount && i < m_columns.GetCount(); ++i)
        ColumnFlags[i] = m_columns.GetCheck(i) == 1 ? 1 : 0;
    return true;
}

void CAlgoSettingsDlg::OnOK()
{
    // After a refused quantity the dialog stays open, with the focus already on that field.
    if (ReadValues())
        EndDialog(IDOK);
}

BOOL CAlgoSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The strategies depend on the destination, so each new selection rebuilds their list at once.
    if (LOWORD(wParam) == DestId && HIWORD(wParam) == CBN_SELCHANGE) {
        FillStrategies();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CAlgoSettingsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->code == UDN_DELTAPOS && header->idFrom == QtySpinId) {
        // The step goes to the quantity box, and a delta of 0 changes nothing. The result 0 below
        // lets the spin control move its own position as well.
        if (const int delta = SpinUpDelta(header); delta != 0)
            m_qty.IncrementQty(delta, 0, 100);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
