#pragma once
// Report kinds for the report-options tests: one class for every id, logging what the options
// ask of it (older settings through an importer, companion settings, the user-defined range),
// with an options page of its own when given a template.

#include "datafiles/CFileSubsystem.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/CVHEditor.h"
#include "foundation/COptionKeyNotify.h"
#include "report/model/CPressureRange.h"
#include "report/model/CReportListBase.h"
#include "reporttypebase/CReportType.h"
#include "sample/CompanionImport.h"
#include "sample/ReportOptionsKinds.h"

#include <memory>
#include <string>
#include <vector>

using RoptLog = std::shared_ptr<std::vector<std::string>>;

struct SRoptKindSpec {
    ReportID id;
    bool importer = false;          // hands out an importer of older settings
    std::uint16_t optionsPage = 0;  // template of its options page; 0: none
    int optionFlag = 2;
};

class RoptImporter : public CReportLegacyImporter {
public:
    RoptImporter(ReportID id, RoptLog log) : m_id(id), m_log(std::move(log)) {}
    ~RoptImporter() override { m_log->push_back("deleted " + std::to_string(m_id)); }
    void ImportFromGasDataRecord(CStr& message, legacy::Record record) override {
        message += u"[gd]";
        m_log->push_back("record " + std::to_string(m_id) + " " + std::to_string(record.size()));
    }
    void ImportFromLayoutA(CStr&, legacy::Record block, const CStr& adsorptive) override {
        m_log->push_back("A " + std::to_string(m_id) + " " + std::to_string(block.size()) + " " + adsorptive.ToUtf8());
    }
    void ImportFromLayoutB(CStr&, legacy::Record block, const CStr& adsorptive) override {
        m_log->push_back("B " + std::to_string(m_id) + " " + std::to_string(block.size()) + " " + adsorptive.ToUtf8());
    }

private:
    ReportID m_id;
    RoptLog m_log;
};

class RoptKind : public CReportType, public ICompanionSettingsKind, public IUserDefinedReportKind {
public:
    RoptKind(CCoordSubset* owner, SRoptKindSpec spec, RoptLog log)
        : CReportType(owner, spec.optionFlag), spec(spec), log(std::move(log)) {
        if (owner) Reload();
    }

    std::uint16_t GetSubsetId() const override { return static_cast<std::uint16_t>(900 + spec.id - 100); }
    void Reset() override { setting = 0; }
    bool ReadBody(std::istream& in) override {
        in.read(reinterpret_cast<char*>(&setting), 1);
        return bool(in);
    }
    bool WriteBody(std::ostream& out) const override {
        out.write(reinterpret_cast<const char*>(&setting), 1);
        return bool(out);
    }
    CStr GetClassName() const override { return u"RoptKind"; }
    CStr GetReportName() const override { return CStr::FromUtf8("Report " + std::to_string(spec.id)); }
    std::uint16_t GetPartCount() const override { return 1; }
    std::uint16_t HasOptions() const override { return spec.optionsPage != 0 ? 1 : 0; }
    std::uint16_t GetOptionsDialogId() const override { return spec.optionsPage; }
    ReportID GetReportId() const override { return spec.id; }
    // The name the lists give the kind; the report name is its pages' title.
    CStr GetInteractiveCaptionText() const override { return CStr::FromUtf8("Kind " + std::to_string(spec.id)); }
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new RoptKind(owner, spec, log); }
    bool Validate(GADList&) override { return false; }
    bool DoPlotReport(GADList&, std::int32_t) override { return true; }
    std::unique_ptr<CReportLegacyImporter> CreateLegacyImporter() override {
        if (!spec.importer) return nullptr;
        log->push_back("importer " + std::to_string(spec.id));
        return std::make_unique<RoptImporter>(spec.id, log);
    }
    bool CreateOptionsEditor(ui::Window* parent) override {
        log->push_back("page " + std::to_string(spec.id));
        auto* pane = dynamic_cast<CContainer*>(parent);
        return pane && new CVHEditor(spec.optionsPage, pane, this, CFileSpec());
    }
    void TakeCompanionSettings(const CompanionImport& companion) override {
        log->push_back("companion " + std::to_string(spec.id) + (companion.HasSaturationPressure() ? " Po" : " no Po"));
    }
    void SetPressureRange(const CPressureRange& r) override {
        log->push_back("range " + std::to_string(spec.id));
        range = r;
    }

    SRoptKindSpec spec;
    RoptLog log;
    std::uint8_t setting = 0;
    CPressureRange range{1.0, 2.0, 1};
};

inline void RoptReleaseList(CReportListBase* list) {
    for (std::uint16_t i = 0; i < list->GetCount(); ++i) delete list->GetAt(i);
    delete list;
}

// Prototypes of the kinds, each kind's option flag set (in `flags`' scope).
inline CReportListBase* RoptMakeList(const std::vector<SRoptKindSpec>& kinds, const RoptLog& log) {
    auto* list = new CReportListBase;
    for (const SRoptKindSpec& k : kinds) {
        list->Append(new RoptKind(nullptr, k, log));
        SetOptionFlag(k.optionFlag);
    }
    return list;
}

// The report list of sample files in a file subsystem of its own, as start-up registers it.
class RoptKindList {
public:
    RoptKindList(const std::vector<SRoptKindSpec>& kinds, const RoptLog& log) : files(u"Dravelin"), scope(&files) {
        // The file subsystem releases the list when it goes, while the release is installed.
        CFileSubsystem::SetReportListRelease(RoptReleaseList);
        files.RegisterReportList(300, RoptMakeList(kinds, log));
    }
    const CReportListBase& List() const { return *files.GetReportList(300); }

    struct ReleaseGuard {
        ~ReleaseGuard() { CFileSubsystem::SetReportListRelease(nullptr); }
    } guard;
    CScopedOptionFlags flags;
    CFileSubsystem files;
    CScopedFileSubsystem scope;
};

inline std::vector<SRoptKindSpec> RoptAllKinds() {
    std::vector<SRoptKindSpec> kinds;
    for (ReportID id : {100, 102, 103, 104, 105, 106, 107, 108, 109, 110, 124}) kinds.push_back({id});
    kinds[2].importer = true;  // 103
    return kinds;
}
