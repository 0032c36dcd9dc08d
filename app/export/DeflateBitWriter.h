// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// Bits appended to a text from the lowest bit of each byte up, as deflate packs them; the text
// holds them once Flush is called at a byte boundary.
class DeflateBitWriter {
public:
    explicit DeflateBitWriter(std::string& out) : m_out(out) {}

    // At most 32 bits, the first in the lowest bit of value.
    void Bits(std::uint32_t value, int count)
    {
        m_buffer |= static_cast<std::uint64_t>(value) << m_count;
        m_count += count;
        if (m_count >= 32) {
            const auto word = static_cast<std::uint32_t>(m_buffer);
            const char bytes[4] = {static_cast<char>(word), static_cast<char>(word >> 8), static_cast<char>(word >> 16),
                                   static_cast<char>(word >> 24)};
            m_out.append(bytes, 4);
            m_buffer >>= 32;
            m_count -= 32;
        }
    }

    void ToByte()
    {
        if (m_count % 8 != 0)
            Bits(0, 8 - m_count % 8);
    }

    // The whole bytes written so far into the text; after ToByte, all of them.
    void Flush()
    {
        for (; m_count >= 8; m_count -= 8, m_buffer >>= 8)
            m_out.push_back(static_cast<char>(m_buffer & 0xff));
    }

private:
    std::string& m_out;
    std::uint64_t m_buffer = 0;
    int m_count = 0;
};
