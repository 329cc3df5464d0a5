// A 32-bit counter that survives restarts: every change is written at once to
// a small file that holds only the value as "%010d" (0000000042, -000000007),
// and opening the counter reads the last value back.
//
// Each write replaces the file as a whole (a temporary file in the same
// folder, then a rename), so the file holds either the old or the new value,
// never a mix, and a shorter value leaves no digits of a longer one behind.
// Without an open file the counter works in memory only.
//
// Copies share the open file with the counter they were copied from; it is
// released when the last of them goes. Not thread-safe: one thread owns a
// counter. Two counters opened on the same file overwrite each other.
#pragma once

#include "Platform/Core/String.h"

#include <memory>
#include <string>

class CSeqNo {
public:
    CSeqNo() = default;
    CSeqNo(const CSeqNo&) = default;
    CSeqNo& operator=(const CSeqNo&) = default;
    virtual ~CSeqNo() = default;

    // Continues from the value stored in the file, or starts at `initial` and
    // creates the file when there is none. Fails with "File read error" when
    // the file holds no integer of 32 bits (empty, damaged, out of range; the
    // file is then left as it was and the counter stays closed), and with
    // "Cannot open file in write mode" when the value cannot be written.
    // The name is 8-bit text in the program's form (".\Counter.seq" is in the
    // working folder).
    bool Open(const char* name, int initial);

    // Writes `value` to the file without changing the counter; false without
    // a file or when the write fails.
    bool Write(int value);

    int operator=(int value);
    int operator++();
    int operator++(int);
    int operator--();
    int operator--(int);
    int operator+=(int delta);
    int operator-=(int delta);

    CString GetErrorString() const { return m_error; }
    operator int() const { return m_value; }

private:
    // The file a counter and its copies write; shared so that it is given up
    // exactly once.
    struct File {
        std::string path;
    };

    int Set(int value);

    std::shared_ptr<File> m_file;
    CString m_error;
    int m_value = 0;
};
