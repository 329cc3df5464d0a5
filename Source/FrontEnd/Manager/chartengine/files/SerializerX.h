// CSerializerX: the byte stream of one chart file save or load. A save
// appends to its bytes, which the entry point then writes as a whole file;
// a load reads from the whole file's bytes. Every read checks the bytes
// left first: a read past the end fails, and a failed stream stays failed.
#pragma once

#include "FrontEnd/Manager/chartengine/files/ChartFileRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CPriceChartCtrl;

class CSerializerX {
public:
    explicit CSerializerX(CPriceChartCtrl* control) : m_pControl(control) {}

    CPriceChartCtrl* Control() const { return m_pControl; }

    // Writing.
    void Write(int32_t v);
    void Write(double v);
    template <class Record>
    void Write(const Record& record)
    {
        uint8_t buffer[Record::kSize];
        record.Encode(buffer);
        m_Bytes.append(reinterpret_cast<const char*>(buffer), sizeof buffer);
    }
    // Room for n more bytes at the end, to be filled by the caller (runs of
    // fixed-size records).
    uint8_t* Extend(std::size_t n)
    {
        const std::size_t at = m_Bytes.size();
        m_Bytes.resize(at + n);
        return reinterpret_cast<uint8_t*>(m_Bytes.data()) + at;
    }
    // Puts v at an offset already written (a block's length field).
    void Patch(std::size_t offset, int32_t v);
    const std::string& Bytes() const { return m_Bytes; }
    std::string& Bytes() { return m_Bytes; }

    // Reading from a whole file's bytes (kept by the caller).
    void Attach(const std::string* bytes)
    {
        m_pInput = bytes;
        m_Position = 0;
        m_Failed = false;
    }
    bool Read(int32_t& v);
    bool Read(double& v);
    // The record reset to its defaults, then its first `bytes` bytes (all
    // of them unless told) read over the defaults; fails when fewer bytes
    // are left or a text field has no end.
    template <class Record>
    bool Read(Record& record, int bytes = Record::kSize)
    {
        record = Record();
        if (m_Failed || bytes < 0 || bytes > Record::kSize || Left() < static_cast<std::size_t>(bytes))
            return Fail();
        uint8_t buffer[Record::kSize];
        record.Encode(buffer);
        for (int i = 0; i < bytes; ++i)
            buffer[i] = static_cast<uint8_t>((*m_pInput)[m_Position + static_cast<std::size_t>(i)]);
        m_Position += static_cast<std::size_t>(bytes);
        return record.Decode(buffer) || Fail();
    }
    // Whether `count` items of `size` bytes can still follow (a negative
    // count cannot).
    bool Holds(int32_t count, std::size_t size) const
    {
        return !m_Failed && count >= 0 && static_cast<std::size_t>(count) <= Left() / (size == 0 ? 1 : size);
    }
    // The next n bytes, the position moved past them; null (and failed)
    // when fewer are left.
    const uint8_t* Take(std::size_t n)
    {
        if (m_Failed || Left() < n) {
            Fail();
            return nullptr;
        }
        const uint8_t* at = reinterpret_cast<const uint8_t*>(m_pInput->data()) + m_Position;
        m_Position += n;
        return at;
    }
    std::size_t Position() const { return m_Position; }
    std::size_t Length() const { return m_pInput != nullptr ? m_pInput->size() : 0; }
    std::size_t Left() const { return Length() - m_Position; }
    bool AtEnd() const { return Left() == 0; }
    bool Seek(std::size_t position)
    {
        if (position > Length())
            return Fail();
        m_Position = position;
        return true;
    }
    bool Failed() const { return m_Failed; }
    bool Fail()
    {
        m_Failed = true;
        return false;
    }

private:
    CPriceChartCtrl* m_pControl = nullptr;
    std::string m_Bytes;
    const std::string* m_pInput = nullptr;
    std::size_t m_Position = 0;
    bool m_Failed = false;
};
