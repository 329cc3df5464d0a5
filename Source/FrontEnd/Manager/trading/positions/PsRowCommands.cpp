// The row commands the two position windows share: Add/Replace Filter on a
// right-clicked cell and Details of the selected position.
#include "FrontEnd/Manager/trading/positions/PositionWindows.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/framework/RowFilter.h"

#include <memory>

bool AddCellCondition(CRowFilter& filter, int key, const CString& text, double number)
{
    const int kind = filter.KindOfColumn(key);
    if (kind == 0 || text.IsEmpty())
        return false;
    auto condition = std::make_unique<CFilterItem>();
    condition->Kind = kind;
    condition->Text = text;
    if (kind == CFilterItem::KindNumber)
        condition->Number = number;
    else if (kind == CFilterItem::KindList)
        condition->AddListValue(text);
    if (!condition->CanBeSaved())
        return false; // a text the filter file could not give back
    filter.SetCondition(key, std::move(condition));
    filter.MarkColumn(key);
    filter.SetModified(true);
    return true;
}

void OpenPositionDetails(const CPosRow* row)
{
    CGlobal* global = CGlobal::Instance();
    if (row == nullptr || row->Item == nullptr || row->Item->Sym.IsEmpty() || global == nullptr)
        return;
    const char instrument = row->Item->Instrument;
    if (instrument != 'E' && instrument != 'F' && instrument != 'O' && instrument != 'X')
        return;
    global->PendingMonitorSection = _T("SingleMonitor-0");
    global->OpenTradingMonitor(CString(row->Item->Acct), CString(row->Item->Sym), instrument);
}
