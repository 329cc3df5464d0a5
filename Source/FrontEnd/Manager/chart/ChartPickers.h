// The chart view's pickers: small modal dialogs that ask for one value each.
// Each is made on the stack of a view command, run through the application's
// modal runner and read after IDOK:
// - AddOverlayDlg (880): an overlay's symbol and line colour;
// - CAddStudyDlg (597): the indicator to add, from the view's indicator list;
// - CAddVolumeDialog (116): the colour of a new volume panel;
// - CDarvasBoxDlg (642): the Darvas boxes' stop-loss percentage;
// - CEditChartDlg (567): a new symbol for the chart; the caller sets Symbol
//   and PlaceCaret (the caret after a typed first character); an empty
//   symbol is refused with "Please enter a symbol.".
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/MfcButton.h"

class CChartView;

// A colour swatch's click: the system colour dialog (no initial colour, no
// flags, owned by `owner`); on OK the colour, the button's face and the
// owner are updated. False when the dialog was cancelled.
bool PickSwatchColour(CWnd& owner, CMFCButton& button, COLORREF& colour);

class AddOverlayDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 880, SymbolEditId = 3334, ColourButtonId = 3335;
    explicit AddOverlayDlg(CWnd* parent) : CDialog(TemplateId, parent) {}

    CSymbolEdit SymbolEdit;
    CString Symbol;
    CMFCButton ColourButton;
    COLORREF LineColour = RGB(0, 255, 0);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnColour();
    DECLARE_MESSAGE_MAP()
};

class CAddStudyDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 597, ListId = 1006;
    explicit CAddStudyDlg(CChartView* view);

    CChartView* View;
    CQelCombo List;
    CString Name;
    int Code = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CAddVolumeDialog : public CDialog {
public:
    static constexpr UINT TemplateId = 116, ColourButtonId = 1041;
    explicit CAddVolumeDialog(CWnd* parent) : CDialog(TemplateId, parent) {}

    COLORREF Colour = RGB(40, 255, 40);
    CMFCButton ColourButton;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnColour();
    DECLARE_MESSAGE_MAP()
};

class CDarvasBoxDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 642, PercentEditId = 2223;
    CDarvasBoxDlg() : CDialog(TemplateId, nullptr) {}

    CDoubleEdit PercentEdit;
    double Percent = 0.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CEditChartDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 567, SymbolEditId = 1093;
    explicit CEditChartDlg(CWnd* parent) : CDialog(TemplateId, parent) {}

    bool PlaceCaret = false;
    CString Symbol;
    CSymbolEdit SymbolEdit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()
};
