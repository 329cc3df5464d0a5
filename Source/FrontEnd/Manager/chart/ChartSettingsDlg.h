// The chart window's settings dialogs: CChartSettingsDlg (template 560,
// "Chart Settings") over every display and trading option of one window,
// and the colours dialog it embeds, CChartColorsDlg (template 1720, "Chart
// Colors", seven colours and the "Dark" and "Snow" presets). Both only
// carry values: the view fills the members, runs the dialog and on OK takes
// them back.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/MfcButton.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinGdi.h"

#include <array>

class CCmdUI;

class CChartColorsDlg : public CDialog {
public:
    static constexpr int ColourCount = 7;
    // Background 1, Background 2, Labels, Grid lines, Description, Bar close
    // up, Bar close down.
    static constexpr UINT ButtonIds[ColourCount] = {1022, 1023, 2212, 1060, 2215, 2213, 2214};
    static const COLORREF DefaultColours[ColourCount];
    // Preset 0 "Dark", 1 "Snow".
    static const COLORREF PresetColours[2][ColourCount];

    explicit CChartColorsDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void InitButtons();
    void ApplyPreset();

    std::array<COLORREF, ColourCount> Colours{};
    std::array<CColourButton, ColourCount> Buttons;
    CQelCombo PresetBox;

protected:
    DECLARE_MESSAGE_MAP()
};

class CChartSettingsDlg : public CDialog {
public:
    explicit CChartSettingsDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The check boxes, 0 or 1, in template order.
    int ShowLegend = 0, ShowAdv = 0, HorzGrid = 0, VertGrid = 0, CrossHairs = 0, CrossHairsPrice = 0,
        LeftAxis = 0, ShowIndicatorValue = 0, ShowLastTickBox = 0, LastTickUpdown = 0, PrevDayCloseLine = 0,
        OpenLine = 0, SectionSep = 0, Watermark = 0, PosInfo = 0, PnlGrad = 0, PnlLineOnly = 0, ShowExes = 0,
        ShowOrders = 0, EnableOrderChange = 0, ConfirmOrderChange = 0, TimeRange = 0, MarketHoursBackground = 0,
        ScrollNewBar = 0, MousewheelZoom = 0, DragAxisToZoom = 0, DragChartAreaToScroll = 0, IntervalBtns = 0,
        TabBar = 0, SortTabs = 0, AntiAliased = 0, DrawCandleBoxes = 0, LineUpDown = 0, RememberLineStudy = 0;
    COLORREF PrevCloseColor = 0, OpenColor = 0, PnlLineColor = 0;
    // "HHMMSS" each; the font size as its list text.
    CString RangeStart, RangeEnd, FontSize;
    LOGFONT LabelFont{};
    CChartColorsDlg Colors;

    // The colour swatches of the three lines.
    CMFCButton PrevCloseButton, OpenButton, PnlLineButton;
    CQelDateTimeCtrl StartPicker, EndPicker;
    CComboBox FontSizeBox;

    // The enabling that follows the check boxes (the idle pass runs it too).
    void UpdateOrderOptions();
    void UpdateGradientOptions();

protected:
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnColors();
    afx_msg void OnPrevCloseColour();
    afx_msg void OnOpenColour();
    afx_msg void OnPnlLineColour();
    afx_msg void OnSelectFont();
    afx_msg void OnOrderOption();
    afx_msg void OnGradient();
    afx_msg void OnUpdateTimePicker(CCmdUI* ui);
    afx_msg void OnUpdateSortTabs(CCmdUI* ui);
    afx_msg void OnUpdateLastTickUpdown(CCmdUI* ui);
    afx_msg void OnUpdateFontSize(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    bool Checked(UINT id) const;
};
