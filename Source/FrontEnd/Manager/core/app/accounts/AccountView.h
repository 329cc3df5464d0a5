// CAccountView: what the main frame asks of the account view that fills its
// client area. The view is a window of the windows layer (CDravonView); the
// main frame makes it through CMainFrame::AccountViewFactory and knows it
// only through this interface.
#pragma once

#include "Platform/Core/String.h"

class CMgrGeneralPg;
class CMgrHilitePg;
class CWnd;
class CMgrGeneralPg;
class CMgrHilitePg;

class CAccountView {
public:
    virtual ~CAccountView() = default;
    // Timer 9, after the cache's recalculation: the rows, the entry count
    // and the totals of the status bar.
    virtual void RefreshAll() = 0;
    // Timer 10: sorts again by the sort column while that column is shown.
    virtual void ResortIfVisible() = 0;
    // Closing: the row filter's unsaved changes (without a Cancel choice),
    // then the view's own state into the last-state file.
    virtual void PromptSaveFilter() = 0;
    virtual void SaveState() = 0;
    // Ahead of the rebuild from an account reply: no row keeps its record.
    virtual void DetachRows() = 0;
    virtual int GetSelectedCount() const = 0;
    // The account of the one selected row; empty unless exactly one is.
    virtual CString GetSelectedAccount() const = 0;
    // Keys ShowTool (default 0) and ShowStatus (default 1) of section
    // "Dravon": the main frame's tool bar and status bar shown or hidden.
    virtual void ApplyBarState() = 0;
    // The settings sheet's Manager and Highlighting pages: filled from the
    // view before the sheet opens, taken back (applied and saved) after OK.
    virtual void FillSettingsPages(CMgrGeneralPg& general, CMgrHilitePg& hilite) = 0;
    virtual void ApplySettingsPages(CMgrGeneralPg& general, CMgrHilitePg& hilite) = 0;
};
