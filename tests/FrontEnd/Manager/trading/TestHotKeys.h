// A hot key table for the trading windows' tests.
#pragma once

#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"

#include <cstdint>
#include <memory>

namespace hotkeytest {

// The program's hot key table in a test: the ranges 11000 to 12999 and
// 13000 to 14999 while installed.
class CTestHotKeys {
public:
    void Install()
    {
        table.PrimaryLow = 11000;
        table.PrimaryHigh = 12999;
        table.SecondaryLow = 13000;
        table.SecondaryHigh = 14999;
        CHotKeyTable::SetInstance(&table);
    }
    void Uninstall() { CHotKeyTable::SetInstance(nullptr); }
    // An order hot key of 100 at market to NSDQ, DAY, for the selected
    // row's symbol and account.
    CHotKeyRow& AddRow(int id)
    {
        auto row = std::make_unique<CHotKeyRow>();
        row->Id = static_cast<std::uint16_t>(id);
        row->Kind = CHotKeyRow::OrderKind;
        row->Action = 1;
        row->Qty = 100;
        row->Symbol = _T("Current");
        row->PriceBase = _T("MKT");
        row->Dest = _T("NSDQ");
        row->Account = _T("Current");
        row->Tif = _T("DAY");
        row->Currency = _T("Default");
        row->Repeat = 1;
        table.Rows.push_back(std::move(row));
        return *table.Rows.back();
    }
    // A window-command hot key (27 "Set Link Sym", 30 "Switch to Focus").
    CHotKeyRow& AddWindowCommand(int id, int action)
    {
        CHotKeyRow& row = AddRow(id);
        row.Kind = CHotKeyRow::SpecialKind;
        row.Action = action;
        return row;
    }
    CHotKeyTable table;
};

} // namespace hotkeytest
