/*
 * Holds, loads and stores the values of one tube, and derives volumes and display texts from them.
 * Loading accepts several record versions and fills what older ones lack from defaults or from the
 * owner's features, so the result depends on the owner as well as on the stream. Writing produces
 * just the newest layout. The computed volumes combine the tube's own fields with the system
 * volume tables, indexed by stem size.
 */
#include "sample/CSampleTubeData.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/BinaryStream.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/Sample.h"

#include <istream>
#include <ostream>
#include <string>

namespace {

constexpr int kNarrowNameBytes = 51;
// Model numbers of the three instrument families, shown for the tube types.
constexpr int kFamilyModel[] = {110, 120, 130};

// Reading goes through a local, so a failed read leaves the caller's value as it was.
bool ReadValue(std::istream& in, TFormattedNumeric<double>& value) {
    double stored = 0.0;
    if (!ReadLE(in, stored)) return false;
    value.Set(stored);
    return true;
}

double TableValue(const CSampleTubeSystemData::Table& table, std::int16_t stem) {
    return stem >= 0 && static_cast<std::size_t>(stem) < table.size() ? table[static_cast<std::size_t>(stem)].Get()
                                                                       : 0.0;
}

} // namespace

CSampleTubeData::CSampleTubeData(CCoordSubset* owner) : CLinkSubsetOptions(owner) { Reset(); }

// CLinkSubsetOptions is deliberately not assigned, which keeps the owner. Since the copying is
// written out by hand, a new field must be added here too; the defaulted copy constructor picks it
// up by itself and copies the link base as well.
CSampleTubeData& CSampleTubeData::operator=(const CSampleTubeData& other) {
    if (this == &other) return *this;
    CDataContainer::operator=(other);
    m_name = other.m_name;
    m_tubeType = other.m_tubeType;
    m_firstOption = other.m_firstOption;
    m_secondOption = other.m_secondOption;
    m_stemSize = other.m_stemSize;
    m_tubeVolume = other.m_tubeVolume;
    m_systemDataFlag = other.m_systemDataFlag;
    m_systemVolumes = other.m_systemVolumes;
    m_warmFreeSpace = other.m_warmFreeSpace;
    m_coldFreeSpace = other.m_coldFreeSpace;
    m_nonIdeality = other.m_nonIdeality;
    m_sealType = other.m_sealType;
    return *this;
}

const CSubsetOptions& CSampleTubeData::GetOwnerFeatures() const {
    return GetOwnerFeatureSet(GetOwner());
}

void CSampleTubeData::Reset() {
    m_name = CStr(res::IDS_TUBE_DEFAULT_NAME);
    m_stemSize = STEM_SIZE_1;
    m_tubeVolume = DSampleTubeVolume();
    m_warmFreeSpace = DFreespaceVolume();
    m_coldFreeSpace = DFreespaceVolume();
    m_nonIdeality = DNonIdeality();
    m_firstOption = 0;
    m_secondOption = 0;
    m_systemDataFlag = 0;
    m_systemVolumes.Reset();
    m_tubeType = kDefaultTubeType;
    m_sealType = SEAL_TYPE_0;
}

bool CSampleTubeData::ReadBody(std::istream& in) {
    const std::uint8_t version = GetStoredVersion();
    const auto& features = GetOwnerFeatures();
    // The flag and volumes in use are saved before the reads below overwrite them, so that they
    // can be put back.
    const std::int16_t inUseFlag = m_systemDataFlag;
    const CSampleTubeSystemData inUseVolumes = m_systemVolumes;

    if (version >= 5)
        m_name.Read(in);
    else
        m_name.ReadNarrowText(in, kNarrowNameBytes);
    ReadLE(in, m_stemSize);
    ReadValue(in, m_tubeVolume);
    // The state is taken before the options are read: a stream that has failed by the tube volume
    // leaves the system volumes untouched.
    const bool goodAfterVolume = in.good();
    ReadLE(in, m_firstOption);
    ReadLE(in, m_secondOption);
    ReadLE(in, m_systemDataFlag);
    // The volumes are read even when the record's flag is 0, because they stand before the tube
    // type in the stream. The step below then discards them if volumes were already in use.
    if (goodAfterVolume) m_systemVolumes.ReadFromStream(in);
    // A record without system volumes never overwrites volumes already in use.
    if (inUseFlag != 0 && m_systemDataFlag == 0) {
        m_systemDataFlag = inUseFlag;
        m_systemVolumes = inUseVolumes;
    }

    if (version >= 2) {
        ReadLE(in, m_tubeType);
        // Type 0 needs feature 1040 or 8208 to get past this point; otherwise it becomes type 1.
        if (m_tubeType == TUBE_TYPE_0 && !features.IsEnabled(kFeatureTypeZero) &&
            !features.IsEnabled(kFeatureSystemTubes))
            m_tubeType = TUBE_TYPE_1;
        ReadValue(in, m_warmFreeSpace);
        ReadValue(in, m_coldFreeSpace);
        // Only version 3 stores a port volume here. It is read even without feature 8210, or the
        // non-ideality would be taken from the wrong bytes. With the feature, both free spaces
        // lose the same excess: 30 with an excess of 2 becomes 28.
        if (version == 3) {
            DPortVolume portVolume;
            ReadValue(in, portVolume);
            if (features.IsEnabled(kFeaturePortVolume)) {
                const double excess = PortVolumeExcess(portVolume.Get());
                m_warmFreeSpace.Set(m_warmFreeSpace.Get() - excess);
                m_coldFreeSpace.Set(m_coldFreeSpace.Get() - excess);
            }
        }
        ReadValue(in, m_nonIdeality);
        ReadLE(in, m_sealType);
    } else {
        // Version 1 stores no tube type, so the features choose it, with 8210 tested first. When
        // neither test holds, the type the record already had stays.
        if (features.IsEnabled(kFeaturePortVolume))
            m_tubeType = TUBE_TYPE_0;
        else if (features.IsEnabled(kFeatureFamilyA) && !features.IsEnabled(kFeatureSystemTubes))
            m_tubeType = TUBE_TYPE_1;
        m_warmFreeSpace = DFreespaceVolume();
        m_coldFreeSpace = DFreespaceVolume();
        m_nonIdeality = DNonIdeality();
        m_sealType = SEAL_TYPE_0;
    }
    // No type 0 leaves this method: a stored 0 ends as type 2 if a feature let it through above,
    // and so does the 0 chosen for version 1.
    if (m_tubeType == TUBE_TYPE_0) m_tubeType = kDefaultTubeType;
    // A stream failure stays set, so this one test covers the earlier reads whose results were
    // dropped. Fields read before the failure keep their new values.
    return in.good();
}

// The order must match the version 5 path of ReadBody, which has no port volume. A change of
// layout needs a higher GetVersion and a matching branch there.
bool CSampleTubeData::WriteBody(std::ostream& out) const {
    m_name.Write(out);
    WriteLE(out, m_stemSize);
    WriteLE(out, m_tubeVolume.Get());
    WriteLE(out, m_firstOption);
    WriteLE(out, m_secondOption);
    WriteLE(out, m_systemDataFlag);
    m_systemVolumes.WriteToStream(out);
    WriteLE(out, m_tubeType);
    WriteLE(out, m_warmFreeSpace.Get());
    WriteLE(out, m_coldFreeSpace.Get());
    WriteLE(out, m_nonIdeality.Get());
    WriteLE(out, m_sealType);
    return out.good();
}

// For stem size 1 with a table volume of 10, a base volume of 5 and an addition of 2, the answer
// is 17 when the second option is 0 and 15 otherwise.
double CSampleTubeData::GetFirstComputedVolume() const {
    const auto& v = m_systemVolumes;
    const double volume = TableValue(v.m_firstVolume, m_stemSize) + v.m_baseVolume.Get();
    return m_secondOption != 0 ? volume : volume + TableValue(v.m_firstAddition, m_stemSize);
}

// Works like the first volume, but adds the tube's own volume instead of the system base volume.
double CSampleTubeData::GetSecondComputedVolume() const {
    const auto& v = m_systemVolumes;
    const double volume = TableValue(v.m_secondVolume, m_stemSize) + m_tubeVolume.Get();
    return m_secondOption != 0 ? volume : volume + TableValue(v.m_secondAddition, m_stemSize);
}

CStr GetStemSizeText(std::int16_t stemSize) {
    if (stemSize < STEM_SIZE_0 || stemSize > STEM_SIZE_2) return CStr(res::IDS_META_NO_VALUE);
    // The stem text ids must be consecutive in stem order, since size 2 is looked up as the first
    // id plus 2.
    return CStr(res::IDS_TUBE_STEM_0 + static_cast<unsigned>(stemSize));
}

CStr GetSealTypeText(std::int16_t sealType) {
    switch (sealType) {
    case CSampleTubeData::SEAL_TYPE_0:
        return CStr(res::IDS_TUBE_SEAL_0);
    case CSampleTubeData::SEAL_TYPE_1:
        return CStr(res::IDS_TUBE_SEAL_1) + u" / " + CStr(res::IDS_TUBE_SEAL_INSERT);
    case CSampleTubeData::SEAL_TYPE_2:
        return CStr(res::IDS_TUBE_SEAL_2);
    default:
        return CStr(res::IDS_META_NO_VALUE);
    }
}

CStr GetTubeTypeText(std::int16_t tubeType) {
    if (tubeType < CSampleTubeData::TUBE_TYPE_0 || tubeType > CSampleTubeData::TUBE_TYPE_2)
        return CStr(res::IDS_META_NO_VALUE);
    // The range check above keeps the index inside the three-entry table; type 1 gives "120".
    return CStr::FromUtf8(std::to_string(kFamilyModel[tubeType]));
}
