#pragma once
// The saturation-pressure (Po) and analysis-temperature section of a sample's collected data:
// how Po was obtained, the readings an analysis collected, the entered Po and temperatures and
// an own Psat table. It builds the Po-and-temperature source reports and calculations read.

#include "adsorptive/CPsatVsTDC.h"
#include "conditions/PoAndTEnums.h"
#include "conditions/PoTable.h"
#include "datafiles/CLinkSubsetOptions.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CDataContainer.h"
#include "foundation/CNumVector.h"
#include "foundation/QuantityTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CReportDataItemBase;
class CReportPageData;
class CCollPsatAdsorptiveData;
class CCoordSubset;
class CFileSpec;
class CPoAndT;
class CompanionImport;
class CContainer;
class PoAndTDC;

class CGasCollPoAndT : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr std::uint8_t kVersion = 7;
    static constexpr std::int32_t kFeatureTemperatureFromPo = 8207;
    static constexpr std::int32_t kFeatureAmbient = 1050;
    static constexpr std::int32_t kFeatureNoIntervalPo = 1029;
    static constexpr std::int32_t kFeatureSeparateEditor = 1043;
    // Where an older record keeps its Po readings.
    struct SLegacyPoLayout {
        std::size_t count;
        std::size_t po;
        std::size_t times;
    };
    static constexpr SLegacyPoLayout kLayoutA{2950, 2952, 3032};
    static constexpr SLegacyPoLayout kLayoutB{2941, 2943, 3023};
    static constexpr std::size_t kLegacyFlagOffset = 694;
    // Readings an older record has room for before its times.
    static constexpr std::uint16_t kMaxLegacyReadings = 20;

    // `owner` is the collected data (reached through IGasCollOwner); `psat` its tube gas,
    // not owned, may be null.
    CGasCollPoAndT(CCoordSubset* owner, CCollPsatAdsorptiveData* psat);
    CGasCollPoAndT(const CGasCollPoAndT&) = delete;
    CGasCollPoAndT& operator=(const CGasCollPoAndT&) = delete;

    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    // A refused or failed read leaves the section reset.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // Null for a Po source above 8.
    void GetPoAndT(std::shared_ptr<CPoAndT>& result) const;
    void GetPoReadings(CNumVector<double>& po, CNumVector<std::uint32_t>& times) const;
    int GetTemperatureMode() const;
    // The reading times and the source's Po at each; for a source above 8 one reading, the
    // entered Po at time 0.
    void GetPoAtReadings(CNumVector<double>& po, CNumVector<std::uint32_t>& times) const;
    bool IsSelectionAvailable(int selection) const;
    std::uint16_t GetEditorDialogId() const;
    // The page of `templateId` in `container`: with feature 1043 the separate form beside the
    // analysis side's section `related` (nothing without one), else the combined form. False
    // when no page was made.
    bool OpenEditor(std::uint16_t templateId, CContainer* container, const CFileSpec& file, bool newDocument,
                    PoAndTDC* related);
    // The collected data's tube gas, null when none was given.
    CCollPsatAdsorptiveData* GetPsatAdsorptive() const { return m_psat; }

    void CopyReadings(const CGasCollPoAndT& other);
    void CopySettings(const CGasCollPoAndT& other);
    void SetPo(const DPoPress& value) { m_enteredPo = value; }
    void SetBathTemperature(const DBathTemp& value) { m_bathTemperature = value; }
    void SetFromAnalysisPoAndT(const PoAndTDC& analysis);

    // Older instruments' records (`data` of `size` bytes).
    void ClearForImport();
    // Po and temperatures of an older instrument's companion helium import.
    void SetFromCompanionHelium(const CompanionImport& import);
    void ImportPoReadings(const std::uint8_t* data, std::size_t size, const SLegacyPoLayout& layout);
    void ImportPoReadingsIfFlagged(const std::uint8_t* data, std::size_t size);

    // The Po and temperature table of a report (title and labels with the Po unit), then the
    // Po readings of a measured source, each below the one before; the first below `previous`.
    // `handedOn` and `unused` are the caller's, kept for the readings' table. The last item
    // made, or `previous` when there is no Po and temperature source.
    CReportDataItemBase* AddReportItems(CReportPageData* page, bool handedOn, CReportDataItemBase* previous,
                                        int unused, std::uint16_t showLabels) const;

    // The ambient temperature the source objects take.
    double GetEffectiveAmbient() const;

    CPsatVsTDC m_psatTable;
    std::uint16_t m_poSource = PoEntered;
    DPoPress m_enteredPo;
    PoTable m_readings1;
    PoTable m_readings3;
    PoTable m_readings5;
    std::uint16_t m_referenceFlag = 0;
    DPoPress m_referencePo;
    std::uint16_t m_referenceTime = 0;
    std::uint16_t m_tempSource = TempEntered;
    DBathTemp m_bathTemperature;
    PoTable m_readings2;
    PoTable m_readings8;
    DAmbientTemperature m_ambient;

private:
    bool FeatureOn(std::int32_t id) const;
    const PoTable* ReadingsOfSource(std::uint16_t source) const;
    // Reads up to `count` readings of an older record into table 1.
    void ReadLegacyReadings(const std::uint8_t* data, std::size_t size, const SLegacyPoLayout& layout,
                            std::int32_t count);

    CCollPsatAdsorptiveData* m_psat;
};

// The Po at `minutes` by linear interpolation over the table's readings; the end readings
// outside them, 0 without readings.
double InterpolatePoAtTime(double minutes, const PoTable& table);
