// Symbol information messages: reference data about symbols (alternate
// symbols of other quote feeds, names, ticks, margins) in lists of CSymItem,
// asked for as a whole, by lookup text, or as the futures symbol list.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

#include <vector>

// One symbol (list type 29 SymItem).
class CSymItem {
public:
    // The most items one reply may hold: far beyond any real list; a frame
    // announcing more fails rather than making the receiver allocate them.
    static constexpr int MaxPerList = 1 << 18;

    CSymItem() { Clear(); }
    CSymItem(const CSymItem&) = default;
    CSymItem& operator=(const CSymItem&) = default;
    virtual ~CSymItem() = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    int QelEncode(CStringA& out) const { return EncodeItem(Fields(), *this, out.Std()); }
    int QelDecode(const char* p, const char* end = nullptr) { return DecodeItem(Fields(), *this, p, end); }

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
class CSymInfoRqstMsg : public CBaseMsg {
public:
    CSymInfoRqstMsg() : CBaseMsg(MsgTypes::SymInfoRqstMsg) {}
    explicit CSymInfoRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown) { TransferData(received); }
    CSymInfoRqstMsg(const CSymInfoRqstMsg&) = default;
    CSymInfoRqstMsg& operator=(const CSymInfoRqstMsg&) = default;
    ~CSymInfoRqstMsg() override = default;

    static const CFieldTable& Fields();
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;
};

class CSymInfoRplyMsg : public CBaseMsg {
public:
    CSymInfoRplyMsg() : CBaseMsg(MsgTypes::SymInfoRplyMsg)
    {
        Clear();
        Compressed = true;
    }
    explicit CSymInfoRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CSymInfoRplyMsg(const CSymInfoRplyMsg&) = delete;
    CSymInfoRplyMsg& operator=(const CSymInfoRplyMsg&) = delete;
    ~CSymInfoRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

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
class CSymLookupRqstMsg : public CBaseMsg {
public:
    CSymLookupRqstMsg() : CBaseMsg(MsgTypes::SymLookupRqstMsg)
    {
        Clear();
        Object = "-QUOTES-";
    }
    explicit CSymLookupRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CSymLookupRqstMsg(const CSymLookupRqstMsg&) = default;
    CSymLookupRqstMsg& operator=(const CSymLookupRqstMsg&) = default;
    ~CSymLookupRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Text;
    char Type = 0;
};

class CSymLookupRplyMsg : public CBaseMsg {
public:
    CSymLookupRplyMsg() : CBaseMsg(MsgTypes::SymLookupRplyMsg)
    {
        Clear();
        Compressed = true;
    }
    explicit CSymLookupRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CSymLookupRplyMsg(const CSymLookupRplyMsg&) = delete;
    CSymLookupRplyMsg& operator=(const CSymLookupRplyMsg&) = delete;
    ~CSymLookupRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    void AddSymItem(CSymItem* item) { Items.Add(item); }
    CSymItem* GetFirstSymItem() const { return Items.GetFirst(); }
    CSymItem* GetNextSymItem() const { return Items.GetNext(); }
    int GetSymItemCount() const { return Items.GetCount(); }

    CStringA Text;
    char Type = 0;
    CItemList<CSymItem> Items;
};

// Asks for the futures symbol list.
class CFuturesSymListRqstMsg : public CBaseMsg {
public:
    CFuturesSymListRqstMsg() : CBaseMsg(MsgTypes::FuturesSymListRqstMsg) { Object = "-CMEFQUOTE-"; }
    explicit CFuturesSymListRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown) { TransferData(received); }
    CFuturesSymListRqstMsg(const CFuturesSymListRqstMsg&) = default;
    CFuturesSymListRqstMsg& operator=(const CFuturesSymListRqstMsg&) = default;
    ~CFuturesSymListRqstMsg() override = default;

    static const CFieldTable& Fields();
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;
};

class CFuturesSymListRplyMsg : public CBaseMsg {
public:
    CFuturesSymListRplyMsg() : CBaseMsg(MsgTypes::FuturesSymListRplyMsg) { Compressed = true; }
    explicit CFuturesSymListRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown) { TransferData(received); }
    CFuturesSymListRplyMsg(const CFuturesSymListRplyMsg&) = delete;
    CFuturesSymListRplyMsg& operator=(const CFuturesSymListRplyMsg&) = delete;
    ~CFuturesSymListRplyMsg() override = default;

    static const CFieldTable& Fields();
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    void AddSymItem(CSymItem* item) { Items.Add(item); }
    CSymItem* GetFirstSymItem() const { return Items.GetFirst(); }
    CSymItem* GetNextSymItem() const { return Items.GetNext(); }
    int GetSymItemCount() const { return Items.GetCount(); }

    // The symbols of the reply's own 29 fields (the items carry their own).
    std::vector<CStringA> Syms;
    CItemList<CSymItem> Items;
};
