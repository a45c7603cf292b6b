#pragma once
// The free-space section of a sample's collected data: how this analysis obtained its free
// space (the type), the values entered, measured or imported, the non-ideality factor and its
// source, the port volume, a tube record of its own and the point table of type 3. It builds
// the free-space model that the amount formulas take.

#include "conditions/CQuasiHalvekTable.h"
#include "conditions/EnumFreeSpaceType.h"
#include "datafiles/CLinkSubsetOptions.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CDataContainer.h"
#include "foundation/CNumVector.h"
#include "foundation/CStr.h"
#include "foundation/QuantityTypes.h"
#include "sample/CSampleTubeData.h"

#include <cstdint>
#include <memory>

class CFreeSpace;
class CReportDataItemBase;
class CReportPageData;
class CTemperatureInfo;

// The older instruments' collected-data values the importers take over.
struct SLegacyMeasuredFreeSpace {  // importer A
    float freeSpace = 0.0f;        // atmospheres of the old record
    bool valid = false;
    double blank = 0.0;
};
struct SLegacyFreeSpaceValues {  // importer B
    double measuredCold = 0.0;
    double measuredWarm = 0.0;
    double upperStemVolume = 0.0;
};
struct SLegacyKindFreeSpace {  // importers C, D and E
    std::uint8_t kind = 0;
    std::uint8_t freeSpaceFlag = 0;  // E: non-zero when the record holds free spaces
    float value = 0.0f;
    float secondValue = 0.0f;  // E: the warm value
};

class CGasCollFreespace : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr std::uint8_t kVersion = 8;
    static constexpr std::int32_t kFeatureCorrectedCold = 1031;
    static constexpr std::int32_t kFeatureNonIdeality = 8209;
    static constexpr std::int32_t kFeaturePortVolume = 8210;
    // The non-ideality source of a version-5 record is stored only in files of this type name.
    static constexpr const char16_t* kSourceTypeName = u"7341";
    // The kind of the older instruments' records that carries no free space.
    static constexpr std::uint8_t kLegacyKindWithoutFreeSpace = 4;

    explicit CGasCollFreespace(CCoordSubset* owner);
    CGasCollFreespace(const CGasCollFreespace&) = delete;
    CGasCollFreespace& operator=(const CGasCollFreespace&) = delete;

    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    // A refused or failed read leaves the whole section reset, its tube record and point
    // table included.
    bool ReadFromStream(std::istream& in) override;
    // Versions 1 to 8: the factor from 3, the blank value from 2, the port volume from 4 (a
    // version-4 one taken out of the free spaces), the source from 6 (5 in files of type name
    // "7341"), the upper stem volume from 8; types below version 7 move up by one.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // 5462 with feature 1031, else 5461 with 8210, else 5455.
    virtual std::uint16_t GetEditorTemplateId() const;

    // With feature 8210 the port volume kept is its excess over 2.77 (0 for one at or below 0).
    void SetFromAnalysisConditions(std::uint16_t type, double cold, double warm, std::uint8_t nonIdealitySource,
                                   double nonIdeality, double portVolume);
    void SetFromAnalysisConditions(std::uint16_t type, double cold, double warm, double nonIdeality,
                                   double portVolume);
    void SetEnteredFreeSpace(double cold, double warm);
    void AttachSampleTube(const CSampleTubeData* tube) { m_attachedTube = tube; }
    const CSampleTubeData* GetAttachedSampleTube() const { return m_attachedTube; }
    double GetNonIdeality() const;
    DFreespaceVolume GetUpperStemVolume() const { return m_upperStemVolume; }
    // Empty for a type above 7.
    CStr GetFreeSpaceTypeText() const;
    bool IsFromAnalysisType1() const { return m_analysisType1; }

    // The point table's report, then the own tube record's below it; answers the last item.
    CReportDataItemBase* AppendReport(CReportPageData* page, CReportDataItemBase* previous, bool showLabels) const;

    void CopyMeasuredFrom(const CGasCollFreespace& other);
    void CopyAnalysisValuesFrom(const CGasCollFreespace& other);

    // Older instruments' collected data.
    void ImportMeasured(const SLegacyMeasuredFreeSpace& source);            // A
    void ImportValues(const SLegacyFreeSpaceValues& source);                // B
    void ImportKindValue(const SLegacyKindFreeSpace& source);               // C
    void ImportValue(const SLegacyKindFreeSpace& source);                   // D
    void ImportKindValues(const SLegacyKindFreeSpace& source);              // E

    // The free space of the section's type as a plain value (reference: the empty own tube).
    CFreeSpace BuildFreeSpace(double mass, double density, double factor, const CTemperatureInfo& temperatures,
                              bool reference) const;
    // Type 3 takes the model of `kindForType3`; the short forms take the section's type and
    // the entered values for type 3.
    std::shared_ptr<CFreeSpace> CreateFreeSpaceModel(std::uint16_t type, double mass, double density, double factor,
                                                     const CTemperatureInfo& temperatures,
                                                     std::uint16_t kindForType3) const;
    std::shared_ptr<CFreeSpace> CreateFreeSpaceModel(double mass, double density, double factor,
                                                     const CTemperatureInfo& temperatures) const;
    std::shared_ptr<CFreeSpace> CreateFreeSpaceModelForType(std::uint16_t type, double mass, double density,
                                                            double factor, const CTemperatureInfo& temperatures) const;
    // Type 3 with table points: the amount adsorbed per gram at each dose, corrected by the
    // table at the point's elapsed time (ms). Otherwise `out` becomes empty.
    void ComputeTableCorrectedAmounts(CNumVector<double>& out, const CNumVector<double>& dosed,
                                      const CNumVector<double>& pressures, const CNumVector<std::uint32_t>& times,
                                      double mass, double density, double factor,
                                      const CTemperatureInfo& temperatures, double alpha, double w) const;

    EnumFreeSpaceType m_type = FreeSpaceEntered;
    DFreespaceVolume m_enteredCold;
    DFreespaceVolume m_enteredWarm;
    std::int16_t m_nonIdealitySource = 0;
    DNonIdeality m_nonIdeality;
    std::int16_t m_warmMeasured = 0;
    std::int16_t m_coldMeasured = 0;
    DFreespaceVolume m_measuredCold;
    DFreespaceVolume m_measuredWarm;
    std::int16_t m_reserved1 = 0;
    std::int16_t m_reserved2 = 0;
    std::int16_t m_useOwnTubeVolumes = 0;
    CSampleTubeData m_tube;
    CQuasiHalvekTable m_table;
    std::int16_t m_spare = 0;
    double m_blankCold = 0.0;
    DFreespaceVolume m_upperStemVolume{0.0};
    DPortVolume m_portVolume;

private:
    bool ReadValue(std::istream& in, TFormattedNumeric<double>& value);
    void FinishImport(bool clearBlank);
    bool FeatureOn(std::int32_t id) const;

    bool m_analysisType1 = false;
    const CSampleTubeData* m_attachedTube = nullptr;
};
