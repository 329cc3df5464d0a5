/*
 * Moves 32-bit integers and doubles between the stream and a small fixed-size buffer, leaving the
 * byte layout to the chartfile helpers. Writes append to m_Bytes; reads take from the attached
 * input at m_Position, which advances only on success.
 */
#include "FrontEnd/Manager/chartengine/files/SerializerX.h"

void CSerializerX::Write(int32_t v)
{
    uint8_t buffer[4];
    chartfile::PutInt32(buffer, 0, v);
    m_Bytes.append(reinterpret_cast<const char*>(buffer), sizeof buffer);
}

void CSerializerX::Write(double v)
{
    uint8_t buffer[8];
    chartfile::PutDouble(buffer, 0, v);
    m_Bytes.append(reinterpret_cast<const char*>(buffer), sizeof buffer);
}

void CSerializerX::Patch(std::size_t offset, int32_t v)
{
    // An offset whose four bytes would run past the end, such as 6 in an 8-byte stream, is ignored
    // without failing the stream.
    if (offset + 4 > m_Bytes.size())
        return;
    uint8_t buffer[4];
    chartfile::PutInt32(buffer, 0, v);
    for (int i = 0; i < 4; ++i)
        m_Bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>(buffer[i]);
}

bool CSerializerX::Read(int32_t& v)
{
    v = 0;
    if (m_Failed || Left() < 4)
        return Fail();
    v = chartfile::GetInt32(reinterpret_cast<const uint8_t*>(m_pInput->data()) + m_Position, 0);
    m_Position += 4;
    return true;
}

bool CSerializerX::Read(double& v)
{
    v = 0;
    if (m_Failed || Left() < 8)
        return Fail();
    v = chartfile::GetDouble(reinterpret_cast<const uint8_t*>(m_pInput->data()) + m_Position, 0);
    m_Position += 8;
    return true;
}
