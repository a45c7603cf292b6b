#pragma once
// The program's (x, y) value: the element of point tables (curve points, rows of two numbers).

#include "foundation/CBaseDataContainer.h"

#include <array>
#include <iosfwd>

class CVHPoint : public CBaseDataContainer {
public:
    CVHPoint() = default;
    CVHPoint(double x, double y) : m_coordinates{x, y} {}
    CVHPoint(const CVHPoint&) = default;
    CVHPoint& operator=(const CVHPoint&) = default;

    void Reset() override { m_coordinates = {0.0, 0.0}; }
    // A 16-bit value (written 2, ignored when read), then x and y.
    bool DoRead(std::istream& in) override;
    bool DoWrite(std::ostream& out) const override;

    CVHPoint& Assign(const CVHPoint& other) { return *this = other; }
    // x for an even index, y for an odd one (only the lowest bit counts: -1 and 3 give y).
    double& At(int index) { return m_coordinates[static_cast<unsigned>(index) & 1u]; }
    double At(int index) const { return m_coordinates[static_cast<unsigned>(index) & 1u]; }
    CVHPoint Difference(const CVHPoint& other) const { return {X() - other.X(), Y() - other.Y()}; }

    double X() const { return m_coordinates[0]; }
    double Y() const { return m_coordinates[1]; }
    const std::array<double, 2>& Coordinates() const { return m_coordinates; }

private:
    std::array<double, 2> m_coordinates{0.0, 0.0};
};

// The point's member table: its two coordinates, x then y. Called from start-up (and tests).
void RegisterVHPointDescriptor();
