// The carded trade entry view's pick lists and the commands of its "&View"
// menu: the symbol and contra list editors and the settings dialog.
#include "FrontEnd/Manager/trading/carded/CardedTeFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/trading/carded/CteDialogs.h"
#include "FrontEnd/Manager/trading/carded/CteListFile.h"

#include <vector>

// Fills a combo and a list box from one file: kind 1 is the symbols, any other value the contras.
// The combo gets every entry, the list box only those marked Shown.
void CCardedTeView::LoadList(int kind)
{
    // The casts give both arms one type, so the conditional yields a reference to the member
    // control.
    CComboBox& combo = kind == 1 ? static_cast<CComboBox&>(m_SymbolCombo) : static_cast<CComboBox&>(m_ContraCombo);
    CListBox& list = kind == 1 ? m_SymbolList : m_ContraList;
    if (combo.GetSafeHwnd() == nullptr || list.GetSafeHwnd() == nullptr)
        return;
    // The combo keeps what it shows.
    CString shown;
    combo.GetWindowText(shown);
    // ResetContent also empties a combo's edit box, so the text is read before it and put back
    // after the last AddString.
    combo.ResetContent();
    list.ResetContent();
    std::vector<CCteListEntry> entries;
    ReadCteListFile(CteListFileName(kind), entries);
    for (const CCteListEntry& entry : entries) {
        combo.AddString(entry.Text);
        if (entry.Shown)
            list.AddString(entry.Text);
    }
    combo.SetWindowText(shown);
}

namespace {

INT_PTR RunModal(CGlobal* global, CDialog& dialog)
{
    return global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
}

} // namespace

void CCardedTeView::OnSymbolListCommand()
{
    CCteListDlg dialog(1, this);
    // After OK the entries are read again from the list's file, not taken from the dialog.
    if (RunModal(Global(), dialog) == IDOK)
        LoadList(1);
}

void CCardedTeView::OnContraListCommand()
{
    CCteListDlg dialog(2, this);
    if (RunModal(Global(), dialog) == IDOK)
        LoadList(2);
}

void CCardedTeView::OnSettingsCommand()
{
    CCteSettings dialog(this);
    dialog.m_QtyText = m_DefQty;
    dialog.m_SymbolText = m_DefSym;
    dialog.m_ContraText = m_DefContra;
    dialog.m_AcronymText = m_DefAck;
    dialog.m_AccountText = m_DefAcct;
    if (RunModal(Global(), dialog) != IDOK)
        return;
    // The new defaults leave the ticket on screen alone: they show at the next ResetTicket and
    // reach the ini file at the next SaveSettings.
    m_DefQty = dialog.m_QtyText;
    m_DefSym = dialog.m_SymbolText;
    m_DefContra = dialog.m_ContraText;
    m_DefAck = dialog.m_AcronymText;
    m_DefAcct = dialog.m_AccountText;
}
