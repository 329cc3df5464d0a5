// The order dialogs of the pre-trade checks: `CExposureLmtDlg` (198) tells
// which buying power, floating buying power or margin limit stopped an
// order; `CLiquidReductionDlg` (226) asks what to do with an order stopped
// or rejected because it would remove liquidity. Both centre over the
// owner window of order dialogs and show the order in bold.
#pragma once

#include "FrontEnd/Manager/core/app/Global.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

class COrderMsg;

// The exposure texts of a wording: the limit dialog's and the fallback
// box's.
struct CExposureTexts {
    CString Caption;    // "Margin Exceeded"
    CString Message;    // "Your account's Buying Power has been exceeded:"
    CString UsedLabel;  // "BP used:"
    CString LimitLabel; // "Buying Power:"
};
CExposureTexts ExposureLimitTexts(const CGlobal::ExposureLimitWording& wording);
// "%s %d %s %s %s %s": side, quantity, symbol, price text, account, destination.
CString OrderDialogLine(const COrderMsg& order);

class CExposureLmtDlg : public CDialog {
public:
    enum { IDD = 198 };
    static constexpr UINT MessageText = 1075, OrderText = 1051, IconStatic = 1088, UsedLabel = 2082,
                          UsedValue = 2076, LimitLabel = 2078, LimitValue = 2077;

    CExposureLmtDlg(const COrderMsg& order, double used, double limit);

    CGlobal::ExposureLimitWording m_wording;

protected:
    BOOL OnInitDialog() override;

private:
    const COrderMsg& m_order;
    double m_used, m_limit;
    CFont m_bold;
};

class CLiquidReductionDlg : public CDialog {
public:
    enum { IDD = 226 };
    static constexpr UINT MessageText = 1230, FirstAnswer = 1225, SecondAnswer = 1054, ThirdAnswer = 1226,
                          OrderText = 1051, IconStatic = 1088, SendAnywayButton = 1175, SendAgainButton = 1176;

    explicit CLiquidReductionDlg(CWnd* parent);

    const COrderMsg* m_order = nullptr;
    bool m_rejected = false;

    afx_msg void OnFirst() { EndDialog(SendAnywayButton); }
    afx_msg void OnSecond() { EndDialog(SendAgainButton); }

protected:
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    CFont m_bold;
};

// Makes the exposure check show `CExposureLmtDlg` in place of its box
// (main.cpp).
void InstallOrderLimitDialogs(CGlobal& global);
// The liquidity question about `order`: 1175, 1176 or IDCANCEL.
INT_PTR AskLiquidityRemoval(CGlobal& global, const COrderMsg& order, bool rejected);
