/*
 * Stores a sample's free-space results and settings, loads and saves them, and fills them from the
 * analysis conditions or from another section. Loading goes through ReadFromStream, which falls
 * back to Reset when the read fails; ReadBody converts old records to the meaning of the newest
 * version, and WriteBody writes just that newest layout. The owner's feature set steers the
 * defaults, the port-volume conversion and the editor choice, so the same call can give different
 * values for different owners.
 */
#include "conditions/CGasCollFreespace.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/BinaryStream.h"
#include "resources/ids/FreeSpace.h"

#include <istream>
#include <ostream>

namespace {

// What a port volume above 2.77 cm3 adds over the instruments' built-in one.
double CollFreespacePortExcess(double portVolume) { return portVolume <= 0.0 ? 0.0 : portVolume - 2.77; }

} // namespace

// The owner link is set up before Reset runs, because Reset asks the owner's features for the
// default non-ideality source.
CGasCollFreespace::CGasCollFreespace(CCoordSubset* owner) : CLinkSubsetOptions(owner), m_tube(owner)
{
    CGasCollFreespace::Reset();
}

bool CGasCollFreespace::FeatureOn(std::int32_t id) const { return GetOwnerFeatureSet(GetOwner()).IsEnabled(id); }

// m_attachedTube is not touched here, so an attached tube stays attached even after a failed read.
void CGasCollFreespace::Reset()
{
    m_type = FreeSpaceEntered;
    m_enteredCold = DFreespaceVolume();
    m_enteredWarm = DFreespaceVolume();
    m_nonIdealitySource = FeatureOn(kFeatureNonIdeality) ? 1 : 0;
    m_nonIdeality = DNonIdeality();
    m_warmMeasured = 0;
    m_coldMeasured = 0;
    m_measuredCold = DFreespaceVolume();
    m_measuredWarm = DFreespaceVolume();
    m_reserved1 = 0;
    m_reserved2 = 0;
    m_useOwnTubeVolumes = 0;
    m_tube.Reset();
    m_table.Reset();
    m_spare = 0;
    m_blankCold = 0.0;
    m_upperStemVolume = DFreespaceVolume(0.0);
    m_portVolume = DPortVolume();
    m_analysisType1 = false;
}

// The value is set only once a whole double has arrived; a short read leaves it as it was.
bool CGasCollFreespace::ReadValue(std::istream& in, TFormattedNumeric<double>& value)
{
    double stored = 0.0;
    if (!ReadLE(in, stored)) return false;
    value.Set(stored);
    return true;
}

bool CGasCollFreespace::ReadFromStream(std::istream& in)
{
    if (CDataContainer::ReadFromStream(in)) return true;
    // The base leaves a refused version as it was; neither it nor a half-read one is kept.
    Reset();
    return false;
}

bool CGasCollFreespace::ReadBody(std::istream& in)
{
    const std::uint8_t v = GetStoredVersion();
    // The chain follows WriteBody's order and stops at the first failure, since each later field
    // would otherwise be taken from the wrong place in the stream.
    bool success = ReadValue(in, m_enteredCold) && ReadValue(in, m_enteredWarm) &&
                   (v < 3 || ReadValue(in, m_nonIdeality));
    if (success) {
        success = ReadValue(in, m_measuredCold) && ReadValue(in, m_measuredWarm) && m_tube.ReadFromStream(in) &&
                  m_table.ReadFromStream(in);
        // The type goes into a local and reaches m_type only when the whole block was read. From a
        // version-6 record a stored 3 becomes 4, while 0 stays 0.
        std::uint16_t type = 0;
        if (success && ReadLE(in, type) && ReadLE(in, m_warmMeasured) && ReadLE(in, m_coldMeasured) &&
            ReadLE(in, m_reserved1) && ReadLE(in, m_reserved2) && ReadLE(in, m_useOwnTubeVolumes) &&
            ReadLE(in, m_spare)) {
            // Type 1 was inserted in version 7.
            if (v < 7 && type != 0) ++type;
            m_type = static_cast<EnumFreeSpaceType>(type);
        }
    }
    // The results of the reads from here on are dropped; the stream check in the return statement
    // covers them.
    if (v >= 2) ReadLE(in, m_blankCold);
    if (v >= 4 && success) {
        ReadValue(in, m_portVolume);
        // With feature 8210 a stored port volume of 3.77 becomes an excess of 1.0, and an entered
        // cold value of 50 becomes 49. Without the feature the whole port volume is taken off. The
        // port volume has to be converted first, because the subtractions use the converted value.
        if (v == 4) {
            if (FeatureOn(kFeaturePortVolume)) m_portVolume.Set(CollFreespacePortExcess(m_portVolume.Get()));
            const double port = m_portVolume.Get();
            const double fallback = DFreespaceVolume::Descriptor().defaultValue;
            // An entered value left at its default was never entered: it keeps its value.
            if (m_enteredCold.DiffersWhenShown(fallback)) m_enteredCold.Set(m_enteredCold.Get() - port);
            if (m_enteredWarm.DiffersWhenShown(fallback)) m_enteredWarm.Set(m_enteredWarm.Get() - port);
            m_measuredCold.Set(m_measuredCold.Get() - port);
            m_measuredWarm.Set(m_measuredWarm.Get() - port);
        }
    } else if (v < 4) {
        m_portVolume.Set(0.0);
    }
    const CSubsetFile* file = GetOwner() ? GetOwner()->GetSubsetFile() : nullptr;
    // A missing owner or file counts as another type name, so a version-5 record then gets the
    // same feature-based default as in Reset.
    if (v >= 6 || (v == 5 && file && file->GetAttribute(0) == CStr(kSourceTypeName)))
        ReadLE(in, m_nonIdealitySource);
    else
        m_nonIdealitySource = FeatureOn(kFeatureNonIdeality) ? 1 : 0;
    if (v >= 8) ReadValue(in, m_upperStemVolume);
    return in.good() && success;
}

// The order is the one ReadBody expects for version 8. A new field belongs at the end, together
// with a higher kVersion and a version test in ReadBody, or existing records stop loading
// correctly.
bool CGasCollFreespace::WriteBody(std::ostream& out) const
{
    WriteLE(out, m_enteredCold.Get());
    WriteLE(out, m_enteredWarm.Get());
    WriteLE(out, m_nonIdeality.Get());
    WriteLE(out, m_measuredCold.Get());
    WriteLE(out, m_measuredWarm.Get());
    const bool success = out.good() && m_tube.WriteToStream(out) && m_table.WriteToStream(out);
    if (success && out.good()) {
        WriteLE(out, static_cast<std::uint16_t>(m_type));
        WriteLE(out, m_warmMeasured);
        WriteLE(out, m_coldMeasured);
        WriteLE(out, m_reserved1);
        WriteLE(out, m_reserved2);
        WriteLE(out, m_useOwnTubeVolumes);
        WriteLE(out, m_spare);
    }
    WriteLE(out, m_blankCold);
    if (success) WriteLE(out, m_portVolume.Get());
    WriteLE(out, m_nonIdealitySource);
    WriteLE(out, m_upperStemVolume.Get());
    return out.good();
}

std::uint16_t CGasCollFreespace::GetEditorTemplateId() const
{
    if (FeatureOn(kFeatureCorrectedCold)) return 5462;
    if (FeatureOn(kFeaturePortVolume)) return 5461;
    return 5455;
}

// Only this overload changes the non-ideality source; the shorter one, which does the rest, leaves
// it as it stands.
void CGasCollFreespace::SetFromAnalysisConditions(std::uint16_t type, double cold, double warm,
                                                  std::uint8_t nonIdealitySource, double nonIdeality,
                                                  double portVolume)
{
    m_nonIdealitySource = nonIdealitySource;
    SetFromAnalysisConditions(type, cold, warm, nonIdeality, portVolume);
}

void CGasCollFreespace::SetFromAnalysisConditions(std::uint16_t type, double cold, double warm, double nonIdeality,
                                                  double portVolume)
{
    m_enteredCold.Set(cold);
    m_enteredWarm.Set(warm);
    m_nonIdeality.Set(nonIdeality);
    m_type = static_cast<EnumFreeSpaceType>(type);
    if (type == FreeSpaceMeasuredSecondMethod) {
        m_measuredCold.Set(cold);
        m_measuredWarm.Set(warm);
    }
    // This flag is not written to the stream and neither copy method carries it over, so it is
    // false again after a reload.
    m_analysisType1 = type == FreeSpaceMeasuredSecondMethod;
    // With feature 8210 a port volume of 5.27 is kept as 2.5, and 0 stays 0.
    m_portVolume.Set(FeatureOn(kFeaturePortVolume) ? CollFreespacePortExcess(portVolume) : portVolume);
}

void CGasCollFreespace::SetEnteredFreeSpace(double cold, double warm)
{
    m_enteredCold.Set(cold);
    m_enteredWarm.Set(warm);
}

// The attached tube's factor counts only for a type taken from the tube and a tube of type 1. The
// section's own m_tube is not consulted.
double CGasCollFreespace::GetNonIdeality() const
{
    if (m_type == FreeSpaceFromTube && m_attachedTube && m_attachedTube->m_tubeType == 1)
        return m_attachedTube->m_nonIdeality.Get();
    return m_nonIdeality.Get();
}

CStr CGasCollFreespace::GetFreeSpaceTypeText() const
{
    switch (m_type) {
    case FreeSpaceMeasured:
    case FreeSpaceMeasuredSecondMethod:
    case FreeSpaceMeasuredAfter:
        // Both flags are needed: a section with only the warm or only the cold value measured is
        // reported as not measured.
        return CStr(m_warmMeasured && m_coldMeasured ? res::IDS_CFS_MEASURED : res::IDS_CFS_NOT_MEASURED);
    case FreeSpaceEntered:
        return CStr(res::IDS_CFS_ENTERED);
    case FreeSpaceEnteredCorrected:
        return CStr(res::IDS_FSR_CORRECTED);
    case FreeSpaceFromTube:
    case FreeSpaceFromBlank:
        return CStr(res::IDS_CFS_CALCULATED);
    case FreeSpaceNone:
        return CStr(res::IDS_FSR_NONE);
    // ReadBody casts the stored number to the enum without a range check, so values outside the
    // list can arrive here.
    default:
        return CStr();
    }
}

CReportDataItemBase* CGasCollFreespace::AppendReport(CReportPageData* page, CReportDataItemBase* previous,
                                                     bool showLabels) const
{
    // The tube's table would not outlive its builder without a page.
    if (!page) return previous;
    CReportDataItemBase* last = m_table.AddToReport(page, previous, showLabels);
    return m_tube.AddReportLines(page, last);
}

// Type, entered values, non-ideality and port volume stay this section's own;
// CopyAnalysisValuesFrom carries those. Both methods replace m_tube, so after calling both the
// later source's tube remains.
void CGasCollFreespace::CopyMeasuredFrom(const CGasCollFreespace& other)
{
    if (&other == this) return;
    m_warmMeasured = other.m_warmMeasured;
    m_coldMeasured = other.m_coldMeasured;
    m_measuredCold = other.m_measuredCold;
    m_measuredWarm = other.m_measuredWarm;
    m_reserved1 = other.m_reserved1;
    m_reserved2 = other.m_reserved2;
    m_tube = other.m_tube;
    m_table = other.m_table;
    m_spare = other.m_spare;
    m_blankCold = other.m_blankCold;
}

void CGasCollFreespace::CopyAnalysisValuesFrom(const CGasCollFreespace& other)
{
    if (&other == this) return;
    m_type = other.m_type;
    m_enteredCold = other.m_enteredCold;
    m_enteredWarm = other.m_enteredWarm;
    m_nonIdealitySource = other.m_nonIdealitySource;
    m_nonIdeality = other.m_nonIdeality;
    m_useOwnTubeVolumes = other.m_useOwnTubeVolumes;
    m_tube = other.m_tube;
    m_portVolume = other.m_portVolume;
}
