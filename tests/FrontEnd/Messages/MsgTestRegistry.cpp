/*
 * Keeps the list of message classes under test and supplies what a round trip needs: sample
 * values, received frames and byte texts. Test files add entries during static initialisation, and
 * the registry's tests walk the list once main runs. FillRows sets an object through its field
 * table, while ReceiveFrame turns raw bytes into a bare message that DecodeAs hands to the entry's
 * constructor and decoder.
 */
#include "MsgTestRegistry.h"

#include <cstdio>

std::vector<CMsgCodecEntry>& MsgCodecRegistry()
{
    // Built on the first call, so a registration in another source file finds it ready whatever
    // order the files initialise in.
    static std::vector<CMsgCodecEntry> entries;
    return entries;
}

bool RegisterMsgCodec(CMsgCodecEntry entry)
{
    MsgCodecRegistry().push_back(std::move(entry));
    return true;
}

void FillRows(const CFieldTable& table, void* obj, int seed)
{
    for (const CFieldDef& d : table.Rows()) {
        if (!d.decode && d.kind != FieldKind::Items)
            continue; // not read back: stays at its default
        // Tag 12 with seed 0 gives "s12", 37 as Int, 'M' as Char and 12.25 as Double, so a value
        // read into the wrong field tends to show.
        const int n = d.tag + seed;
        switch (d.kind) {
        case FieldKind::String: {
            CStringA v;
            v.Format("s%d", n);
            *d.access.str(d.member, obj) = v;
            break;
        }
        case FieldKind::Int: {
            long long v = n * 3 + 1;
            // A value equal to omitInt would not test the field; if tag 12 omits 37, it gets 38.
            if (v == d.omitInt)
                ++v;
            d.access.setInt(d.member, obj, v);
            break;
        }
        case FieldKind::UInt: d.access.setInt(d.member, obj, 0x80000000LL + n); break; // the top half of the range
        case FieldKind::Char: {
            long long v = 'A' + n % 26;
            if (v == d.omitInt)
                v = 'a' + n % 26;
            d.access.setInt(d.member, obj, v);
            break;
        }
        case FieldKind::Bool: d.access.setInt(d.member, obj, d.omitInt ? 0 : 1); break;
        case FieldKind::Double: {
            double v = n + 0.25;
            if (v == d.omitDouble)
                v += 1;
            d.access.setDouble(d.member, obj, v);
            break;
        }
        case FieldKind::IntList:
            d.access.pushInt(d.member, obj, n);
            d.access.pushInt(d.member, obj, n + 1);
            break;
        case FieldKind::StringList:
            d.access.pushStr(d.member, obj, "a" + std::to_string(n));
            d.access.pushStr(d.member, obj, "b" + std::to_string(n));
            break;
        case FieldKind::Items:
            for (int i = 0; i < 2; ++i) {
                void* item = d.access.newItem();
                // Seeds differ per item (1 and 2 under seed 0), so swapped or repeated items
                // compare unequal; the recursion also fills lists inside items.
                FillRows(d.access.itemTable(), item, seed + 1 + i);
                d.access.pushItem(d.member, obj, item);
            }
            break;
        case FieldKind::Custom: break;
        }
    }
}

std::unique_ptr<CBaseMsg> ReceiveFrame(const char* data, int length)
{
    if (!data || length < 1)
        return nullptr;
    auto msg = std::make_unique<CBaseMsg>(MsgTypes::Unknown);
    if (data[0] == '2') {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(data);
        if (msg->QelDecodeHeader2(bytes, length) != 0 || msg->MsgLen > length)
            return nullptr;
        msg->RawMsg.Assign(data, msg->MsgLen);
        if (msg->MsgBodyLen > 0 && !msg->QelDecodeBase2())
            return nullptr;
        return msg;
    }
    int bodyLen = 0;
    int type = 0;
    // A stated length beyond the given bytes is refused, while surplus bytes are dropped: a body
    // of 10 in a buffer of 30 yields a 26-byte RawMsg.
    if (CBaseMsg::QelDecodeHeader(data, length, bodyLen, type) != 0 || bodyLen + CBaseMsg::HeaderLen > length)
        return nullptr;
    msg->MsgLen = bodyLen + CBaseMsg::HeaderLen;
    msg->MsgBodyLen = bodyLen;
    msg->MsgType = type;
    msg->Encoding = '1';
    msg->BodyOffset = CBaseMsg::HeaderLen;
    msg->RawMsg.Assign(data, msg->MsgLen);
    if (bodyLen > 0 && !msg->QelDecodeRoutingInfo())
        return nullptr;
    return msg;
}

std::string TextFrame(int msgType, const std::string& body)
{
    char header[CBaseMsg::HeaderLen + 1];
    // Five body bytes of type 6 give "1=000005~2=0006~". A body above 999999 bytes or a type above
    // 9999 would overflow the fixed width.
    std::snprintf(header, sizeof header, "1=%06d~2=%04d~", static_cast<int>(body.size()), msgType);
    return header + body;
}

std::string ByteString(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

std::string HexOf(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Taken as unsigned, since a negative char from 0x80 up would index outside the digits.
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::unique_ptr<CBaseMsg> DecodeAs(const CMsgCodecEntry& entry, const char* data, int length)
{
    std::unique_ptr<CBaseMsg> received = ReceiveFrame(data, length);
    if (!received)
        return nullptr;
    std::unique_ptr<CBaseMsg> msg = entry.fromReceived(received.get());
    if (!DecodeEntry(entry, *msg))
        return nullptr;
    return msg;
}
