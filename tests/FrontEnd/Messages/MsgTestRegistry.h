// The shared test registry of message classes. Each class registers once
// (in its family's test file); the registry's tests then run over every
// class: a filled object must survive encode, receipt and decode unchanged,
// and mutated frames must be rejected or read without harm (the fuzz test).
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct CMsgCodecEntry {
    const char* name = "";
    // A new object of the class, as its default constructor leaves it.
    std::function<std::unique_ptr<CBaseMsg>()> make;
    // The constructor from a received message (takes the raw frame over).
    std::function<std::unique_ptr<CBaseMsg>(CBaseMsg* received)> fromReceived;
    // Sets a value other than the default in every field that travels.
    std::function<void(CBaseMsg&)> fill;
    // Whether two objects hold the same class fields; describes the first
    // difference.
    std::function<bool(const CBaseMsg&, const CBaseMsg&, std::string*)> equal;
    // Encodes the object into `frame` (text form by default: QelEncode).
    std::function<bool(CBaseMsg&, CStringA& frame)> encode;
    // The class compresses its list body when Compressed is set: the round
    // trip is run both ways.
    bool compressible = false;
    // Decodes a received object (null: its QelDecode). Binary classes set
    // their QelDecode2 here, with `encode` writing the binary frame.
    std::function<bool(CBaseMsg&)> decode;
    // The class travels in the binary form, whose base block carries only
    // Object and Instrument of the routing members.
    bool binary = false;
    // The Object the encoder always writes, whatever was set (null: the
    // Object set survives the round trip).
    const char* fixedObject = nullptr;
};

// The entry's decode of a received object: `decode`, else QelDecode.
inline bool DecodeEntry(const CMsgCodecEntry& e, CBaseMsg& m)
{
    return e.decode ? e.decode(m) : m.QelDecode(nullptr);
}

std::vector<CMsgCodecEntry>& MsgCodecRegistry();
// For `static const bool registered = RegisterMsgCodec(...);` in a test file.
bool RegisterMsgCodec(CMsgCodecEntry entry);

// Sets every table row to a value that is not its default and that its form
// can carry back (items: two filled items per list). Custom rows are left to
// the class's own fill.
void FillRows(const CFieldTable& table, void* obj, int seed = 0);

template <class T> void FillFields(T& obj, int seed = 0)
{
    FillRows(T::Fields(), &obj, seed);
}

// The entry of a table-driven class: default construction, the constructor
// from a CBaseMsg*, FillFields and FieldsEqual over T::Fields(). Change
// `fill`, `equal` or `encode` afterwards for classes with hand-written parts.
template <class T> CMsgCodecEntry TableCodec(const char* name, bool compressible = false)
{
    CMsgCodecEntry e;
    e.name = name;
    e.compressible = compressible;
    e.make = [] { return std::unique_ptr<CBaseMsg>(new T()); };
    e.fromReceived = [](CBaseMsg* received) { return std::unique_ptr<CBaseMsg>(new T(received)); };
    e.fill = [](CBaseMsg& m) { FillFields(static_cast<T&>(m)); };
    e.equal = [](const CBaseMsg& a, const CBaseMsg& b, std::string* diff) {
        return FieldsEqual(T::Fields(), static_cast<const T&>(a), static_cast<const T&>(b), diff);
    };
    e.encode = [](CBaseMsg& m, CStringA& frame) { return m.QelEncode(frame); };
    return e;
}

// What the socket does with a complete frame: a bare CBaseMsg of type 0
// with MsgLen, MsgBodyLen, MsgType, Encoding and BodyOffset, a copy of the
// frame as RawMsg and the routing part (text) or base block (binary)
// decoded. Null when the socket would reject the frame.
std::unique_ptr<CBaseMsg> ReceiveFrame(const char* data, int length);
inline std::unique_ptr<CBaseMsg> ReceiveFrame(const CStringA& frame)
{
    return ReceiveFrame(frame.GetString(), frame.GetLength());
}

// A text frame around `body` (everything behind the header), as a peer
// writes it.
std::string TextFrame(int msgType, const std::string& body);

// The received object of class T: ReceiveFrame, T's constructor from the
// CBaseMsg*, QelDecode; null when any step fails.
template <class T> std::unique_ptr<T> Receive(const std::string& frame)
{
    auto received = ReceiveFrame(frame.data(), static_cast<int>(frame.size()));
    if (!received)
        return nullptr;
    auto m = std::make_unique<T>(received.get());
    if (!m->QelDecode(nullptr))
        return nullptr;
    return m;
}

// Bytes written as numbers (packed records, binary bodies), and bytes shown
// as "0C 02 18 00" for comparisons that say where they differ.
std::string ByteString(std::initializer_list<int> bytes);
std::string HexOf(std::string_view bytes);

// Decodes `frame` as class `entry` the way a receiver does: ReceiveFrame,
// the constructor from the CBaseMsg*, QelDecode. Null when any step fails.
std::unique_ptr<CBaseMsg> DecodeAs(const CMsgCodecEntry& entry, const char* data, int length);
