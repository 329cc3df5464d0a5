/*
 * Shows the two modal dialogs of the pre-trade checks and builds their texts. The exposure check
 * reaches its dialog through the callback that InstallOrderLimitDialogs sets on the global object,
 * while the liquidity question is asked by calling AskLiquidityRemoval, which returns the chosen
 * button. Both dialogs take their inputs before they run, read them in OnInitDialog and share the
 * helpers for owner, bold line and icon. They refer to the caller's order without copying it,
 * which holds because the call returns only after the dialog has closed.
 */
#include "FrontEnd/Manager/core/app/dialogs/ExposureLmtDlg.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

QEL_USE_RESOURCES(OrderLimitDialogs);

// framework/controls/GuiCodes.h, whose price type names clash with the
// messages' own.
CString QelGuiOrderSideCodeToString(TCHAR code);

namespace {

// The English text stands in when the resource string is missing or empty, so a label is never
// blank for lack of a translation.
CString Text(UINT id, const wchar_t* english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

// The owner window of order dialogs, or the main window.
CWnd* OrderDialogOwner()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return nullptr;
    // The owner is kept as a bare window handle that can outlive its window, hence the IsWindow
    // test before it is used.
    if (global->OrderDialogOwner != nullptr && ::IsWindow(global->OrderDialogOwner))
        return CWnd::FromHandle(global->OrderDialogOwner);
    return global->MainFrame;
}

// The caller passes a font that lives as long as the dialog, since the control does not own it. If
// the control, its font or the new font is missing, the line keeps its normal weight.
void BoldOrderLine(CDialog& dialog, UINT id, CFont& bold)
{
    CWnd* line = dialog.GetDlgItem(static_cast<int>(id));
    CFont* font = line != nullptr ? line->GetFont() : nullptr;
    if (font == nullptr)
        return;
    LOGFONT lf{};
    font->GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    if (bold.CreateFontIndirect(&lf))
        line->SetFont(&bold);
}

void WarningIcon(CDialog& dialog, UINT id)
{
    // An icon loaded with a null instance is a shared system one, so nobody has to destroy it.
    if (auto* icon = static_cast<CStatic*>(dialog.GetDlgItem(static_cast<int>(id))))
        icon->SetIcon(::LoadIcon(nullptr, IDI_WARNING));
}

} // namespace

// Margin wins over Floating, and with neither flag the kind is buying power. With all flags false
// the result is "Buying Power Exceeded", "Your account's Buying Power has been exceeded:", "BP
// used:" and "Buying Power:".
CExposureTexts ExposureLimitTexts(const CGlobal::ExposureLimitWording& w)
{
    CExposureTexts t;
    const CString kind = w.Margin ? Text(3599, L"Margin") : w.Floating ? Text(3600, L"Floating BP") : Text(3601, L"Buying Power");
    const CString scope = w.SymbolScope ? Text(3603, L"symbol's") : Text(3604, L"account's");
    // The two parts are joined directly, so the second string has to bring its own leading space,
    // in a translation too.
    t.Caption = kind + Text(3612, L" Exceeded");
    // The formats come from the resources, so a translation must keep exactly two %s, the scope
    // first and the kind second.
    if (w.IncludingOrder)
        t.Message.Format(Text(3602, L"The following order would exceed your %s %s if processed:").GetString(),
                         scope.GetString(), kind.GetString());
    else
        t.Message.Format(Text(3605, L"Your %s %s has been exceeded:").GetString(), scope.GetString(), kind.GetString());
    if (w.Margin)
        t.UsedLabel = w.IncludingOrder ? Text(3606, L"Margin used, including order:") : Text(3607, L"Margin used:");
    else if (w.Floating)
        t.UsedLabel = w.IncludingOrder ? Text(3608, L"Floating BP used, including order:") : Text(3609, L"Floating BP used:");
    else
        t.UsedLabel = w.IncludingOrder ? Text(3610, L"BP used, including order:") : Text(3611, L"BP used:");
    t.LimitLabel = kind + _T(":");
    return t;
}

CString OrderDialogLine(const COrderMsg& order)
{
    CString line;
    // The order's text fields are turned into CString first, because %s here needs wide
    // characters; the argument order must match the format.
    line.Format(_T("%s %d %s %s %s %s"), QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)).GetString(),
                order.Qty, CString(order.Sym).GetString(), FormatOrderMsgText(order).GetString(),
                CString(order.Acct).GetString(), CString(order.Dest).GetString());
    return line;
}

// ---------------------------------------------------------------- exposure

CExposureLmtDlg::CExposureLmtDlg(const COrderMsg& order, double used, double limit)
    : CDialog(IDD, nullptr), m_order(order), m_used(used), m_limit(limit)
{
}

BOOL CExposureLmtDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(OrderDialogOwner());
    BoldOrderLine(*this, OrderText, m_bold);
    WarningIcon(*this, IconStatic);
    // The wording is read once, here, so m_wording has to be set before the dialog runs.
    const CExposureTexts texts = ExposureLimitTexts(m_wording);
    SetWindowText(texts.Caption);
    SetDlgItemText(MessageText, texts.Message);
    SetDlgItemText(UsedLabel, texts.UsedLabel);
    SetDlgItemText(LimitLabel, texts.LimitLabel);
    SetDlgItemText(UsedValue, FormatCurrency(m_used, true, true));
    SetDlgItemText(LimitValue, FormatCurrency(m_limit, true, true));
    SetDlgItemText(OrderText, OrderDialogLine(m_order));
    return TRUE;
}

void InstallOrderLimitDialogs(CGlobal& global)
{
    // The callback holds the global object by reference, so that object must outlive it.
    global.ShowExposureLimitDialog = [&global](CWnd* owner, const COrderMsg& order, double used, double limit,
                                               const CGlobal::ExposureLimitWording& wording) {
        // Storing the owner makes OrderDialogOwner centre the dialog on it. The handle stays
        // stored afterwards, and a null owner leaves the earlier one in force.
        if (owner != nullptr)
            global.OrderDialogOwner = owner->GetSafeHwnd();
        CExposureLmtDlg dialog(order, used, limit);
        dialog.m_wording = wording;
        global.DoModalDialog(&dialog, true);
    };
}

// ---------------------------------------------------------------- liquidity

BEGIN_MESSAGE_MAP(CLiquidReductionDlg, CDialog)
    ON_COMMAND(CLiquidReductionDlg::SendAnywayButton, &CLiquidReductionDlg::OnFirst)
    ON_COMMAND(CLiquidReductionDlg::SendAgainButton, &CLiquidReductionDlg::OnSecond)
END_MESSAGE_MAP()

CLiquidReductionDlg::CLiquidReductionDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CLiquidReductionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(OrderDialogOwner());
    BoldOrderLine(*this, OrderText, m_bold);
    // Without this flag the template's own texts stay. The button ids do not change with the
    // texts: 1175 is "Send Again" and 1176 "Send w/o Check" after a rejection, so a caller must
    // read the answer together with `rejected`.
    if (m_rejected) {
        SetDlgItemText(MessageText,
                       Text(3650, L"The following order has been rejected because it would result in liquidity removal:"));
        SetDlgItemText(FirstAnswer, Text(3651, L"1) Send the order again,"));
        SetDlgItemText(SecondAnswer, Text(3652, L"2) Send the order again without liquidity removal checking, or"));
        SetDlgItemText(ThirdAnswer, Text(3653, L"3) Do not send the order again"));
        SetDlgItemText(SendAnywayButton, Text(3654, L"Send Again"));
        SetDlgItemText(SendAgainButton, Text(3655, L"Send w/o Check"));
        SetDlgItemText(IDCANCEL, Text(3656, L"Do Not Send"));
    }
    WarningIcon(*this, IconStatic);
    // With no order set, the line keeps the template's text.
    if (m_order != nullptr)
        SetDlgItemText(OrderText, OrderDialogLine(*m_order));
    return TRUE;
}

// IDCANCEL comes from the base class's Cancel handling, the other two answers from the dialog's
// own button handlers.
INT_PTR AskLiquidityRemoval(CGlobal& global, const COrderMsg& order, bool rejected)
{
    CLiquidReductionDlg dialog(global.MainFrame);
    dialog.m_order = &order;
    dialog.m_rejected = rejected;
    return global.DoModalDialog(&dialog, true);
}
