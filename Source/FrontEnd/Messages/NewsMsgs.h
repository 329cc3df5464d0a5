// News: headlines pushed to the receivers registered for "-NEWS-", past
// headlines asked for by a selection, and the story of one headline asked for
// by its service, date and sequence number.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <vector>

// One headline of a headline reply (list type 28 NewsHeadlineItem).
class CNewsHeadlineItem : public CTableItem<CNewsHeadlineItem> {
public:
    CNewsHeadlineItem() { Clear(); }
    CNewsHeadlineItem(const CNewsHeadlineItem&) = default;
    CNewsHeadlineItem& operator=(const CNewsHeadlineItem&) = default;

    static const CFieldTable& Fields();

    int QuoteEntitlement0 = 127;
    CStringA Service;
    CStringA Date;
    CStringA SeqNo;
    CStringA Time;
    bool Hot = false;
    std::vector<CStringA> Keys; // the symbols concerned; empty ones do not travel
    char QuoteType = 0;
    CStringA Text;
};

// One new headline.
class CNewsHeadlineMsg : public CTableMsg<CNewsHeadlineMsg, MsgTypes::NewsHeadlineMsg> {
public:
    CNewsHeadlineMsg() { Clear(); }
    explicit CNewsHeadlineMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CNewsHeadlineMsg(const CNewsHeadlineMsg&) = delete;
    CNewsHeadlineMsg& operator=(const CNewsHeadlineMsg&) = delete;

    static const CFieldTable& Fields();
    // An empty Object is sent as "-NEWS-".
    void PrepareEncode();

    int QuoteEntitlement0 = 127; // "%u" on the wire
    CStringA Service;
    CStringA Date;
    CStringA SeqNo;
    CStringA Time;
    bool Hot = false;
    std::vector<CStringA> Keys;
    char QuoteType = 0;
    CStringA Text;
};

// Asks for past headlines.
class CNewsHeadlineRqstMsg : public CTableMsg<CNewsHeadlineRqstMsg, MsgTypes::NewsHeadlineRqstMsg> {
public:
    CNewsHeadlineRqstMsg()
    {
        Clear();
        Object = "-NEWS-";
    }
    explicit CNewsHeadlineRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CNewsHeadlineRqstMsg(const CNewsHeadlineRqstMsg&) = default;
    CNewsHeadlineRqstMsg& operator=(const CNewsHeadlineRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Key; // the symbol or symbols asked about
    char QuoteType = 0;
    CStringA Service;
    CStringA Date;
    CStringA NewsSource;
    bool Hot = false;
    int RqstRecordCnt = 0; // how many headlines
};

// The request's selection echoed, with the headlines.
class CNewsHeadlineRplyMsg : public CTableMsg<CNewsHeadlineRplyMsg, MsgTypes::NewsHeadlineRplyMsg,
                                              qel::codec::CompressibleItems(180)> {
public:
    CNewsHeadlineRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CNewsHeadlineRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CNewsHeadlineRplyMsg(const CNewsHeadlineRplyMsg&) = delete;
    CNewsHeadlineRplyMsg& operator=(const CNewsHeadlineRplyMsg&) = delete;

    static const CFieldTable& Fields();

    void AddItem(CNewsHeadlineItem* item) { Items.Add(item); } // takes ownership
    int GetItemCount() const { return Items.GetCount(); }
    CNewsHeadlineItem* GetFirstItem() const { return Items.GetFirst(); }
    CNewsHeadlineItem* GetNextItem() const { return Items.GetNext(); }

    CStringA Key;
    char QuoteType = 0;
    CStringA Service;
    CStringA Date;
    CStringA NewsSource;
    bool Hot = false;
    int RqstRecordCnt = 0;
    CItemList<CNewsHeadlineItem> Items;
};

// Asks for the story of one headline.
class CNewsStoryRqstMsg : public CTableMsg<CNewsStoryRqstMsg, MsgTypes::NewsStoryRqstMsg> {
public:
    CNewsStoryRqstMsg()
    {
        Clear();
        Object = "-NEWS-";
    }
    explicit CNewsStoryRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CNewsStoryRqstMsg(const CNewsStoryRqstMsg&) = default;
    CNewsStoryRqstMsg& operator=(const CNewsStoryRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Service;
    CStringA Date;
    CStringA SeqNo;
    int Flags = 0;
};

// The story. Its fields may be up to 15360 characters long (the text).
namespace qel::news {
constexpr int MaxStoryValueLen = 15360;
} // namespace qel::news

class CNewsStoryRplyMsg : public CTableMsg<CNewsStoryRplyMsg, MsgTypes::NewsStoryRplyMsg,
                                           CBodyOptions{.compressible = true, .valueLimit = qel::news::MaxStoryValueLen}> {
public:
    static constexpr int MaxValueLen = qel::news::MaxStoryValueLen;

    CNewsStoryRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CNewsStoryRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CNewsStoryRplyMsg(const CNewsStoryRplyMsg&) = delete;
    CNewsStoryRplyMsg& operator=(const CNewsStoryRplyMsg&) = delete;

    static const CFieldTable& Fields();

    CStringA Service;
    CStringA Date;
    CStringA SeqNo;
    CStringA Time;
    bool Hot = false;
    CStringA NewsSource;
    CStringA OrigSource;
    char TempPerm = 0;
    int HeadlineLen = 0;
    std::vector<CStringA> Keys;
    CStringA Text;
    int Flags = 0;
};
