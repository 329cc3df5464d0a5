#include "Platform/Core/Profile.h"

#include "Platform/Core/Paths.h"
#include "Platform/Core/PosixFile.h"
#include "Platform/Core/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>

namespace {

using qel::detail::TextEncoding;

// Windows knows no comments in profiles: a line starting with ';' is a key
// like any other, found and written by its name, but the lists of a
// section's keys and lines leave it out. A line without '=' (Bare) is no
// key for reading: its name reads as the default and the key list leaves it
// out; the section's lines keep it, and a write of its name gives it a value.
enum class LineKind { Blank, Section, Entry, Bare };

struct Line {
    std::string bytes; // the line without its break, as stored
    std::string brk;   // its line break as stored; empty for a last line without one
    LineKind kind = LineKind::Blank;
    CString name;  // section name or key, trimmed
    CString value; // trimmed, one pair of quotes removed
    CString raw;   // trimmed, quotes kept
};

struct Section {
    CString name;
    std::size_t header = 0; // index of the header line
    std::size_t end = 0;    // one past the section's last line
    std::unordered_map<std::wstring, std::size_t> keys; // folded key -> its first line
    std::vector<std::size_t> keyOrder;                  // first line of each listed key, in file order
};

struct Profile {
    bool exists = false;
    TextEncoding encoding = TextEncoding::Ansi;
    std::string lineBreak; // for new lines: the file's first break, else CR LF
    std::vector<Line> lines;
    std::vector<Section> sections;
    std::unordered_map<std::wstring, std::size_t> sectionIndex; // folded name -> first section
    // Every section with a name, in file order: the list of section names
    // gives each header as written, "[Sec]" and "[sec]" both.
    std::vector<std::size_t> sectionOrder;

    const Section* Find(LPCTSTR section) const;
    const Line* FindKey(const Section& section, LPCTSTR key) const;
    // The value of a key, or null where the key is missing or its line has
    // no '='.
    const CString* FindValue(LPCTSTR section, LPCTSTR key) const;
};

bool IsSemicolonKey(const Line& line) { return !line.name.IsEmpty() && line.name[0] == L';'; }

std::wstring Fold(CString s)
{
    s.Trim();
    s.MakeLower();
    return s.Std();
}

const Section* Profile::Find(LPCTSTR section) const
{
    const auto it = sectionIndex.find(Fold(section));
    return it == sectionIndex.end() ? nullptr : &sections[it->second];
}

const Line* Profile::FindKey(const Section& section, LPCTSTR key) const
{
    const auto it = section.keys.find(Fold(key));
    return it == section.keys.end() ? nullptr : &lines[it->second];
}

const CString* Profile::FindValue(LPCTSTR section, LPCTSTR key) const
{
    const Section* s = Find(section);
    const Line* line = s ? FindKey(*s, key) : nullptr;
    return line && line->kind == LineKind::Entry ? &line->value : nullptr;
}

CString Unquote(const CString& s)
{
    const int n = s.GetLength();
    if (n >= 2 && (s[0] == L'"' || s[0] == L'\'') && s[n - 1] == s[0]) return s.Mid(1, n - 2);
    return s;
}

void Classify(Line& line, TextEncoding encoding)
{
    CString text = qel::detail::DecodeText(encoding, line.bytes);
    text.Trim();
    if (text.IsEmpty()) {
        line.kind = LineKind::Blank;
    } else if (text[0] == L'[') {
        line.kind = LineKind::Section;
        const int close = text.Find(L']');
        line.name = close < 0 ? text.Mid(1) : text.Mid(1, close - 1);
        line.name.Trim();
    } else if (const int eq = text.Find(L'='); eq < 0) {
        line.kind = LineKind::Bare;
        line.name = text;
    } else {
        line.kind = LineKind::Entry;
        line.name = text.Left(eq).Trim();
        line.raw = text.Mid(eq + 1).Trim();
        line.value = Unquote(line.raw);
    }
}

void BuildIndex(Profile& p)
{
    p.sections.clear();
    p.sectionIndex.clear();
    p.sectionOrder.clear();
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        const Line& line = p.lines[i];
        if (line.kind == LineKind::Section) {
            if (!p.sections.empty()) p.sections.back().end = i;
            Section s;
            s.name = line.name;
            s.header = i;
            p.sections.push_back(std::move(s));
            p.sectionIndex.emplace(Fold(line.name), p.sections.size() - 1);
            if (!line.name.IsEmpty()) p.sectionOrder.push_back(p.sections.size() - 1);
        } else if (!p.sections.empty() && (line.kind == LineKind::Entry || line.kind == LineKind::Bare)) {
            Section& s = p.sections.back();
            if (s.keys.emplace(Fold(line.name), i).second && !line.name.IsEmpty() && !IsSemicolonKey(line))
                s.keyOrder.push_back(i);
        }
    }
    if (!p.sections.empty()) p.sections.back().end = p.lines.size();
}

std::shared_ptr<Profile> Parse(const std::string& bytes)
{
    auto p = std::make_shared<Profile>();
    p->exists = true;
    p->encoding = qel::detail::DetectEncoding(bytes);
    const std::size_t unit = qel::detail::UnitSize(p->encoding);
    std::size_t pos = qel::detail::ByteOrderMark(p->encoding).size();
    // A stray odd byte at the end of a UTF-16 file is no character; it goes.
    const std::size_t n = pos + (bytes.size() - pos) / unit * unit;
    auto at = [&](std::size_t i) -> unsigned {
        const auto lo = static_cast<unsigned char>(bytes[i]);
        return unit == 1 ? lo : lo | static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    };
    while (pos < n) {
        std::size_t i = pos;
        while (i < n && at(i) != '\n' && at(i) != '\r') i += unit;
        std::size_t next = i;
        if (i < n) next = at(i) == '\r' && i + unit < n && at(i + unit) == '\n' ? i + 2 * unit : i + unit;
        Line line;
        line.bytes.assign(bytes, pos, i - pos);
        line.brk.assign(bytes, i, next - i);
        Classify(line, p->encoding);
        if (p->lineBreak.empty()) p->lineBreak = line.brk;
        p->lines.push_back(std::move(line));
        pos = next;
    }
    if (p->lineBreak.empty()) p->lineBreak = qel::detail::EncodeText(p->encoding, L"\r\n", 2);
    BuildIndex(*p);
    return p;
}

std::shared_ptr<const Profile> EmptyProfile()
{
    static const std::shared_ptr<const Profile> empty = [] {
        auto p = std::make_shared<Profile>();
        p->lineBreak = "\r\n";
        return p;
    }();
    return empty;
}

std::string Serialize(const Profile& p)
{
    std::string out(qel::detail::ByteOrderMark(p.encoding));
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        const Line& line = p.lines[i];
        out += line.bytes;
        out += line.brk.empty() && i + 1 < p.lines.size() ? p.lineBreak : line.brk;
    }
    return out;
}

// The cache of parsed files. An entry is good while the file is the same
// inode with the same size and time of last write: every write of ours
// replaces the inode, and other programs change the time.
struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    struct timespec mtime = {};

    explicit Identity(const struct stat& st) : dev(st.st_dev), ino(st.st_ino), size(st.st_size), mtime(st.st_mtim) {}
    bool operator==(const Identity& o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

struct CacheEntry {
    Identity identity;
    std::shared_ptr<const Profile> profile;
};

constexpr std::size_t kCacheLimit = 64;
std::mutex g_cacheMutex;
// Made on first use: global objects of the programs read ini files while
// they are constructed, before this file's own globals may be.
std::unordered_map<std::string, CacheEntry>& CacheOf()
{
    static auto* cache = new std::unordered_map<std::string, CacheEntry>;
    return *cache;
}

void Remember(const std::string& path, const struct stat& st, std::shared_ptr<const Profile> profile)
{
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    auto& cache = CacheOf();
    if (cache.size() >= kCacheLimit && !cache.count(path)) cache.clear();
    cache.insert_or_assign(path, CacheEntry{Identity(st), std::move(profile)});
}

// The parsed file; a missing file (or folder) is an empty profile. `err`
// is set when the file exists but cannot be read.
std::shared_ptr<const Profile> Load(const std::string& path, int& err)
{
    err = 0;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) err = errno;
        return EmptyProfile();
    }
    {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        const auto& cache = CacheOf();
        const auto it = cache.find(path);
        if (it != cache.end() && it->second.identity == Identity(st)) return it->second.profile;
    }
    std::string bytes;
    err = qel::detail::ReadWholeFile(path, bytes, st);
    if (err == ENOENT) err = 0; // replaced between the stat and the open
    if (err != 0) return EmptyProfile();
    std::shared_ptr<const Profile> parsed = Parse(bytes);
    Remember(path, st, parsed);
    return parsed;
}

std::shared_ptr<const Profile> Held(const std::string& path);

std::shared_ptr<const Profile> LoadForRead(LPCTSTR fileName)
{
    if (!fileName || !*fileName) return EmptyProfile();
    int err = 0;
    const std::string path = qel::ToNativePath(fileName);
    if (auto held = Held(path)) return held;
    auto p = Load(path, err);
    if (err != 0)
        qel::FailWithErrno(err);
    else if (!p->exists)
        SetLastError(ERROR_FILE_NOT_FOUND);
    return p;
}

DWORD CopyValue(const CString& value, LPTSTR buffer, DWORD size)
{
    const auto len = static_cast<DWORD>(value.GetLength());
    const DWORD n = len < size ? len : size - 1;
    std::char_traits<wchar_t>::copy(buffer, value.GetString(), n);
    buffer[n] = 0;
    if (n < len) SetLastError(ERROR_MORE_DATA);
    return n;
}

// Zero-terminated strings closed by one more zero. A list that does not fit
// keeps what fits of it, ends in two zeros, and counts size-2.
DWORD CopyList(const std::vector<CString>& items, LPTSTR buffer, DWORD size)
{
    if (size < 2) {
        buffer[0] = 0;
        return 0;
    }
    DWORD pos = 0;
    for (const CString& item : items) {
        const auto len = static_cast<DWORD>(item.GetLength());
        if (pos + len + 2 > size) {
            if (pos < size - 2) std::char_traits<wchar_t>::copy(buffer + pos, item.GetString(), size - 2 - pos);
            buffer[size - 2] = 0;
            buffer[size - 1] = 0;
            SetLastError(ERROR_MORE_DATA);
            return size - 2;
        }
        std::char_traits<wchar_t>::copy(buffer + pos, item.GetString(), len);
        pos += len;
        buffer[pos++] = 0;
    }
    buffer[pos] = 0;
    if (pos == 0) buffer[1] = 0; // an empty list still ends in two zeros
    return pos;
}

std::vector<CString> SectionNames(const Profile& p)
{
    std::vector<CString> names;
    for (std::size_t i : p.sectionOrder) names.push_back(p.sections[i].name);
    return names;
}

std::vector<CString> KeyNames(const Profile& p, const Section& s)
{
    std::vector<CString> names;
    for (std::size_t i : s.keyOrder)
        if (p.lines[i].kind == LineKind::Entry) names.push_back(p.lines[i].name);
    return names;
}

std::vector<CString> SectionLines(const Profile& p, const Section& s)
{
    std::vector<CString> out;
    for (std::size_t i = s.header + 1; i < s.end; ++i) {
        const Line& line = p.lines[i];
        if (IsSemicolonKey(line))
            continue;
        if (line.kind == LineKind::Entry)
            out.push_back(line.name + L"=" + line.raw);
        else if (line.kind == LineKind::Bare)
            out.push_back(line.name);
    }
    return out;
}

CString DefaultOf(LPCTSTR defaultValue)
{
    CString d(defaultValue ? defaultValue : L"");
    d.TrimRight(L" \t");
    return d;
}

// A name or value as one line: CR and LF would split it.
CString OneLine(LPCTSTR text)
{
    CString s(text ? text : L"");
    s.Replace(L'\r', L' ');
    s.Replace(L'\n', L' ');
    return s;
}

Line NewLine(const Profile& p, const CString& text)
{
    Line line;
    line.bytes = qel::detail::EncodeText(p.encoding, text);
    line.brk = p.lineBreak;
    Classify(line, p.encoding);
    return line;
}

// Where a new line of the section goes: after its last line that is not
// blank, so the blank lines before the next section stay there.
std::size_t InsertPoint(const Profile& p, const Section& s)
{
    std::size_t at = s.end;
    while (at > s.header + 1 && p.lines[at - 1].kind == LineKind::Blank) --at;
    return at;
}

// Keeps the index whole, so that a batch can go on editing the same parsed
// file: lines of an existing section shift the indexes behind them; a new
// section is indexed anew.
void Insert(Profile& p, std::size_t at, std::vector<Line> lines)
{
    if (at > 0 && p.lines[at - 1].brk.empty()) p.lines[at - 1].brk = p.lineBreak;
    const std::size_t n = lines.size();
    bool header = false;
    for (const Line& line : lines) header = header || line.kind == LineKind::Section;
    p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(lines.begin()),
                   std::make_move_iterator(lines.end()));
    if (header || p.sections.empty() || at <= p.sections.front().header) {
        BuildIndex(p);
        return;
    }
    Section* owner = nullptr;
    for (Section& s : p.sections) {
        for (auto& key : s.keys)
            if (key.second >= at) key.second += n;
        for (std::size_t& line : s.keyOrder)
            if (line >= at) line += n;
        if (s.header >= at) {
            s.header += n;
            s.end += n;
        } else if (s.end >= at) {
            s.end += n;
            owner = &s;
        }
    }
    if (!owner) return;
    for (std::size_t i = at; i < at + n; ++i) {
        const Line& line = p.lines[i];
        if ((line.kind == LineKind::Entry || line.kind == LineKind::Bare) && owner->keys.emplace(Fold(line.name), i).second &&
            !line.name.IsEmpty() && !IsSemicolonKey(line)) {
            auto place = std::upper_bound(owner->keyOrder.begin(), owner->keyOrder.end(), i);
            owner->keyOrder.insert(place, i);
        }
    }
}

bool SetKey(Profile& p, LPCTSTR section, LPCTSTR key, LPCTSTR value)
{
    const CString keyName = OneLine(key).Trim();
    const Section* s = p.Find(section);
    if (!s) {
        Insert(p, p.lines.size(), {NewLine(p, L"[" + OneLine(section).Trim() + L"]"), NewLine(p, keyName + L"=" + OneLine(value))});
        return true;
    }
    if (const Line* found = p.FindKey(*s, keyName)) {
        Line& line = p.lines[static_cast<std::size_t>(found - p.lines.data())];
        // The key keeps the spelling the file gave it.
        std::string bytes = qel::detail::EncodeText(p.encoding, line.name + L"=" + OneLine(value));
        if (bytes == line.bytes) return false;
        line.bytes = std::move(bytes);
        Classify(line, p.encoding);
        return true;
    }
    Insert(p, InsertPoint(p, *s), {NewLine(p, keyName + L"=" + OneLine(value))});
    return true;
}

bool DeleteKey(Profile& p, LPCTSTR section, LPCTSTR key)
{
    const Section* s = p.Find(section);
    if (!s) return false;
    const std::wstring folded = Fold(key);
    bool changed = false;
    for (std::size_t i = s->end; i-- > s->header + 1;) {
        const Line& line = p.lines[i];
        if ((line.kind == LineKind::Entry || line.kind == LineKind::Bare) && Fold(line.name) == folded) {
            p.lines.erase(p.lines.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        }
    }
    if (changed) BuildIndex(p);
    return changed;
}

bool DeleteSection(Profile& p, LPCTSTR section)
{
    const std::wstring folded = Fold(section);
    bool changed = false;
    for (std::size_t k = p.sections.size(); k-- > 0;) {
        const Section& s = p.sections[k];
        if (Fold(s.name) != folded) continue;
        p.lines.erase(p.lines.begin() + static_cast<std::ptrdiff_t>(s.header),
                      p.lines.begin() + static_cast<std::ptrdiff_t>(s.end));
        changed = true;
    }
    if (changed) BuildIndex(p);
    return changed;
}

bool ReplaceSection(Profile& p, LPCTSTR section, LPCTSTR data)
{
    std::vector<Line> lines;
    for (LPCTSTR entry = data; *entry; entry += std::char_traits<wchar_t>::length(entry) + 1)
        lines.push_back(NewLine(p, OneLine(entry)));
    const Section* s = p.Find(section);
    if (!s) {
        lines.insert(lines.begin(), NewLine(p, L"[" + OneLine(section).Trim() + L"]"));
        Insert(p, p.lines.size(), std::move(lines));
        return true;
    }
    const std::size_t first = s->header + 1;
    const std::size_t last = InsertPoint(p, *s);
    bool same = last - first == lines.size();
    for (std::size_t i = 0; same && i < lines.size(); ++i) same = p.lines[first + i].bytes == lines[i].bytes;
    if (same) return false;
    p.lines.erase(p.lines.begin() + static_cast<std::ptrdiff_t>(first), p.lines.begin() + static_cast<std::ptrdiff_t>(last));
    BuildIndex(p);
    Insert(p, first, std::move(lines));
    return true;
}

using Edit = std::function<bool(Profile&)>;

// The writes a batch holds for one file: the file as they leave it, which
// the thread's reads see, and the edits themselves, which the commit replays
// on the file as it then is, so that another writer's changes in between
// are kept.
struct Pending {
    std::shared_ptr<Profile> working;
    std::vector<Edit> edits;
};

struct Batch {
    int depth = 0;
    std::vector<std::string> order; // files in the order first written
    std::unordered_map<std::string, Pending> files;
};

thread_local Batch t_batch;

// The file the batch of this thread holds for `path`, or null.
std::shared_ptr<const Profile> Held(const std::string& path)
{
    if (t_batch.files.empty()) return nullptr;
    const auto it = t_batch.files.find(qel::detail::ResolveForReplace(path));
    return it == t_batch.files.end() ? nullptr : it->second.working;
}

int Replace(const std::string& target, const std::vector<Edit>& edits);

// Writes the held edits of one file and forgets them; 0 or an errno.
int CommitHeld(std::string target)
{
    const auto it = t_batch.files.find(target);
    if (it == t_batch.files.end()) return 0;
    const std::vector<Edit> edits = std::move(it->second.edits);
    t_batch.files.erase(it);
    t_batch.order.erase(std::find(t_batch.order.begin(), t_batch.order.end(), target));
    return Replace(target, edits);
}

// Read, change and replace the file under its lock. The edits return
// whether they changed anything; an unchanged file is not written.
int Replace(const std::string& target, const std::vector<Edit>& edits)
{
    qel::detail::FileLock lock;
    int err = lock.Acquire(target + ".lock");
    if (err != 0) return err == ENOENT ? ENOTDIR : err;
    std::shared_ptr<const Profile> current = Load(target, err);
    if (err != 0) return err;
    Profile changed = *current;
    bool any = false;
    for (const Edit& edit : edits) any = edit(changed) || any;
    if (!any) return 0;
    const std::string bytes = Serialize(changed);
    qel::detail::TempFile temp;
    err = temp.Create(target);
    if (err == 0) err = qel::detail::WriteAll(temp.Fd(), bytes.data(), bytes.size());
    struct stat st;
    if (err == 0 && ::fstat(temp.Fd(), &st) != 0) err = errno;
    if (err == 0) err = temp.Commit(target);
    if (err != 0) return err;
    // The new inode keeps its size and time through the rename.
    Remember(target, st, Parse(bytes));
    return 0;
}

BOOL Modify(LPCTSTR fileName, Edit edit)
{
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string target = qel::detail::ResolveForReplace(qel::ToNativePath(fileName));
    if (t_batch.depth == 0) {
        const int err = Replace(target, {std::move(edit)});
        return err == 0 ? TRUE : qel::FailWithErrno(err);
    }
    auto it = t_batch.files.find(target);
    if (it == t_batch.files.end()) {
        int err = 0;
        std::shared_ptr<const Profile> current = Load(target, err);
        if (err != 0) return qel::FailWithErrno(err);
        it = t_batch.files.emplace(target, Pending{std::make_shared<Profile>(*current), {}}).first;
        t_batch.order.push_back(target);
    }
    Pending& held = it->second;
    // A reader may still hold the file as it was.
    if (held.working.use_count() > 1) held.working = std::make_shared<Profile>(*held.working);
    if (edit(*held.working)) {
        held.working->exists = true;
        held.edits.push_back(std::move(edit));
    }
    return TRUE;
}

} // namespace

namespace qel {

CProfileBatch::CProfileBatch() { ++t_batch.depth; }

CProfileBatch::~CProfileBatch()
{
    if (m_open) Commit();
}

BOOL CProfileBatch::Commit()
{
    if (!m_open) return m_result;
    m_open = false;
    if (--t_batch.depth > 0) return m_result = TRUE;
    m_result = FlushProfile(nullptr);
    return m_result;
}

BOOL FlushProfile(LPCTSTR fileName)
{
    int first = 0;
    if (fileName) {
        if (!*fileName || t_batch.files.empty()) return TRUE;
        first = CommitHeld(qel::detail::ResolveForReplace(qel::ToNativePath(fileName)));
    } else {
        while (!t_batch.order.empty()) {
            const int err = CommitHeld(t_batch.order.front());
            if (first == 0) first = err;
        }
    }
    return first == 0 ? TRUE : qel::FailWithErrno(first);
}

} // namespace qel


DWORD GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size,
                              LPCTSTR fileName)
{
    if (!buffer || size == 0) return 0;
    const auto p = LoadForRead(fileName);
    if (!section) return CopyList(SectionNames(*p), buffer, size);
    const Section* s = p->Find(section);
    if (!key) return CopyList(s ? KeyNames(*p, *s) : std::vector<CString>(), buffer, size);
    const CString* value = p->FindValue(section, key);
    return CopyValue(value ? *value : DefaultOf(defaultValue), buffer, size);
}

CString GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPCTSTR fileName)
{
    if (!section || !key) return DefaultOf(defaultValue);
    const auto p = LoadForRead(fileName);
    const CString* value = p->FindValue(section, key);
    return value ? *value : DefaultOf(defaultValue);
}

UINT GetPrivateProfileInt(LPCTSTR section, LPCTSTR key, INT defaultValue, LPCTSTR fileName)
{
    if (!section || !key) return static_cast<UINT>(defaultValue);
    const CString text = GetPrivateProfileString(section, key, L"", fileName);
    if (text.IsEmpty()) return static_cast<UINT>(defaultValue);
    const wchar_t* c = text.GetString();
    while (*c == L' ' || *c == L'\t') ++c;
    bool negative = false;
    if (*c == L'-' || *c == L'+') negative = *c++ == L'-';
    unsigned base = 10;
    if (c[0] == L'0' && (c[1] == L'x' || c[1] == L'X')) base = 16;
    else if (c[0] == L'0' && (c[1] == L'o' || c[1] == L'O')) base = 8;
    else if (c[0] == L'0' && (c[1] == L'b' || c[1] == L'B')) base = 2;
    if (base != 10) c += 2;
    UINT result = 0;
    for (;; ++c) {
        unsigned digit;
        if (*c >= L'0' && *c <= L'9') digit = static_cast<unsigned>(*c - L'0');
        else if (*c >= L'a' && *c <= L'f') digit = static_cast<unsigned>(*c - L'a' + 10);
        else if (*c >= L'A' && *c <= L'F') digit = static_cast<unsigned>(*c - L'A' + 10);
        else break;
        if (digit >= base) break;
        result = result * base + digit;
    }
    return negative ? 0u - result : result;
}

DWORD GetPrivateProfileSection(LPCTSTR section, LPTSTR buffer, DWORD size, LPCTSTR fileName)
{
    if (!buffer || size == 0) return 0;
    const auto p = LoadForRead(fileName);
    const Section* s = section ? p->Find(section) : nullptr;
    return CopyList(s ? SectionLines(*p, *s) : std::vector<CString>(), buffer, size);
}

DWORD GetPrivateProfileSectionNames(LPTSTR buffer, DWORD size, LPCTSTR fileName)
{
    return GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, size, fileName);
}

BOOL WritePrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR fileName)
{
    if (!section) {
        // All three null is Windows' "flush the cache": the writes a batch
        // of this thread holds.
        if (!key && !value) return qel::FlushProfile(nullptr);
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The edit owns its texts: a batch replays it after the call returned.
    const CString s = section;
    const bool hasKey = key != nullptr, hasValue = value != nullptr;
    const CString k = hasKey ? CString(key) : CString();
    const CString v = hasValue ? CString(value) : CString();
    return Modify(fileName, [s, k, v, hasKey, hasValue](Profile& p) {
        if (!hasKey) return DeleteSection(p, s);
        if (!hasValue) return DeleteKey(p, s, k);
        return SetKey(p, s, k, v);
    });
}

BOOL WritePrivateProfileInt(LPCTSTR section, LPCTSTR key, int value, LPCTSTR fileName)
{
    CString text;
    text.Format(_T("%d"), value);
    return WritePrivateProfileString(section, key, text, fileName);
}

BOOL WritePrivateProfileSection(LPCTSTR section, LPCTSTR lines, LPCTSTR fileName)
{
    if (!section) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const CString s = section;
    std::vector<wchar_t> data;
    if (lines) {
        const wchar_t* end = lines;
        while (*end) end += std::char_traits<wchar_t>::length(end) + 1;
        data.assign(lines, end + 1);
    }
    return Modify(fileName, [s, data](Profile& p) {
        return data.empty() ? DeleteSection(p, s) : ReplaceSection(p, s, data.data());
    });
}

namespace qel {

BOOL CreateUnicodeProfile(LPCTSTR fileName)
{
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Modify(fileName, [](Profile& p) {
        if (!p.lines.empty() || p.encoding == TextEncoding::Utf16Le) return false;
        p.encoding = TextEncoding::Utf16Le;
        p.lineBreak = detail::EncodeText(p.encoding, L"\r\n", 2);
        return true;
    });
}

} // namespace qel
