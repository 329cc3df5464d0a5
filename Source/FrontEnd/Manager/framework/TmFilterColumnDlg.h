// CTmFilterColumnDlg: the modal dialog in which the user states the
// condition of one column of a row filter: a value compared with an
// operator, a text pattern, or the accepted values picked from a list. It
// edits one CFilterItem and hands it back; it neither stores conditions nor
// filters rows. The trade monitor, the account list and the other list
// windows' filters share it, each with its column kinds and value lists.
#pragma once

#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/TmFilterColumnDlgIds.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/DateTimeCtrl.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <vector>

// The program's tables the value lists read; the caller gives them.
class CFilterValueSource {
public:
    virtual ~CFilterValueSource() = default;
    virtual std::vector<CString> AccountNames() const { return {}; }
    virtual std::vector<CString> AccountGroups() const { return {}; }
    virtual std::vector<CString> AccountBoGroups() const { return {}; }
    // The listed destinations' names.
    virtual std::vector<CString> Destinations() const { return {}; }
    virtual std::vector<CString> CommissionNames() const { return {}; }
    // Bit 24 of the station rights word: the back-office lists.
    virtual bool HasBackOfficeRight() const { return false; }
    // The names of the group risk window's groups.
    virtual std::vector<CString> RiskGroupNames() const { return {}; }
};

class CTmFilterColumnDlg : public CDialog {
public:
    enum { IDD = IDD_TM_FILTER_COLUMN };
    enum Mode { ModeValue, ModeText, ModeList };

    explicit CTmFilterColumnDlg(CWnd* parent = nullptr, const CFilterValueSource* source = nullptr);
    ~CTmFilterColumnDlg() override = default;
    CTmFilterColumnDlg(const CTmFilterColumnDlg&) = delete;
    CTmFilterColumnDlg& operator=(const CTmFilterColumnDlg&) = delete;

    // The entries of a value list (0 to 27) before the check list sorts
    // them; each text once, compared without case.
    static std::vector<CString> ValueList(int listKind, const CFilterValueSource* source);
    // The operator code of its text: anything but the five others is "=".
    static int OperatorOfText(const CString& text);

    void ShowMode();
    void FillList();
    void OnSelectAll();
    void OnClearAll();
    Mode CurrentMode() const { return m_mode; }

    int ColumnKind = 0;
    int StoredType = 0;
    int ListKind = 0;
    CString ColumnTitle;
    CFilterItem Condition;

    CString m_strOperator;
    CString m_strText;
    double m_dNumber = 0;
    CTime m_date;
    CTime m_time;
    CString m_strYesNo;
    CRect m_placeholder;

    CButton m_value, m_textMode, m_listMode;
    CStatic m_group, m_help, m_placeholderCtrl;
    CQelCombo m_operator, m_yesNo;
    CDoubleEdit m_number;
    CFilterEdit m_text;
    CQelCheckListBox m_list;
    CQelDateTimeCtrl m_datePicker, m_timePicker;
    CButton m_selectAll, m_clearAll;

protected:
    // The entries of the choices list; the trade monitor's value lists.
    virtual std::vector<CString> ListEntries() const { return ValueList(ListKind, m_source); }
    const CFilterValueSource* Source() const { return m_source; }
    // The condition's text from the text box's: trimmed here.
    virtual CString ConditionText(const CString& typed) const { return CString(typed).Trim(); }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void InitControls();
    afx_msg void OnModeClicked();
    afx_msg void OnSelectAllClicked() { OnSelectAll(); }
    afx_msg void OnClearAllClicked() { OnClearAll(); }
    DECLARE_MESSAGE_MAP()

private:
    void Show(CWnd& control, bool on);
    const CFilterValueSource* m_source;
    Mode m_mode = ModeValue;
};
