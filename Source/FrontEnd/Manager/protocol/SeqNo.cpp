#include "FrontEnd/Manager/protocol/SeqNo.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

enum class Stored { Absent, Unreadable, Damaged, Value };

// Reads the leading integer of the file: blanks, an optional sign, digits.
// Only the first bytes are read; a number that runs past them, or past the
// 32-bit range, is damage, not a value.
Stored ReadValue(const char* path, int& value)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Stored::Absent : Stored::Unreadable;
    char buf[64];
    std::size_t len = 0;
    while (len < sizeof buf) {
        const ssize_t n = ::read(fd, buf + len, sizeof buf - len);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        len += static_cast<std::size_t>(n);
    }
    ::close(fd);

    std::size_t i = 0;
    while (i < len && (buf[i] == ' ' || buf[i] == '\t' || buf[i] == '\n' || buf[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < len && (buf[i] == '-' || buf[i] == '+'))
        negative = buf[i++] == '-';
    const std::size_t digits = i;
    long long v = 0;
    while (i < len && buf[i] >= '0' && buf[i] <= '9') {
        v = v * 10 + (buf[i++] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1)
            return Stored::Damaged;
    }
    if (i == digits || i == sizeof buf)
        return Stored::Damaged;
    if (negative)
        v = -v;
    if (v > INT_MAX || v < INT_MIN)
        return Stored::Damaged;
    value = static_cast<int>(v);
    return Stored::Value;
}

// Replaces the file with the value in one step: a temporary file beside it,
// then a rename over it.
bool ReplaceValue(const std::string& path, int value)
{
    static std::atomic<unsigned> serial{0};
    char text[16];
    const int len = std::snprintf(text, sizeof text, "%010d", value);
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.tmp", static_cast<long>(::getpid()), serial++);
    const std::string temp = path + suffix;

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    ssize_t written;
    do
        written = ::write(fd, text, static_cast<std::size_t>(len));
    while (written < 0 && errno == EINTR);
    const bool closed = ::close(fd) == 0;
    if (written != len || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Counter arithmetic wraps in 32 bits rather than overflowing.
int Add(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
int Sub(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }

} // namespace

bool CSeqNo::Open(const char* name, int initial)
{
    m_file.reset();
    m_value = initial;
    const std::string native = name && *name ? qel::ToNativePath(qel::AnsiToWide(name)) : std::string();
    if (native.empty()) {
        m_error = _T("Cannot open file in write mode");
        return false;
    }
    const char* path = native.c_str();
    int stored = 0;
    switch (ReadValue(path, stored)) {
    case Stored::Value:
        m_value = stored;
        break;
    case Stored::Damaged:
        m_error = _T("File read error");
        return false;
    case Stored::Absent:
    case Stored::Unreadable:
        break;
    }
    // The rename would replace even a file that may not be written in place;
    // refuse that as opening it for writing would.
    const bool present = ::access(path, F_OK) == 0;
    if ((present && ::access(path, W_OK) != 0) || !ReplaceValue(path, m_value)) {
        m_error = _T("Cannot open file in write mode");
        return false;
    }
    m_file = std::make_shared<File>(File{native});
    return true;
}

bool CSeqNo::Write(int value)
{
    return m_file && ReplaceValue(m_file->path, value);
}

int CSeqNo::Set(int value)
{
    m_value = value;
    Write(m_value);
    return m_value;
}

int CSeqNo::operator=(int value) { return Set(value); }
int CSeqNo::operator++() { return Set(Add(m_value, 1)); }
int CSeqNo::operator--() { return Set(Add(m_value, -1)); }
int CSeqNo::operator+=(int delta) { return Set(Add(m_value, delta)); }
int CSeqNo::operator-=(int delta) { return Set(Sub(m_value, delta)); }

int CSeqNo::operator++(int)
{
    const int old = m_value;
    Set(Add(m_value, 1));
    return old;
}

int CSeqNo::operator--(int)
{
    const int old = m_value;
    Set(Add(m_value, -1));
    return old;
}
