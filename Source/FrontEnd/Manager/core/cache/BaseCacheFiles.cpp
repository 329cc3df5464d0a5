// The cache's data files: symbol information, symbol codes, spread names and
// broker codes (the last read as BrokerCodeFile.h says). All are UTF-16
// text (by the mark, little-endian without one), CR LF line ends; blank lines, lines holding a NUL and the white
// space opening a line are skipped; a line or a field longer than its limit
// skips the whole line, so that a cut field can never stand for another; a
// missing file gives an empty map and no message. The spreads file is read
// by CSpreadInfo::ReadDefinitions, as LoadByName reads it.
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/BrokerCodeFile.h"

#include "FrontEnd/Manager/core/cache/TaggedText.h"
#include "FrontEnd/Manager/net/SpreadInfo.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"

#include <functional>
#include <vector>

namespace {

// Hands each line that is not blank, its leading white space removed, to
// `line`; lines longer than `maxLength` are skipped.
// False when the file could not be read.
template <class F> bool ForEachLine(const wchar_t* fileName, int maxLength, F&& line)
{
    std::vector<CString> lines;
    if (!ReadUnicodeTextLines(fileName, lines))
        return false;
    for (CString& one : lines) {
        one.TrimLeft();
        if (!one.IsEmpty() && one.GetLength() <= maxLength)
            line(one);
    }
    return true;
}

constexpr int MaxSymInfoLine = 1023;

void LogRefused(const std::function<void(const CString&)>& log, LPCTSTR what, const CString& text)
{
    if (log)
        log(CString(_T("Symbol information: ")) + what + _T(" the file cannot carry is skipped: ") + text.Left(80));
}

// The line of a symbol record, when it reads back as the same record.
bool StorableSymInfo(const CSymInfo& info, CString& line)
{
    line = info.ToText();
    return qel::tagged::ReadsBack(line, MaxSymInfoLine, [](const CString& text) {
        CSymInfo fresh;
        fresh.FromText(text);
        return fresh.ToText();
    });
}

// The text before the comma at `from` or after, up to the next comma or the
// end (`all`: to the end); false when it is longer than `limit`.
bool CutField(const CString& line, int& from, bool all, int limit, CString& field)
{
    const int comma = all ? -1 : line.Find(L',', from);
    const int end = comma < 0 ? line.GetLength() : comma;
    field = line.Mid(from, end - from);
    from = comma < 0 ? line.GetLength() + 1 : comma + 1;
    return field.GetLength() <= limit;
}

} // namespace

// ---------------------------------------------------------------------------
// Symbol information

void CBaseCache::NoteOrderQtyForSymbol(const COrderMsg& order)
{
    if (!QtyPerSym || !order.IsReason(MsgReasons::Create) || order.Qty <= 0)
        return;
    const CString sym = qel::AnsiToWide(order.Sym.GetString());
    CSymInfo* info = nullptr;
    if (!m_mapSymInfo.Lookup(sym, info)) {
        // A symbol the file cannot carry (too long for its line, a "~") is
        // not remembered: the next load would drop or change it.
        CSymInfo probe;
        probe.Symbol = sym;
        probe.Value = order.Qty;
        CString line;
        if (!StorableSymInfo(probe, line)) {
            LogRefused(LogLine, _T("a symbol"), sym);
            return;
        }
        info = new CSymInfo;
        info->Symbol = sym;
        m_mapSymInfo.SetAt(sym, info);
    }
    if (info->Value == order.Qty)
        return;
    info->Value = order.Qty;
    m_bSymInfoTouched = true;
    if (BroadcastGeneralMsg) {
        CString text;
        text.Format(L"%s,%d", sym.GetString(), order.Qty);
        BroadcastGeneralMsg(77, text);
    }
    SaveSymInfo();
}

bool CBaseCache::SaveSymInfo()
{
    CString text;
    for (const CString& key : qel::SortedKeys(m_mapSymInfo)) {
        CSymInfo* info = nullptr;
        m_mapSymInfo.Lookup(key, info);
        CString line;
        if (StorableSymInfo(*info, line))
            text += line + L'\n';
        else
            LogRefused(LogLine, _T("a record"), line);
    }
    if (WriteUnicodeTextFile(SymInfoFile, text))
        return true;
    if (ReportUnwritableFile)
        ReportUnwritableFile(SymInfoFile);
    return false;
}

void CBaseCache::LoadSymInfo()
{
    ClearSymInfo();
    // A file that is there but cannot be opened is not wiped at exit.
    m_bSymInfoTouched = !PathFileExists(SymInfoFile);
    m_bSymInfoTouched |= ForEachLine(SymInfoFile, MaxSymInfoLine, [this](const CString& line) {
        auto* info = new CSymInfo;
        info->FromText(line);
        CString written;
        if (!StorableSymInfo(*info, written)) {
            LogRefused(LogLine, _T("a record"), line);
            delete info;
            return;
        }
        CSymInfo* old = nullptr;
        if (m_mapSymInfo.Lookup(info->Symbol, old))
            delete old;
        m_mapSymInfo.SetAt(info->Symbol, info);
    });
}

void CBaseCache::LoadSymCodes()
{
    m_mapSymCodes.RemoveAll();
    ForEachLine(SymCodeFile, 511, [this](const CString& line) {
        const int comma = line.Find(L',');
        if (comma < 0)
            return;
        int from = 0;
        CString key, code;
        if (!CutField(line, from, false, 55, key) || !CutField(line, from, true, 55, code))
            return;
        if (!key.IsEmpty() && !code.IsEmpty())
            m_mapSymCodes.SetAt(key, code);
    });
}

// ---------------------------------------------------------------------------
// Spread names and broker codes

void CBaseCache::LoadSpreadSymbols()
{
    m_mapSpreadSymbols.RemoveAll();
    CSpreadInfo::ReadDefinitions([this](const CSpreadInfo& definition) {
        m_mapSpreadSymbols.SetAt(definition.Name, L"");
        return false;
    });
}

void CBaseCache::LoadBrokerCodes()
{
    std::vector<CBrokerCodeRow> rows;
    brokercodes::ReadFile(BrokerCodesFile, rows);
    std::vector<const CBrokerCodeRow*> records;
    for (const CBrokerCodeRow& row : rows)
        records.push_back(&row);
    SetBrokerNames(records);
}

void CBaseCache::SetBrokerNames(const std::vector<const CBrokerCodeRow*>& rows)
{
    // The key is made of the codes as read, and then it and the name lose
    // the blanks at their ends: books and time and sales look a broker up by
    // its bare codes, and show its name, so that a blank the file kept after
    // a code or around the name neither hides the broker nor shows. A later
    // row of the same codes wins.
    m_mapBrokerCodes.RemoveAll();
    for (const CBrokerCodeRow* row : rows) {
        if (row == nullptr)
            continue;
        CString key, name = row->BrokerName;
        key.Format(L"%s_%s", row->ExchangeCode.GetString(), row->BrokerCode.GetString());
        key.Trim();
        name.Trim();
        m_mapBrokerCodes.SetAt(key, name);
    }
}
