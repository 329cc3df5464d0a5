// Mail between stations: a new mail to a list of stations, a mail as the
// server delivers it, and the stored mail of a station with its request.
// A mail text cannot hold "~" (the field form has no escape): such a mail is
// refused by the encoder.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <vector>

// Far more than any mailbox or recipient list holds, and few enough that a
// forged frame cannot make the receiver allocate without bound.
namespace qel::mail {
constexpr int MaxMailItems = 1 << 16;
constexpr int MaxStations = 1 << 16;
} // namespace qel::mail

class CMailItem : public CTableItem<CMailItem, 2048> {
public:
    CMailItem() { Clear(); }
    CMailItem(const CMailItem&) = default;
    CMailItem& operator=(const CMailItem&) = default;

    static const CFieldTable& Fields();

    CStringA Text;
    CStringA Time;
    int RecordId = 0;
    CStringA Station;
    char StationType = 0;
    CStringA OriginPid;
};

// A mail as delivered, with the stations it went to.
class CMailMsg : public CTableMsg<CMailMsg, MsgTypes::MailMsg> {
public:
    CMailMsg() { Clear(); }
    explicit CMailMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CMailMsg(const CMailMsg&) = delete;
    CMailMsg& operator=(const CMailMsg&) = delete;

    static const CFieldTable& Fields();

    CStringA Text;
    CStringA Time;
    CStringA Station;
    char StationType = 0;
    CStringA OriginPid;
    int Flags = 0;
    std::vector<CStringA> Stations;
};

// A new mail from a station to the stations listed.
class CNewMailMsg : public CTableMsg<CNewMailMsg, MsgTypes::NewMailMsg> {
public:
    CNewMailMsg() { Clear(); }
    explicit CNewMailMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CNewMailMsg(const CNewMailMsg&) = delete;
    CNewMailMsg& operator=(const CNewMailMsg&) = delete;

    static const CFieldTable& Fields();

    CStringA Id;
    std::vector<CStringA> Stations;
    char StationType = 0;
    CStringA Text;
    CStringA Time;
    bool Propagate = true; // always sent; read as true when its value begins with '1'
    int Flags = 0;
    CStringA OriginPid;
    CStringA OriginHostName;
    CStringA OriginIp;
};

class CMailListRqstMsg : public CTableMsg<CMailListRqstMsg, MsgTypes::MailListRqstMsg> {
public:
    CMailListRqstMsg()
    {
        Clear();
        Compressed = true; // asks for a compressed reply; this body is never compressed
    }
    explicit CMailListRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CMailListRqstMsg(const CMailListRqstMsg&) = default;
    CMailListRqstMsg& operator=(const CMailListRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // an empty Object becomes Station + "-S"

    CStringA Station;
    char RqstType = 0;
    int RecordCnt = 0;
    int RecordId = 0;
};

class CMailListRplyMsg : public CTableMsg<CMailListRplyMsg, MsgTypes::MailListRplyMsg,
                                          qel::codec::AdminCompressibleItems(100)> {
public:
    CMailListRplyMsg() { Clear(); }
    explicit CMailListRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CMailListRplyMsg(const CMailListRplyMsg&) = delete;
    CMailListRplyMsg& operator=(const CMailListRplyMsg&) = delete;

    static const CFieldTable& Fields();

    void AddMailItem(CMailItem* item) { MailItems.Add(item); } // takes ownership
    int GetMailItemCount() const { return MailItems.GetCount(); }
    CMailItem* GetFirstMailItem() const { return MailItems.GetFirst(); }
    CMailItem* GetNextMailItem() const { return MailItems.GetNext(); }

    CStringA Station;
    char RqstType = 0;
    int RqstRecordCnt = 0;
    CItemList<CMailItem> MailItems;
};
