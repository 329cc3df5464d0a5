// Registration messages: a client subscribes to (or unsubscribes from)
// message types for objects with CRegisterMsg; CRegistrationTableMsg carries
// a process's registration table, object by object with its message types.
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/TableMsg.h"

#include <string>
#include <unordered_map>
#include <vector>

// Every object of the request is combined with every type of it.
class CRegisterMsg : public CTableMsg<CRegisterMsg, MsgTypes::RegisterMsg> {
public:
    CRegisterMsg() {}
    explicit CRegisterMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CRegisterMsg(const CRegisterMsg&) = delete;
    CRegisterMsg& operator=(const CRegisterMsg&) = delete;

    static const CFieldTable& Fields();

    // With `addSuffix` the object is the station's: "-S" is appended to it.
    void AddObject(const CStringA& object, bool addSuffix = false)
    {
        ObjectList.push_back(addSuffix ? object + "-S" : object);
    }
    void AddMsgType(MsgTypes type) { MsgTypeList.push_back(type); }
    int GetObjectCount() const { return static_cast<int>(ObjectList.size()); }
    int GetMsgTypeCount() const { return static_cast<int>(MsgTypeList.size()); }
    void ClearObjects() { ObjectList.clear(); }
    void ClearMsgTypes() { MsgTypeList.clear(); }
    // Empties both lists; Registering keeps its value (so not the table's
    // reset, which would set it to false).
    void Clear()
    {
        ClearObjects();
        ClearMsgTypes();
    }

    bool Registering = true; // false: unsubscribe
    std::vector<CStringA> ObjectList;
    std::vector<MsgTypes> MsgTypeList;
};

// What a registration table message carries of a table: each object, in the
// table's order, with the message types it is subscribed to. Subscribers never
// travel. A serving process fills one from its own table to send it
// (CRegistration::FillTable, in the network library, which this library
// does not link).
class CRegistrationTable {
public:
    struct CObjectTypes {
        CStringA Object;
        std::vector<MsgTypes> Types;
    };

    CRegistrationTable() = default;
    CRegistrationTable(const CRegistrationTable&) = default;
    CRegistrationTable& operator=(const CRegistrationTable&) = default;
    virtual ~CRegistrationTable() = default;

    // Stores `types` under `object`, replacing an earlier list of the object
    // (which keeps its place in the order).
    void SetAt(const CStringA& object, std::vector<MsgTypes> types);
    // Adds `type` to the object's list (a type at most once per object).
    void Add(const CStringA& object, MsgTypes type);
    // The types of an object, or null when the table does not hold it.
    const std::vector<MsgTypes>* Lookup(const CStringA& object) const;
    int GetCount() const { return static_cast<int>(m_objects.size()); }
    bool IsEmpty() const { return m_objects.empty(); }
    void RemoveAll()
    {
        m_objects.clear();
        m_index.clear();
    }
    auto begin() const { return m_objects.begin(); }
    auto end() const { return m_objects.end(); }

private:
    std::vector<CObjectTypes> m_objects;
    std::unordered_map<std::string, std::size_t> m_index; // object -> position
};

class CRegistrationTableMsg : public CBaseMsg {
public:
    CRegistrationTableMsg() : CBaseMsg(MsgTypes::RegistrationTableMsg) {}
    explicit CRegistrationTableMsg(CBaseMsg* received) : CBaseMsg(MsgTypes::Unknown) { TransferData(received); }
    CRegistrationTableMsg(const CRegistrationTableMsg&) = delete;
    CRegistrationTableMsg& operator=(const CRegistrationTableMsg&) = delete;
    ~CRegistrationTableMsg() override = default;

    // The header and routing part only: the body holds no table.
    bool QelEncode(CStringA& frame) override;
    // Header, routing part and `table` (not the message's own). With a
    // filter, only the objects it names travel; objects that contain "@"
    // (quote subscriptions) never do. False, with `frame` emptied, when an
    // object cannot travel as a field value.
    bool QelEncode(CStringA& frame, const CRegistrationTable& table, const std::vector<CStringA>* filter = nullptr);
    // Fills Table (adding to what it holds).
    bool QelDecode(const char* text = nullptr) override;

    CRegistrationTable Table;
};
