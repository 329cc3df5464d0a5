// The order message: a new order, a cancel, a status request or a change of
// an existing order, told apart by its reasons (Create, Cancel, Status,
// Replace or QtyReduction, in this order of precedence), and the legs of a
// complex option order. The fields here give every order message of the
// protocol its meaning: the update, execution and basket messages carry the
// same tags in the same forms.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/OrderRows.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <vector>

// One leg of a complex option order; the order owns its legs and writes each
// between "25=37~" and "26=37~".
class COrderLegItem : public CTableItem<COrderLegItem, CBaseMsg::LegWorkArea> {
public:
    COrderLegItem() { Clear(); }
    COrderLegItem(const COrderLegItem&) = delete;
    COrderLegItem& operator=(const COrderLegItem&) = delete;

    static const CFieldTable& Fields();

    void AddReason(MsgReasons r) { Reasons.push_back(r); }
    bool IsReason(MsgReasons r) const;

    char LegInstrument = 0;
    CStringA LegAcct;
    CStringA LegSym;
    CStringA LegMaturity;
    double LegStrikePrice = 0;
    char LegOpenClose = 0;
    char LegPutCall = 0;
    char LegSide = 0;
    int LegRatioQty = 0;
    double LastPrice = 0;
    double BidPrice = 0;
    double AskPrice = 0;
    int SeqNo = 0;
    int OrderRecordId = 0;
    CStringA ClOrdId;
    CStringA LegTempId;
    CStringA SpreadId;
    char ListingExch = 0;
    CStringA Underlying;
    char CoverUncover = 0;
    CStringA Dest;
    std::vector<MsgReasons> Reasons; // the leg's own, one "27=" each, after its other fields
};

// The legs reserve 128 characters each before they are written.
class COrderMsg : public CTableMsg<COrderMsg, MsgTypes::OrderMsg,
                                   CBodyOptions{.itemReserve = 128, .fromFrameStart = true}>,
                  public COrderAlgoFields,
                  public COrderOptionFields,
                  public COrderSpeedFields {
public:
    // More legs than this in one frame are refused on decode: no complex
    // order comes near it, and a hostile count must not be allocated.
    static constexpr int MaxLegs = 100;

    // The members' initializers are the table's defaults (the tests hold
    // them to it), so a new message is cleared as it is built: every order
    // received skips a Clear of its 187 rows.
    COrderMsg() = default;
    explicit COrderMsg(CBaseMsg* received) : CTableMsg(received) {}
    COrderMsg(const COrderMsg&) = delete;
    COrderMsg& operator=(const COrderMsg&) = delete;

    // Read from the frame's first character: a 239 of the routing part is the
    // order's DbsNo unless the class fields carry one of their own.
    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    // One line for people: what the request is, side, quantity, symbol,
    // price, time in force and the markers of the order (OrderText.cpp).
    CStringA FormatLog(bool withIds) const;

    CStringA Acct;
    CStringA BoAcct;
    int SeqNo = 0;
    CStringA ClOrdId;
    CStringA OrderDate;
    char Side = 0;
    int OrigLvsQty = 0;
    int Qty = 0;
    int LvsQty = 0;
    int MinQty = 0;
    int Display = -1;          // -1: none (0 is sent)
    int RefreshQty = 0;
    int CoverQty = 0;
    CStringA Sym;
    char ListingExch = 0;
    double LmtPrice = 0;
    double StpPrice = 0;
    int PriceType = 0;
    double ApproxPrice = 0;
    char Tif = 0;
    int TifSeconds = 0;
    CStringA ExecInst;
    char AcctType = 0;
    CStringA Dest;
    CStringA RealDest;
    CStringA ExecBroker;
    CStringA Giveup;
    bool PossDupe = false;
    int Status = 0;
    int MsgSeqNo = 0;
    bool PriceQtyOverride = false;
    bool PriceCheck = false;
    CStringA Text;
    double Discretion = 0;
    double PegDiff = 0;
    int RecordId = 0;
    CStringA SenderPid;
    int ParentRecordId = 0;
    int OldSeqNo = 0;
    CStringA OldClOrdId;
    CStringA OldOrderId;
    CStringA OldOrderId2;
    CStringA OldOrderDate;
    int OldOrigLvsQty = 0;
    int OldQty = 0;
    int OldLvsQty = 0;
    int OldMinQty = 0;
    int OldDisplay = 0;
    int OldRefreshQty = 0;
    double OldLmtPrice = 0;
    double OldStpPrice = 0;
    int OldPriceType = 0;
    char OldTif = 0;
    int OldTifSeconds = 0;
    CStringA OldExecInst;
    char OldAcctType = 0;
    CStringA OldAcct;
    double OldDiscretion = 0;
    double OldPegDiff = 0;
    int TankIndexRecNo = 0;
    char Source = 0;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
    int DbsNo = 0; // the order's own 239; the routing part's belongs to the base
    bool CoverPos = false;
    CStringA TempId;
    int Imbalance = 0;
    CStringA CommName;
    CStringA Station;
    CStringA OrigClOrdId;
    CStringA OrigOrderId;
    CStringA OrigOrderId2;
    char HaltReason = 0;
    CStringA BatchId;
    CStringA ClearId;
    char Origin = 0;
    char AcctClass = 0;
    CStringA User;
    double TrailAmt = 0;
    double TrailInc = 0;
    int TrailId = 0;
    double OldTrailAmt = 0;
    double OldTrailInc = 0;
    CStringA LocateBroker;
    int LocateQty = 0;
    CStringA LocateTime;
    CStringA AcctUser1;
    CStringA AcctUser2;
    CStringA AcctUser3;
    CStringA AcctUser4;
    CStringA AcctUser5;
    int AcctFlags = 0;
    int AcctFlags2 = 0;
    int AcctFlags3 = 0;
    int AcctFlags4 = 0;
    int AcctFlags5 = 0;
    int AcctFlags6 = 0;
    int AcctFlags7 = 0;
    int AcctFlags8 = 0;
    CStringA StationUser1;
    CStringA StationUser2;
    CStringA StationUser3;
    CStringA StationUser4;
    CStringA StationUser5;
    CStringA SpreadId;
    CStringA OrderRcvdTime;
    CStringA Currency;
    CStringA SettCurrency;
    CStringA FutSettDate;
    CStringA BasketName;
    int BasketRecordId = 0;
    CStringA BasketId;
    CStringA OrderTime;
    CStringA OrderSentTime;
    double LastPrice = 0;
    double BidPrice = 0;
    double AskPrice = 0;
    CStringA SettlementDateT1;
    CStringA SettlementDate;
    CStringA GoodTilDate;
    CStringA OldGoodTilDate;
    CStringA Fix1;
    CStringA Fix2;
    CStringA OldFix1;
    CStringA OldFix2;
    int OrderFlags = 0;
    int OrderFlags2 = 0;
    int OrderFlags3 = 0;
    int OrderFlags4 = 0;
    CStringA Tracking;
    int VopId = 0;
    CStringA AdvTempId;
    CStringA AdvName;
    CItemList<COrderLegItem> LegList; // owned, in order of addition
    // Set for an order that reduces the position (IsClosingOrder); kept
    // with the order and copied with it, never encoded.
    bool ClosingOrder = false;
};
