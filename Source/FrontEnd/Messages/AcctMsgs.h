// Account messages: the account record and its short form, the requests for
// accounts and account lists with their replies, and balance updates.
//
// The two records travel inside the replies: CAcctItem framed 25=21~ ...
// 26=21~, CAcctGroupIdItem framed 656=40~ ... 657=40~ in CAcctRplyMsg and
// with no framing at all in CAcctListRplyMsg (a new record starts at each
// 54). Either record's decode ends at 26 or at 657.
#pragma once

#include "FrontEnd/Messages/AcctSettingRows.h"
#include "FrontEnd/Messages/BaseMsg.h"

// The settings and figures of one trading account as the servers send them.
class CAcctItem : public CAcctSettingFields {
public:
    CAcctItem() { Clear(); }
    CAcctItem(const CAcctItem&) = default;
    explicit CAcctItem(const CAcctItem* other)
    {
        if (other)
            *this = *other;
        else
            Clear();
    }
    CAcctItem& operator=(const CAcctItem&) = default;
    CAcctItem& operator=(const CAcctItem* other)
    {
        if (other)
            *this = *other;
        return *this;
    }
    virtual ~CAcctItem() = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    // Characters appended (0 when every field is left out, -1 when a text
    // holds "~" or a zero byte); characters consumed through the end marker
    // (26 or 657), -1 after a malformed field.
    int QelEncode(CStringA& out) const { return EncodeItem(Fields(), *this, out.Std()); }
    int QelDecode(const char* p, const char* end = nullptr) { return DecodeItem(Fields(), *this, p, end); }

    // The settings the maintenance request shares are CAcctSettingFields.
    CStringA Acct;
    CStringA Description;
    CStringA GroupId;
    CStringA ClearId;
    char Instrument = 'E';

    // Audit data of the last update
    CStringA UpdatePid;
    CStringA UpdateIp;
    int SeqNo = 0;

    double SMA = 0;
    double CashAvailable = 0;
    int Flags = 0;
    int Flags2 = 0;
    int Flags3 = 0;
    int Flags4 = 0;
    int Flags5 = 0;
    int Flags6 = 0;
    int Flags7 = 0;
    int Flags8 = 0;
};

// The short form of an account: names, groups, commission name and five
// balance figures.
class CAcctGroupIdItem {
public:
    CAcctGroupIdItem() { Clear(); }
    CAcctGroupIdItem(const CAcctGroupIdItem&) = default;
    explicit CAcctGroupIdItem(const CAcctGroupIdItem* other)
    {
        if (other)
            *this = *other;
        else
            Clear();
    }
    CAcctGroupIdItem& operator=(const CAcctGroupIdItem&) = default;
    CAcctGroupIdItem& operator=(const CAcctGroupIdItem* other)
    {
        if (other)
            *this = *other;
        return *this;
    }
    virtual ~CAcctGroupIdItem() = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    int QelEncode(CStringA& out) const { return EncodeItem(Fields(), *this, out.Std()); }
    int QelDecode(const char* p, const char* end = nullptr) { return DecodeItem(Fields(), *this, p, end); }

    CStringA Acct;
    CStringA Description;
    CStringA GroupId;
    CStringA BoGroupId;
    double NetLiq = 0;
    double MaintExcess = 0;
    int SeqNo = 0;
    CStringA CommName;
    double Equity = 0;
    double SMA = 0;
    double CashAvailable = 0;
};

// Account lists of a reply hold at most this many records; a frame that
// announces more is refused rather than allocated.
constexpr int MaxAcctItems = 100000;

// Asks for account records. Its routing part announces compression so that
// the reply built from it compresses; its own body is never compressed.
class CAcctRqstMsg : public CBaseMsg {
public:
    CAcctRqstMsg() : CBaseMsg(MsgTypes::AcctRqstMsg)
    {
        Clear();
        Compressed = true;
    }
    explicit CAcctRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CAcctRqstMsg(const CAcctRqstMsg&) = default;
    CAcctRqstMsg& operator=(const CAcctRqstMsg&) = default;
    ~CAcctRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Station;
    CStringA Acct;
    int Flags = 0;
    CStringA LastAcct; // paging: the last account of the previous reply
    int RecordCnt = 0;
};

// Full account records and short ones; the body is compressed when
// Compressed is set (as it is in a reply built from a CAcctRqstMsg).
class CAcctRplyMsg : public CBaseMsg {
public:
    CAcctRplyMsg() : CBaseMsg(MsgTypes::AcctRplyMsg) { Clear(); }
    explicit CAcctRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CAcctRplyMsg(const CAcctRplyMsg&) = delete;
    CAcctRplyMsg& operator=(const CAcctRplyMsg&) = delete;
    ~CAcctRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CAcctItem* GetFirstAcct() const { return AcctItems.GetFirst(); }
    CAcctItem* GetNextAcct() const { return AcctItems.GetNext(); }
    int GetAcctCount() const { return AcctItems.GetCount(); }

    CStringA Station;
    CStringA Acct;
    CItemList<CAcctItem> AcctItems;
    CItemList<CAcctGroupIdItem> AcctGroupIdItems; // read directly; no accessors
    int Flags = 0;
    CStringA LastAcct;
    int RecordCnt = 0;
};

// Asks for the accounts of a station; announces compression like CAcctRqstMsg.
class CAcctListRqstMsg : public CBaseMsg {
public:
    CAcctListRqstMsg() : CBaseMsg(MsgTypes::AcctListRqstMsg)
    {
        Clear();
        Compressed = true;
    }
    explicit CAcctListRqstMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CAcctListRqstMsg(const CAcctListRqstMsg&) = default;
    CAcctListRqstMsg& operator=(const CAcctListRqstMsg&) = default;
    ~CAcctListRqstMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Station;
};

// The accounts of a station as short records, one after the other with no
// list markers: a record starts at each 54, so one with an empty Acct cannot
// be told apart from the record before it.
class CAcctListRplyMsg : public CBaseMsg {
public:
    CAcctListRplyMsg() : CBaseMsg(MsgTypes::AcctListRplyMsg) { Clear(); }
    explicit CAcctListRplyMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CAcctListRplyMsg(const CAcctListRplyMsg&) = delete;
    CAcctListRplyMsg& operator=(const CAcctListRplyMsg&) = delete;
    ~CAcctListRplyMsg() override = default;

    static const CFieldTable& Fields();
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    bool AddAcct(const char* acct, const char* groupId);
    bool AddAcct(CAcctGroupIdItem* item) // takes ownership
    {
        AcctItems.Add(item);
        return true;
    }
    CAcctGroupIdItem* GetFirstAcct() const { return AcctItems.GetFirst(); }
    CAcctGroupIdItem* GetNextAcct() const { return AcctItems.GetNext(); }
    int GetAcctCount() const { return AcctItems.GetCount(); }

    CStringA Station;
    CItemList<CAcctGroupIdItem> AcctItems;
};

// Fresh balance figures of one account.
class CAcctBalanceUpdateMsg : public CBaseMsg {
public:
    CAcctBalanceUpdateMsg() : CBaseMsg(MsgTypes::AcctBalanceUpdateMsg) { Clear(); }
    explicit CAcctBalanceUpdateMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown)
    {
        TransferData(received);
        Clear();
    }
    CAcctBalanceUpdateMsg(const CAcctBalanceUpdateMsg&) = default;
    CAcctBalanceUpdateMsg& operator=(const CAcctBalanceUpdateMsg&) = default;
    ~CAcctBalanceUpdateMsg() override = default;

    static const CFieldTable& Fields();
    // The nine fields to their defaults; the routing part is left alone.
    void Clear() { ResetFields(Fields(), *this); }
    bool QelEncode(CStringA& frame) override;
    bool QelDecode(const char* text = nullptr) override;

    CStringA Acct;
    CStringA GroupId;
    double MaintExcess = 0;
    double Equity = 0;
    double MaintReq = 0;
    double MktValue = 0;
    double CreditRemaining = 0;
    double Margin = 0;
    double CashAvailable = 0;
};
