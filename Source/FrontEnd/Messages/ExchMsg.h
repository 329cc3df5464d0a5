// The execution report: one message per event in the life of one order (a
// trade, a confirmation, a cancel, a reject, a correction ...; the reasons
// tell which). It carries the order's terms as they now stand and before a
// replace (the Old* fields), the execution, the order's running state, its
// ids at the client, the server and the exchange, its originator, the
// broker-algorithm parameters and the option contract, in one flat record.
// The trading programs learn of executions through trade updates
// (TradeUpdateMsgs.h); this class is kept for the protocol's other ends.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/OrderRows.h"
#include "FrontEnd/Messages/TableMsg.h"

class CExchMsg : public CTableMsg<CExchMsg, MsgTypes::ExchMsg>,
                 public COrderAlgoFields,
                 public COrderOptionFields,
                 public COrderSpeedFields {
public:
    CExchMsg() { Clear(); }
    explicit CExchMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CExchMsg(const CExchMsg&) = default;
    CExchMsg& operator=(const CExchMsg&) = default;

    static const CFieldTable& Fields();
    // Unlike other messages, this one also empties both reason lists.
    void Clear()
    {
        ClearReason();
        ClearRejectReason();
        CTableMsg::Clear();
    }
    // An empty Object is set to Acct (and stays so).
    void PrepareEncode();

    // One readable line for logs and displays (ExecText.cpp); `withRefs`
    // appends the account and sequence references of the order.
    CStringA FormatLog(bool withRefs) const;

    CStringA Acct;
    int SeqNo = 0;
    CStringA ClOrdId;
    CStringA ExecId;
    CStringA OrderId;
    CStringA OrderId2;
    CStringA TradeTime;
    char Side = 0;
    int ExecQty = 0;
    int Qty = 0;
    int MinQty = 0;
    int LvsQty = 0;
    int UrOutQty = 0;
    CStringA Sym;
    double ExecPrice = 0;
    double LmtPrice = 0;
    double StpPrice = 0;
    int PriceType = 0;
    double GenericPrice = 0;
    char Tif = 0;
    int TifSeconds = 0;
    CStringA GoodTilDate;
    CStringA ExecInst;
    char AcctType = 0;
    char Origin = 0;
    CStringA Dest;
    CStringA RealDest;
    CStringA ExecBroker;
    CStringA Giveup;
    char Dif = 0;
    CStringA Specialist;
    CStringA Contra;
    char BillNoBill = 0;
    CStringA Text;
    char Source = 0;
    bool PossDupe = false;
    int ExchMsgType = 0;
    bool CxlBal = false;
    int Status = 0;
    int CumExecQty = 0;
    double AvgExecPrice = 0;
    double Discretion = 0;
    double PegDiff = 0;
    int OrderRecordId = 0;
    int TradeRecordId = 0;
    CStringA LastMkt;
    CStringA LocateBroker;
    int OldSeqNo = 0;
    CStringA OldClOrdId;
    CStringA OldExecId;
    CStringA OldOrderTime;
    int OldQty = 0;
    double OldLmtPrice = 0;
    double OldStpPrice = 0;
    int OldPriceType = 0;
    char OldTif = 0;
    int OldTifSeconds = 0;
    CStringA OldGoodTilDate;
    CStringA OldExecInst;
    char OldAcctType = 0;
    CStringA OldAcct;
    double OldDiscretion = 0;
    double OldPegDiff = 0;
    int TankIndexRecNo = 0;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
    int DbsNo = 0; // the body's 239; the routing part's belongs to the base
    char Liquidity = 0;
    CStringA NativeLiq;
    CStringA EcnFlag;
    double EcnFeeAmt = 0;
    int TradeFlags = 0;
    int TradeFlags2 = 0;
    int TradeFlags3 = 0;
    int TradeFlags4 = 0;
    bool ClearFlag = true; // tag 206 `Clear`
    bool ValidLvsQty = false;
    char ListingExch = 0;
    CStringA BoAcct;
    CStringA ClearId;
    int CoverQty = 0;
    char AcctClass = 0;
    char Unit = 0;
    double Rate = 0;
    double Min = 0;
    double Max = 0;
    double Addition = 0;
    double SecFee = 0;
    CStringA LegRefId;
    CStringA Station;
    CStringA Currency;
    CStringA SettCurrency;
    CStringA FutSettDate;
    CStringA ExchClOrdId;
    CStringA OldExchClOrdId;
    CStringA ExchOrderId;
    CStringA OldExchOrderId;
    CStringA ExchOrderId2;
    CStringA OldExchOrderId2;
    CStringA AcctUser1;
    CStringA AcctUser2;
    CStringA AcctUser3;
    CStringA AcctUser4;
    CStringA AcctUser5;
    double SettCurrAmt = 0;
    CStringA TradeUser1;
    CStringA TradeUser2;
    CStringA TradeUser3;
    CStringA TradeUser4;
    CStringA TradeUser5;
    CStringA OrderUser;
    CStringA BoGroupId;
    CStringA BatchId;
    CStringA Fix1;
    CStringA Fix2;
    CStringA OldFix1;
    CStringA OldFix2;

private:
    // The order phrase most lines are made of: side, quantity, symbol,
    // price, currency, time in force and execution instructions.
    CStringA FormatBasicInfo(bool orderView, bool current, bool execution) const;
};
