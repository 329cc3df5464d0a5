// The station configuration: what the logged-in station may do and see
// (quote entitlements, feature words, limits, region flags), its personal
// data, the credentials of an external equity service and any number of
// further settings as key and value pairs. The connect server sends it after
// login; Manager passes its stored one on to the satellite programs.
//
// The configuration carries a password (EqpPassword): it travels as the
// protocol has it, but the readable text (ToString) shows it as "***".
#pragma once

#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/StationRows.h"
#include "FrontEnd/Messages/TableMsg.h"

// One further setting.
class CStationConfigItem : public CTableItem<CStationConfigItem, 1024> {
public:
    CStationConfigItem() { Clear(); }
    CStationConfigItem(const CStationConfigItem&) = default;
    CStationConfigItem& operator=(const CStationConfigItem&) = default;

    static const CFieldTable& Fields();

    CStringA Key;
    CStringA Value;
};

class CStationConfigMsg : public CTableMsg<CStationConfigMsg, MsgTypes::StationConfigMsg,
                                           qel::codec::AdminCompressible>,
                          public CStationSettingFields {
public:
    // Far more settings than any station has, and few enough that a forged
    // frame cannot make the receiver allocate without bound.
    static constexpr int MaxItems = 1 << 16;

    CStationConfigMsg() { Clear(); }
    explicit CStationConfigMsg(CBaseMsg* received) : CTableMsg(received) { Clear(); }
    CStationConfigMsg(const CStationConfigMsg&) = delete;
    CStationConfigMsg& operator=(const CStationConfigMsg&) = delete;

    static const CFieldTable& Fields();
    void PrepareEncode(); // an empty Object becomes Station + "-S"
    void PrepareDecode(); // no setting current before the first 147 // the item cursor back to its start
    // The configuration as readable text, the password masked.
    CStringA ToString() const;

    void AddStationConfigItem(CStationConfigItem* item) { StationConfigItems.Add(item); } // takes ownership
    int GetStationConfigItemCount() const { return StationConfigItems.GetCount(); }
    CStationConfigItem* GetFirstStationConfigItem() const { return StationConfigItems.GetFirst(); }
    CStationConfigItem* GetNextStationConfigItem() const { return StationConfigItems.GetNext(); }

    int EqQtyLmt = 0;
    double EqDollarLmt = 0;
    CItemList<CStationConfigItem> StationConfigItems;

private:
    // The setting whose Value a 147 field sets on receipt; none after it got
    // one (-1).
    int m_current = -1;
};
