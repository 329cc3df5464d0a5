/*
 * Writes a numbered text dump for a fatal exception, formatting it with stack buffers and plain
 * system calls. DumpExceptionHandler filters the exception, reserves a number, builds the path and
 * opens the file, and WriteDump then fills it through CDumpWriter. Two pieces of state outlive a
 * call: the count of dumps taken and the folder path, which SetDumpFolder converts beforehand so
 * that the handler just copies characters. Every failure on the way ends in the same return value,
 * so the exception goes on to the next handler either way.
 */
#include "FrontEnd/Manager/protocol/CrashDump.h"

#include "Platform/Core/Paths.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

// The dump number becomes a single character in the file name ('0' + number), so this limit must
// stay at 9 or below.
constexpr int kMaxDumps = 3;
constexpr DWORD kCppException = 0xE06D7363u;

// Atomic because several threads may fault at the same time. It is never lowered, so the limit
// holds for the whole life of the process.
std::atomic<int> g_dumpCount{0};

// Written before the handler is registered, read in signal context.
char g_folder[PATH_MAX] = ".";

// Formats into a fixed buffer and writes it out with write(2): the handler
// may use neither stdio nor the heap.
class CDumpWriter {
public:
    // The descriptor is borrowed: the destructor flushes but does not close it, which lets two
    // writers in turn share one file.
    explicit CDumpWriter(int fd) : m_fd(fd) {}
    ~CDumpWriter() { Flush(); }

    void Put(const char* s)
    {
        while (*s)
            Char(*s++);
    }
    void Put(const char* s, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
            Char(s[i]);
    }
    void Char(char c)
    {
        // Flushing before the store keeps m_len within the buffer. Flush sets it to 0 even when
        // the write fails, so there is room for the next character in any case.
        if (m_len == sizeof m_buf)
            Flush();
        m_buf[m_len++] = c;
    }
    void Dec(long long v)
    {
        // 24 places are enough, as a 64-bit value has at most 20 decimal digits.
        char digits[24];
        int n = 0;
        // The negation is done in unsigned arithmetic because the lowest long long has no positive
        // counterpart.
        unsigned long long u = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        // Digits come out lowest first and are written backwards: -42 stores '2', '4' and prints
        // "-42". The do loop makes 0 print one digit.
        do
            digits[n++] = static_cast<char>('0' + u % 10);
        while (u /= 10);
        if (v < 0)
            Char('-');
        while (n)
            Char(digits[--n]);
    }
    void Hex(unsigned long long v, int width)
    {
        static const char kDigits[] = "0123456789ABCDEF";
        Put("0x");
        // Takes the top digit first. With width 8 the shifts run 28, 24 down to 0, so leading
        // zeros are kept; a width above 16 would shift past the 64 bits.
        for (int shift = (width - 1) * 4; shift >= 0; shift -= 4)
            Char(kDigits[(v >> shift) & 0xF]);
    }
    void Flush()
    {
        std::size_t done = 0;
        // write may accept part of the data, so the loop goes on from where it stopped and retries
        // after an interrupting signal.
        while (done < m_len) {
            const ssize_t n = ::write(m_fd, m_buf + done, m_len - done);
            if (n <= 0 && errno != EINTR)
                break;
            if (n > 0)
                done += static_cast<std::size_t>(n);
        }
        // Text that could not be written is dropped; the dump then has a gap, but the handler goes
        // on.
        m_len = 0;
    }

private:
    int m_fd;
    char m_buf[1024];
    std::size_t m_len = 0;
};

// The running program's file name without folder and extension
// (/opt/qel/Manager.exe gives Manager).
void ProgramName(char* out, std::size_t size)
{
    char path[PATH_MAX];
    // readlink adds no terminator, hence the byte held back here and the explicit '\0' below. On
    // failure the name stays empty and the dump is called "_1.dmp".
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    out[0] = '\0';
    if (n <= 0)
        return;
    path[n] = '\0';
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            name = p + 1;
    std::size_t len = 0;
    // The name ends at its first dot, so "Manager.v2.exe" also gives "Manager". A name too long
    // for the buffer is cut.
    while (name[len] && name[len] != '.' && len + 1 < size) {
        out[len] = name[len];
        ++len;
    }
    out[len] = '\0';
}

// Appends `s` to the buffer; false when it does not fit.
bool Append(char* buf, std::size_t size, std::size_t& len, const char* s)
{
    for (; *s; ++s) {
        // One byte is kept for the terminator. On false the buffer holds part of the text without
        // a terminator, so the caller has to give the path up.
        if (len + 1 >= size)
            return false;
        buf[len++] = *s;
    }
    buf[len] = '\0';
    return true;
}

// Takes the next dump number, or 0 when the run has had its dumps.
int NextDumpNumber()
{
    int count = g_dumpCount.load();
    // A failed exchange reloads count with the current value, so the limit is tested again before
    // the next try. Two threads faulting together therefore get different numbers and different
    // files.
    while (count < kMaxDumps)
        if (g_dumpCount.compare_exchange_weak(count, count + 1))
            return count + 1;
    return 0;
}

void WriteRegisters(CDumpWriter& out, const void* uc)
{
    const auto* context = static_cast<const ucontext_t*>(uc);
    if (!context)
        return;
    out.Put("Registers:\n");
#if defined(__x86_64__)
    struct Reg { const char* name; int index; };
    static const Reg regs[] = {
        {"rip", REG_RIP}, {"rsp", REG_RSP}, {"rbp", REG_RBP}, {"rax", REG_RAX}, {"rbx", REG_RBX},
        {"rcx", REG_RCX}, {"rdx", REG_RDX}, {"rsi", REG_RSI}, {"rdi", REG_RDI}, {"r8", REG_R8},
        {"r9", REG_R9}, {"r10", REG_R10}, {"r11", REG_R11}, {"r12", REG_R12}, {"r13", REG_R13},
        {"r14", REG_R14}, {"r15", REG_R15}, {"efl", REG_EFL},
    };
    // gregs is indexed by the REG_ constants of ucontext.h, so the table can list the registers in
    // reading order rather than in storage order.
    for (const Reg& r : regs) {
        out.Put(r.name);
        out.Char(' ');
        out.Hex(static_cast<unsigned long long>(context->uc_mcontext.gregs[r.index]), 16);
        out.Char('\n');
    }
#elif defined(__aarch64__)
    for (int i = 0; i < 31; ++i) {
        out.Char('x');
        out.Dec(i);
        out.Char(' ');
        out.Hex(context->uc_mcontext.regs[i], 16);
        out.Char('\n');
    }
    out.Put("sp ");
    out.Hex(context->uc_mcontext.sp, 16);
    out.Put("\npc ");
    out.Hex(context->uc_mcontext.pc, 16);
    out.Char('\n');
#endif
}

// The file-backed lines of /proc/self/maps: where each module was loaded.
void WriteModules(CDumpWriter& out)
{
    out.Put("Modules:\n");
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char chunk[4096];
    char line[512];
    std::size_t len = 0;
    // Both len and file live outside the read loop because a line may begin in one chunk and end
    // in the next.
    bool file = false;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = chunk[i];
            if (c == '\n') {
                if (file) {
                    out.Put(line, len);
                    out.Char('\n');
                }
                len = 0;
                file = false;
                continue;
            }
            // A slash marks a mapping backed by a path; lines such as [heap] or [stack] have none
            // and are left out. The test also runs on characters past the cut.
            file = file || c == '/';
            if (len < sizeof line)  // a longer line is cut
                line[len++] = c;
        }
    }
    ::close(fd);
}

// The caller must have checked that pointers and its ExceptionRecord are set. The context may be
// null: the signal is then written as 0 and the registers are left out.
void WriteDump(int fd, int number, const char* program, const EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
    const CONTEXT* context = pointers->ContextRecord;
    {
        // The inner block matters: its end destroys the writer and so flushes it.
        // backtrace_symbols_fd writes straight to the descriptor, and without the flush its lines
        // would land ahead of this text.
        CDumpWriter out(fd);
        out.Put("Crash dump ");
        out.Dec(number);
        out.Put(" of ");
        out.Put(program);
        out.Put("\nSignal: ");
        out.Dec(context ? context->Signal : 0);
        out.Put("\nException code: ");
        out.Hex(record->ExceptionCode, 8);
        out.Put("\nException flags: ");
        out.Hex(record->ExceptionFlags, 8);
        out.Put("\nException address: ");
        out.Hex(reinterpret_cast<ULONG_PTR>(record->ExceptionAddress), 16);
        if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION || record->ExceptionCode == EXCEPTION_IN_PAGE_ERROR) {
            // For these two codes, parameter 0 tells the kind of access and parameter 1 the
            // address that was touched, so both must be present.
            if (record->NumberParameters >= 2) {
                out.Put("\nAccess address: ");
                out.Hex(record->ExceptionInformation[1], 16);
            }
        }
        out.Put("\nThread: ");
        out.Dec(static_cast<long long>(::syscall(SYS_gettid)));
        out.Char('\n');
        if (context)
            WriteRegisters(out, context->UContext);
        out.Put("Backtrace:\n");
    }
    void* frames[64];
    // The trace begins inside the handler, so the faulting code appears further down; frames
    // beyond 64 are cut.
    const int depth = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, depth, fd);
    CDumpWriter out(fd);
    // The load addresses turn raw frames into module offsets: 0x7F0000001234 in a file mapped from
    // 0x7F0000000000 at offset 0 lies at 0x1234.
    WriteModules(out);
}

} // namespace

bool IsFatalException(const EXCEPTION_RECORD* record)
{
    if (!record)
        return false;
    // Listed codes are decided before the flags are looked at, so a C++ exception gets no dump
    // even when it is marked non-continuable.
    switch (record->ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_INVALID_HANDLE:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_NONCONTINUABLE_EXCEPTION:
    case EXCEPTION_INVALID_DISPOSITION:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
    case EXCEPTION_GUARD_PAGE:
        return true;
    case kCppException:
    case 1717:  // the interface is unknown
    case 1753:  // no endpoints from the endpoint mapper
        return false;
    default:
        return record->ExceptionFlags == EXCEPTION_NONCONTINUABLE;
    }
}

LONG DumpExceptionHandler(EXCEPTION_POINTERS* pointers)
{
    // A cheap early exit once the dumps are used up; the binding check is NextDumpNumber below,
    // since another thread may take the last number in between.
    if (g_dumpCount.load() >= kMaxDumps || !pointers || !pointers->ExceptionRecord)
        return EXCEPTION_CONTINUE_SEARCH;
    if (!IsFatalException(pointers->ExceptionRecord))
        return EXCEPTION_CONTINUE_SEARCH;

    char program[256];
    ProgramName(program, sizeof program);
    // Reserved after the filter, so that harmless exceptions use up no number. A path or open
    // failure below does not give the number back.
    const int number = NextDumpNumber();
    if (number == 0)
        return EXCEPTION_CONTINUE_SEARCH;

    char path[PATH_MAX];
    char digits[2] = {static_cast<char>('0' + number), '\0'};
    std::size_t len = 0;
    path[0] = '\0';
    if (!Append(path, sizeof path, len, g_folder) || !Append(path, sizeof path, len, "/") ||
        !Append(path, sizeof path, len, program) || !Append(path, sizeof path, len, "_") ||
        !Append(path, sizeof path, len, digits) || !Append(path, sizeof path, len, ".dmp"))
        return EXCEPTION_CONTINUE_SEARCH;

    // Replaces a dump of an earlier run; never follows a link planted in
    // its place.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The mode passed to open applies just to a newly created file; the fchmod below brings a file
    // left by an earlier run to the same mode.
    if (fd < 0)
        return EXCEPTION_CONTINUE_SEARCH;
    ::fchmod(fd, 0600);
    WriteDump(fd, number, program, pointers);
    ::close(fd);
    return EXCEPTION_CONTINUE_SEARCH;
}

bool SetDumpFolder(LPCTSTR folder)
{
    if (!folder || !*folder)
        return false;
    const std::string native = qel::ToNativePath(folder);
    // Equality is refused too, because the copy below includes the terminator.
    if (native.empty() || native.size() >= sizeof g_folder)
        return false;
    std::memcpy(g_folder, native.c_str(), native.size() + 1);
    return true;
}
