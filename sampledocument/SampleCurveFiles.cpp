// A sample's curve files: the alpha-s reference ("*.ALS") and thickness ("*.THK") kinds.

#include "sampledocument/CurveFileWrite.h"

#include "datafiles/CFileTypeData.h"
#include "datafiles/IMainFrame.h"
#include "foundation/CAkima.h"
#include "foundation/CFileSpec.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/FileBytes.h"
#include "platform/sys/PathMapping.h"
#include "reporttypebase/GAD.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/SampleReport.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <vector>

namespace {

// The curve type numbers are keys of the related-files map: RegisterCurveFileTypes ties each to
// its file pattern, and SaveCurveFile goes back from a matching pattern to the key to choose the
// writer.
constexpr std::int32_t kCurveTypeAlphaS = 10;
constexpr std::int32_t kCurveTypeThickness = 11;
constexpr double kAlphaSReferencePressure = 0.4;
constexpr std::uint16_t kAlphaSGroupSize = 2500;

// The pattern is parsed as a file name so that its extension can be taken the same way as the
// file's. Case is ignored: "run.thk" matches "*.THK".
bool CurveSameExtension(const CFileSpec& spec, const CStr& pattern) {
    const CFileSpec patternSpec(pattern);
    return spec.GetExtension().CompareNoCase(patternSpec.GetExtension()) == 0;
}

// The writer is a function-local static, built on first use, so it can be installed from start-up
// code in any order. Until one is installed it is empty, and SaveCurveFile tests for that before
// the call.
ThicknessCurveWriter& InstalledThicknessWriter() {
    static ThicknessCurveWriter writer;
    return writer;
}

} // namespace

void SetThicknessCurveWriter(ThicknessCurveWriter writer) { InstalledThicknessWriter() = std::move(writer); }

// The whole text is formed in memory first, so an exception thrown by `write` leaves the target
// file untouched.
bool ReplaceFileByWriting(const CFileSpec& spec, const std::function<void(std::ostream&)>& write) {
    std::ostringstream out;
    write(out);
    return sys::ReplaceFileBytes(sys::ToPosixPath(spec.GetFullPath().ToUtf8()), out.str());
}

// Asks again after each failed write until one succeeds or the user declines. `write` must
// therefore answer true for an outcome that another try cannot change, or the same question comes
// back.
bool RetryCurveWrite(const CFileSpec& spec, const std::function<bool()>& write) {
    while (!write()) {
        SLogAnswer answer = kAnswerFirst;
        AskOkCancel(answer, CStr(FormatFromResource(res::IDS_ACCESS_DENIED_RETRY) % spec.GetCompactPath(54)));
        if (!AnswerIsFirst(answer)) return false;
    }
    return true;
}

int CGasAdsSample::OnReloaded() {
    // The base class reloads first and the patterns are set afterwards, so they hold whatever the
    // reload did to the map entries.
    const int answer = CSampleBase::OnReloaded();
    RegisterCurveFileTypes();
    return answer;
}

void CGasAdsSample::RegisterCurveFileTypes() {
    GetRelatedFiles()[kCurveTypeThickness] = CStr(u"*.THK");
    GetRelatedFiles()[kCurveTypeAlphaS] = CStr(u"*.ALS");
}

std::vector<std::int32_t> CGasAdsSample::GetOwnFileTypes() const {
    std::vector<std::int32_t> types;
    for (const auto& entry : GetRelatedFiles()) types.push_back(entry.first);
    return types;
}

// The extension picks the curve type through this object's patterns, but the data written is that
// of the active sample document found through the main frame. False means no pattern matched, no
// such document was active, or the writer failed or is not installed.
bool CGasAdsSample::SaveCurveFile(const CFileSpec& spec) {
    for (const auto& [type, pattern] : GetRelatedFiles()) {
        if (!CurveSameExtension(spec, pattern)) continue;
        const IMainFrame* frame = IMainFrame::Get();
        auto* sample = dynamic_cast<CGasAdsSample*>(frame ? frame->FindActiveDocument(kSectionId) : nullptr);
        if (!sample) return false;
        if (type == kCurveTypeThickness) {
            const ThicknessCurveWriter& writer = InstalledThicknessWriter();
            return writer && writer(*sample, spec);
        }
        return WriteAlphaSWithRetry(*sample, spec);
    }
    return false;
}

bool WriteAlphaSWithRetry(CGasAdsSample& sample, const CFileSpec& spec) {
    return RetryCurveWrite(spec, [&] { return sample.WriteAlphaSReferenceFile(spec); });
}

// True means there is nothing to retry, which includes a refusal already shown to the user. Only a
// failed file replacement gives false and so leads RetryCurveWrite to ask.
bool CGasAdsSample::WriteAlphaSReferenceFile(const CFileSpec& spec) {
    const std::uint16_t count = m_collected ? m_collected->GetAdsorptionPointCount() : 0;
    if (count == 0) {
        ShowMessage(CStr(FormatFromResource(res::IDS_SMP_ALPHAS_NO_POINTS) % spec.GetFullPath()));
        return true;
    }
    GAD record(this);
    m_collected->GetIsothermData(record);
    std::vector<CAkima::Point> points;
    // The point count and the table's row count may differ; the smaller bounds the loop so that no
    // row past the table is read. With 40 points and 38 rows, 38 are used.
    const std::uint16_t rows = std::min<std::uint16_t>(count, record.points.GetRowCount());
    for (std::uint16_t i = 0; i < rows; ++i) {
        const CPressureData& row = record.points.GetRow(i);
        // Value 1 becomes x, the axis on which the curve is evaluated at 0.4; value 4 becomes y,
        // the quantity that is normalised.
        points.push_back({row.GetPointValue(1), row.GetPointValue(4)});
    }
    CAkima curve;
    curve.Build(points, static_cast<std::uint16_t>(points.size()), 0, 0, 0, 0, kAlphaSGroupSize);
    // This is the divisor for each y written: if the curve gives 50 at 0.4, a point whose y is 75
    // goes out as 1.5.
    const double reference = curve.Evaluate(kAlphaSReferencePressure);
    // A reference of 0 (or no curve) would fill the file with infinities: refused like no points.
    if (!(reference != 0.0 && std::isfinite(reference))) {
        ShowMessage(CStr(FormatFromResource(res::IDS_SMP_ALPHAS_NO_POINTS) % spec.GetFullPath()));
        return true;
    }
    // Written beside the target and renamed over it, so a failed write leaves the old file.
    return ReplaceFileByWriting(spec, [&](std::ostream& out) {
        // Without a fixed format the precision counts significant digits, so a ratio of 1.23456 is
        // written as 1.235. The setting stays on the stream, hence it is set again before each
        // number.
        for (const CAkima::Point& point : points)
            out << std::setprecision(9) << point.x << '\t' << std::setprecision(4) << point.y / reference << '\n';
    });
}
