// The price alert dialogs of a horizontal line: CChartAlertDlg ("Add/Edit
// Alert", template 598) chooses the series the line watches and when it
// fires; CChartTriggeredDlg ("Chart Alert", template 599) is the modeless
// window that reports one line's firings, stacking repeated ones until they
// are dismissed.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <vector>

class CChartView;

class CChartAlertDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 598, SourceId = 1011, AboveId = 1012, BelowId = 1013, RemoveId = 1014;
    explicit CChartAlertDlg(CChartView* view);

    // The source box's entries for the chart's current panel: its close and
    // volume series and its indicators and overlays (names without a dot
    // after the first character), upper case, each once.
    static std::vector<CString> SourceEntries(const CChartView& view);

    CQelCombo SourceBox;
    CString Source;
    int OnRise = 0, OnFall = 0, RemoveWhenTriggered = 0;
    CChartView* View = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CChartTriggeredDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 599, IconId = 1006, LineLabelId = 1094, LineValueId = 1097,
                          BidLabelId = 1095, BidValueId = 1098, DismissAllId = 1001, DisableId = 1002;
    static constexpr int CascadeStep = 30;
    explicit CChartTriggeredDlg(CChartView* view);

    // Shows the firing held in Direction and LineValue and stacks it.
    void PushAlert();
    // Drops the shown firing and shows the one before; true while one
    // remains.
    bool PopAlert();

    CStatic IconCtrl, LineLabel, LineValueText, BidLabel, BidValueText;
    std::vector<CString> Texts1, Texts2, LineValueTexts, Texts4;
    std::vector<HICON> Icons;   // the application's; not owned
    int DismissAll = 0, DisableAlert = 0;
    CChartView* View = nullptr; // null once the view has gone
    CString LineName, SeriesName;
    double Value = 0, LineValue = 0;
    int Direction = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void PlaceWindow();
};
