#include "schedule/document/CScrRptList.h"

#include "foundation/BinaryStream.h"
#include "foundation/LogDispatch.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/CScrRpt.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace {
// Report records are small; a list stream beyond this is not one.
constexpr std::uint64_t kRptListMaxBytes = 16u << 20;

// The rest of the stream, within the bound; false for a stream too long to be a list.
bool ReadRest(std::istream& in, std::string& bytes) {
    if (const auto remaining = RemainingBytes(in)) return *remaining <= kRptListMaxBytes && ReadBytesBounded(in, *remaining, bytes);
    // A segment's stream cannot tell its length: take what it holds, within the bound.
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kRptListMaxBytes) return false;
    }
    in.clear();
    return true;
}
} // namespace

CScrRptList::CScrRptList(int scriptKind) : m_kind(scriptKind) {}

CScrRptList::~CScrRptList() = default;

void CScrRptList::Clear() {
    m_reports.clear();
    m_verbatim = false;
    m_verbatimCount = 0;
    m_verbatimRecords.clear();
}

void CScrRptList::RemoveAt(std::size_t index) {
    if (index < m_reports.size()) m_reports.erase(m_reports.begin() + static_cast<std::ptrdiff_t>(index));
}

void CScrRptList::InsertAt(std::unique_ptr<CScrRpt> report, std::size_t index) {
    if (!report || index > m_reports.size() || m_reports.size() >= 0xFFFF) return;
    m_reports.insert(m_reports.begin() + static_cast<std::ptrdiff_t>(index), std::move(report));
}

void CScrRptList::Swap(std::size_t a, std::size_t b) {
    if (a < m_reports.size() && b < m_reports.size()) std::swap(m_reports[a], m_reports[b]);
}

std::uint16_t CScrRptList::GetCount() const { return static_cast<std::uint16_t>(m_reports.size()); }

std::uint16_t CScrRptList::CountEnabled() const {
    std::uint16_t n = 0;
    for (const auto& report : m_reports)
        if (report->IsEnabled()) ++n;
    return n;
}

CReportDataItemBase* CScrRptList::DescribeAll(CReportPageData& page, CReportDataItemBase* previous) const {
    for (const auto& report : m_reports) previous = report->DescribeSettings(page, previous);
    return previous;
}

bool CScrRptList::ReadReports(std::istream& in, std::uint16_t count, std::vector<std::unique_ptr<CScrRpt>>& reports) const {
    // No slots from the stored count: a report is kept only once its record has been read.
    while (in.good() && reports.size() < count) {
        std::int16_t kind = 0;
        if (!ReadLE(in, kind)) return false;
        if (kind < 0 || kind >= CScrRpt::kKindCount) {
            LogWarning(CStr(res::IDS_SCR_REPORT_KIND_UNKNOWN) + u" " + CStr::FromUtf8(std::to_string(kind)));
            return false;
        }
        std::unique_ptr<CScrRpt> report = MakeScrRpt(kind, m_kind);
        if (!report) {
            NoteScrRptMakerMissing();
            return false;
        }
        if (!report->ReadFromStream(in)) return false;
        reports.push_back(std::move(report));
    }
    return true;
}

bool CScrRptList::ReadBody(std::istream& in) {
    std::uint16_t count = 0;
    if (!ReadLE(in, count)) return false;
    std::string records;
    if (!ReadRest(in, records)) return false;
    Clear();
    std::istringstream body(records);
    std::vector<std::unique_ptr<CScrRpt>> reports;
    const std::uint32_t missingBefore = ScrRptMakerMissingCount();
    const bool read = ReadReports(body, count, reports);
    if (ScrRptMakerMissingCount() != missingBefore) {
        m_verbatim = true;
        m_verbatimCount = count;
        m_verbatimRecords = std::move(records);
        return true;
    }
    if (read) {
        m_reports = std::move(reports);
        return true;
    }
    // A kind outside the known ones empties the list without failing the read; a broken
    // record fails it.
    return !body.fail() && !body.bad();
}

bool CScrRptList::WriteBody(std::ostream& out) const {
    if (m_verbatim) {
        WriteLE(out, m_verbatimCount);
        out.write(m_verbatimRecords.data(), static_cast<std::streamsize>(m_verbatimRecords.size()));
        return out.good();
    }
    WriteLE(out, GetCount());
    for (const auto& report : m_reports) {
        WriteLE(out, static_cast<std::int16_t>(report->GetKind()));
        if (!report->WriteToStream(out)) return false;
    }
    return out.good();
}
