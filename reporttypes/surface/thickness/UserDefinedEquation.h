#pragma once
// The user's thickness curve: points of (relative pressure, thickness in angstrom) typed into a
// grid or read from a thickness-curve file, evaluated along a spline through them (-1 outside
// them, more than 1e-7 beyond either end). Fewer than two points leave it without a curve.

#include "reporttypes/surface/thickness/Equation.h"

#include "editor/grid/CVHPoint.h"
#include "foundation/TDynamicTableBase.h"

#include <cstdint>

class UserDefinedEquation : public Equation {
public:
    // At most this many points are stored (the count is 16 bits on a stream).
    static constexpr std::uint32_t kMaxPoints = 0xFFFF;

    // Name empty, no points (Reset gives the single point (0, 0) and the default name).
    UserDefinedEquation();

    void Reset() override;
    // Version 4: a 16-bit count, that many points (2, x, y), the name. Version 3 keeps the
    // name in 40 narrow bytes; older ones have none.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    void AppendSettingsRows(CLabelValueTable& table) const override;
    void ApplyType() override { SetType(UserTable); }

    // Index operations outside 0 .. count - 1 do nothing.
    void AddPoint(double x, double y);
    void InsertPoint(double x, double y, int index);
    void DeletePoint(int index);
    void SetPointX(double x, int index);
    void SetPointY(double y, int index);
    void ClearPoints();
    // Appends one point a row, in order.
    void GetPoints(TDynamicTableBase<CVHPoint, 0>& points) const;
    std::uint32_t GetPointCount() const { return GetTableX().GetCount(); }

private:
    void ReplacePoints(const CNumVector<double>& xs, const CNumVector<double>& ys) { SetTable(xs, ys); }
};
