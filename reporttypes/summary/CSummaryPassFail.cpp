/*
 * Checks a computed sample quantity against an optional minimum and maximum and words the verdict
 * as report rows. A kind number from 0 to 30 selects a table row, and that row supplies the
 * category, the numeric format and the label texts. The limits carry the format of their kind, so
 * ReadBody must know the kind before it sets them. Evaluate compares the figures as they are
 * displayed, not as they are stored, so the verdict agrees with the printed numbers. The same
 * limit wording serves the verdict rows and the member listing.
 */
#include "reporttypes/summary/CSummaryPassFail.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "foundation/NMeta.h"
#include "foundation/QuantityTypes.h"
#include "resources/ids/SummaryReport.h"

#include <boost/format.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <string_view>

namespace {

// Chooses the quantity descriptor in GetKindDesc. It is kept apart from the category because one
// category can mix quantities: kinds 16 and 17 share a category, yet one is an area and the other
// a volume.
enum class EFormat { Area, Volume, Width, Particle, Monolayer };

// One row serves three readers: GetDescription takes the category, GetKindDesc the format, and
// GetKindLabel the remaining text ids.
struct SKindRow {
    unsigned category;
    EFormat format;
    // The kind label: the leading text(s) and the parenthesised words.
    unsigned lead;
    unsigned leadSecond;  // 0: none; else comma-joined after `lead`
    // Unused slots hold 0, which GetKindLabel skips.
    std::array<unsigned, 3> words;
};

constexpr unsigned kPoreWord = 3581;
constexpr unsigned kAreaLead = 3627;
constexpr unsigned kVolumeLead = 3525;
constexpr unsigned kSizeLead = 3644;

// Indexed by kind, 0 to 30.
const std::array<SKindRow, CSummaryPassFail::kKindCount>& KindTable() {
    using namespace res;
    // A row's position is the kind number written to streams, so inserting or reordering rows
    // would change the meaning of stored records. The texts from IDS_SUM_KIND_FIRST on follow the
    // same order. A new kind belongs at the end, together with a larger kKindCount; a count raised
    // without a row would leave a zero-filled one.
    static const std::array<SKindRow, CSummaryPassFail::kKindCount> rows = {{
        {IDS_SUM_CATEGORY_AREA, EFormat::Area, kAreaLead, 0, {IDS_SUM_WORD_BET_AREA, IDS_SUM_WORD_SINGLE_POINT, 0}},
        {IDS_SUM_CATEGORY_AREA, EFormat::Area, kAreaLead, 0, {IDS_SUM_WORD_BET_AREA, IDS_SUM_WORD_MULTIPOINT, 0}},
        {IDS_SUM_CATEGORY_AREA, EFormat::Area, kAreaLead, 0, {IDS_SUM_WORD_LANGMUIR, 0, 0}},
        {IDS_SUM_CATEGORY_AREA, EFormat::Area, kAreaLead, 0, {IDS_SUM_WORD_TPLOT, IDS_SUM_WORD_MICROPORE, 0}},
        {IDS_SUM_CATEGORY_AREA, EFormat::Area, kAreaLead, 0, {IDS_SUM_WORD_TPLOT, IDS_SUM_WORD_EXTERNAL, 0}},
        {IDS_SUM_CATEGORY_AREA, EFormat::Area, kAreaLead, 0, {IDS_SUM_WORD_BJH, IDS_SUM_WORD_ADSORPTION, 3584}},
        {IDS_SUM_CATEGORY_AREA, EFormat::Area, kAreaLead, 0, {IDS_SUM_WORD_BJH, IDS_SUM_WORD_DESORPTION, 3584}},
        {IDS_SUM_CATEGORY_VOLUME, EFormat::Volume, kVolumeLead, kPoreWord, {IDS_SUM_WORD_BJH, IDS_SUM_WORD_ADSORPTION, IDS_SUM_WORD_TOTAL}},
        {IDS_SUM_CATEGORY_VOLUME, EFormat::Volume, kVolumeLead, kPoreWord, {IDS_SUM_WORD_BJH, IDS_SUM_WORD_DESORPTION, IDS_SUM_WORD_TOTAL}},
        {IDS_SUM_CATEGORY_VOLUME, EFormat::Volume, kVolumeLead, kPoreWord, {IDS_SUM_WORD_TPLOT, IDS_SUM_WORD_MICROPORE, 0}},
        {IDS_SUM_CATEGORY_VOLUME, EFormat::Volume, kVolumeLead, kPoreWord, {IDS_SUM_WORD_BJH, IDS_SUM_WORD_ADSORPTION, 3584}},
        {IDS_SUM_CATEGORY_VOLUME, EFormat::Volume, kVolumeLead, kPoreWord, {IDS_SUM_WORD_BJH, IDS_SUM_WORD_DESORPTION, 3584}},
        {IDS_SUM_CATEGORY_SIZE, EFormat::Width, kSizeLead, kPoreWord, {3591, 0, 0}},
        {IDS_SUM_CATEGORY_SIZE, EFormat::Width, kSizeLead, kPoreWord, {IDS_SUM_WORD_BJH, IDS_SUM_WORD_ADSORPTION, 3591}},
        {IDS_SUM_CATEGORY_SIZE, EFormat::Width, kSizeLead, kPoreWord, {IDS_SUM_WORD_BJH, IDS_SUM_WORD_DESORPTION, 3591}},
        {10347, EFormat::Particle, IDS_SUM_WORD_NANOPARTICLE, 0, {0, 0, 0}},
        {IDS_SUM_CATEGORY_ASTAKHOV, EFormat::Area, kAreaLead, 0, {IDS_SUM_WORD_ASTAKHOV, IDS_SUM_WORD_MICROPORE, 0}},
        {IDS_SUM_CATEGORY_ASTAKHOV, EFormat::Volume, kVolumeLead, kPoreWord, {IDS_SUM_WORD_ASTAKHOV, IDS_SUM_WORD_MICROPORE, 0}},
        {IDS_SUM_CATEGORY_RADUSHKEVICH, EFormat::Area, kAreaLead, 0, {IDS_SUM_WORD_RADUSHKEVICH, IDS_SUM_WORD_MICROPORE, 0}},
        {IDS_SUM_CATEGORY_RADUSHKEVICH, EFormat::Monolayer, IDS_SUM_WORD_MONOLAYER, 0, {IDS_SUM_WORD_ASTAKHOV, 0, 0}},
        {IDS_SUM_CATEGORY_MP, EFormat::Area, kAreaLead, 0, {IDS_SUM_WORD_MP, 3584, 0}},
        {IDS_SUM_CATEGORY_MP, EFormat::Volume, kVolumeLead, kPoreWord, {IDS_SUM_WORD_MP, 3584, 0}},
        {IDS_SUM_CATEGORY_MP, EFormat::Width, IDS_SUM_WORD_LENGTH, kPoreWord, {IDS_SUM_WORD_MP, 0, 0}},
        {IDS_SUM_CATEGORY_HK, EFormat::Volume, kVolumeLead, kPoreWord, {IDS_SUM_WORD_HK, 3550, 0}},
        {IDS_SUM_CATEGORY_HK, EFormat::Width, 3557, kPoreWord, {IDS_SUM_WORD_HK, IDS_SUM_WORD_MEDIAN, 0}},
        {IDS_SUM_CATEGORY_AREA, EFormat::Area, kAreaLead, 0, {IDS_SUM_WORD_DH, IDS_SUM_WORD_ADSORPTION, 3584}},
        {IDS_SUM_CATEGORY_AREA, EFormat::Area, kAreaLead, 0, {IDS_SUM_WORD_DH, IDS_SUM_WORD_DESORPTION, 3584}},
        {IDS_SUM_CATEGORY_VOLUME, EFormat::Volume, kVolumeLead, kPoreWord, {IDS_SUM_WORD_DH, IDS_SUM_WORD_ADSORPTION, 3584}},
        {IDS_SUM_CATEGORY_VOLUME, EFormat::Volume, kVolumeLead, kPoreWord, {IDS_SUM_WORD_DH, IDS_SUM_WORD_DESORPTION, 3584}},
        {IDS_SUM_CATEGORY_SIZE, EFormat::Width, kSizeLead, kPoreWord, {IDS_SUM_WORD_DH, IDS_SUM_WORD_ADSORPTION, 3591}},
        {IDS_SUM_CATEGORY_SIZE, EFormat::Width, kSizeLead, kPoreWord, {IDS_SUM_WORD_DH, IDS_SUM_WORD_DESORPTION, 3591}},
    }};
    return rows;
}

// Kind 30 is the last with a row; 31 and above give null, and callers must supply a fallback. The
// number may come straight from a stream, so this bound is what protects the table index.
const SKindRow* FindKind(std::uint16_t kind) { return kind < CSummaryPassFail::kKindCount ? &KindTable()[kind] : nullptr; }

const TNumericDesc<double>& GenericDesc() { return GetGenericNumericDesc(6); }

// An empty first text adds no comma, which lets a loop start from an empty string: "" and "x" give
// "x", then "x" and "y" give "x, y". The second text is not tested, hence GetKindLabel filters out
// zero ids beforehand.
CStr JoinComma(const CStr& a, const CStr& b) {
    if (a.IsEmpty()) return b;
    CStr joined(a);
    joined += u", ";
    joined += b;
    return joined;
}

// The value as the format shows it, in display units.
double Displayed(const TNumericDesc<double>& desc, double internal) {
    // Formatting and parsing back applies exactly the rounding the reader sees. With a format of
    // two decimals, 1.234 is shown as 1.23 and comes back as 1.23.
    const CStr shown = desc.format.Format(internal);
    double back = internal;
    std::size_t end = 0;
    // Text that does not parse back leaves the unrounded value in use. It is assigned again
    // because the parser was given the variable to write to.
    if (!desc.format.ParseNumber(shown, end, back)) back = internal;
    return desc.format.units.ToDisplay(back);
}

// A limit set below its format's precision would be shown as 0 though it is not 0 (and limits
// are compared as shown): it is shown as written, so the page and listing do not hide it.
CStr LimitText(const TFormattedNumeric<double>& limit) {
    const double value = limit.Get();
    // Zero, non-finite values and limits that stay visible take the normal format. With two
    // decimals, a limit of 0.0004 would read 0.00 and so goes on to the exact digits below.
    if (value == 0 || !std::isfinite(value) || Displayed(limit.GetDesc(), value) != 0) return limit.FormatWithUnit();
    // The plain to_chars form writes the shortest text that reads back to the same double, at most
    // 24 characters, so 32 are enough and the error code is not examined. It adds no terminator,
    // so the length comes from the end pointer.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, limit.GetDesc().format.units.ToDisplay(value)).ptr;
    CStr text = CStr::FromUtf8(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    text.AppendChar(u' ');
    text.Append(limit.GetUnitLabel());
    return text;
}

CStr FormatLimitText(unsigned formatId, const TFormattedNumeric<double>& limit, double displayDifference) {
    // The difference arrives in display units, while the numeric holds internal ones. It is
    // converted here so that FormatWithUnit, converting back, prints the original figure.
    const TFormattedNumeric<double> difference(limit.GetDesc(), limit.GetDesc().format.units.ToInternal(displayDifference));
    boost::wformat format = FormatFromResource(formatId);
    // Must precede the arguments: by default boost::format throws when the text has fewer or more
    // placeholders than arguments. With the bits off, a resource text with the wrong number of
    // placeholders still gives a message.
    format.exceptions(boost::io::no_error_bits);
    format % LimitText(limit) % difference.FormatWithUnit();
    return CStr(format);
}

} // namespace

// Both limits start with the generic format, which is replaced only when a kind's format is
// assigned, as ReadBody does.
CSummaryPassFail::CSummaryPassFail() : maximum(GenericDesc()), minimum(GenericDesc()) {}

void CSummaryPassFail::Reset() {
    enabled = 0;
    kind = 0;
    // With both checks off, Evaluate answers with the no-limits row whatever the limits hold; the
    // limits themselves are not touched here.
    checkMinimum = 0;
    checkMaximum = 0;
    adsPressure = 0.3;
    desPressure = 0.3;
    minimumMessage = CStr();
    maximumMessage = CStr();
}

// The sequence must mirror WriteBody, including its crossed order: the minimum comes first among
// the limits, the maximum first among the messages. Values go straight into the members, so a
// false result can leave the object partly filled.
bool CSummaryPassFail::ReadBody(std::istream& in) {
    std::uint8_t version = 0;
    if (!ReadLE(in, version) || !ReadLE(in, enabled) || !ReadLE(in, kind) || !ReadLE(in, checkMinimum) ||
        !ReadLE(in, checkMaximum) || !ReadLE(in, adsPressure) || !ReadLE(in, desPressure))
        return false;
    // The limits take the kind's format before their values, so a stored number keeps its meaning.
    maximum = GetValueFormat();
    minimum = GetValueFormat();
    // Locals hold both numbers until they are read and found finite, so a refused record does not
    // put its figures into the limits.
    double low = 0.0, high = 0.0;
    if (!ReadLE(in, low) || !ReadLE(in, high)) return false;
    // A limit that is not a number, or infinite, passes or fails every value alike: a damaged
    // record, refused as a short one is.
    if (!std::isfinite(low) || !std::isfinite(high)) return false;
    minimum.Set(low);
    maximum.Set(high);
    // Versions below 2 hold the messages as narrow text, read with kNarrowMessageBytes. Any
    // version from 2 up is read in the current form.
    if (version >= 2) {
        maximumMessage.Read(in);
        minimumMessage.Read(in);
    } else {
        maximumMessage.ReadNarrowText(in, kNarrowMessageBytes);
        minimumMessage.ReadNarrowText(in, kNarrowMessageBytes);
    }
    // The message reads are not tested one by one; a stream failure in them shows up here.
    return in.good();
}

bool CSummaryPassFail::WriteBody(std::ostream& out) const {
    WriteLE(out, kBodyVersion);
    WriteLE(out, enabled);
    WriteLE(out, kind);
    WriteLE(out, checkMinimum);
    WriteLE(out, checkMaximum);
    WriteLE(out, adsPressure);
    WriteLE(out, desPressure);
    // Limits are written as bare numbers in internal units. Their format is not stored, since
    // ReadBody derives it again from the kind.
    WriteLE(out, minimum.Get());
    WriteLE(out, maximum.Get());
    maximumMessage.Write(out);
    minimumMessage.Write(out);
    return out.good();
}

CStr CSummaryPassFail::GetDescription() const {
    const SKindRow* row = FindKind(kind);
    CStr text(row ? row->category : res::IDS_SUM_NOT_AVAILABLE);
    // The kind number is an offset into consecutive text ids, so kind 4 takes IDS_SUM_KIND_FIRST +
    // 4. Nothing is put between the two texts, so any spacing has to come from them.
    text += CStr(res::IDS_SUM_KIND_FIRST + kind);
    return text;
}

const TNumericDesc<double>& CSummaryPassFail::GetKindDesc(std::uint16_t kind) {
    const SKindRow* row = FindKind(kind);
    if (!row) return GenericDesc();
    // There is no default case, so a compiler can warn when EFormat gains a value that is not
    // handled; the return after the switch covers such a value at run time.
    switch (row->format) {
    case EFormat::Area: return DSurfaceArea::Descriptor();
    case EFormat::Volume: return DPoreVolume::Descriptor();
    case EFormat::Width: return DPoreWidth3::Descriptor();
    case EFormat::Particle: return DNanoparticleSize::Descriptor();
    case EFormat::Monolayer: return DMonolayerCapacity::Descriptor();
    }
    return GenericDesc();
}

TFormattedNumeric<double> CSummaryPassFail::GetValueFormat() const { return TFormattedNumeric<double>(GetKindDesc(kind)); }

// Builds "lead, second (word, word, word)" and leaves out whatever is 0. Kind 7 uses all five
// texts, kind 2 gives a lead with one word in parentheses, and kind 15 has no words and returns
// the bare lead without parentheses.
CStr CSummaryPassFail::GetKindLabel(std::uint16_t kind) {
    const SKindRow* row = FindKind(kind);
    if (!row) return CStr(3433u);
    CStr lead(row->lead);
    if (row->leadSecond != 0) lead = JoinComma(lead, CStr(row->leadSecond));
    CStr words;
    for (unsigned id : row->words)
        if (id != 0) words = JoinComma(words, CStr(id));
    if (words.IsEmpty()) return lead;
    lead += u" (";
    lead += words;
    lead += u")";
    return lead;
}

// Returns one verdict row, plus a second for a custom message when a limit is missed. The enabled
// flag is not consulted, so a caller that honours it must test it before calling.
std::vector<CSummaryPassFail::Row> CSummaryPassFail::Evaluate(double value, const CStr& label) const {
    const TNumericDesc<double>& desc = minimum.GetDesc();
    double v = value;
    if (desc.IsWithinLimits(v)) v = std::clamp(v, desc.lowerLimit, desc.upperLimit);
    // All three figures are rounded as displayed before any comparison. With two decimals, a value
    // of 4.996 against a minimum of 5 is shown as 5.00 and passes, where the raw numbers would
    // fail it under a printed 5.00.
    const double m = Displayed(desc, minimum.Get());
    const double M = Displayed(maximum.GetDesc(), maximum.Get());
    const double w = Displayed(desc, v);
    std::vector<Row> rows;
    // Tested before the finiteness check, so without limits even a value that could not be
    // computed gets the no-limits row.
    if (checkMinimum == 0 && checkMaximum == 0) {
        rows.emplace_back(label, CStr(res::IDS_SUM_NO_LIMITS));
        return rows;
    }
    // A value its source could not compute, or a checked limit that is not a number, compares
    // false either way: taken as 0 or as inside, it would pass or fail on a figure nobody made.
    if (!std::isfinite(value) || (checkMinimum != 0 && !(std::isfinite(minimum.Get()) && std::isfinite(m)))
        || (checkMaximum != 0 && !(std::isfinite(maximum.Get()) && std::isfinite(M)))) {
        // A non-finite limit leads here only while its own check is on.
        rows.emplace_back(label, CStr(res::IDS_SUM_NOT_AVAILABLE));
        return rows;
    }
    // The comparison is strict, so a value equal to the limit as displayed passes. A minimum shown
    // as 5.00 and a value shown as 4.98 give a reported difference of 0.02. Returning here means
    // the maximum is not examined: with a minimum of 10, a maximum of 5 and a value of 7, only the
    // minimum is reported.
    if (checkMinimum != 0 && m > w) {
        rows.emplace_back(label, FormatLimitText(res::IDS_SUM_BELOW_MINIMUM, minimum, m - w));
        // The single space stands in for the label, so the message sits under the verdict without
        // repeating the name.
        if (!minimumMessage.IsEmpty()) rows.emplace_back(CStr(u" "), minimumMessage);
        return rows;
    }
    if (checkMaximum != 0 && w > M) {
        rows.emplace_back(label, FormatLimitText(res::IDS_SUM_ABOVE_MAXIMUM, maximum, w - M));
        if (!maximumMessage.IsEmpty()) rows.emplace_back(CStr(u" "), maximumMessage);
        return rows;
    }
    // Reached only with at least one check on and every active check met.
    rows.emplace_back(label, CStr(res::IDS_SUM_PASSED));
    return rows;
}

void RegisterSummaryPassFailDescriptor() {
    const auto text = [](unsigned id) { return MakeResourceTextSource(id); };
    const NMeta::Describer yesNo = NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText);
    // The listing reuses GetKindLabel for the kind and LimitText for both limits, so a limit too
    // small for its format is listed with its digits just as in the verdict rows.
    RegisterTypeDescriptor<CSummaryPassFail>(
        text(res::IDS_SUM_PASS_FAIL_CLASS),
        {MakeMemberEntry(&CSummaryPassFail::enabled, text(res::IDS_SUM_WORD_ENABLED), yesNo),
         MakeMemberEntry(&CSummaryPassFail::kind, text(3465),
                         NMeta::MakeCodeDescriber<std::uint16_t>(
                             [](const std::uint16_t& k) { return CSummaryPassFail::GetKindLabel(k); })),
         MakeMemberEntry(&CSummaryPassFail::checkMinimum, text(res::IDS_SUM_WORD_MINIMUM), yesNo),
         MakeMemberEntry(&CSummaryPassFail::checkMaximum, text(res::IDS_SUM_WORD_MAXIMUM), yesNo),
         MakeMemberEntry(&CSummaryPassFail::adsPressure,
                         JoinTextSourcesParenthesised(text(3514), JoinTextSourcesComma(text(3543), text(res::IDS_SUM_WORD_ADSORPTION))),
                         NMeta::MakeNumberDescriber<double>(6)),
         MakeMemberEntry(&CSummaryPassFail::desPressure,
                         JoinTextSourcesParenthesised(text(3514), JoinTextSourcesComma(text(3543), text(res::IDS_SUM_WORD_DESORPTION))),
                         NMeta::MakeNumberDescriber<double>(6)),
         MakeMemberEntry(&CSummaryPassFail::minimum, JoinTextSourcesParenthesised(text(3451), text(res::IDS_SUM_WORD_MINIMUM)),
                         NMeta::MakeQuantityDescriber(LimitText)),
         MakeMemberEntry(&CSummaryPassFail::maximum, JoinTextSourcesParenthesised(text(3451), text(res::IDS_SUM_WORD_MAXIMUM)),
                         NMeta::MakeQuantityDescriber(LimitText)),
         MakeTextMemberEntry(&CSummaryPassFail::maximumMessage,
                             JoinTextSourcesParenthesised(text(res::IDS_SUM_WORD_MESSAGE), text(res::IDS_SUM_WORD_MAXIMUM))),
         MakeTextMemberEntry(&CSummaryPassFail::minimumMessage,
                             JoinTextSourcesParenthesised(text(res::IDS_SUM_WORD_MESSAGE), text(res::IDS_SUM_WORD_MINIMUM)))});
}
