// Account status texts and the actions of a breached loss limit: the status
// change on the connect server, the P&L-enable flag's clearing, or the
// automatic liquidation (AutoLiquidation.cpp).
#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/station/StationRights.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"

namespace {

// String resource numbers; they must agree with the table that LoadResString reads.
enum : UINT {
    IdsUnknown = 2886,
    IdsEnabled = 3085,
    IdsCloseOnly = 3086,
    IdsDisabledDelete = 3087,
    IdsDisabledLogins = 3090,
    IdsContinued = 3092,
    IdsSuspended = 5725,
    IdsDisabled = 5742,
    IdsNotSent = 6569,
};

// A bit of the account's Flags4.
constexpr int PnlEnableFlag = 0x1000;
// Bits of UpdateFields that go with the fields a request fills in. ClearPnlEnableFlag leaves out
// UpdateFlags3 because it does not set Flags3.
constexpr int UpdateStatus = 0x02, UpdateFlags3 = 0x08, UpdateFlags4 = 0x80;

} // namespace

CString GetAccountStatusText(const CAcctItem& acct)
{
    switch (acct.AcctStatus) {
    case 0:
        return LoadResString(IdsEnabled);
    case 1:
        // Bit 0x8 is the one that ChangeAccountStatus sets for `markDelete`.
        return LoadResString((acct.Flags3 & 0x8) != 0 ? IdsDisabledDelete : IdsDisabled);
    case 2:
        return LoadResString(IdsCloseOnly);
    default:
        return LoadResString(IdsUnknown);
    }
}

CString GetStationStatusText(const CStationItem& station)
{
    switch (station.Status) {
    case 0:
        return LoadResString(IdsEnabled);
    case 1:
        // The order sets the precedence: a station with both 0x100 and 0x40000 gets the delete
        // text.
        if ((station.Features2 & 0x100) != 0)
            return LoadResString(IdsDisabledDelete);
        if ((station.Features2 & 0x40000) != 0)
            return LoadResString(IdsDisabledLogins);
        if ((station.Features4 & 0x100000) != 0)
            return _T("Pending");
        return LoadResString(IdsDisabled);
    case 2:
        return LoadResString(IdsSuspended);
    default:
        return LoadResString(IdsUnknown);
    }
}

// The name is more than a caption: it also goes into the request text, the audit string and the
// activity log. An unknown kind gives an empty name.
CString CGlobal::LimitName(int kind)
{
    switch (kind) {
    case 0:
        return _T("Max Loss");
    case 1:
        return _T("Min Balance");
    case 2:
        return _T("Loss From Max Profit");
    default:
        return CString();
    }
}

// `subKind` counts for kind 2 only, where it picks one of three tiers. Zero means that no action
// is found, and the callers then leave the account alone.
char CGlobal::LimitAction(const CAcctItem& acct, int kind, int subKind)
{
    switch (kind) {
    case 0:
        return acct.MaxLossAction;
    case 1:
        return acct.MinBalAction;
    case 2:
        switch (subKind) {
        case 1:
            return acct.LmpAction;
        case 2:
            return acct.LmpAction2;
        case 3:
            return acct.LmpAction3;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

// The results are account statuses as GetAccountStatusText reads them: 2 is close only, 1
// disabled, 0 enabled.
int CGlobal::LimitActionToStatus(char letter)
{
    switch (letter) {
    case 'C':
        return 2;
    case 'D':
    case 'L':
        return 1;
    default:
        return 0;
    }
}

namespace {

// The status a 'C' or 'D' sets; 0 for none ('L' liquidates instead).
int TargetStatus(char action) { return action == 'C' || action == 'D' ? CGlobal::LimitActionToStatus(action) : 0; }

// Source and origin: the connect server connection's own address, and the
// logged-in trader.
void StampSourceAndOrigin(CAcctMaintRqstMsg& request, const CDataSocket& socket, const CString& trader)
{
    request.SourceHostName = socket.LocalHostName;
    request.SourceIp = socket.LocalAddress;
    request.SourcePort = static_cast<int>(socket.LocalPort);
    request.SourceThreadId = 0;
    request.OriginPid = CStringA(trader);
    request.OriginHostName = socket.LocalHostName;
    request.OriginIp = socket.LocalAddress;
}

} // namespace

// Carries out the action set for a limit. It does not test whether the limit is breached, so the
// caller must have established that.
void CGlobal::CheckAccountLossLimits(CItemInfo* riskItem, CAcctItem& acct, int kind, int subKind)
{
    const CString limitName = LimitName(kind);
    const char action = LimitAction(acct, kind, subKind);
    // Must come before TargetStatus, which gives 0 for 'L' and would end the method without
    // liquidating. The account's present status plays no part here.
    if (action == 'L') {
        AutoLiquidateOne(CString(acct.Acct), limitName, riskItem);
        return;
    }
    const int target = TargetStatus(action);
    // A disabled account stays disabled: 'C' cannot loosen status 1 to 2, whereas 'D' can still
    // tighten 2 to 1. An account already at its target gets no further request.
    if (acct.AcctStatus == 1 || target == 0 || target == acct.AcctStatus)
        return;
    CString audit;
    audit.Format(_T("AcctMaintRqstMsg(%s)"), limitName.GetString());
    const CString line = FormatAccountStateLog(audit, riskItem, nullptr);
    // The P&L flag is asked for only when Max Loss leads to close only; in the other cases the
    // request clears it.
    ChangeAccountStatus(acct, target, false, limitName, line, kind == 0 && target == 2);
    LogAccountPnl(riskItem);
}

// Returns true when the order may go on, which is when the limit has no 'C', 'D' or 'L' action.
// The alert is raised before anything is done to the account, so it also appears when only
// checking.
bool CGlobal::ApplyOrderLossAction(const CString&, COrderMsg& order, CAcctItem& acct, int kind, int tier,
                                   const CString& text, const CString& caption, CDataSocket* socket, CWnd* window,
                                   const CString& extraText)
{
    // Starts as null so that a lookup without a result does not pass on an undefined pointer.
    CItemInfo* riskItem = nullptr;
    Cache.m_mapItemInfo.Lookup(CString(acct.Acct), riskItem);
    const CString limitName = LimitName(kind);
    const char action = LimitAction(acct, kind, tier);
    // Depends on the configured letter alone: the order is held back even if the account already
    // has the target status or the request cannot be sent.
    const bool acted = action == 'C' || action == 'D' || action == 'L';

    // The limit texts end in two blanks: the verdict follows on their line.
    const CString alert = text + LoadResString(acted ? IdsNotSent : IdsContinued);
    CString second(order.FormatLog(false));
    if (!extraText.IsEmpty())
        second += _T("\n") + extraText;
    const int code = acted ? 199 : 170;
    // The hook, if set, gets the same texts and code before the box is shown.
    if (LimitAlertHook)
        LimitAlertHook(alert, second, code);
    ShowAlertBox(socket, window, caption, alert, second, code);
    // A check that only lists its reasons changes no account.
    if (Cache.OrderCheckState.CheckOnly)
        return !acted;

    if (action == 'L') {
        AutoLiquidateOne(CString(acct.Acct), limitName, riskItem);
        return false;
    }
    const int target = TargetStatus(action);
    if (target != 0) {
        // The same guard as in CheckAccountLossLimits, but with a second path: where no status
        // change is due, limits other than Max Loss clear the P&L flag. A Min Balance breach with
        // 'C' on an account already at status 2 ends there.
        if (target != acct.AcctStatus && acct.AcctStatus != 1) {
            CString audit;
            audit.Format(_T("AcctMaintRqstMsg(%s)"), limitName.GetString());
            const CString line = FormatAccountStateLog(audit, riskItem, &order);
            ChangeAccountStatus(acct, target, false, limitName, line, kind == 0 && target == 2);
            LogAccountPnl(riskItem);
        } else if (kind != 0) {
            ClearPnlEnableFlag(riskItem, acct, limitName);
        }
    }
    return !acted;
}

bool CGlobal::ApplyOrderLimitBreach(COrderMsg& order, CAcctItem& acct, CDataSocket* socket, CWnd* window,
                                    LPCTSTR message, const CString& extraText, int kind, int subKind)
{
    // `message` is either a text or a string resource number cast to a pointer, as Windows does
    // it: values below 0x10000 are numbers, so 2886 is loaded from the resources and never read as
    // an address.
    const auto value = reinterpret_cast<std::uintptr_t>(message);
    const CString text = value < 0x10000 ? LoadResString(static_cast<UINT>(value)) : CString(message);
    return ApplyOrderLossAction(CString(order.Sym), order, acct, kind, subKind, text, LimitName(kind), socket, window,
                                extraText);
}

// Only asks the server for the change; `acct` itself is not altered here, so its status stays the
// old one after the call. Returns whether the request was sent, and writes the activity log in
// both cases.
bool CGlobal::ChangeAccountStatus(CAcctItem& acct, int newStatus, bool markDelete, CString text, CString tracking,
                                  bool setPnlFlag)
{
    bool sent = false;
    if (ServerSocket != nullptr) {
        CAcctMaintRqstMsg request;
        request.MsgVersion = 502;
        request.Action = 'C';
        request.Acct = acct.Acct;
        request.Instrument = acct.Instrument;
        request.AcctStatus = newStatus;
        request.Text = CStringA(text);
        request.Tracking = CStringA(tracking);
        // Flag words are sent whole, so they start from the account's present bits and change a
        // single one; building them from zero would drop the others. A false `markDelete` or
        // `setPnlFlag` actively clears its bit.
        request.Flags3 = markDelete ? (acct.Flags3 | 0x8) : (acct.Flags3 & ~0x8);
        request.Flags4 = setPnlFlag ? (acct.Flags4 | PnlEnableFlag) : (acct.Flags4 & ~PnlEnableFlag);
        request.UpdateFields = UpdateStatus | UpdateFlags3 | UpdateFlags4;
        StampSourceAndOrigin(request, *ServerSocket, CmdLine.m_strPid);
        sent = SendToServer(&request);
    }
    CString line;
    line.Format(_T("(ChangeAccountStatus-%s)"), text.GetString());
    if (!sent)
        line += _T(" not sent");
    WriteActivityLog(line);
    return sent;
}

// Sends nothing and returns false when the flag is already clear or there is no server connection.
// Unlike ChangeAccountStatus, it writes no activity line itself.
bool CGlobal::ClearPnlEnableFlag(CItemInfo* riskItem, CAcctItem& acct, CString limitName)
{
    if ((acct.Flags4 & PnlEnableFlag) == 0 || ServerSocket == nullptr)
        return false;
    CString audit;
    audit.Format(_T("AcctMaintRqstMsg(%s)"), limitName.GetString());
    CAcctMaintRqstMsg request;
    request.MsgVersion = 502;
    request.Action = 'C';
    request.Acct = acct.Acct;
    request.Instrument = acct.Instrument;
    // UpdateStatus is among the update bits, so the present status has to be filled in for the
    // request to leave it as it is.
    request.AcctStatus = acct.AcctStatus;
    request.Text = CStringA(limitName + _T("-ClearPnlEnableFlag"));
    request.Flags4 = acct.Flags4 & ~PnlEnableFlag;
    request.UpdateFields = UpdateStatus | UpdateFlags4;
    request.Tracking = CStringA(FormatAccountStateLog(audit, riskItem, nullptr));
    StampSourceAndOrigin(request, *ServerSocket, CmdLine.m_strPid);
    return SendToServer(&request);
}
