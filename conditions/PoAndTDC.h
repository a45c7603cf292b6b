#pragma once
// The Po and temperature section of the analysis conditions: how Po and the analysis
// temperature are obtained, the values those choices need, and the gas of the
// saturation-pressure tube (names, saturation-pressure table, manifold pressure). The tube
// gas's full adsorptive record belongs to the conditions; the section only points to it.

#include "adsorptive/CPsatVsTDC.h"
#include "conditions/PoAndTEnums.h"
#include "datafiles/CLinkSubsetOptions.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/QuantityTypes.h"

#include <cstdint>

class CPsatAdsorptiveData;
class CReportDataItemBase;
class CReportPageData;
class CReportTableData;

class PoAndTDC : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr std::uint8_t kVersion = 9;
    static constexpr double kDefaultManifold = 900.0;
    static constexpr std::int32_t kFeatureAmbientTemperature = 1050;
    static constexpr double kFixedAmbient = 298.0;
    // Po measured during the analysis, without an interval of its own.
    static constexpr std::int32_t kFeatureMeasuredPo = 1032;

    PoAndTDC(CCoordSubset* owner, CPsatAdsorptiveData* adsorptive);

    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    // Older versions: narrow names (4 or 6 and 41 bytes), a whole-minute interval, the ambient
    // temperature after the manifold pressure; Po option 2 with an entered temperature becomes
    // 7 up to version 7; a manifold pressure below 1 reads as 900, a bath below 1 K as 1 K.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The ambient temperature with feature 1050, else 298 K.
    double GetAmbientTemperature() const;
    // Temperature option 1 with Po option 1, 2, 3, 5, 6 or 8.
    bool UsesThirdPo() const;
    // The third Po when UsesThirdPo, else the second with Po option 4, else the entered Po.
    double GetActivePo() const;
    // Sets the active Po with its standard format.
    void SetActivePo(double value);
    void SetEnteredPo(const DPoPress& value) { m_enteredPo = value; }
    // Imported conditions keep their entered Po.
    void ForceEnteredPo(bool force);
    CPsatAdsorptiveData* GetAdsorptive() const { return m_adsorptive; }

    // How Po and the temperature are obtained, with the value each choice needs (rows whose
    // value is empty are left out), on `page` below `previous`. The table's item, or null
    // without a page.
    CReportTableData* AddToReport(CReportPageData* page, CReportDataItemBase* previous, bool showLabels) const;

    PoEnum m_poOption = PoEntered;
    TempEnum m_tempOption = TempEntered;
    DPoMeasurementInterval m_interval;
    DPoPress m_enteredPo;
    DBathTemp m_bathTemperature;
    DPoPress m_secondPo;
    DPoPress m_thirdPo;
    DAmbientTemperature m_ambient;
    CStr m_shortName = u"N2";
    CStr m_longName = u"Nitrogen";
    CPsatVsTDC m_psatTable;
    double m_manifoldPressure = kDefaultManifold;

private:
    CPsatAdsorptiveData* m_adsorptive;
};

// Texts 3460, 8750 to 8757, else 3433.
CStr PoEnumName(std::uint16_t value);
// Texts 3460, 3461, else 3433.
CStr TempEnumName(std::uint16_t value);
