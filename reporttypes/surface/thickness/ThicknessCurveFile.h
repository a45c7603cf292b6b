#pragma once
// The thickness-curve text file ("*.THK"): one point a line, relative pressure and thickness
// separated by a tab, no header. Thicknesses are in the displayed thickness unit.

#include "foundation/CNumVector.h"

#include <cstddef>
#include <iosfwd>

class UserDefinedEquation;

// Reads every acceptable line into the two arrays (cleared first), in the file's order. A line
// is taken up to its line feed; its first two tokens (split at blanks, commas, tabs) are parsed
// in the "C" locale, whatever follows a number inside a token ignored. Accepted: 0 < x < 1 and
// 0 < thickness below 100 angstrom as displayed; the thickness is stored in angstrom. Other
// lines are skipped; a line longer than 999 characters is taken by its first 999 and ends the
// reading. At most 65535 points are taken (what a stored curve holds): an acceptable point past
// them ends the reading with `tooMany` set. Answers the number of points read.
inline constexpr std::size_t kThicknessCurveMaxPoints = 65535;
std::size_t ReadThicknessCurveFile(std::istream& in, CNumVector<double>& relativePressures, CNumVector<double>& thicknesses,
                                   bool* tooMany = nullptr);
// Replaces the curve's points with what the file holds.
std::size_t ReadThicknessCurveFile(std::istream& in, UserDefinedEquation& curve, bool* tooMany = nullptr);
// One line a point: "x\tt\r\n", six significant digits, "C" locale, the thickness in the
// displayed unit. False when the stream failed.
bool WriteThicknessCurveFile(std::ostream& out, const UserDefinedEquation& curve);
