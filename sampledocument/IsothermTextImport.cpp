// Isotherm tables from other programs (a text file or the clipboard) into the collected data:
// one header line names the units, each later line gives a pressure and an amount.

#include "sampledocument/IsothermTextImport.h"

#include "conditions/AdsorbedAmount.h"
#include "conditions/BranchTurningPoints.h"
#include "conditions/CFreeSpace.h"
#include "conditions/CGasCollFreespace.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/CPoAndT.h"
#include "adsorptive/CGasCompressibilityTable.h"
#include "foundation/CFileSpec.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "foundation/TextStreamSearch.h"
#include "foundation/UnitCatalogue.h"
#include "resources/ids/LegacyImport.h"
#include "sampledocument/CGasAdsCollectedData.h"

#include <boost/format.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <istream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The codes are the unit choices handed to the pressure conversion. The relative entry is a marker
// that ImportIsothermText tests for, and it skips that conversion.
constexpr std::array<SIsothermKeyword, 4> kIsothermPressureKeywords{{
    {"Relative", kIsothermRelativeUnit},
    {"mmHg", 34},
    {"kPa", 32},
    {"mbar", 33},
}};

// The superscript three as the single Windows-1252 byte, and as UTF-8 for texts saved by newer
// programs; neither matches inside the other.
constexpr std::array<SIsothermKeyword, 4> kIsothermAmountKeywords{{
    {"cm3/g", 27},
    {"cm\xB3/g", 27},
    {"cm\xC2\xB3/g", 27},
    {"mmol/g", 26},
}};

// Values in these two units are stored as written. The codes must stay equal to the mmHg and cm3/g
// entries of the keyword tables, or those texts would go through a conversion.
constexpr std::int32_t kIsothermPressureMmHg = 34;
constexpr std::int32_t kIsothermAmountCm3 = 27;

// One line of at most kIsothermMaxLine characters (outside text: never read whole); a longer
// line is skipped to its end and flagged.
bool IsothermReadLine(std::istream& in, std::string& line, bool& tooLong) {
    // Characters come straight from the stream buffer, which sets no stream state, so the end of
    // the text has to be flagged by hand below.
    line.clear();
    tooLong = false;
    if (!in.good()) return false;
    std::streambuf* source = in.rdbuf();
    bool any = false;
    for (;;) {
        const int c = source->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a line end is still returned; false means that nothing was left
            // to read.
            return any;
        }
        any = true;
        if (c == '\n') return true;
        // The newline is tested before the length, so a line of exactly 1000 characters passes and
        // the 1001st character marks it as too long. The first 1000 stay in `line`, which the
        // header check still uses.
        if (line.size() == kIsothermMaxLine) {
            tooLong = true;
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
}

CStr IsothermLine(unsigned id) { return CStr(id); }

CStr IsothermFormatted(unsigned id, const CStr& argument) {
    return CStr(FormatFromResource(id) % argument);
}

CStr IsothermFormatted(unsigned id, std::size_t count) {
    return CStr(FormatFromResource(id) % count);
}

} // namespace

std::span<const SIsothermKeyword> IsothermPressureKeywords() { return kIsothermPressureKeywords; }
std::span<const SIsothermKeyword> IsothermAmountKeywords() { return kIsothermAmountKeywords; }

// Searches for each keyword in turn and gives up when a second one is found: a text with both
// "mmHg" and "kPa" has no clear unit. One keyword that occurs several times still counts as one
// hit.
SIsothermKeywordHit FindUniqueKeyword(std::istream& in, std::span<const SIsothermKeyword> keywords) {
    SIsothermKeywordHit hit;
    for (const SIsothermKeyword& keyword : keywords) {
        const long long at = FindTextInStream(in, keyword.text, 0);
        if (at < 0) continue;
        if (hit.found) return {};
        hit.found = true;
        hit.position = at;
        hit.code = keyword.code;
    }
    return hit;
}

// Accepts a text whose header names one pressure unit and, later on the same line, one amount
// unit. On success the stream stands at the line after the header, where ImportIsothermText goes
// on reading, so the steps that move the stream must keep this order.
bool CGasAdsCollectedData::ScanIsothermHeader(std::istream& in, SIsothermHeader& header) {
    // The keywords are searched in the window at the top; its positions are the stream's.
    in.clear();
    in.seekg(0);
    std::string top(kIsothermHeaderWindow, '\0');
    in.read(top.data(), static_cast<std::streamsize>(top.size()));
    // A text shorter than the window ends the read early. The string is cut to what arrived, and
    // the clear below removes the end and fail flags so that the stream can be moved again.
    top.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    in.clear();
    std::istringstream window(std::move(top));
    const SIsothermKeywordHit pressure = FindUniqueKeyword(window, IsothermPressureKeywords());
    const SIsothermKeywordHit amount = FindUniqueKeyword(window, IsothermAmountKeywords());
    const bool absolute = FindTextInStream(window, "Absolute", 0) >= 0;
    if (!pressure.found || !amount.found) return false;
    // "Absolute" and the relative unit exclude one another, and one of them must be there.
    // "Absolute" with "mmHg" passes; "mmHg" alone, or "Relative" together with "Absolute", is
    // refused.
    if (absolute == (pressure.code == kIsothermRelativeUnit)) return false;
    in.clear();
    // The position lies just after the pressure keyword, so this reads the rest of the header line
    // and leaves the stream at the first data line.
    in.seekg(static_cast<std::streamoff>(pressure.position));
    std::string rest;
    bool tooLong = false;
    if (!IsothermReadLine(in, rest, tooLong)) rest.clear();
    // The header may be the last line; without this the end flag would remain set on return.
    in.clear();
    // Both positions lie just after their keywords. With the pressure keyword ending at 20 and 30
    // characters left, the line ends at 50: an amount keyword ending at 50 is accepted, one on the
    // next line is not.
    const long long lineEnd = pressure.position + static_cast<long long>(std::min(rest.size(), kIsothermMaxLine));
    if (amount.position <= pressure.position || amount.position > lineEnd) return false;
    header.pressureUnit = pressure.code;
    header.amountUnit = amount.code;
    return true;
}

// Checks the header, reads the number pairs, hands them to ImportPoints and reports problems to
// the user. The result is the number of points read, not the number kept, so it can be above zero
// even when no row was replaced. A null source means that the text came from the clipboard.
int CGasAdsCollectedData::ImportIsothermText(std::istream& in, const CFileSpec* source) {
    SIsothermHeader header;
    const bool accepted = ScanIsothermHeader(in, header);
    CNumVector<double> pressures, amounts;
    bool replaced = false;
    if (accepted) {
        const bool relative = header.pressureUnit == kIsothermRelativeUnit;
        // The units are linear: each conversion is taken once as a slope and an intercept.
        const NBaseUnit::ChoiceMap pressureChoice{{GetUnitSelectionGasPressure(), header.pressureUnit}};
        const NBaseUnit::ChoiceMap amountChoice{{GetUnitSelectionGasAdsorbed(), header.amountUnit}};
        const bool pressureAsIs = relative || header.pressureUnit == kIsothermPressureMmHg;
        const bool amountAsIs = header.amountUnit == kIsothermAmountCm3;
        const double p0 = pressureAsIs ? 0.0 : UT_GasPressure().ToInternal(0.0, pressureChoice);
        // The intercept is the converted 0 and the slope is the converted 1 less that intercept.
        // If 0 converts to 0 and 1 to 7.5, then 100 in the text becomes 750.
        const double pSlope = pressureAsIs ? 1.0 : UT_GasPressure().ToInternal(1.0, pressureChoice) - p0;
        const double q0 = amountAsIs ? 0.0 : UT_GasAmountAdsorbed().ToInternal(0.0, amountChoice);
        const double qSlope = amountAsIs ? 1.0 : UT_GasAmountAdsorbed().ToInternal(1.0, amountChoice) - q0;
        std::vector<double> p, q;
        std::string line;
        bool tooLong = false;
        // The count is tested before the read, so reading stops at 65535 points; lines after that
        // are neither read nor counted as rejected.
        while (in.good() && p.size() < kIsothermMaxPoints && IsothermReadLine(in, line, tooLong)) {
            double first = 0.0, second = 0.0;
            // Blank lines, subheadings and overlong lines are passed over without being counted,
            // so they never show up as rejected points.
            if (tooLong || !ParseTwoNumbers(line, first, second)) continue;
            const double pressure = pressureAsIs ? first : first * pSlope + p0;
            const double amount = amountAsIs ? second : second * qSlope + q0;
            // The same holds for a pair that is not finite after conversion: it counts as neither
            // read nor rejected.
            if (!std::isfinite(pressure) || !std::isfinite(amount)) continue;
            p.push_back(pressure);
            q.push_back(amount);
        }
        pressures = CNumVector<double>(static_cast<std::uint32_t>(p.size()));
        amounts = CNumVector<double>(static_cast<std::uint32_t>(q.size()));
        std::copy(p.begin(), p.end(), pressures.begin());
        std::copy(q.begin(), q.end(), amounts.begin());
        // Without a point the sample's rows stay as they were.
        if (!p.empty()) replaced = ImportPoints(relative, pressures, amounts);
    }
    const std::size_t read = accepted ? pressures.GetCount() : 0;
    // Rows left untouched by a failed import are not this import's rows.
    const std::size_t rows = replaced ? GetPortData().GetRowCount() : 0;
    // The counts are unsigned, so the comparison keeps the difference from wrapping. 50 points
    // read and 48 rows kept give 2 rejected.
    const std::size_t rejected = read > rows ? read - rows : 0;

    const CStr name = source ? source->GetFullPath() : CStr(res::IDS_ITI_CLIPBOARD);
    const CStr summary = IsothermFormatted(res::IDS_ITI_POINTS_READ, read) + u"\n" +
                         IsothermFormatted(res::IDS_ITI_POINTS_KEPT, rows) + u"\n" +
                         IsothermFormatted(res::IDS_ITI_POINTS_REJECTED, rejected);
    CStr message;
    // A successful import with at most one rejected point shows no message. Two or more bring up
    // the summary, and a text that left no rows brings up the failure message.
    if (accepted && rows > 0) {
        if (rejected > 1)
            message = IsothermFormatted(res::IDS_ITI_REJECTED, name) + u"\n\n" + IsothermLine(res::IDS_ITI_SUMMARY_TITLE) +
                      u"\n\n" + summary + u"\n\n" + IsothermLine(res::IDS_ITI_REJECTED_WHY) + u"\n" +
                      IsothermLine(res::IDS_ITI_REJECTED_CHECK);
    } else {
        message = IsothermFormatted(res::IDS_ITI_FAILED, name) + u"\n\n";
        if (accepted) {
            message += IsothermLine(res::IDS_ITI_SUMMARY_TITLE) + u"\n\n" + summary + u"\n\n" +
                       IsothermLine(res::IDS_ITI_NOTHING_KEPT);
        } else {
            // Walks the resource ids from first to last, so the format help texts must keep
            // consecutive ids. A blank line follows the second one.
            for (unsigned id = res::IDS_ITI_FORMAT_1; id <= res::IDS_ITI_FORMAT_LAST; ++id) {
                message += IsothermLine(id) + u"\n";
                if (id == res::IDS_ITI_FORMAT_1 + 1) message += u"\n";
            }
        }
    }
    if (!message.IsEmpty()) ShowMessage(message);
    return static_cast<int>(read);
}

// Completes the points with the other pressure column and the doses, drops those that are not
// finite and stores the rest. The port data is written once, at the end, so every return of false
// leaves the old rows in place.
bool CGasAdsCollectedData::ImportPoints(bool relative, const CNumVector<double>& pressures,
                                        const CNumVector<double>& amounts) {
    const std::shared_ptr<CPoAndT> source = GetPoAndTSource();
    if (!source) return false;
    const std::shared_ptr<CFreeSpace> model = GetFreeSpaceModel(source.get());
    if (!model) return false;
    const CNumVector<std::uint32_t> times(amounts.GetCount());
    CNumVector<double> absolute, relativeP;
    // The column the text gave is kept exactly as read and the other is derived through the Po
    // source. Both must be ready before the doses, which are computed from the absolute pressures.
    if (relative) {
        ToAbsolutePressures(absolute, pressures, times, *source);
        relativeP = pressures;
    } else {
        ToRelativePressures(relativeP, pressures, times, *source);
        absolute = pressures;
    }
    CNumVector<double> doses;
    if (FeatureOn(kFeatureVaporRelation) && m_freeSpace->m_nonIdealitySource != 0)
        DosedFromAdsorbedNonIdeal(doses, amounts, absolute, SampleMass(), *model, *source, GetNonIdeality(),
                                  GetEffectiveNonidealityCorrection());
    else
        DosedFromAdsorbedCompressibility(doses, amounts, absolute, SampleMass(), *model, *source,
                                         GetCompressibilityTable());
    // A value that is finite as written can overflow on the way ("1e308" relative pressures
    // times Po): such points are left out, never stored as infinite or NaN.
    std::vector<std::uint32_t> kept;
    // The shortest array sets the limit, so a conversion that returned fewer values cannot cause a
    // read past its end.
    const std::uint32_t n = std::min({absolute.GetCount(), relativeP.GetCount(), amounts.GetCount(), doses.GetCount()});
    for (std::uint32_t i = 0; i < n; ++i)
        if (std::isfinite(absolute[i]) && std::isfinite(relativeP[i]) && std::isfinite(amounts[i]) &&
            std::isfinite(doses[i]))
            kept.push_back(i);
    // The upper limit keeps every row index within the 16 bits that the turning point is narrowed
    // to below.
    if (kept.empty() || kept.size() > kIsothermMaxPoints) return false;
    const auto count = static_cast<std::uint32_t>(kept.size());
    CNumVector<double> keptAbsolute(count), keptRelative(count), keptAmounts(count), keptDoses(count);
    std::vector<double> rel(count);
    // All four columns are packed through the same index list, so a dropped point leaves no gap
    // and the columns stay aligned row by row.
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint32_t i = kept[k];
        keptAbsolute[k] = absolute[i];
        keptRelative[k] = rel[k] = relativeP[i];
        keptAmounts[k] = amounts[i];
        keptDoses[k] = doses[i];
    }
    STurningPoints turning;
    // When no turning point is found, top takes the size of the list, one past its last index, and
    // the test below refuses the points.
    const std::size_t top = FindBranchTurningPoints(rel, 0, true, turning) ? turning.top : rel.size();
    // Rows that could not take the points stay as they were.
    if (top >= rel.size()) return false;
    // The turning point is passed as a zero-based row index, not as a count of adsorption rows.
    GetPortData().SetImportedPoints(keptAbsolute, keptRelative, keptAmounts, keptDoses,
                                    static_cast<std::uint16_t>(top));
    return true;
}
