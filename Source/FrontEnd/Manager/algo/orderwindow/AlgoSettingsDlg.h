// CAlgoSettingsDlg: "Algo Order Entry Settings" (template 669): the form's
// defaults for a new order and which of the quote bar's 26 columns show.
// The form fills it and takes the values back on OK; the frame saves them
// with the window.
#pragma once

#include "FrontEnd/Manager/algo/orderwindow/AlgoQuoteBar.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <array>

class CAlgoFrame;

class CAlgoSettingsDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 669;

    explicit CAlgoSettingsDlg(CAlgoFrame* frame);

    // The strategies of the chosen destination's real destination, the
    // strategy kept when the new list holds it exactly.
    void FillStrategies();
    // The controls into the values; false (and the dialog stays, the
    // standard message shown over the quantity) when the quantity is not a
    // number.
    bool ReadValues();
    CCheckListBox& Columns() { return m_columns; }
    // The default price: a price combo with spin buttons made over the
    // template's hidden price edit.
    CPriceSpinCombo& PriceField() { return m_price; }

    CString Destination, Strategy, Price, Account, Tif;
    int Qty = 100;
    std::array<int, CAlgoQuoteBar::ColumnCount> ColumnFlags = {};

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CString TextOf(UINT id) const;
    CAlgoFrame* m_frame = nullptr;
    CCheckListBox m_columns;
    CSkinQtyEdit m_qty;
    CPriceSpinCombo m_price;
};
