// CProfileDlg: the trader's contact details (name, e-mail, country, street,
// city, state or province, zip code), optionally as a step that cannot be
// cancelled. The opener sets the texts before it runs the dialog and sends
// them on OK; the state is a list of codes for the United States and free
// text elsewhere, where the zip code is neither asked for nor editable.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/QelEdit.h"
#include "FrontEnd/Manager/core/app/dialogs/ProfileDlgIds.h"
#include "Platform/Gui/Dialog.h"

#include <vector>

class CProfileDlg : public CDialog {
public:
    enum { IDD = IDD_PROFILE };
    static constexpr int MaxText = 50;
    static constexpr int MaxZip = 5;

    CProfileDlg();
    ~CProfileDlg() override;

    // "United States" first, then the countries and territories in order.
    static const std::vector<const wchar_t*>& Countries();
    static const std::vector<const wchar_t*>& StateCodes();

    bool Mandatory = false;
    CString Name;
    CString Email;
    CString City;
    CString State;
    CString Country;
    CString Street;
    CString ZipCode;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnClose();
    afx_msg void OnCountryChosen();
    DECLARE_MESSAGE_MAP()

private:
    // On the monitor nearest the mouse cursor, its full rectangle.
    void CentreOnCursorMonitor();
    bool IsUnitedStates() const;
    // Shows the state combo (with `state` chosen) or the state edit (with
    // `state` as its text) for the chosen country.
    void ShowStateFor(const CString& country, const CString& state);
    CString ShownStateText() const;

    // The program's icon at 48 by 48, shown at the top left; the dialog's.
    HICON m_icon = nullptr;
    CQelCombo m_country;
    CQelCombo m_stateList;
    CQelEdit m_state;
    CQelEdit m_name;
    CQelEdit m_email;
    CQelEdit m_city;
    CQelEdit m_street;
    CQelEdit m_zip;
};
