#pragma once
// The sample file's user-defined report kind (report id 124, section 339): five part slots,
// each running one script of the report's own list over the sample's data (SampleScript.h),
// after the built-in reports whose quoted short names a script mentions have been computed.

#include "report/model/CPressureRange.h"
#include "reporttypebase/CReportType.h"
#include "sample/ReportOptionsKinds.h"
#include "udr/CUserDefReportType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CVHEditorBase;

namespace NUserDefReport {

// Opens the report-pressures dialog of one part slot's range.
class CEditPressures {
public:
    virtual ~CEditPressures() = default;
    virtual void EditPressures(int slot) = 0;
};

} // namespace NUserDefReport

namespace NGasAds {

// A built-in report a script refers to: its id and the short name the script quotes.
struct SReferencedReport {
    ReportID id = 0;
    CStr shortName;
};
using ReferencedReports = std::vector<SReferencedReport>;

struct SUDRConfig : SUDRConfigBase, CDataContainer {
    SUDRConfig() { SUDRConfig::Reset(); }
    // The base's defaults and the range 0 to 1.0, relative.
    void Reset() override;
    std::uint8_t GetVersion() const override { return 1; }
    // In use (4 bytes), overlays (2), script id (4), title, then the range's own record.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CPressureRange range;
};

struct SUDRState : SUDRStateBase {
    SUDRState();
    std::array<std::shared_ptr<SUDRConfigBase>, kUDRSlotCount> GetConfigs() const override;

    std::array<std::shared_ptr<SUDRConfig>, kUDRSlotCount> configs;
};

class CUDRType : public CUserDefReportType, public CReportType, public IUserDefinedReportKind {
public:
    static constexpr ReportID kReportId = 124;
    static constexpr std::uint16_t kSubsetId = 339;
    static constexpr std::uint8_t kVersion = 2;

    CUDRType(const CFileSpec& spec, std::int32_t access);
    explicit CUDRType(CCoordSubset* owner);
    ~CUDRType() override;

    // Empty when the state is of another kind.
    std::shared_ptr<SUDRState> GetConcreteState() const;

    // Sub-reports, configurations and scripts to their defaults, the own range 0 to 1.0
    // relative, no referenced reports.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version (0, above 2) or a broken body resets the report.
    bool ReadFromStream(std::istream& in) override;
    // Version 1 starts with an old record that is skipped.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override;
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"GasLibUserDefReportType"; }
    CStr GetReportName() const override;
    CStr GetDescription() const;
    std::uint16_t GetPartCount() const override;
    // A slot in use with a script of the list: the scripts gave nothing; else choose one.
    CStr GetNothingToPrintAdvice() const override;
    // The title of configuration i; text 3062 outside 0 to 4. A slot still under the default
    // title gets its number, so that the view list tells the five apart.
    CStr GetInteractiveCaption(int index) const override;
    int GetInteractiveCount() const override { return kUDRSlotCount; }
    // The options page (template 5550), the slot dialog (5551) and one slot's interactive
    // editor (1352, slots 0 to 4).
    bool CreateOptionsEditor(ui::Window* parent) override;
    bool CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                 int editorIndex) override;
    bool RunInteractiveDialog(ui::Window* parent, int argument) override;

    // Each slot decides its own count (SlotSampleCount).
    std::int32_t GetSampleCount(const GADList&) const override { return 1; }
    bool Validate(GADList&) override { return false; }
    bool DoPlotReport(GADList& list, std::int32_t count) override;
    CStr GetPartTitle(int part) const override;
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;

    // Into all five configurations.
    void SetPressureRange(const CPressureRange& range) override;

    // The built-in reports the scripts of this run mention, computed in ascending id order
    // with their error collection off.
    void PrepareReferencedReports(GADList& list);
    const ReferencedReports& GetReferencedReports() const { return m_referenced; }
    // The data sets slot i hands its script: 0 outside the slots, for a slot not in use or an
    // empty list; else all of them when the overlay decision holds, otherwise 1.
    std::int32_t SlotSampleCount(int slot, const GADList& list) const;
    // Text 3063 of the slot number for the default title, else the title and " : ".
    CStr MakeJobName(int slot) const;

private:
    void Construct();

    ReferencedReports m_referenced;
};

// Opens the report-pressures dialog on one slot's range once an editor is attached.
class CUDREditPressures : public NUserDefReport::CEditPressures {
public:
    CUDREditPressures(CUDRType& type, std::array<std::shared_ptr<SUDRConfigBase>, kUDRSlotCount> configs)
        : m_type(type), m_configs(std::move(configs)) {}
    void SetEditor(CVHEditorBase* editor) { m_editor = editor; }
    void EditPressures(int slot) override;

private:
    CVHEditorBase* m_editor = nullptr;
    CUDRType& m_type;
    std::array<std::shared_ptr<SUDRConfigBase>, kUDRSlotCount> m_configs;
};

} // namespace NGasAds

// The kind's constructor by class name and its member tables; at start-up, before the
// sample's report list is built.
void RegisterUserDefinedReportTypes();
