// CSettings: the data files of the working folder: fees, interest rates,
// destination information and listing exchanges.
//
// UTF-16 text, one record a line, empty lines skipped, numbers with a
// decimal point whatever the user's locale. A line longer than its format
// allows is skipped whole. Every file is written whole through a temporary
// file and a rename: a write that fails shows "Could not open %s for
// writing" and leaves the old file.
#include "FrontEnd/Manager/core/app/settings/Settings.h"

#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/settings/SettingsStrings.h"
#include "FrontEnd/Manager/core/app/settings/SettingsSupport.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ListExchInfo.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/core/cache/PsFee.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Locale.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"

#include <vector>

namespace {

constexpr LPCTSTR FeesFile = _T(".\\$QelFees.dat");
constexpr LPCTSTR IntRatesFile = _T(".\\$QelIntRates.dat");
constexpr LPCTSTR DestInfoFile = _T(".\\$QelDestInfo.dat");
constexpr LPCTSTR ListExchFile = _T(".\\$QelListExchInfo.dat");
constexpr LPCTSTR DestInfoMarker = _T("*SelectDests");
constexpr int MaxRecordLine = 1023;
constexpr int MaxRateLine = 103;

bool FileExists(LPCTSTR name) { return GetFileAttributes(name) != INVALID_FILE_ATTRIBUTES; }

double ReadNumber(const CString& text) { return ParseDouble(qel::WideToAnsi(text).GetString()); }

// The setting records of the fee file.
CString SettingRecord(LPCTSTR name, double first, double second = 0)
{
    CPsFee record;
    record.Name = name;
    record.Billable = first;
    record.NonBillable = second;
    return record.Encode();
}

// An older "name,v1,...,v7" schedule ("%[^,],%lf,..."): the values that do
// not parse, and all after them, stay 0.
void ParseOldSchedule(const CString& text, CPsFee& fee)
{
    fee.Clear();
    const int comma = text.Find(L',');
    fee.Name = comma < 0 ? text : text.Left(comma);
    if (comma < 0)
        return;
    double CPsFee::*const values[] = {&CPsFee::Billable, &CPsFee::NonBillable, &CPsFee::AddLiq, &CPsFee::RemoveLiq,
                                      &CPsFee::RoutedOut, &CPsFee::PctNotionalUnder, &CPsFee::PctNotionalOver};
    CString rest = text.Mid(comma + 1);
    for (auto value : values) {
        const int next = rest.Find(L',');
        CString piece = next < 0 ? rest : rest.Left(next);
        piece.TrimLeft();
        if (piece.IsEmpty() || !(iswdigit(piece[0]) || piece[0] == L'-' || piece[0] == L'+' || piece[0] == L'.'))
            return;
        fee.*value = ReadNumber(piece);
        if (next < 0)
            return;
        rest = rest.Mid(next + 1);
    }
}

} // namespace

BOOL CSettings::WriteDataFile(LPCTSTR fileName, const CString& text)
{
    if (WriteUnicodeTextFile(fileName, text))
        return TRUE;
    CString message;
    message.Format(LoadResString(SettingsIds::CannotWrite).GetString(), fileName);
    Hosted().ShowError(message);
    return FALSE;
}

// --- Fees -----------------------------------------------------------------------

void CSettings::ClearFees() { qel::settings::DeleteValues(FeeMap); }

void CSettings::ConvertFeeSettings()
{
    if (FileExists(FeesFile))
        return;
    const CString lastIni = LastIni();
    TCHAR buffer[255];
    ReadProfileValue(_T("PositionSummary-0"), _T("CommRates"), _T(""), buffer, 255, lastIni);
    CString rates = buffer;
    CString text;
    for (int tilde; (tilde = rates.Find(L'~')) >= 0; rates = rates.Mid(tilde + 1)) {
        CPsFee fee;
        ParseOldSchedule(rates.Left(tilde), fee);
        text += fee.Encode() + _T("\n");
    }
    auto number = [&](LPCTSTR key, LPCTSTR def) {
        return ReadNumber(GetPrivateProfileString(_T("PositionSummary-0"), key, def, lastIni));
    };
    const bool secFee = GetPrivateProfileInt(_T("PositionSummary-0"), _T("SecFee"), 0, lastIni) != 0;
    text += SettingRecord(_T("SecFee"), secFee ? 1 : 0) + _T("\n");
    text += SettingRecord(_T("SecRate"), number(_T("SecRate"), _T("15.3"))) + _T("\n");
    text += SettingRecord(_T("EquityComm"), number(_T("EquityComm"), _T("0"))) + _T("\n");
    text += SettingRecord(_T("FutureComm"), number(_T("FutureComm"), _T("0"))) + _T("\n");
    WriteDataFile(FeesFile, text);
}

void CSettings::LoadFees()
{
    std::vector<CString> lines;
    if (!ReadUnicodeTextLines(FeesFile, lines, MaxRecordLine))
        return;
    ClearFees();
    for (const CString& line : lines) {
        CPsFee record;
        record.Decode(line);
        const CString& name = record.Name;
        if (name == _T("SecFee"))
            SecFee = record.Billable != 0;
        else if (name == _T("SecRate"))
            SecRate = record.Billable;
        else if (name == _T("FutureComm"))
            FutureComm = record.Billable;
        else if (name == _T("OptionsComm"))
            OptionsComm = record.Billable;
        else if (name == _T("MinPerOrder"))
            MinPerOrder = record.Billable;
        else if (name == _T("EquityComm")) {
            EquityComm = record.Billable;
            EquityCommUnit = static_cast<int>(record.NonBillable);
        } else {
            CPsFee* old = nullptr;
            if (FeeMap.Lookup(name, old))
                delete old;
            FeeMap.SetAt(name, new CPsFee(record));
        }
    }
}

BOOL CSettings::SaveFees()
{
    CString text;
    for (POSITION pos = FeeMap.GetStartPosition(); pos != nullptr;) {
        CString name;
        CPsFee* fee = nullptr;
        FeeMap.GetNextAssoc(pos, name, fee);
        if (!fee->Name.IsEmpty())
            text += fee->Encode() + _T("\n");
    }
    text += SettingRecord(_T("SecFee"), SecFee ? 1 : 0) + _T("\n");
    text += SettingRecord(_T("SecRate"), SecRate) + _T("\n");
    text += SettingRecord(_T("EquityComm"), EquityComm, EquityCommUnit) + _T("\n");
    text += SettingRecord(_T("FutureComm"), FutureComm) + _T("\n");
    text += SettingRecord(_T("OptionsComm"), OptionsComm) + _T("\n");
    text += SettingRecord(_T("MinPerOrder"), MinPerOrder) + _T("\n");
    return WriteDataFile(FeesFile, text);
}

const CPsFee* CSettings::FindFee(const CString& dest) const
{
    CPsFee* fee = nullptr;
    if (FeeMap.Lookup(dest, fee) || FeeMap.Lookup(_T("*"), fee))
        return fee;
    return nullptr;
}

// --- Interest rates -------------------------------------------------------------

void CSettings::LoadIntRates()
{
    CBaseCache* cache = Hosted().Cache();
    std::vector<CString> lines;
    if (!cache || !ReadUnicodeTextLines(IntRatesFile, lines, MaxRateLine))
        return;
    cache->m_mapIntRates.RemoveAll();
    for (const CString& line : lines) {
        const int comma = line.Find(L',');
        if (comma <= 0)
            continue;
        CString rate = line.Mid(comma + 1);
        rate.TrimLeft();
        if (rate.IsEmpty() || !(iswdigit(rate[0]) || rate[0] == L'-' || rate[0] == L'+' || rate[0] == L'.'))
            continue;
        cache->m_mapIntRates.SetAt(line.Left(comma), ReadNumber(rate));
    }
}

BOOL CSettings::SaveIntRates()
{
    CBaseCache* cache = Hosted().Cache();
    if (!cache)
        return FALSE;
    CString text;
    for (POSITION pos = cache->m_mapIntRates.GetStartPosition(); pos != nullptr;) {
        CString name;
        double rate = 0;
        cache->m_mapIntRates.GetNextAssoc(pos, name, rate);
        if (name.IsEmpty())
            continue;
        char number[32];
        FormatDouble(number, sizeof number, rate, 4, 'f');
        text += name + _T(",") + CString(number) + _T("\n");
    }
    return WriteDataFile(IntRatesFile, text);
}

// --- Destination information -------------------------------------------------------

void CSettings::InsertDestInfo(CPropDestItemEx* record, bool sorted)
{
    CBaseCache* cache = Hosted().Cache();
    if (!cache) {
        delete record;
        return;
    }
    auto& list = cache->m_listPropDest;
    if (!sorted && record->Dest != "*") {
        list.AddTail(record);
        return;
    }
    // By name (character codes), then by the instrument type's text.
    const CString type = GetInstrumentText(static_cast<unsigned char>(record->Instrument));
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr; list.GetNext(pos)) {
        const CPropDestItemEx* other = list.GetAt(pos);
        const int byName = other->Dest.Compare(record->Dest);
        if (byName > 0 ||
            (byName == 0 && GetInstrumentText(static_cast<unsigned char>(other->Instrument)).Compare(type) >= 0)) {
            list.InsertBefore(pos, record);
            return;
        }
    }
    list.AddTail(record);
}

int CSettings::LoadDestInfo(const CPropDestListRplyMsg& reply)
{
    std::vector<CString> lines;
    if (!ReadUnicodeTextLines(DestInfoFile, lines, MaxRecordLine)) {
        SaveDestInfo();
        return 1;
    }
    bool sorted = true;
    bool marker = false;
    for (const CString& line : lines) {
        if (line[0] == L'*') {
            sorted = false;
            marker = true;
            continue;
        }
        auto* record = new CPropDestItemEx;
        record->Decode(line);
        bool granted = false;
        for (const CPropDestItem* item = reply.PropDestItems.GetFirst(); item && !granted;
             item = reply.PropDestItems.GetNext())
            granted = item->Dest == record->Dest && item->Instrument == record->Instrument;
        if (granted)
            InsertDestInfo(record, sorted);
        else if (record->Dest == "*")
            InsertDestInfo(record, true);
        else
            delete record;
    }
    return marker ? 0 : 1;
}

BOOL CSettings::SaveDestInfo()
{
    CString text = CString(DestInfoMarker) + _T("\n");
    if (CBaseCache* cache = Hosted().Cache())
        for (POSITION pos = cache->m_listPropDest.GetHeadPosition(); pos != nullptr;)
            text += cache->m_listPropDest.GetNext(pos)->Encode() + _T("\n");
    return WriteDataFile(DestInfoFile, text);
}

// --- Listing exchanges -----------------------------------------------------------

namespace {
void PutListExch(CMap<CString, LPCWSTR, CListExchInfo*, CListExchInfo*>& map, CListExchInfo* record)
{
    const CString key = record->Key();
    CListExchInfo* old = nullptr;
    if (map.Lookup(key, old))
        delete old;
    map.SetAt(key, record);
}
} // namespace

void CSettings::LoadListExchInfo()
{
    CBaseCache* cache = Hosted().Cache();
    if (!cache)
        return;
    cache->ClearListExchInfo();
    std::vector<CString> lines;
    if (ReadUnicodeTextLines(ListExchFile, lines, MaxRecordLine)) {
        for (const CString& line : lines) {
            auto* record = new CListExchInfo;
            record->Decode(line);
            PutListExch(cache->m_mapListExchInfo, record);
        }
    } else {
        ConvertListExchSettings();
        SaveListExchInfo();
    }
    for (wchar_t type : {L'E', L'F', L'O', L'X', L'S'}) {
        CString key;
        key.Format(L"*_%c", type);
        CListExchInfo* found = nullptr;
        if (cache->m_mapListExchInfo.Lookup(key, found))
            continue;
        auto* record = new CListExchInfo;
        record->ListExch = _T("*");
        record->InstType = type;
        cache->m_mapListExchInfo.SetAt(key, record);
    }
}

void CSettings::ConvertListExchSettings()
{
    CBaseCache* cache = Hosted().Cache();
    if (!cache)
        return;
    const CString lastIni = LastIni();
    struct Row {
        LPCTSTR exchange, destKey, destDefault, coverKey, coverDefault;
    };
    const Row rows[] = {{_T("N"), _T("ListDest"), _T("NYSE"), _T("ListDestCvr"), _T("NYSE")},
                        {_T("T"), _T("OtcDest"), _T(""), _T("OtcDestCvr"), _T("ARCA")}};
    for (const Row& row : rows) {
        auto* record = new CListExchInfo;
        record->ListExch = row.exchange;
        record->InstType = L'E';
        TCHAR buffer[512];
        ReadProfileValue(_T("OES-General"), row.destKey, row.destDefault, buffer, 512, lastIni);
        record->Dest = buffer;
        ReadProfileValue(_T("OES-General"), row.coverKey, row.coverDefault, buffer, 512, lastIni);
        record->CoverDest = buffer;
        PutListExch(cache->m_mapListExchInfo, record);
    }
}

BOOL CSettings::SaveListExchInfo()
{
    CBaseCache* cache = Hosted().Cache();
    if (!cache)
        return FALSE;
    CString text;
    for (POSITION pos = cache->m_mapListExchInfo.GetStartPosition(); pos != nullptr;) {
        CString key;
        CListExchInfo* record = nullptr;
        cache->m_mapListExchInfo.GetNextAssoc(pos, key, record);
        text += record->Encode() + _T("\n");
    }
    return WriteDataFile(ListExchFile, text);
}
