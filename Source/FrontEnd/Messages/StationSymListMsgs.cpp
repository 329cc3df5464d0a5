/*
 * Each Fields table pairs tags with members, and the CTableMsg and CTableItem bases use it to
 * clear, write and read them, so the station classes add only an Object preset and a check before
 * encoding. The ETF and UTP list has no table: its QelEncode and QelDecode handle a binary body by
 * hand and must be changed together, byte for byte.
 */
#include "FrontEnd/Messages/StationSymListMsgs.h"

#include "FrontEnd/Messages/BinCode.h"
#include "FrontEnd/Messages/BinFields.h"

// ---------------------------------------------------------------------------
// CStationSymListRqstMsg

const CFieldTable& CStationSymListRqstMsg::Fields()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const CFieldTable table = {
        FieldString(MsgTags::Station, &CStationSymListRqstMsg::Station),
    };
    return table;
}

// CTableMsg::QelEncode calls this through the derived type, not virtually; under another name the
// empty base version would run instead.
void CStationSymListRqstMsg::PrepareEncode()
{
    if (Object.IsEmpty())
        Object = "-STATIONSYMLIST-";
}

// ---------------------------------------------------------------------------
// CStationSymListRplyMsg

const CFieldTable& CStationSymItem::Fields()
{
    using I = CStationSymItem;
    static const CFieldTable table = {
        // The first row starts a new item on decode (the list has no
        // brackets); 29, 355 and 299 before the first 34 are ignored.
        FieldString(MsgTags::Station, &I::Station).Always(),
        FieldString(MsgTags::Sym, &I::Sym).Always(),
        FieldString(MsgTags::PrimeBkr, &I::PrimeBkr),
        FieldInt(MsgTags::Flags, &I::Flags),
    };
    return table;
}


const CFieldTable& CStationSymListRplyMsg::Fields()
{
    static const CFieldTable table = {
        FieldItems(0, &CStationSymListRplyMsg::Items).Unbracketed().MaxItems(CStationSymItem::MaxPerList),
    };
    return table;
}

bool CStationSymListRplyMsg::QelEncode(CStringA& frame)
{
    // One bad item refuses the whole reply, before anything is encoded. An empty list passes.
    for (const auto& item : Items) {
        if (item->Station.IsEmpty() || item->Sym.IsEmpty()) {
            frame.Empty();
            return false;
        }
    }
    return CTableMsg::QelEncode(frame);
}

// ---------------------------------------------------------------------------
// CEtfUtpListMsg

static constexpr CBodyOptions EtfUtpListCodec{.compressible = true};

bool CEtfUtpListMsg::QelEncode(CStringA& frame)
{
    if (EtfUtpList.size() > MaxEntries) {
        frame.Empty();
        return false;
    }
    // The base starts the frame; the body is appended to it at the end.
    if (!CBaseMsg::QelEncode(frame))
        return false;
    std::string body;
    CBinWriter w(body);
    // An empty list gives the bytes 01 00 with no count; a list holding only "SPY" gives 01 01, 01
    // 00, 03 and the three characters.
    w.PutByte(1);
    w.PutByte(EtfUtpList.empty() ? 0x00 : 0x01);
    if (!EtfUtpList.empty()) {
        w.PutUInt16(static_cast<unsigned>(EtfUtpList.size()));
        for (const CStringA& entry : EtfUtpList)
            w.PutString(entry.Std());
    }
    return AppendBodyAndFinish(frame, body, EtfUtpListCodec);
}

bool CEtfUtpListMsg::QelDecode(const char*)
{
    std::string inflated;
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!BodyText(inflated, begin, end, EtfUtpListCodec))
        return false;
    // A compressed body is read from the inflated text, so that string must outlive the reader.
    if (!Compressed) {
        // Reasons stand between the routing part and a plain body.
        begin = reinterpret_cast<const char*>(BinaryTail(*this));
        if (!begin)
            return false;
    }
    CBinReader in(reinterpret_cast<const BYTE*>(begin), reinterpret_cast<const BYTE*>(end));
    if (in.Left() == 0)
        return true; // an empty body holds an empty list
    BYTE maskLen = 0;
    BYTE mask = 0;
    if (!in.GetByte(maskLen))
        return false;
    // One mask byte is used and the others skipped: length 3 reads one and skips two. Length 0
    // leaves the mask 0, which means no list.
    if (maskLen > 0 && (!in.GetByte(mask) || !in.Skip(maskLen - 1u)))
        return false;
    if (!(mask & 0x01))
        return true;
    unsigned count = 0;
    if (!in.GetUInt16(count))
        return false;
    // The count is not used to reserve memory, so a large count over a short body ends at the
    // first entry that cannot be read.
    for (unsigned i = 0; i < count; ++i) {
        CStringA entry;
        if (!in.GetString(entry))
            return false;
        EtfUtpList.push_back(std::move(entry));
    }
    return true;
}
