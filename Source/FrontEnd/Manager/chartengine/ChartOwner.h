// The view that owns a chart control (the chart window's view): the control
// calls it directly for its events and shows its error boxes through it.
#pragma once

#include "Platform/Core/String.h"

class CWnd;
class CCOL;

class CChartOwner {
public:
    virtual ~CChartOwner() = default;
    // The owner window of the control's boxes.
    virtual CWnd* GetOwnerWindow() { return nullptr; }
    // A "Chart Error" box with the warning icon, owned by GetOwnerWindow.
    virtual void ShowChartError(const CString& text);
    virtual void OnChartRightClick(int typeCode, const CString& name) { (void)typeCode, (void)name; }
    virtual void OnChartObjectEvent(int typeCode, const CString& name, int flag) { (void)typeCode, (void)name, (void)flag; }
    virtual void OnChartDialogOpened() {}
    virtual void OnChartDialogClosed() {}
    // The indicator dialog cancelled (the closing notice follows).
    virtual void OnChartDialogCancelled() {}
    // The indicator dialog applied (and timer 4): the view sets the last
    // visible record back, or defers it while a dialog is open.
    virtual void OnChartDialogApplied() { OnChartRestoreLastVisible(); }
    virtual void OnChartPanelPainted(int panelIndex) { (void)panelIndex; }
    virtual void OnChartVisibleRangeChanged() {}
    virtual void OnChartButtonDown() {}
    virtual void OnChartButtonUp() {}
    virtual void OnChartContextMenu() {}
    virtual void OnChartDragEnd() {}
    // A price above 3000 in the cross-hairs' box, abbreviated as the
    // application writes numbers ("3.25k").
    virtual CString FormatAbbrevNumber(double value);
    // A line study finished in panel 0: the chart window copies it into
    // panel 0 of the other open charts of its link group (frames it finds
    // afresh in the application's frame list), each by AddLinkedLineStudy.
    virtual void OnChartLineStudyFinished(const CCOL& study) { (void)study; }
    // The view sets the last visible record back.
    virtual void OnChartRestoreLastVisible() {}
    // The average daily volume of the chart window's quote record, for the
    // close series' title; false when there is none.
    virtual bool GetAverageDailyVolume(int* adv) { (void)adv; return false; }
    virtual void OnChartAlertFired(const CString& line, const CString& series, int direction, double value,
        double lineValue)
    {
        (void)line, (void)series, (void)direction, (void)value, (void)lineValue;
    }
};
