#pragma once
// The values of one sample tube: name, instrument family, stem, volume, options, entered free
// spaces and non-ideality, seal, and the system volumes a type-0 tube's free space is computed
// from. Held by the tube section and by the collection free-space section; reads features of
// the data object that owns it.

#include "datafiles/CLinkSubsetOptions.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/QuantityTypes.h"
#include "sample/CSampleTubeSystemData.h"
#include "sample/DSampleTubeVolume.h"

#include <cstdint>
#include <iosfwd>

class CReportDataItemBase;
class CReportPageData;
class CSubsetOptions;

enum ESampleTubeStemSize : std::int16_t {
    STEM_SIZE_0 = 0,
    STEM_SIZE_1 = 1,
    STEM_SIZE_2 = 2,
};

class CSampleTubeData : public CDataContainer, public CLinkSubsetOptions {
public:
    // Each value is an instrument family.
    enum ESampleTubeType : std::int16_t {
        TUBE_TYPE_0 = 0,
        TUBE_TYPE_1 = 1,
        TUBE_TYPE_2 = 2,
    };
    enum ESealType : std::int16_t {
        SEAL_TYPE_0 = 0,
        SEAL_TYPE_1 = 1,
        SEAL_TYPE_2 = 2,
    };
    static constexpr std::int16_t kDefaultTubeType = TUBE_TYPE_2;
    // Features of the owning document that shape the record.
    static constexpr std::int32_t kFeatureFamilyA = 1025;
    static constexpr std::int32_t kFeatureSealInsert = 1038;
    static constexpr std::int32_t kFeatureTypeZero = 1040;
    static constexpr std::int32_t kFeatureSystemTubes = 8208;
    static constexpr std::int32_t kFeatureNonIdeality = 8209;
    static constexpr std::int32_t kFeaturePortVolume = 8210;

    explicit CSampleTubeData(CCoordSubset* owner);
    CSampleTubeData(const CSampleTubeData& other) = default;
    // Every value, the system volumes included; the record stays with its own owner.
    CSampleTubeData& operator=(const CSampleTubeData& other);

    void Reset() override;
    std::uint8_t GetVersion() const override { return 5; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    void SetTubeType(std::int16_t type) { m_tubeType = type; }
    // The volumes a type-0 tube's free space is computed from, by stem size and jacket. A stored
    // stem size outside 0 to 2 indexes no table: the tables then add nothing.
    double GetFirstComputedVolume() const;
    double GetSecondComputedVolume() const;
    // The free-space report's table of the record on the page, placed below `previous`, and in
    // service mode the system volumes below it; answers the last item added.
    CReportDataItemBase* AddReportLines(CReportPageData* page, CReportDataItemBase* previous) const;
    CReportDataItemBase* AddReportLines(CReportPageData* page, CReportDataItemBase* previous, bool serviceMode) const;
    // The owner's feature set, or an empty one without an owner.
    const CSubsetOptions& GetOwnerFeatures() const;

    CStr m_name;
    std::int16_t m_tubeType = kDefaultTubeType;
    std::int16_t m_firstOption = 0;
    std::int16_t m_secondOption = 0;
    std::int16_t m_stemSize = STEM_SIZE_1;
    DSampleTubeVolume m_tubeVolume;
    std::int16_t m_systemDataFlag = 0;
    CSampleTubeSystemData m_systemVolumes;
    DFreespaceVolume m_warmFreeSpace;
    DFreespaceVolume m_coldFreeSpace;
    DNonIdeality m_nonIdeality;
    std::int16_t m_sealType = SEAL_TYPE_0;
};

// Display texts; any value outside an enumeration gives text 3433.
CStr GetStemSizeText(std::int16_t stemSize);
CStr GetSealTypeText(std::int16_t sealType);
CStr GetTubeTypeText(std::int16_t tubeType);
