// CSettings: the data files of the working folder: fees, interest rates,
// destination information and listing exchanges.
//
// UTF-16 text, one record a line, empty lines skipped, numbers with a
// decimal point whatever the user's locale. A line longer than its format
// allows is skipped whole. A record is read, and written, only when its
// line reads back as the same record (no "~" or NUL in a text, no number
// too long for the line): one that does not is skipped and logged, so that
// a save never writes what the next load would change or drop. Maps are
// written in the order of their keys, so that a file saved, loaded and
// saved again is the same file. Every file is written whole through a
// temporary file and a rename: a write that fails shows "Could not open %s
// for writing" and leaves the old file.
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/settings/SettingsFees.h"

#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/settings/SettingsStrings.h"
#include "FrontEnd/Manager/core/app/settings/SettingsSupport.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ListExchInfo.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/core/cache/PsFee.h"
#include "FrontEnd/Manager/core/cache/TaggedText.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "Platform/Core/Collections.h"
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
// LoadDestInfo tests just the leading "*" of this line, not the whole word.
constexpr LPCTSTR DestInfoMarker = _T("*SelectDests");
// Both line limits serve the reading of a file and the check before a line is written, so that a
// save cannot produce a line the next load finds too long.
constexpr int MaxRecordLine = 1023;
constexpr int MaxRateLine = 103;

// Asks for the attributes and does not open the file, so a file that is there but cannot be read
// still counts as existing. The conversions of older settings depend on that difference.
bool FileExists(LPCTSTR name) { return GetFileAttributes(name) != INVALID_FILE_ATTRIBUTES; }

double ReadNumber(const CString& text) { return ParseDouble(qel::WideToAnsi(text).GetString()); }

// The tagged text of a record and its reading, under either record's names.
template <class R> CString RecordText(const R& record) { return record.Encode(); }
template <class R> void ReadRecord(R& record, const CString& text) { record.Decode(text); }
// These plain overloads win over the templates above for CListExchInfo. They have to stay ahead of
// StorableLine, which would otherwise pick the Encode and Decode versions.
CString RecordText(const CListExchInfo& record) { return record.ToTaggedText(); }
void ReadRecord(CListExchInfo& record, const CString& text) { record.FromTaggedText(text); }

// The line of a tagged record, when it reads back as the same record.
template <class R> bool StorableLine(const R& record, CString& line)
{
    // `line` is filled before the check, so a caller that gets false still has the text to log.
    line = RecordText(record);
    return qel::tagged::ReadsBack(line, MaxRecordLine, [](const CString& text) {
        // A fresh record takes the decoded text, so that a field lost on the way cannot be hidden
        // by the value still held in `record`.
        R fresh;
        ReadRecord(fresh, text);
        return RecordText(fresh);
    });
}

void LogRefused(CSettingsHost& host, LPCTSTR fileName, const CString& line)
{
    CString text;
    text.Format(_T("%s: a record the file cannot carry is skipped: %s"), fileName, line.Left(80).GetString());
    host.WriteLog(text);
}

void AddFeeLine(CSettingsHost& host, CString& text, const CPsFee& fee)
{
    CString line;
    // The fee lines have their own check in qel::fees; the template above serves the destination
    // and exchange records.
    if (qel::fees::StorableLine(fee, line))
        text += line + _T("\n");
    else
        LogRefused(host, FeesFile, line);
}

// A line of the interest rate file ("%s,%.4lf") and its reading: the name up
// to the first comma, the rate behind it.
CString RateLine(const CString& name, double rate)
{
    // The largest double has 309 digits before the point; with a sign, the point, four decimals
    // and the closing NUL that is 316 characters, so 400 hold any finite rate. A text too long for
    // the file is refused later by StorableRate.
    char number[400];
    FormatDouble(number, sizeof number, rate, 4, 'f');
    return name + _T(",") + CString(number);
}

bool ReadRateLine(const CString& line, CString& name, double& rate)
{
    const int comma = line.Find(L',');
    // Covers both a line without a comma (-1) and one with an empty name (0). The outputs are set
    // only once the whole line is accepted.
    if (comma <= 0)
        return false;
    CString text = line.Mid(comma + 1);
    text.TrimLeft();
    // The first character decides whether there is a number to parse; without this test a word
    // behind the comma would go to the parser as a rate. "USD, 5.25" gives "USD" and 5.25,
    // "USD,n/a" is rejected.
    if (text.IsEmpty() || !(iswdigit(text[0]) || text[0] == L'-' || text[0] == L'+' || text[0] == L'.'))
        return false;
    name = line.Left(comma);
    rate = ReadNumber(text);
    return true;
}

bool StorableRate(const CString& name, double rate, CString& line)
{
    line = RateLine(name, rate);
    return qel::tagged::ReadsBack(line, MaxRateLine, [](const CString& text) {
        CString again;
        double value = 0;
        // The comparison is between texts of four decimals, so a rate with more decimals is not
        // refused for its rounding. A comma in the name is caught here: "A,B" with rate 1 becomes
        // "A,B,1.0000", which reads as name "A" with "B,1.0000" behind it, and the empty string
        // returned does not match.
        return ReadRateLine(text, again, value) ? RateLine(again, value) : CString();
    });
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
    // The order of these members is the order of the values in the old text; moving one would put
    // a value in the wrong fee.
    double CPsFee::*const values[] = {&CPsFee::Billable, &CPsFee::NonBillable, &CPsFee::AddLiq, &CPsFee::RemoveLiq,
                                      &CPsFee::RoutedOut, &CPsFee::PctNotionalUnder, &CPsFee::PctNotionalOver};
    CString rest = text.Mid(comma + 1);
    for (auto value : values) {
        const int next = rest.Find(L',');
        CString piece = next < 0 ? rest : rest.Left(next);
        piece.TrimLeft();
        // An empty piece ends the reading too: "ARCA,0.1,,0.3" sets Billable to 0.1 and leaves the
        // rest as Clear left them, the 0.3 included.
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
    // The save methods return this result as their own, and the user has then already seen the
    // error. A FALSE from a save that found no cache comes without a message.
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
    // An existing file is left alone, so the older keys cannot overwrite fees saved since. The
    // conversion writes the file and does not touch FeeMap; LoadFees brings the result into
    // memory.
    if (FileExists(FeesFile))
        return;
    const CString lastIni = LastIni();
    TCHAR buffer[255];
    ReadProfileValue(_T("PositionSummary-0"), _T("CommRates"), _T(""), buffer, 255, lastIni);
    CString rates = buffer;
    CString text;
    // Each schedule is closed by "~", and text behind the last one is not converted: "A,1~B,2~"
    // gives two records, "A,1~B,2" just the one for A.
    for (int tilde; (tilde = rates.Find(L'~')) >= 0; rates = rates.Mid(tilde + 1)) {
        CPsFee fee;
        ParseOldSchedule(rates.Left(tilde), fee);
        AddFeeLine(Hosted(), text, fee);
    }
    // Read as text and then parsed, because the integer profile call would lose the decimals of a
    // rate such as 15.3.
    auto number = [&](LPCTSTR key, LPCTSTR def) {
        return ReadNumber(GetPrivateProfileString(_T("PositionSummary-0"), key, def, lastIni));
    };
    const bool secFee = GetPrivateProfileInt(_T("PositionSummary-0"), _T("SecFee"), 0, lastIni) != 0;
    AddFeeLine(Hosted(), text, qel::fees::KeywordRecord(_T("SecFee"), secFee ? 1 : 0));
    AddFeeLine(Hosted(), text, qel::fees::KeywordRecord(_T("SecRate"), number(_T("SecRate"), _T("15.3"))));
    AddFeeLine(Hosted(), text, qel::fees::KeywordRecord(_T("EquityComm"), number(_T("EquityComm"), _T("0"))));
    AddFeeLine(Hosted(), text, qel::fees::KeywordRecord(_T("FutureComm"), number(_T("FutureComm"), _T("0"))));
    WriteDataFile(FeesFile, text);
}

void CSettings::LoadFees()
{
    std::vector<CString> lines;
    // A missing or unreadable file returns before anything is changed, so the fees and settings in
    // memory stay as they were.
    if (!ReadUnicodeTextLines(FeesFile, lines, qel::fees::MaxLine))
        return;
    std::vector<CPsFee> rows;
    // Starts from the current settings, so that one the reader does not touch is set back to the
    // value it had.
    CFeeSettings fees = GetFeeSettings(*this);
    qel::fees::ReadLines(lines, rows, fees, [this](const CString& line) { LogRefused(Hosted(), FeesFile, line); });
    SetFeeSettings(*this, fees);
    ReplaceFees(*this, rows);
}

void ReplaceFees(CSettings& settings, const std::vector<CPsFee>& rows)
{
    // The map owns its records through plain pointers, so pointers obtained earlier from FindFee
    // are dead after this call.
    settings.ClearFees();
    for (const CPsFee& row : rows) {
        CPsFee* old = nullptr;
        // SetAt would merely overwrite the pointer, so the earlier record of that name has to be
        // deleted first or it would leak. The map gets its own copy; `rows` stays the caller's.
        if (settings.FeeMap.Lookup(row.Name, old))
            delete old;
        settings.FeeMap.SetAt(row.Name, new CPsFee(row));
    }
}

BOOL CSettings::SaveFees()
{
    // Borrowed pointers: the records still belong to FeeMap, which must not change until the text
    // is built.
    std::vector<const CPsFee*> rows;
    for (const CString& name : qel::SortedKeys(FeeMap)) {
        CPsFee* fee = nullptr;
        FeeMap.Lookup(name, fee);
        rows.push_back(fee);
    }
    const CString text = qel::fees::FileText(rows, GetFeeSettings(*this),
                                             [this](const CString& line) { LogRefused(Hosted(), FeesFile, line); });
    return WriteDataFile(FeesFile, text);
}

// Must list the same members as SetFeeSettings. LoadFees and SaveFees pass the settings through
// this pair, so a member missing here would be saved with its default, and one missing there would
// not be loaded.
CFeeSettings GetFeeSettings(const CSettings& settings)
{
    CFeeSettings fees;
    fees.SecFee = settings.SecFee;
    fees.SecRate = settings.SecRate;
    fees.EquityComm = settings.EquityComm;
    fees.EquityCommUnit = settings.EquityCommUnit;
    fees.FutureComm = settings.FutureComm;
    fees.OptionsComm = settings.OptionsComm;
    fees.MinPerOrder = settings.MinPerOrder;
    return fees;
}

void SetFeeSettings(CSettings& settings, const CFeeSettings& fees)
{
    settings.SecFee = fees.SecFee;
    settings.SecRate = fees.SecRate;
    settings.EquityComm = fees.EquityComm;
    settings.EquityCommUnit = fees.EquityCommUnit;
    settings.FutureComm = fees.FutureComm;
    settings.OptionsComm = fees.OptionsComm;
    settings.MinPerOrder = fees.MinPerOrder;
}

const CPsFee* CSettings::FindFee(const CString& dest) const
{
    CPsFee* fee = nullptr;
    // The order matters: the destination's own record comes first, the "*" record stands in for a
    // destination without one, and null means that neither exists. With records "ARCA" and "*",
    // "ARCA" gets its own and "NYSE" gets "*". The record remains the map's.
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
    // Emptied only after the file has been read, so a failed read keeps the rates already in the
    // cache.
    cache->m_mapIntRates.RemoveAll();
    for (const CString& line : lines) {
        CString name, written;
        double rate = 0;
        // A line with no name or no number is passed over without a log entry; the log is for
        // those that parse but do not read back the same.
        if (!ReadRateLine(line, name, rate))
            continue;
        // Checks the line a save would write, not the one just read: "USD,5.25" is tested as
        // "USD,5.2500". The map keeps the rate as parsed.
        if (StorableRate(name, rate, written))
            cache->m_mapIntRates.SetAt(name, rate);
        else
            LogRefused(Hosted(), IntRatesFile, line);
    }
}

BOOL CSettings::SaveIntRates()
{
    CBaseCache* cache = Hosted().Cache();
    if (!cache)
        return FALSE;
    CString text;
    for (const CString& name : qel::SortedKeys(cache->m_mapIntRates)) {
        // ReadRateLine rejects an empty name, so such an entry could not be loaded again; it is
        // left out without being logged.
        if (name.IsEmpty())
            continue;
        double rate = 0;
        cache->m_mapIntRates.Lookup(name, rate);
        CString line;
        if (StorableRate(name, rate, line))
            text += line + _T("\n");
        else
            LogRefused(Hosted(), IntRatesFile, line);
    }
    return WriteDataFile(IntRatesFile, text);
}

// --- Destination information -------------------------------------------------------

void CSettings::InsertDestInfo(CPropDestItemEx* record, bool sorted)
{
    // Takes ownership of `record`: it ends up in the cache's list or, with no cache, is deleted
    // here. The caller must not use or delete it afterwards.
    CBaseCache* cache = Hosted().Cache();
    if (!cache) {
        delete record;
        return;
    }
    auto& list = cache->m_listPropDest;
    // In an unsorted list a record goes to the end, keeping the file's order. The "*" record is
    // placed by name even then; its character code, 42, is below those of digits and letters, so
    // it lands ahead of such names.
    if (!sorted && record->Dest != "*") {
        list.AddTail(record);
        return;
    }
    // By name (character codes), then by the instrument type's text; after
    // the records equal to it, so that equal records keep the order they
    // came in at every load.
    const CString type = GetInstrumentText(record->InstrumentType());
    // The step to the next position is left to the loop header, so `pos` still belongs to `other`
    // when InsertBefore uses it. With "ARCA" and "NYSE" in the list, "BATS" stops at "NYSE" and
    // goes in before it.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr; list.GetNext(pos)) {
        const CPropDestItemEx* other = list.GetAt(pos);
        const int byName = other->Dest.Compare(record->Dest);
        if (byName > 0 || (byName == 0 && GetInstrumentText(other->InstrumentType()).Compare(type) > 0)) {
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
        // With nothing to read, the file is written from the list now in the cache, and the result
        // is 1, as for a file without a marker.
        SaveDestInfo();
        return 1;
    }
    bool sorted = true;
    bool marker = false;
    for (const CString& line : lines) {
        // The marker switches sorting off for the lines behind it. SaveDestInfo writes it first,
        // so a saved file comes back in its own order, while a file without it is sorted. The
        // reader has skipped empty lines, so there is a first character to test.
        if (line[0] == L'*') {
            sorted = false;
            marker = true;
            continue;
        }
        auto* record = new CPropDestItemEx;
        record->Decode(line);
        CString written;
        if (!StorableLine(*record, written)) {
            LogRefused(Hosted(), DestInfoFile, line);
            delete record;
            continue;
        }
        bool granted = false;
        // A record counts as granted when the reply has an item with the same destination and
        // instrument. One with a nonzero WideInstrument skips the search and stays ungranted.
        for (const CPropDestItem* item = reply.PropDestItems.GetFirst();
             item && !granted && record->WideInstrument == 0; item = reply.PropDestItems.GetNext())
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
    // Without a cache the file holds the marker alone. The records follow in list order, not by
    // key, because that order is what the marker tells the next load to keep.
    CString text = CString(DestInfoMarker) + _T("\n");
    if (CBaseCache* cache = Hosted().Cache())
        for (POSITION pos = cache->m_listPropDest.GetHeadPosition(); pos != nullptr;) {
            CString line;
            if (StorableLine(*cache->m_listPropDest.GetNext(pos), line))
                text += line + _T("\n");
            else
                LogRefused(Hosted(), DestInfoFile, line);
        }
    return WriteDataFile(DestInfoFile, text);
}

// --- Listing exchanges -----------------------------------------------------------

namespace {
void PutListExch(CMap<CString, LPCWSTR, CListExchInfo*, CListExchInfo*>& map, CListExchInfo* record)
{
    // Takes ownership of `record`, which must not be in the map already: it would be deleted as
    // the old entry and then stored again.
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
    // Cleared before the file is read, unlike the interest rates: if the read fails, the old
    // records are gone and the defaults below fill in.
    cache->ClearListExchInfo();
    std::vector<CString> lines;
    if (ReadUnicodeTextLines(ListExchFile, lines, MaxRecordLine)) {
        for (const CString& line : lines) {
            auto* record = new CListExchInfo;
            record->FromTaggedText(line);
            CString written;
            if (StorableLine(*record, written)) {
                PutListExch(cache->m_mapListExchInfo, record);
            } else {
                LogRefused(Hosted(), ListExchFile, line);
                delete record;
            }
        }
    } else if (!FileExists(ListExchFile)) {
        // Only a first start carries the older keys over: a file that is
        // there but cannot be read is not replaced by them.
        ConvertListExchSettings();
        // Saved before the defaults below are added, so this first file holds just the converted
        // records; a later save writes the defaults as well.
        SaveListExchInfo();
    }
    // Makes sure that each of these five instrument types has a "*" record, adding one with no
    // destination set here when the file brought none.
    for (wchar_t type : {L'E', L'F', L'O', L'X', L'S'}) {
        CString key;
        // For type E this gives "*_E". A loaded record is stored under its Key(), so it is found
        // here only while both build the same form.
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
    // Both rows become records of type E. When the older keys are absent, "N" gets NYSE for both
    // destinations, while "T" gets an empty destination and ARCA for cover.
    const Row rows[] = {{_T("N"), _T("ListDest"), _T("NYSE"), _T("ListDestCvr"), _T("NYSE")},
                        {_T("T"), _T("OtcDest"), _T(""), _T("OtcDestCvr"), _T("ARCA")}};
    for (const Row& row : rows) {
        auto* record = new CListExchInfo;
        record->ListExch = row.exchange;
        record->InstType = L'E';
        TCHAR buffer[512];
        ReadProfileValue(_T("OES-General"), row.destKey, row.destDefault, buffer, 512, lastIni);
        // Taken into the record before the next read overwrites the shared buffer.
        record->Dest = buffer;
        ReadProfileValue(_T("OES-General"), row.coverKey, row.coverDefault, buffer, 512, lastIni);
        record->CoverDest = buffer;
        // Changes the cache only; LoadListExchInfo writes the file afterwards.
        PutListExch(cache->m_mapListExchInfo, record);
    }
}

BOOL CSettings::SaveListExchInfo()
{
    CBaseCache* cache = Hosted().Cache();
    if (!cache)
        return FALSE;
    CString text;
    for (const CString& key : qel::SortedKeys(cache->m_mapListExchInfo)) {
        CListExchInfo* record = nullptr;
        cache->m_mapListExchInfo.Lookup(key, record);
        CString line;
        // A refused record is left out of the file but stays in the cache, so it is lost at the
        // next load, not now.
        if (StorableLine(*record, line))
            text += line + _T("\n");
        else
            LogRefused(Hosted(), ListExchFile, line);
    }
    return WriteDataFile(ListExchFile, text);
}
