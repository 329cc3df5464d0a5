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
#include "FrontEnd/Messages/TableMsg.h"

// The settings and figures of one trading account as the servers send them.
class CAcctItem : public CTableItem<CAcctItem>, public CAcctSettingFields {
public:
    CAcctItem() { Clear(); }
    CAcctItem(const CAcctItem&) = default;
    explicit CAcctItem(const CAcctItem* other) : CAcctItem() { *this = other; }
    CAcctItem& operator=(const CAcctItem&) = default;
    using CTableItem::operator=;

    static const CFieldTable& Fields();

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
class CAcctGroupIdItem : public CTableItem<CAcctGroupIdItem> {
public:
    CAcctGroupIdItem() { Clear(); }
    CAcctGroupIdItem(const CAcctGroupIdItem&) = default;
    explicit CAcctGroupIdItem(const CAcctGroupIdItem* other) : CAcctGroupIdItem() { *this = other; }
    CAcctGroupIdItem& operator=(const CAcctGroupIdItem&) = default;
    using CTableItem::operator=;

    static const CFieldTable& Fields();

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
class CAcctRqstMsg : public CTableMsg<CAcctRqstMsg, MsgTypes::AcctRqstMsg, qel::codec::Account> {
public:
    CAcctRqstMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CAcctRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CAcctRqstMsg(const CAcctRqstMsg&) = default;
    CAcctRqstMsg& operator=(const CAcctRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Station;
    CStringA Acct;
    int Flags = 0;
    CStringA LastAcct; // paging: the last account of the previous reply
    int RecordCnt = 0;
};

// Full account records and short ones; the body is compressed when
// Compressed is set (as it is in a reply built from a CAcctRqstMsg).
class CAcctRplyMsg : public CTableMsg<CAcctRplyMsg, MsgTypes::AcctRplyMsg, qel::codec::AccountItems(150)> {
public:
    CAcctRplyMsg() { Clear(); }
    explicit CAcctRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CAcctRplyMsg(const CAcctRplyMsg&) = delete;
    CAcctRplyMsg& operator=(const CAcctRplyMsg&) = delete;

    static const CFieldTable& Fields();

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
class CAcctListRqstMsg : public CTableMsg<CAcctListRqstMsg, MsgTypes::AcctListRqstMsg, qel::codec::Account> {
public:
    CAcctListRqstMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CAcctListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CAcctListRqstMsg(const CAcctListRqstMsg&) = default;
    CAcctListRqstMsg& operator=(const CAcctListRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Station;
};

// The accounts of a station as short records, one after the other with no
// list markers: a record starts at each 54, so one with an empty Acct cannot
// be told apart from the record before it.
class CAcctListRplyMsg : public CTableMsg<CAcctListRplyMsg, MsgTypes::AcctListRplyMsg,
                                          qel::codec::AccountItems(50)> {
public:
    CAcctListRplyMsg() { Clear(); }
    explicit CAcctListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CAcctListRplyMsg(const CAcctListRplyMsg&) = delete;
    CAcctListRplyMsg& operator=(const CAcctListRplyMsg&) = delete;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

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
class CAcctBalanceUpdateMsg : public CTableMsg<CAcctBalanceUpdateMsg, MsgTypes::AcctBalanceUpdateMsg, qel::codec::Account> {
public:
    CAcctBalanceUpdateMsg() { Clear(); }
    explicit CAcctBalanceUpdateMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CAcctBalanceUpdateMsg(const CAcctBalanceUpdateMsg&) = default;
    CAcctBalanceUpdateMsg& operator=(const CAcctBalanceUpdateMsg&) = default;

    static const CFieldTable& Fields();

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
