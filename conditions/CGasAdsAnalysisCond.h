#pragma once
// The analysis conditions: how a gas-adsorption analysis is run. Section 302 of every sample
// and method file, and the analysis-conditions document ("*.ANC", tag "AnlCond") of its own.
// It owns eight nested condition sections, streamed inside its own record, and four adsorptive
// records, saved as sections of their own after it (334, 336, 335, 320).

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasAdsAnalysisBackf.h"
#include "conditions/CGasAdsAnalysisEquil.h"
#include "conditions/CGasAdsAnalysisPrep.h"
#include "conditions/CGasAdsDoseOpt.h"
#include "conditions/CGasAdsFreespace.h"
#include "conditions/CGasAdsPressureOpt.h"
#include "conditions/CPressureTable.h"
#include "conditions/LegacyRecord.h"
#include "conditions/PoAndTDC.h"
#include "datafiles/CCoordSubset.h"

#include <cstdint>

class CContainer;
class CExportOptions;
class CompanionImport;
class CVHFieldContainerBase;
class CReportDataItemBase;
class CReportModel;
class CReportPageData;

class CGasAdsAnalysisCond : public CCoordSubset {
public:
    enum EIsoCollectType : std::uint16_t {
        eCollectByPressureTable = 0,
        eCollectByDosing = 1,
    };
    static constexpr std::uint16_t kSectionId = 302;
    static constexpr std::uint8_t kVersion = 11;
    // The first record version that has its adsorptive records saved beside it.
    static constexpr std::uint8_t kFirstVersionWithAdsorptives = 10;
    static constexpr std::int32_t kFeatureFullEditor = 1028;
    static constexpr std::int32_t kFeaturePressureTableRanges = 1046;
    static constexpr std::int32_t kFeatureDoseEntries = 1040;

    // A section of the sample or method document `owner`; reads itself from its file.
    explicit CGasAdsAnalysisCond(CCoordSubset* owner);
    // An analysis-conditions document on its file.
    CGasAdsAnalysisCond(const CFileSpec& spec, std::int32_t mode);
    ~CGasAdsAnalysisCond() override;

    std::uint16_t GetSubsetId() const override { return kSectionId; }
    // The record, then from record version 10 on the four adsorptive records in order, the
    // first failure ending the chain.
    int LoadFromFile(CSubsetFile* file) override;
    // The record and the four adsorptive records, the first failure ending the chain; a
    // document stamps and saves its attributes whatever the outcome.
    int SaveToFile(CSubsetFile* file) override;
    // The editor the features choose (GetEditorTemplateId, UsesFullEditor) as a page of the
    // document window `parent`; null without a window or when its template cannot be made.
    CVHEditor* CreateEditor(ui::Window* parent) override;
    int CreateEditors(CContainer* container) override;
    // The file picker of the simple sample and method pages at `controlId` of `container`.
    void AddNoviceSubEditor(CVHFieldContainerBase* container, int controlId);
    // Reads the record and the four adsorptive records from another file, this object staying on
    // its own. A read that fails leaves all five as they were and answers false with an error
    // number (the file's, else 1002): the base read would have reset them to defaults.
    bool LoadFromOtherFile(const CFileSpec& file, int& error);
    const CStr& GetComment() const override { return m_title; }
    void SetComment(const CStr& text) override { m_title = text; }

    // Title, collection type, the nested sections in order, both switches and the pressure
    // table's mode word; the adsorptive records keep their values. A document also stamps
    // attributes 0 (when empty), 1 and 2.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The editor's dialog template by the features: 5180 (1028), 5459 (1046), 5032 (1040),
    // else 5466; and whether it is the full editor (1028) or the pressure-table one.
    std::uint16_t GetEditorTemplateId() const;
    bool UsesFullEditor() const;
    // The dose the report header prints.
    double GetHeaderDoseValue() const;
    // The smallest and largest equilibration interval the report header prints.
    void GetEquilibrationIntervalRange(std::uint16_t& smallest, std::uint16_t& largest) const;
    // True (after message 1400) when the program is one of two newer models and the conditions
    // were written by one of two older ones: their saturation-pressure settings stay as they are.
    static bool CheckInstrumentModel(const CGasAdsAnalysisCond& conditions);

    // The conditions' label/value table (title rows or the heading row alone), then the nested
    // sections' items, each placed below the one before; the first below `previous`. Flag 1 of
    // `options` shows labels, flag 6 allows the pressure table's targets. The last item.
    CReportDataItemBase* BuildReportTable(CReportPageData* page, CReportModel* model, const CExportOptions& options,
                                          CReportDataItemBase* previous, bool titleRow) const;
    // The conditions' own report contribution: the table with its title rows.
    CReportDataItemBase* AddToReport(CReportPageData* page, CReportModel* model, const CExportOptions& options,
                                     CReportDataItemBase* previous) const;

    // Older instruments' records (LegacyConditionsImport.cpp), offsets counted from the record's
    // start; `message` collects what the import tells the user. The layout fills take the
    // record's kind byte and the saturation pressure `po` the import computed (0 when the
    // record measured none); layout A also the record's gas index (710) and byte 201. Every
    // fill but the companion one rebuilds the pressure table from the record's pressures.
    void ImportFromGasDataRecord(CStr& message, legacy::Record record);
    void ImportFromCompanionFile(CStr& message, const CompanionImport& import);
    void ImportFromLayoutARecord(CStr& message, legacy::Record record, std::int8_t kind, double po,
                                 std::int8_t gasIndex, std::int8_t byte201);
    void ImportFromLayoutARecordWithPort(CStr& message, legacy::Record record, std::int8_t kind, double po);
    void ImportFromLayoutBRecord(CStr& message, legacy::Record record, std::int8_t kind, double po);

    CAnalysisCondAdsorptiveData& GetAnalysisAdsorptive() { return m_analysisAdsorptive; }
    CPrepBackfillAdsorptiveData& GetPrepBackfillAdsorptive() { return m_prepBackfillAdsorptive; }
    CPsatAdsorptiveData& GetPsatAdsorptive() { return m_poAdsorptive; }
    CTermBackfillAdsorptiveData& GetTermBackfillAdsorptive() { return m_termBackfillAdsorptive; }

    // Declaration order is construction order: the adsorptive records come first, as the
    // sections point to them.
    CAnalysisCondAdsorptiveData m_analysisAdsorptive;
    CPrepBackfillAdsorptiveData m_prepBackfillAdsorptive;
    CPsatAdsorptiveData m_poAdsorptive;
    CTermBackfillAdsorptiveData m_termBackfillAdsorptive;
    CStr m_title;
    EIsoCollectType m_collectType = eCollectByPressureTable;
    CGasAdsPressureOpt m_pressureOptions;
    CGasAdsDoseOpt m_dosing;
    CGasAdsAnalysisPrep m_preparation;
    CGasAdsFreespace m_freeSpace;
    CGasAdsAnalysisEquil m_equilibration;
    CGasAdsAnalysisBackf m_backfill;
    CPressureTable m_pressureTable;
    PoAndTDC m_poAndT;
    std::int16_t m_absolutePressures = 0;
    std::int16_t m_switch8682 = 0;

private:
    void Construct();
    void StampAttributes(CSubsetFile& file, bool keepApplicationName) const;
    bool ReadOldLayout(std::istream& in, std::uint8_t v, bool goodAfterTitle);
};

// Texts 8706, 8707, else 3433.
CStr EIsoCollectTypeName(std::uint16_t value);

// The factory of data-object type 302: an analysis-conditions document; null when it cannot be
// made.
CCoordSubset* CreateAnalysisCondDocument(const CFileSpec& spec, std::int32_t mode);
// Registers that factory (category 1); start-up calls it, and tests. A type already registered
// keeps its factory.
void RegisterAnalysisCondDocument();
