// The raw numbers of a pore computation's fuzz input: little-endian doubles read in turn (zero
// past the end), and (pressure, quantity) pairs up to 10,000 points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzzinput {

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    double Next()
    {
        double value = 0.0;
        if (m_pos + sizeof value <= m_size) std::memcpy(&value, m_data + m_pos, sizeof value);
        m_pos += sizeof value;
        return value;
    }
    bool More() const { return m_pos + 16 <= m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

constexpr std::size_t kMaxPoints = 10000;

void Points(Reader& in, std::vector<double>& x, std::vector<double>& y)
{
    while (in.More() && x.size() < kMaxPoints) {
        x.push_back(in.Next());
        y.push_back(in.Next());
    }
}

} // namespace fuzzinput
