#pragma once
// How one sample is prepared on one port of a degas unit: the evacuation stage, the heating
// steps (the degas table, or in one layout a single soak step held here), a hold pressure and
// an optional backfill. The same class is the stand-alone "*.DEG" document (tag "DgCond"),
// section 725 of every sample and method file, and a per-port child section of other objects.
//
// Values are held in internal units (degrees Celsius, mmHg, minutes). Which ramp-rate quantity
// and which vacuum set-point limits apply follows the feature set of the root document,
// fixed when the object is made.

#include "datafiles/CCoordSubset.h"
#include "degas/CDegasTable.h"
#include "degas/DegasQuantityTypes.h"

#include <cstdint>
#include <memory>

class CReportDataItemBase;
class CReportPageData;
class CReportTableData;

namespace NDegasCond {
enum EBackfillType : std::uint16_t {
    BACKFILL_TYPE_0 = 0,
    BACKFILL_TYPE_1 = 1,
};
} // namespace NDegasCond

class CDegasCond : public CCoordSubset {
public:
    static constexpr std::uint16_t kSampleSectionId = 725;
    // Features of the root document that shape the conditions.
    static constexpr std::int32_t kFeatureHeaterA = 3072;
    static constexpr std::int32_t kFeatureHeaterB = 3073;
    static constexpr std::int32_t kFeatureStandardVacuum = 3074;
    static constexpr std::int32_t kFeatureTableOnly = 3076;
    // The other instrument model whose documents show the table alone.
    static constexpr const char16_t* kTableOnlyApplicationName = u"7750";

    // A document on its file; loads itself at once.
    CDegasCond(const CFileSpec& spec, std::int32_t mode, std::uint16_t sectionId);
    // A section of `parent`'s document; loads itself at once.
    CDegasCond(CCoordSubset* parent, std::uint16_t sectionId);
    ~CDegasCond() override;

    std::uint16_t GetSubsetId() const override { return m_sectionId; }
    // Writes the section; a document also stores its file attributes (even when the write
    // failed). The result is the section write's.
    int SaveToFile(CSubsetFile* file) override;

    // The page of the layout variant's template in the editor container `parent`; null when the
    // template cannot be made.
    CVHEditor* CreateEditor(ui::Window* parent) override;
    int CreateEditors(CContainer* container) override;
    // 5051, 5052, 5050 or 5053 for variants 0 to 3.
    unsigned GetEditorTemplateId() const;

    // Every value back to its default; the ramp-rate kind stays.
    void Reset() override;
    std::uint8_t GetVersion() const override { return 8; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The comment, kind, table, values with their descriptors and the backfill; not the
    // section id, the file or the parent.
    void CopyValues(const CDegasCond& other);
    // The ramp rate row `row` runs at, by the ramp-rate kind.
    TFormattedNumeric<double> GetStepRampRate(std::uint16_t row) const;
    unsigned GetBackfillTextId() const;
    bool UsesTableOnlyLayout() const;
    // 0 without the first heater feature, 1 with both, 3 with the first alone and the
    // table-only layout, else 2.
    int GetLayoutVariant() const;

    // The conditions' tables on `page`, each below the one before, the first below `previous`:
    // the comment, then by layout variant the evacuation, soak or step, hold and backfill
    // tables (0, 1), a summary and the steps (2), or the steps alone (3). Without
    // `showLabels` the comment, evacuation, summary and backfill labels print blank. Answers
    // the last table.
    CReportTableData* AddToReport(CReportPageData& page, bool showLabels, CReportDataItemBase* previous) const;

    std::uint16_t GetRampRateKind() const { return m_rampRateKind; }
    CDegasTable& GetTable() { return *m_table; }
    const CDegasTable& GetTable() const { return *m_table; }

    TFormattedNumeric<double> m_evacRampRate = DZQRampRate();
    TFormattedNumeric<double> m_evacTempTarget = DDVTempTarget();
    TFormattedNumeric<double> m_evacRate = DDVEvacRate();
    TFormattedNumeric<double> m_unresEvac = DDVUnresEvac();
    TFormattedNumeric<double> m_vacSetPoint = DVacLevelStd();
    TFormattedNumeric<double> m_evacTime = DDVEvacTime();
    TFormattedNumeric<double> m_soakRampRate = DPrepRampRate();
    TFormattedNumeric<double> m_soakTempTarget = DDVTempTarget();
    TFormattedNumeric<std::uint16_t> m_soakTime = UISoakTime();
    TFormattedNumeric<double> m_holdPress = DDVHoldPress();
    std::int16_t m_backfill = 1;
    NDegasCond::EBackfillType m_backfillType = NDegasCond::BACKFILL_TYPE_0;

private:
    friend void RegisterDegasDescriptors();
    void Construct();
    void ApplyEarlyVersionDefaults();
    void ResetEvacuationSoakAndBackfill();

    std::uint16_t m_sectionId;
    std::uint16_t m_rampRateKind = 0;
    std::unique_ptr<CDegasTable> m_table;
};

// A "*.DEG" document: the conditions under section id 725.
std::unique_ptr<CDegasCond> NewDegasCond(const CFileSpec& spec, std::int32_t mode);
// Registers "*.DEG" documents (section 725) with the data-object types and this program's
// degas features; once at start-up.
void RegisterDegasCondDocument();
// The text of a backfill type: 3454, 3456, or 3433 for any other value.
CStr GetBackfillTypeText(std::uint16_t type);
