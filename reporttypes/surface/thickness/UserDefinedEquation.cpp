/*
 * Keeps the user's curve as two parallel vectors in the base class's table, and edits, stores and
 * prints them. An edit copies the vectors it changes, alters the copies and passes a full pair to
 * ReplacePoints, so both columns are always replaced together. Reading follows the stored version,
 * which must be known before ReadBody runs, while writing has a single layout. Points keep the
 * order they are given in; nothing in these methods sorts them.
 */
#include "reporttypes/surface/thickness/UserDefinedEquation.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/BinaryStream.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CLabelValueTable.h"
#include "resources/ids/ThicknessEquations.h"

#include <boost/format.hpp>

#include <algorithm>
#include <istream>
#include <ostream>
#include <vector>

namespace {

// The narrow name field of version-3 bodies.
constexpr int kUserCurveNarrowName = 40;

CNumVector<double> UserCurveVector(const std::vector<double>& values) {
    return CNumVector<double>(static_cast<std::uint32_t>(values.size()), values.data());
}

std::vector<double> UserCurveValues(const CNumVector<double>& values) { return {values.begin(), values.end()}; }

} // namespace

UserDefinedEquation::UserDefinedEquation() : Equation(UserTable, CStr()) {}

// Leaves one point, (0, 0), which is too few for a curve, so a reset equation counts one point but
// cannot be evaluated yet.
void UserDefinedEquation::Reset() {
    m_Name = CStr(res::IDS_THK_NAME_USER);
    SetDefaults();
    const double zero = 0.0;
    ReplacePoints(CNumVector<double>(1, &zero), CNumVector<double>(1, &zero));
}

// A stream that ends among the points leaves the object as it was. One that ends inside the name
// has already replaced the points, so after false the contents should not be relied on.
bool UserDefinedEquation::ReadBody(std::istream& in) {
    std::uint16_t count = 0;
    if (!ReadLE(in, count)) return false;
    // Grown as records arrive: the count alone never decides an allocation.
    std::vector<double> xs, ys;
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint16_t tag = 0;
        double x = 0.0, y = 0.0;
        // The tag is not used, but it must be consumed to bring the stream to the two doubles
        // after it.
        if (!ReadLE(in, tag) || !ReadLE(in, x) || !ReadLE(in, y)) return false;
        xs.push_back(x);
        ys.push_back(y);
    }
    ReplacePoints(UserCurveVector(xs), UserCurveVector(ys));
    const std::uint8_t version = GetStoredVersion();
    // Bodies this old hold no name, and trying to read one would eat bytes that belong to whatever
    // follows.
    if (version < 3) {
        m_Name = CStr(res::IDS_THK_NAME_USER);
    } else if (version == 3) {
        CStr name;
        name.ReadNarrowText(in, kUserCurveNarrowName);
        if (!in) return false;
        m_Name = name;
    } else {
        CStr name;
        name.Read(in);
        if (!in) return false;
        m_Name = name;
    }
    ApplyType();
    return in.good();
}

// The count is taken from the collected points, not from the vectors, so it matches the number of
// records that follow even if the vectors differ in length.
bool UserDefinedEquation::WriteBody(std::ostream& out) const {
    TDynamicTableBase<CVHPoint, 0> points;
    GetPoints(points);
    WriteLE(out, points.GetCount());
    for (const CVHPoint& point : points) {
        if (!out.good()) break;
        point.DoWrite(out);
    }
    m_Name.Write(out);
    return out.good();
}

void UserDefinedEquation::AppendSettingsRows(CLabelValueTable& table) const {
    table.AddRow(CStr(res::IDS_THK_HEADING_USER), CStr(u" "));
    const CNumVector<double>& xs = GetTableX();
    const CNumVector<double>& ys = GetTableY();
    for (std::uint32_t i = 0; i < xs.GetCount() && i < ys.GetCount(); ++i) {
        // Labels count from 1: the point at index 0 begins with "1: ", followed by its pressure
        // with unit.
        boost::wformat label(L"%d: %s");
        label % (i + 1) % DPressureRel(xs[i]).FormatWithUnit();
        table.AddRow(CStr(label), DThickness(ys[i]).FormatWithUnit());
    }
}

// Adds at the end whatever x is. A curve that already holds 65535 points stays unchanged, without
// any notice to the caller.
void UserDefinedEquation::AddPoint(double x, double y) {
    std::vector<double> xs = UserCurveValues(GetTableX()), ys = UserCurveValues(GetTableY());
    if (xs.size() >= kMaxPoints) return;
    xs.push_back(x);
    ys.push_back(y);
    ReplacePoints(UserCurveVector(xs), UserCurveVector(ys));
}

// The new point goes before the one at the index, which must exist: with three points 0 to 2 work
// and 3 does nothing, so adding at the end is left to AddPoint.
void UserDefinedEquation::InsertPoint(double x, double y, int index) {
    std::vector<double> xs = UserCurveValues(GetTableX()), ys = UserCurveValues(GetTableY());
    if (index < 0 || static_cast<std::size_t>(index) >= xs.size() || xs.size() >= kMaxPoints) return;
    xs.insert(xs.begin() + index, x);
    ys.insert(ys.begin() + index, y);
    ReplacePoints(UserCurveVector(xs), UserCurveVector(ys));
}

// Only the pressures are measured against the index; erasing the thickness relies on both vectors
// having the same length.
void UserDefinedEquation::DeletePoint(int index) {
    std::vector<double> xs = UserCurveValues(GetTableX()), ys = UserCurveValues(GetTableY());
    if (index < 0 || static_cast<std::size_t>(index) >= xs.size()) return;
    xs.erase(xs.begin() + index);
    ys.erase(ys.begin() + index);
    ReplacePoints(UserCurveVector(xs), UserCurveVector(ys));
}

// The point keeps its place in the list even if the new x passes that of a neighbour.
void UserDefinedEquation::SetPointX(double x, int index) {
    std::vector<double> xs = UserCurveValues(GetTableX());
    if (index < 0 || static_cast<std::size_t>(index) >= xs.size()) return;
    xs[static_cast<std::size_t>(index)] = x;
    ReplacePoints(UserCurveVector(xs), GetTableY());
}

void UserDefinedEquation::SetPointY(double y, int index) {
    std::vector<double> ys = UserCurveValues(GetTableY());
    if (index < 0 || static_cast<std::size_t>(index) >= ys.size()) return;
    ys[static_cast<std::size_t>(index)] = y;
    ReplacePoints(GetTableX(), UserCurveVector(ys));
}

// Leaves no point at all, unlike Reset, and keeps the name.
void UserDefinedEquation::ClearPoints() { ReplacePoints(CNumVector<double>(), CNumVector<double>()); }

void UserDefinedEquation::GetPoints(TDynamicTableBase<CVHPoint, 0>& points) const {
    const CNumVector<double>& xs = GetTableX();
    const CNumVector<double>& ys = GetTableY();
    const std::uint16_t first = points.GetCount();
    // Rows already in the table use up part of the 16-bit count: with 10 there, at most 65525
    // points are added and the rest are dropped.
    const std::uint32_t n = std::min<std::uint32_t>({xs.GetCount(), ys.GetCount(), 0xFFFFu - first});
    points.SetSize(static_cast<std::uint16_t>(first + n));
    for (std::uint32_t i = 0; i < n; ++i) points.GetAt(static_cast<std::uint16_t>(first + i)) = CVHPoint(xs[i], ys[i]);
}
