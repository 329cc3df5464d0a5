// Dialog data exchange: the DDX_ functions move values between a window's
// controls and its members, the DDV_ functions check them.
//
//   void COrderDlg::DoDataExchange(CDataExchange* pDX)
//   {
//       DDX_Text(pDX, IDC_QTY, m_nQty);
//       DDV_MinMaxInt(pDX, m_nQty, 1, 999999);
//       DDX_CBString(pDX, IDC_ROUTE, m_strRoute);
//   }
//
// UpdateData(FALSE) fills the controls, UpdateData(TRUE) reads and checks
// them. A value that does not parse or is out of range shows the standard
// message (string resources AFX_IDP_PARSE_*), gives the control the focus and
// makes UpdateData return FALSE; members already read keep their new values,
// as the class library leaves them. Control notifications (EN_CHANGE and the
// like) are held back while the controls are filled.
#pragma once

#include "Platform/Core/Exception.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    // The control of the last exchange, for Fail to give the focus back to.
    UINT m_idLastControl;
    BOOL m_bEditLastControl;

    // The control's window; nullptr (and the exchange skipped) when the
    // window has no such control.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Gives the last control the focus and ends the exchange (throws a
    // CUserException that UpdateData catches).
    [[noreturn]] void Fail();
};

// Thrown by CDataExchange::Fail; the message was shown already.
class CUserException : public CException {
};
[[noreturn]] void AfxThrowUserException();

// ----------------------------------------------------------------- DDX
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value); // DWORD too
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// Check boxes: 0, 1 or 2 (indeterminate).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index of the checked radio button of the group that starts at nIDC
// (-1 for none).
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Loading selects the first item that begins with the text (an editable
// combo box shows the text itself when none does); saving reads the text.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
// Attaches rControl to the control once (the program's control classes
// take over controls made by the template).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// ----------------------------------------------------------------- DDV
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);
// Loading limits the control to nChars; saving refuses a longer text.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

namespace qel::gui {
// The body of UpdateData: runs exchange(&dx) with the window's control
// notifications held back; FALSE when a check failed.
template <typename Exchange> BOOL RunDataExchange(CWnd* pWnd, BOOL bSaveAndValidate, Exchange exchange);

class NotifyLockoutScope {
public:
    explicit NotifyLockoutScope(CWnd* pWnd);
    ~NotifyLockoutScope();
    NotifyLockoutScope(const NotifyLockoutScope&) = delete;
    NotifyLockoutScope& operator=(const NotifyLockoutScope&) = delete;

private:
    HWND m_saved;
};
} // namespace qel::gui

template <typename Exchange> BOOL qel::gui::RunDataExchange(CWnd* pWnd, BOOL bSaveAndValidate, Exchange exchange)
{
    CDataExchange dx(pWnd, bSaveAndValidate);
    NotifyLockoutScope lockout(pWnd);
    try {
        exchange(&dx);
        return TRUE;
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
}
