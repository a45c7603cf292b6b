#include "schedule/document/CScrRptList.h"

#include "foundation/BinaryStream.h"

#include <istream>
#include <iterator>
#include <ostream>

namespace {
// Report records are small; a list stream beyond this is not one.
constexpr std::uint64_t kRptListMaxBytes = 16u << 20;
} // namespace

void CScrRptList::Clear() {
    m_count = 0;
    m_records.clear();
}

bool CScrRptList::ReadBody(std::istream& in) {
    std::uint16_t count = 0;
    if (!ReadLE(in, count)) return false;
    std::string records;
    if (const auto remaining = RemainingBytes(in)) {
        if (*remaining > kRptListMaxBytes || !ReadBytesBounded(in, *remaining, records)) return false;
    } else {
        // A segment's stream cannot tell its length: take what it holds, within the bound.
        char chunk[4096];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            records.append(chunk, static_cast<std::size_t>(in.gcount()));
            if (records.size() > kRptListMaxBytes) return false;
        }
        in.clear();
    }
    m_count = count;
    m_records = std::move(records);
    return true;
}

bool CScrRptList::WriteBody(std::ostream& out) const {
    WriteLE(out, m_count);
    out.write(m_records.data(), static_cast<std::streamsize>(m_records.size()));
    return out.good();
}
