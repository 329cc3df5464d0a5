#include "FrontEnd/Manager/chartengine/indicators/IndPropDlg.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"

void CIndPropDlg::Show()
{
    m_Visible = true;
    m_Closing = false;
    m_pIndicator->dialogActive = true;
    if (m_pControl != nullptr)
        m_pControl->NotifyDialogOpened();
}

void CIndPropDlg::Hide()
{
    m_Visible = false;
    m_pIndicator->dialogActive = false;
}

void CIndPropDlg::Apply()
{
    CIndicator* ind = m_pIndicator;
    ind->fixRequested = false;
    ind->dialogActive = true;
    ind->applying = true;
    ind->paramsConfirmed = true;
    const bool calculated = ind->Calculate() != 0 && !ind->removePending;
    ind->applying = false;
    if (!calculated || ind->fixRequested)
        return; // the error box's OK keeps the dialog open; its Cancel removed the indicator
    ind->RecalculateDependants();
    Hide();
    m_CancelEnabled = true;
    if (m_pControl != nullptr) {
        m_pControl->NotifyDialogClosed();
        m_pControl->SetDelayedEvent(2, 1, CString());
    }
}

void CIndPropDlg::Cancel()
{
    CIndicator* ind = m_pIndicator;
    Hide();
    ind->fixRequested = false;
    if (!ind->calcFlag && ind->GetCount() == 0 && m_pControl != nullptr) {
        ind->removePending = true;
        m_pControl->SetDelayedEvent(3, 500, CString());
    }
    if (m_pControl != nullptr)
        m_pControl->NotifyDialogClosed();
}
