/*
 * Holds the rows together with a filtered report list that gives each mask bit its meaning.
 * Reading checks the row count against the bytes left, loads the default row and the rows, then
 * reads the mode word and rebuilds the masks from the stored ids; writing first turns the masks
 * back into ids. Copying a table takes the report list along with the rows. The mass-spectrometer
 * gases are kept in step with a given list through one lookup shared by all tables.
 */
#include "conditions/CPressureTableBase.h"

#include "editor/grid/CVHPoint.h"
#include "foundation/BinaryStream.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportTypeBase.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace {

// The smallest stored row: the headerless form without report ids.
constexpr std::uint64_t kMinRowBytes = 28;

// A function-local static is built on first use, so installing a lookup during static
// initialisation elsewhere still works.
CPressureTableBase::MassSpecLookup& Lookup() {
    static CPressureTableBase::MassSpecLookup lookup;
    return lookup;
}

} // namespace

// Walks backwards so that a removal does not shift positions still to be visited. If the second of
// three types does not use point selection, the third ends up at position 1 and owns bit 1.
CPressureTableBase::CPressureTableBase(const CReportListBase& reportList) : ReportList(reportList.ShallowCopy()) {
    for (int i = ReportList->GetCount() - 1; i >= 0; --i) {
        const auto index = static_cast<std::uint16_t>(i);
        if (!ReportList->GetAt(index)->UsesPointSelection()) ReportList->RemoveAt(index);
    }
}

CPressureTableBase::~CPressureTableBase() = default;

void CPressureTableBase::SetMassSpecLookup(MassSpecLookup lookup) { Lookup() = std::move(lookup); }

void CPressureTableBase::Reset() {
    ModeWord = 1;
    ModeOverride = 0;
    const CPressureData empty;
    for (CPressureData& row : m_elements) row = empty;
}

bool CPressureTableBase::ReadRows(std::istream& in) {
    std::uint16_t count = 0;
    std::uint16_t reserved = 0;
    if (!ReadLE(in, count) || !ReadLE(in, reserved)) return false;
    // A damaged count must not grow the table beyond what the record can hold.
    if (!TableBytesRemain(in, (count + std::uint64_t{1}) * kMinRowBytes)) return false;
    if (!m_default.Read(in)) return false;
    if (count != GetCount()) SetSize(count);
    for (CPressureData& row : m_elements)
        if (!row.Read(in)) break;
    return in.good();
}

// The mode word is read and AfterRead runs even when the rows failed; start pressures and masks
// are touched only on success. Overrides of AfterRead therefore see rows whose masks are not
// rebuilt yet.
bool CPressureTableBase::ReadModeAndFinish(std::istream& in, bool ok, bool fillStartPressures) {
    ok = ReadLE(in, ModeWord) && ok && in.good();
    AfterRead();
    if (ok) {
        for (std::size_t i = 0; i < m_elements.size(); ++i) {
            CPressureData& row = m_elements[i];
            // A range row without a start begins where the row before it ends.
            if (fillStartPressures && i > 0 && row.StartPressure == 0.0)
                row.StartPressure = m_elements[i - 1].Values.Columns[1];
            row.RebuildMask(*ReportList);
        }
    }
    ModeOverride = 0;
    return ok;
}

bool CPressureTableBase::ReadBody(std::istream& in) {
    const bool ok = ReadRows(in);
    return ReadModeAndFinish(in, ok, true);
}

// Each row, the default one included, has one more byte than in the current layout, so a count of
// 10 needs at least 29 + 290 = 319 bytes. The default row's byte is dropped, while the others
// replace Selected. Start pressures are not filled in.
bool CPressureTableBase::ReadOldBody(std::istream& in) {
    std::uint16_t count = 0;
    std::uint16_t ignored = 0;
    if (!ReadLE(in, count) || !ReadLE(in, ignored)) return false;
    if (!TableBytesRemain(in, kMinRowBytes + 1 + count * (kMinRowBytes + 1))) return false;
    if (!m_default.Read(in)) return false;
    SetSize(count);
    std::uint8_t ignoredByte = 0;
    if (!ReadLE(in, ignoredByte)) return false;
    for (CPressureData& row : m_elements) {
        if (!in.good()) break;
        if (!row.ReadWithTrailingFlag(in)) return false;
    }
    return ReadModeAndFinish(in, in.good(), false);
}

bool CPressureTableBase::WriteBody(std::ostream& out) const {
    // The rows keep the ids they were written with: their descriptions read them.
    const_cast<CPressureTableBase*>(this)->StoreMasksAsIds();
    WriteLE<std::uint16_t>(out, GetCount());
    WriteLE<std::uint16_t>(out, 0);
    m_default.Write(out);
    for (const CPressureData& row : m_elements)
        if (!row.Write(out)) break;
    WriteLE(out, ModeWord);
    return out.good();
}

std::uint16_t CPressureTableBase::AdoptModeIfEmpty(std::uint16_t mode) {
    if (GetCount() == 0) ModeWord = mode;
    return ModeWord;
}

void CPressureTableBase::AssignFrom(const CPressureTableBase& other) {
    if (&other == this) return;
    CDataContainer::operator=(other);
    m_elements = other.m_elements;
    CurrentReport = other.CurrentReport;
    AssignmentFlag = other.AssignmentFlag;
    ModeWord = other.ModeWord;
    ModeOverride = other.ModeOverride;
    // The masks were copied as bare bits, so they are only meaningful with the source's list and
    // its order.
    ReportList = other.ReportList->ShallowCopy();
    MassSpecList = other.MassSpecList;
}

void CPressureTableBase::SetAssignmentFlag(std::uint8_t flag) {
    AssignmentFlag = flag;
    for (CPressureData& row : m_elements) row.AssignmentFlag = flag;
}

// Rows hold the report position in one byte: 0x0102 stays whole in the table, but the rows get 2.
void CPressureTableBase::SetCurrentReport(std::uint16_t value) {
    CurrentReport = value;
    for (CPressureData& row : m_elements) row.CurrentReport = static_cast<std::uint8_t>(value & 0xFF);
}

SNumberStyle CPressureTableBase::GetAmountDigitFormat() const {
    SNumberStyle style;
    style.width = 8;
    style.decimals = 4;
    return style;
}

SNumberStyle CPressureTableBase::GetPressureDigitFormat() const {
    SNumberStyle style;
    style.width = 11;
    style.decimals = 9;
    return style;
}

bool CPressureTableBase::InsertRow(const CPressureData& row, std::uint16_t index) {
    // The count is 16 bits wide; one row past 0xFFFF would make it wrap to 0.
    if (index > GetCount() || GetCount() == 0xFFFF) return false;
    // The copy is made before the insertion starts, so `row` may refer to a row of this same
    // table.
    m_elements.insert(m_elements.begin() + index, CPressureData(row));
    return true;
}

bool CPressureTableBase::AppendRow(CPressureData&& row) {
    if (GetCount() == 0xFFFF) return false;
    m_elements.push_back(std::move(row));
    return true;
}

bool CPressureTableBase::AppendRow(double absolutePressure, double relativePressure, double quantityAdsorbed,
                                   double quantityDosed, std::uint16_t elapsedMinutes) {
    if (GetCount() == 0xFFFF) return false;
    m_elements.emplace_back(absolutePressure, relativePressure, quantityAdsorbed, quantityDosed, elapsedMinutes);
    return true;
}

void CPressureTableBase::SetAllRowsAssigned(bool on) {
    for (CPressureData& row : m_elements) row.SetAllAssigned(on);
}

void CPressureTableBase::StoreMasksAsIds() {
    for (CPressureData& row : m_elements) row.StoreMaskAsIds(*ReportList);
}

// The name is copied before the removal because the entry it came from disappears. Gases already
// held keep their entries, even if the lookup would now answer differently.
void CPressureTableBase::SyncMassSpecList(const CMassSpecList& list) {
    for (int i = MassSpecList.GetCount() - 1; i >= 0; --i) {
        const CStr name = MassSpecList.GetAt(i).name;
        if (list.IndexOf(name) < 0) MassSpecList.RemoveByName(name);
    }
    for (const SMassSpecTableEntry& entry : list) {
        const SMassSpecTableEntry known = Lookup() ? Lookup()(entry.name) : CMassSpecList::EmptyEntry();
        // The negated comparison also turns away a NaN intensity.
        if (known.name.IsEmpty() || known.intensities.GetCount() == 0 || !(known.intensities[0] > 0.0)) continue;
        // Duplicates are judged by the name the lookup returns, which is the one stored, not by
        // the name asked for.
        if (MassSpecList.IndexOf(known.name) < 0) MassSpecList.Add(known);
    }
}

// Column 4, the quantity adsorbed, is y whatever x is; an xColumn of 1 plots against relative
// pressure.
void CPressureTableBase::CollectPoints(TDynamicTableBase<CVHPoint, 0>& points, std::uint32_t xColumn) const {
    // Written over the table's own points: a refill of the same size makes and destroys none.
    points.SetSize(GetCount());
    const std::uint32_t x = std::min(xColumn, NPressureData::kColumnCount - 1);
    std::uint16_t i = 0;
    for (const CPressureData& row : m_elements) points[i++] = CVHPoint(row.Values.Columns[x], row.Values.Columns[4]);
}
