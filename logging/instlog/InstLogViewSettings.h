#pragma once
// What the unit log's view keeps in section 1020 of the unit's state file (version 4): the
// report destination, one shown-flag per event category and the event-number filter text.
// Also the event-number filter's text-to-expression rule.

#include "foundation/CStr.h"
#include "report/model/CReportDest.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

struct SInstLogViewSettings {
    static constexpr std::uint16_t kSectionId = 1020;
    static constexpr std::uint8_t kVersion = 4;
    static constexpr int kFlagCount = 6;
    static constexpr int kMaxNumberText = 128;

    CReportDest destination;
    std::array<std::int16_t, kFlagCount> flags{1, 1, 1, 1, 1, 1};
    CStr numberText;

    // Default destination, every flag 1, no number text.
    void Reset();
    // The body of a stored version (1 to 4; 0 reads as 1): flags beyond the version's count
    // become 0 and the number text is emptied below version 4. False on a short body.
    bool ReadBody(std::istream& in, std::uint8_t version);
    bool WriteBody(std::ostream& out) const;
};

// The destination's stream form (version 6; versions 1 to 6 are read). The report and export
// switches and the export variant are not kept by the destination: written as 0, read and
// dropped.
bool WriteReportDestStream(std::ostream& out, const CReportDest& dest);
bool ReadReportDestStream(std::istream& in, CReportDest& dest);

// The event-number filter typed by the operator as an expression's text; empty for no filter.
// "regex:" gives the rest as it stands; otherwise comma-separated numbers with "*" wildcards
// (blanks and other characters are dropped when the text holds a blank); ranges ("10-20") and
// mixtures give no filter.
CStr BuildIdFilterExpression(const CStr& text);

// False when `expression` holds a run of more digits than any event number or count needs: the
// standard library's matcher accumulated repetition counts and back-reference numbers in a signed
// integer without an overflow check. The event filter still refuses such an expression before it
// compiles it.
bool ExpressionNumbersWithinLimit(const std::string& expression);
