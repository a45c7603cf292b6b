#pragma once
// The base of a document's report options: the report types it offers (its own list, owning
// clones), which of them are selected, a comment, an option word and the overlay samples. The
// document kinds' report options add their own members after this base part of the record.

#include "datafiles/CCoordSubset.h"
#include "report/model/CReportListBase.h"
#include "report/model/OverlayList.h"

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>

class CLabelValueTable;
class CReportTypeBase;

class CReportOptionsBase : public CCoordSubset {
public:
    static constexpr std::uint16_t kMaxSelected = 30;
    static constexpr std::uint16_t kInnerLayout = 4;

    CReportOptionsBase();
    explicit CReportOptionsBase(CCoordSubset* parent);
    CReportOptionsBase(const CFileSpec& spec, std::int32_t mode);
    ~CReportOptionsBase() override;

    CReportListBase& GetReportList() { return m_reportList; }
    const CReportListBase& GetReportList() const { return m_reportList; }
    // Empties the own list, then clones the given one's report types under this object.
    void FillReportList(const CReportListBase& source);

    // Adds an id the report list knows and that is not selected yet, while room remains.
    void AddReportId(ReportID id);
    // Later ids move down; freed slots become 0.
    void RemoveReportId(ReportID id);
    void ClearSelection();
    // Whether the report type at list index `index` is selected.
    bool IsSelectedAt(std::uint16_t index) const;
    bool IsReportIdSelected(ReportID id) const;
    // The n-th selected report type in the order of the report list (not the order in which
    // they were selected); null when fewer are selected.
    virtual CReportTypeBase* GetSelectedReport(std::uint16_t n) const;
    std::uint16_t GetSelectedCount() const { return m_selectedCount; }
    const std::array<std::uint16_t, kMaxSelected>& GetSelectedIds() const { return m_selectedIds; }
    // Report types of the list that are selected and available.
    std::uint16_t CountAvailableSelected() const;

    std::uint16_t GetOptionWord() const { return m_optionWord; }
    void SetOptionWord(std::uint16_t word) { m_optionWord = word; }
    // The collected isotherm is smoothed before it is reported.
    bool IsSmoothingOn() const { return m_optionWord != 0; }
    OverlayList& GetOverlayList() { return m_overlays; }
    const OverlayList& GetOverlayList() const { return m_overlays; }
    // Overlay slot n's file name; empty beyond slot 24.
    CStr GetOverlayName(std::size_t n) const { return m_overlays.GetName(n); }

    // Every report type to its defaults, no selection, comment text 1898, option word 0, no
    // overlays.
    void ResetBase();
    // The base part of a record stored with version byte `version` (2 has no inner layout
    // number); ids the report list does not know are dropped.
    bool ReadBaseBody(std::istream& in, std::uint8_t version);
    // Inner layout 4, count, 30 ids, comment, option word, a 16-bit 0, overlay list record.
    bool WriteBaseBody(std::ostream& out) const;
    // The dropped block that records before layout 3 end with.
    static bool SkipLegacyBlock(std::istream& in);
    // Called once a record of inner layout 0 or 1 was read; nothing to convert here.
    virtual void ConvertOldLayout() {}

    // The listing's first row label (text 1894).
    virtual CStr GetTitleText() const;
    // The document kind's own rows of the settings listing, after the comment row; none here.
    virtual void AddSettingsRows(CLabelValueTable& table) const { (void)table; }
    // The settings listing: the comment, the kind's rows and the overlays, then every report
    // type of the list on a line of its own ("        name: Yes/No"), a selected one's own
    // listing below its line. The last item added.
    CReportDataItemBase* AddReportRows(CReportPageData* page, std::int32_t id, const CBaseReport* reportData,
                                       CReportDataItemBase* resultItem) override;

    // This section (reset when unreadable), then every report type's own section: a report type
    // whose section the file lacks is reset; one whose section is present and unreadable fails.
    int LoadFromFile(CSubsetFile* file) override;
    // The file's error when the last load could not read this section (and reset it); 0 when
    // it was read.
    int GetOwnRecordError() const { return m_ownRecordError; }
    // This section, then every report type's; 0 at the first failure.
    int SaveToFile(CSubsetFile* file) override;

    // The options' modal dialog under the main window; true when it ends with OK. The document
    // kinds with an options page override it; without one the report select dialog stands in.
    virtual bool RunDialog() { return RunReportSelectDialog(); }
    // The report select dialog over this record under the main window; true when it ends with
    // OK. False while no dialog is installed.
    bool RunReportSelectDialog();

    // The report editors install the select dialog at start-up; answers the one replaced.
    using ReportSelectDialog = std::function<bool(CReportOptionsBase& options)>;
    static ReportSelectDialog SetReportSelectDialog(ReportSelectDialog dialog);

protected:
    friend void RegisterReportOptionsDescriptors();
    // Keeps the selected ids the report list knows, in order.
    void DropUnknownIds();

    CReportListBase m_reportList;
    std::uint16_t m_selectedCount = 0;
    std::array<std::uint16_t, kMaxSelected> m_selectedIds{};
    std::uint16_t m_optionWord = 0;
    OverlayList m_overlays;
    int m_ownRecordError = 0;
};
