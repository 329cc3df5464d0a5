// CEditChartDlg: "Edit Symbol" (template 567): a new symbol for the chart.
// The caller sets Symbol and PlaceCaret (the caret after a typed first
// character) before DoModal and reads Symbol after IDOK; an empty symbol
// is refused with "Please enter a symbol.".
#pragma once

#include "Platform/Gui/Dialog.h"

class CEditChartDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 567, SymbolEditId = 1093;
    explicit CEditChartDlg(CWnd* parent) : CDialog(TemplateId, parent) {}

    bool PlaceCaret = false;
    CString Symbol;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
