// Symbol information messages: reference data about symbols (alternate
// symbols of other quote feeds, names, ticks, margins) in lists of CSymItem,
// asked for as a whole, by lookup text, or as the futures symbol list.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <vector>

// One symbol (list type 29 SymItem).
class CSymItem : public CTableItem<CSymItem> {
public:
    // The most items one reply may hold: far beyond any real list; a frame
    // announcing more fails rather than making the receiver allocate them.
    static constexpr int MaxPerList = 1 << 18;

    CSymItem() { Clear(); }
    CSymItem(const CSymItem&) = default;
    CSymItem& operator=(const CSymItem&) = default;

    static const CFieldTable& Fields();

    CStringA Sym;
    // The symbol in the notation of two other quote feeds; sent only where
    // it differs from Sym, and Sym's value when not sent.
    CStringA HyperSym;
    CStringA ActivSym;
    CStringA Category;
    CStringA CompanyName;
    double TickInc = 0;
    int Decimals = 0;
    double PointValue = 0;
    double Margin = 0;
    double MarginMulti = 0;
    int MarginPct = 0;
    double MarginMultiPm = 0;
    int MarginPctPm = 0;
};

// Asks for the symbol information; always addressed to "-SYMINFO-".
class CSymInfoRqstMsg : public CTableMsg<CSymInfoRqstMsg, MsgTypes::SymInfoRqstMsg> {
public:
    CSymInfoRqstMsg() {}
    explicit CSymInfoRqstMsg(CBaseMsg* received) : CTableMsg(received) {}
    CSymInfoRqstMsg(const CSymInfoRqstMsg&) = default;
    CSymInfoRqstMsg& operator=(const CSymInfoRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // Object is always "-SYMINFO-"
};

class CSymInfoRplyMsg : public CTableMsg<CSymInfoRplyMsg, MsgTypes::SymInfoRplyMsg, qel::codec::CompressibleItems(50)> {
public:
    CSymInfoRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CSymInfoRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CSymInfoRplyMsg(const CSymInfoRplyMsg&) = delete;
    CSymInfoRplyMsg& operator=(const CSymInfoRplyMsg&) = delete;

    static const CFieldTable& Fields();

    void AddSymItem(CSymItem* item) { Items.Add(item); }
    CSymItem* GetFirstSymItem() const { return Items.GetFirst(); }
    CSymItem* GetNextSymItem() const { return Items.GetNext(); }
    int GetSymItemCount() const { return Items.GetCount(); }

    // Texts of tag 292, one field each; an empty one cannot travel and is
    // left out.
    std::vector<CStringA> BoGroupIds;
    // The flag of tag 206 Clear (the name is taken by the operation).
    bool ClearFlag = false;
    CItemList<CSymItem> Items;
};

// Looks symbols up by a text and a kind of lookup.
class CSymLookupRqstMsg : public CTableMsg<CSymLookupRqstMsg, MsgTypes::SymLookupRqstMsg> {
public:
    CSymLookupRqstMsg()
    {
        Clear();
        Object = "-QUOTES-";
    }
    explicit CSymLookupRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CSymLookupRqstMsg(const CSymLookupRqstMsg&) = default;
    CSymLookupRqstMsg& operator=(const CSymLookupRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Text;
    char Type = 0;
};

class CSymLookupRplyMsg : public CTableMsg<CSymLookupRplyMsg, MsgTypes::SymLookupRplyMsg,
                                           qel::codec::CompressibleItems(100)> {
public:
    CSymLookupRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CSymLookupRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CSymLookupRplyMsg(const CSymLookupRplyMsg&) = delete;
    CSymLookupRplyMsg& operator=(const CSymLookupRplyMsg&) = delete;

    static const CFieldTable& Fields();

    void AddSymItem(CSymItem* item) { Items.Add(item); }
    CSymItem* GetFirstSymItem() const { return Items.GetFirst(); }
    CSymItem* GetNextSymItem() const { return Items.GetNext(); }
    int GetSymItemCount() const { return Items.GetCount(); }

    CStringA Text;
    char Type = 0;
    CItemList<CSymItem> Items;
};

// Asks for the futures symbol list.
class CFuturesSymListRqstMsg : public CTableMsg<CFuturesSymListRqstMsg, MsgTypes::FuturesSymListRqstMsg> {
public:
    CFuturesSymListRqstMsg() { Object = "-CMEFQUOTE-"; }
    explicit CFuturesSymListRqstMsg(CBaseMsg* received) : CTableMsg(received) {}
    CFuturesSymListRqstMsg(const CFuturesSymListRqstMsg&) = default;
    CFuturesSymListRqstMsg& operator=(const CFuturesSymListRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object
};

class CFuturesSymListRplyMsg : public CTableMsg<CFuturesSymListRplyMsg, MsgTypes::FuturesSymListRplyMsg,
                                                qel::codec::CompressibleItems(100)> {
public:
    CFuturesSymListRplyMsg() { Compressed = true; }
    explicit CFuturesSymListRplyMsg(CBaseMsg* received) : CTableMsg(received) {}
    CFuturesSymListRplyMsg(const CFuturesSymListRplyMsg&) = delete;
    CFuturesSymListRplyMsg& operator=(const CFuturesSymListRplyMsg&) = delete;

    static const CFieldTable& Fields();

    void AddSymItem(CSymItem* item) { Items.Add(item); }
    CSymItem* GetFirstSymItem() const { return Items.GetFirst(); }
    CSymItem* GetNextSymItem() const { return Items.GetNext(); }
    int GetSymItemCount() const { return Items.GetCount(); }

    // The symbols of the reply's own 29 fields (the items carry their own).
    std::vector<CStringA> Syms;
    CItemList<CSymItem> Items;
};
