#include "FrontEnd/Messages/RegistrationMsgs.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

// ---------------------------------------------------------------------------
// CRegisterMsg

const CFieldTable& CRegisterMsg::Fields()
{
    using M = CRegisterMsg;
    static const CFieldTable table = {
        // "19=0~" travels too: it is what makes the request an unsubscribe.
        FieldBool(MsgTags::Registering, &M::Registering).Always().Read(BoolRead::Exactly1),
        FieldStringList(MsgTags::RegisterObject, &M::ObjectList),
        FieldIntList(MsgTags::RegisterMsgType, &M::MsgTypeList),
    };
    return table;
}

// ---------------------------------------------------------------------------
// CRegistrationTable

void CRegistrationTable::SetAt(const CStringA& object, std::vector<MsgTypes> types)
{
    const auto [it, added] = m_index.emplace(object.Std(), m_objects.size());
    if (added)
        m_objects.push_back({object, std::move(types)});
    else
        m_objects[it->second].Types = std::move(types);
}

void CRegistrationTable::Add(const CStringA& object, MsgTypes type)
{
    const auto [it, added] = m_index.emplace(object.Std(), m_objects.size());
    if (added) {
        m_objects.push_back({object, {type}});
        return;
    }
    std::vector<MsgTypes>& types = m_objects[it->second].Types;
    if (std::find(types.begin(), types.end(), type) == types.end())
        types.push_back(type);
}

const std::vector<MsgTypes>* CRegistrationTable::Lookup(const CStringA& object) const
{
    const auto it = m_index.find(object.Std());
    return it == m_index.end() ? nullptr : &m_objects[it->second].Types;
}

// ---------------------------------------------------------------------------
// CRegistrationTableMsg
//
// The table body is flat, not nested items: each object item is closed
// before the list of its types follows, so the object a list belongs to is
// the last one read. No field table can say that; the body is written and
// read here.
//
//   23=5~ { 25=6~3=object~26=6~ 23=3~ { 25=4~2=type~26=4~ } 24=3~ } 24=5~

bool CRegistrationTableMsg::QelEncode(CStringA& frame)
{
    return CBaseMsg::QelEncode(frame) && QelFinalEncode(frame);
}

bool CRegistrationTableMsg::QelEncode(CStringA& frame, const CRegistrationTable& table,
                                      const std::vector<CStringA>* filter)
{
    if (!CBaseMsg::QelEncode(frame))
        return false;
    std::unordered_set<std::string> wanted;
    if (filter)
        for (const CStringA& object : *filter)
            wanted.insert(object.Std());
    std::string body;
    body.reserve(2048);
    CFieldWriter w(body);
    w.Int(MsgTags::BeginList, ListTypes::ObjectList);
    for (const CRegistrationTable::CObjectTypes& entry : table) {
        const std::string& object = entry.Object.Std();
        // An empty object cannot be framed ("3=~" is malformed).
        if (object.empty() || object.find('@') != std::string::npos || (filter && !wanted.count(object)))
            continue;
        w.Int(MsgTags::BeginListItem, ListTypes::ObjectItem);
        w.String(MsgTags::Object, object);
        w.Int(MsgTags::EndListItem, ListTypes::ObjectItem);
        w.Int(MsgTags::BeginList, ListTypes::MsgTypeList);
        for (MsgTypes type : entry.Types) {
            w.Int(MsgTags::BeginListItem, ListTypes::MsgTypeItem);
            w.Int(MsgTags::MsgType, type);
            w.Int(MsgTags::EndListItem, ListTypes::MsgTypeItem);
        }
        w.Int(MsgTags::EndList, ListTypes::MsgTypeList);
    }
    w.Int(MsgTags::EndList, ListTypes::ObjectList);
    if (!w.Ok()) {
        frame.Empty();
        return false;
    }
    return AppendBodyAndFinish(frame, body, {});
}

bool CRegistrationTableMsg::QelDecode(const char*)
{
    std::string inflated;
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!BodyText(inflated, begin, end, {}))
        return false;
    std::string object;                           // the object the next list belongs to
    std::optional<std::vector<MsgTypes>> types;   // the open list of types
    bool itemOpen = false;                        // a type item is open ...
    MsgTypes type = MsgTypes::Unknown;            // ... with this type
    CFieldCursor in(begin, end);
    for (;;) {
        const int r = in.Next();
        if (r == 0)
            return true;
        if (r < 0)
            return false;
        const std::string_view v = in.Value();
        const int listType = qel::fields::ParseInt(v);
        switch (in.Tag()) {
        case MsgTags::Object: object.assign(v.data(), v.size()); break;
        case MsgTags::BeginList:
            if (listType == ListTypes::MsgTypeList)
                types.emplace(); // a list never stored is dropped
            break;
        case MsgTags::BeginListItem:
            if (listType == ListTypes::MsgTypeItem) {
                itemOpen = true;
                type = MsgTypes::Unknown;
            }
            break;
        case MsgTags::MsgType:
            if (itemOpen)
                type = static_cast<MsgTypes>(qel::fields::ParseInt(v));
            break;
        case MsgTags::EndListItem:
            // An item closed once is added once; a second 26 adds nothing.
            if (listType == ListTypes::MsgTypeItem && itemOpen && types) {
                types->push_back(type);
                itemOpen = false;
            }
            break;
        case MsgTags::EndList:
            if (listType == ListTypes::MsgTypeList) {
                if (types) {
                    Table.SetAt(CStringA(object), std::move(*types));
                    types.reset();
                }
                object.clear();
            }
            break;
        default: QelDecodeCommonInfo(in.Tag(), v); break;
        }
    }
}
