#pragma once
// The alpha-s reference-curve text file ("*.ALS"): a first line "Area=<m2/g>", then one point a
// line, relative pressure and alpha-s separated by a tab. Fixed units, never display units.

#include "reporttypebase/GAD.h"

#include <cstddef>
#include <iosfwd>

struct SReferenceCurveRead {
    // 0 without an "Area=" line or with an unparsable value (not a number, infinite or
    // negative ones included).
    double area = 0.0;
    // The points ended the reading: none acceptable at the start, or the 10000 limit reached.
    bool limited = false;
};

inline constexpr std::size_t kReferenceCurveMaxPoints = 10000;
inline constexpr std::size_t kReferenceCurveMaxLine = 999;

// Empties `curve`, then appends every accepted point (0 < x < 1, 0 < alpha-s < 1000) in the
// file's order. A line is taken up to its line feed, its first two tokens (split at blanks,
// commas, tabs) parsed in the "C" locale; a line longer than 999 characters is taken by its first
// 999 and ends the reading. A first point line that is not accepted ends the reading with
// `limited` (later ones are skipped), and so does the 10000th point.
SReferenceCurveRead ReadReferenceCurveFile(std::istream& in, GADPointTable& curve);
// "Area=<area>\r\n", then "x\ty\r\n" a point; six significant digits, "C" locale. False when the
// stream failed.
bool WriteReferenceCurveFile(std::ostream& out, double area, const GADPointTable& curve);
