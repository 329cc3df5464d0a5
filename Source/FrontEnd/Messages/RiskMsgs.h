// Per-account limits: risk limit rows (optionally narrowed to a destination
// and a product) and margin tiers, with their requests and replies. The
// account maintenance request carries both kinds of item too.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

// Far more than any account has, and few enough that a forged frame cannot
// make the receiver allocate without bound.
namespace qel::risk {
constexpr int MaxRiskItems = 1 << 16;
constexpr int MaxMarginTierItems = 1 << 16;
} // namespace qel::risk

class CRiskItem : public CTableItem<CRiskItem, 256> {
public:
    static constexpr double DefaultPositionCostLmt = -2.0;

    CRiskItem() { Clear(); }
    CRiskItem(const CRiskItem&) = default;
    explicit CRiskItem(const CRiskItem* other) : CRiskItem() { *this = other; }
    CRiskItem& operator=(const CRiskItem&) = default;
    using CTableItem::operator=;

    static const CFieldTable& Fields();

    CStringA Acct;
    CStringA Dest;
    CStringA Product;
    char Type = 0;
    double Margin = 0;
    int MarginAdj = 0;
    int QtyLmt = 0;
    int PosLmt = 0;
    double DollarLmt = 0;
    double DayMulti = 0;
    double NightMulti = 0;
    double PositionCostLmt = DefaultPositionCostLmt; // sent unless zero, so the default is sent
    int OpenOrderLmt = 0;
};

class CMarginTierItem : public CTableItem<CMarginTierItem, 1024> {
public:
    CMarginTierItem() { Clear(); }
    CMarginTierItem(const CMarginTierItem&) = default;
    explicit CMarginTierItem(const CMarginTierItem* other) : CMarginTierItem() { *this = other; }
    CMarginTierItem& operator=(const CMarginTierItem&) = default;
    using CTableItem::operator=;

    static const CFieldTable& Fields();

    char Instrument = 0;
    CStringA Acct;
    char Side = 0;
    double FloorPrice = 0;
    char Type1 = 0;
    double Value1 = 0;
    char Type2 = 0;
    double Value2 = 0;
};

// An empty Object becomes Station + "-S", or Acct when there is no Station.
class CRiskListRqstMsg : public CTableMsg<CRiskListRqstMsg, MsgTypes::RiskListRqstMsg> {
public:
    CRiskListRqstMsg() { Clear(); }
    explicit CRiskListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CRiskListRqstMsg(const CRiskListRqstMsg&) = default;
    CRiskListRqstMsg& operator=(const CRiskListRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Station;
    CStringA Acct;
};

class CRiskListRplyMsg : public CTableMsg<CRiskListRplyMsg, MsgTypes::RiskListRplyMsg> {
public:
    CRiskListRplyMsg() { Clear(); }
    explicit CRiskListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CRiskListRplyMsg(const CRiskListRplyMsg&) = delete;
    CRiskListRplyMsg& operator=(const CRiskListRplyMsg&) = delete;

    static const CFieldTable& Fields();

    void AddRiskItem(CRiskItem* item) { RiskItems.Add(item); } // takes ownership
    int GetRiskItemCount() const { return RiskItems.GetCount(); }
    CRiskItem* GetFirstRiskItem() const { return RiskItems.GetFirst(); }
    CRiskItem* GetNextRiskItem() const { return RiskItems.GetNext(); }

    CStringA Acct;
    CItemList<CRiskItem> RiskItems;
};

// An empty Object becomes Station + "-S", or Acct when there is no Station.
class CMarginTierRqstMsg : public CTableMsg<CMarginTierRqstMsg, MsgTypes::MarginTierRqstMsg> {
public:
    CMarginTierRqstMsg() { Clear(); }
    explicit CMarginTierRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CMarginTierRqstMsg(const CMarginTierRqstMsg&) = default;
    CMarginTierRqstMsg& operator=(const CMarginTierRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Station;
    CStringA Acct;
};

class CMarginTierRplyMsg : public CTableMsg<CMarginTierRplyMsg, MsgTypes::MarginTierRplyMsg,
                                            qel::codec::AdminCompressibleItems(128)> {
public:
    CMarginTierRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CMarginTierRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CMarginTierRplyMsg(const CMarginTierRplyMsg&) = delete;
    CMarginTierRplyMsg& operator=(const CMarginTierRplyMsg&) = delete;

    static const CFieldTable& Fields();

    CStringA Station;
    CStringA Acct;
    CItemList<CMarginTierItem> MarginTierItems;
};
