// Market-mover lists: the named top ten lists (request, reply and the change
// pushed while registered, delivered under the list's name) and the most
// active lists, whose entries travel as packed binary records behind a count
// field of the reply.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"
#include "FrontEnd/Messages/BinFields.h"

#include <string>
#include <vector>

class CTopTenRqstMsg : public CTableMsg<CTopTenRqstMsg, MsgTypes::TopTenRqstMsg> {
public:
    CTopTenRqstMsg()
    {
        Clear();
        Object = "-QUOTES-";
    }
    explicit CTopTenRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CTopTenRqstMsg(const CTopTenRqstMsg&) = default;
    CTopTenRqstMsg& operator=(const CTopTenRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Sym;         // the list's name
    int Registering = 2;  // 1 register for the list's changes, 0 end; 2 says neither
    bool SnapQuote = false; // send the current list as well
};

// The list as the reply to a request. No copy: the symbol list may be long.
class CTopTenRplyMsg : public CTableMsg<CTopTenRplyMsg, MsgTypes::TopTenRplyMsg> {
public:
    CTopTenRplyMsg() { Clear(); }
    explicit CTopTenRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CTopTenRplyMsg(const CTopTenRplyMsg&) = delete;
    CTopTenRplyMsg& operator=(const CTopTenRplyMsg&) = delete;

    static const CFieldTable& Fields();

    CStringA Sym; // the list's name
    char Exch = 0;
    std::vector<CStringA> SymList; // in list order; empty entries do not travel
};

// A change of a list, pushed to the windows registered under its name.
class CTopTenMsg : public CTableMsg<CTopTenMsg, MsgTypes::TopTenMsg> {
public:
    CTopTenMsg() { Clear(); }
    explicit CTopTenMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CTopTenMsg(const CTopTenMsg&) = delete;
    CTopTenMsg& operator=(const CTopTenMsg&) = delete;

    static const CFieldTable& Fields();
    // An empty Object is set to Sym: the list's name is what receivers
    // registered for.
    void PrepareEncode();

    CStringA Sym;
    char Exch = 0;
    std::vector<CStringA> SymList;
};

// One entry of a most active list. The server gives the fields their
// meaning; they are carried here as they come. On the wire a packed record
// (BinRecord.h: 2-byte length, 4-byte mask) whose prices are EncodePrice
// integers of the reply's PriceDisplay.
class CMostActiveItem {
public:
    // The smallest record (its length and an empty mask's length), and the
    // most one reply may hold: far longer than any list a server sends, and
    // short enough that a forged count in a small compressed frame cannot
    // make the receiver allocate without bound.
    static constexpr int LeastBytes = 3;
    static constexpr int MaxPerReply = 1 << 16;

    CMostActiveItem() = default; // the members' initializers are the defaults Clear sets
    CMostActiveItem(const CMostActiveItem&) = default;
    explicit CMostActiveItem(const CMostActiveItem* other)
    {
        if (other)
            *this = *other;
    }
    CMostActiveItem& operator=(const CMostActiveItem&) = default;
    CMostActiveItem& operator=(const CMostActiveItem* other)
    {
        if (other)
            *this = *other;
        return *this;
    }
    virtual ~CMostActiveItem() = default;

    static const CBinFieldTable& Fields();
    void Clear() { *this = CMostActiveItem(); }
    // Appends the record; its length (at most 65535), or -1 with nothing
    // appended.
    int QelEncode(std::string& out, int priceDisplay) const;
    int QelEncode(CStringA& out, int priceDisplay) const { return QelEncode(out.Std(), priceDisplay); }
    // Reads the record at `p` (never past `end`): the value of its length
    // field, by which the caller steps on, or -1 when it is malformed or
    // runs past `end`.
    int QelDecode(const BYTE* p, const BYTE* end, int priceDisplay);

    CStringA Text1;       // at most 255 characters travel
    int Number1 = 126;
    int Number2 = 0;
    double Price1 = 0;
    double Price2 = 0;
    int Number3 = 0;
    int Number4 = 0;
    int Number5 = 0;
    double Price3 = 0;
    double Price4 = 0;
    double Price5 = 0;
    double Price6 = 0;
    int Number6 = 0;
    CStringA Text2;       // at most 255 characters travel
};

class CMostActiveRqstMsg : public CTableMsg<CMostActiveRqstMsg, MsgTypes::MostActiveRqstMsg> {
public:
    CMostActiveRqstMsg()
    {
        Clear();
        Object = "-MA-";
    }
    explicit CMostActiveRqstMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CMostActiveRqstMsg(const CMostActiveRqstMsg&) = default;
    CMostActiveRqstMsg& operator=(const CMostActiveRqstMsg&) = default;

    static const CFieldTable& Fields();
    void PrepareEncode(); // fills an empty Object

    CStringA Sym;
};

class CMostActiveRplyMsg : public CTableMsg<CMostActiveRplyMsg, MsgTypes::MostActiveRplyMsg, qel::codec::Compressible> {
public:
    CMostActiveRplyMsg()
    {
        Clear();
        Compressed = true;
    }
    explicit CMostActiveRplyMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CMostActiveRplyMsg(const CMostActiveRplyMsg&) = delete;
    CMostActiveRplyMsg& operator=(const CMostActiveRplyMsg&) = delete;

    static const CFieldTable& Fields();

    void AddMostActiveItem(CMostActiveItem* item) { Items.Add(item); } // takes ownership
    int GetMostActiveItemCount() const { return Items.GetCount(); }
    // One cursor serves both directions: GetNext returns the item at the
    // cursor and moves it on, GetPrev returns it and moves it back.
    CMostActiveItem* GetFirstMostActiveItem() const
    {
        m_cursor = 0;
        return GetNextMostActiveItem();
    }
    CMostActiveItem* GetNextMostActiveItem() const { return InRange() ? Items.At(m_cursor++) : nullptr; }
    CMostActiveItem* GetLastMostActiveItem() const
    {
        m_cursor = Items.GetCount() - 1;
        return GetPrevMostActiveItem();
    }
    CMostActiveItem* GetPrevMostActiveItem() const { return InRange() ? Items.At(m_cursor--) : nullptr; }

    CStringA Sym;
    int PriceDisplay = 14; // of the records' prices; travels before them
    CItemList<CMostActiveItem> Items;

private:
    bool InRange() const { return m_cursor >= 0 && m_cursor < Items.GetCount(); }
    mutable int m_cursor = 0;
};
