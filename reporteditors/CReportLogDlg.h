#pragma once
// The log report dialog (template 1267): from which day a log report starts, where it goes and,
// for the audit trail, which message-log database it reads. The instrument-log caller's start
// day is kept in the unit's section ("LogStartDate"), the audit trail's in "private"
// ("AuditTrailLogStartDate"). The caller's destination is edited in place; Cancel restores it.

#include "editor/fields/CMessageFormDlg.h"
#include "foundation/CFileSpec.h"

#include <cstdint>
#include <memory>
#include <vector>

class CReportDest;
class CReportDestSubEditor;
class CVHComboBoxField;
class CVHStaticField;
namespace NInstLog {
class CUnit;
}
namespace ui {
class DateTimePicker;
}

class CReportLogDlg : public CMessageFormDlg {
public:
    static constexpr int kDateControl = 1000;
    static constexpr int kDatabaseLabel = 1002;
    static constexpr int kDatabaseList = 1003;
    // 31 days: the default start of a unit's first report.
    static constexpr std::int64_t kDefaultLookBack = 2678400;

    CReportLogDlg(ui::Window* parent, int templateId, CReportDest& destination,
                  std::shared_ptr<NInstLog::CUnit> configuration, bool auditTrail, std::vector<CFileSpec> databases);
    CReportLogDlg(ui::Window* parent, int templateId, CReportDest& destination,
                  std::shared_ptr<NInstLog::CUnit> configuration, bool auditTrail, std::vector<CFileSpec> databases,
                  unsigned titleId);
    ~CReportLogDlg() override;

    bool CanOk() override;
    bool CanCancel() override;

    // Seconds since 1970 of the chosen day's local midnight; 0 until set.
    std::int64_t GetStartTime() const { return m_nStartTime; }
    CFileSpec GetDatabaseFile() const { return m_DatabaseFile; }
    ui::DateTimePicker* GetDateControl() const { return m_pDate.get(); }
    CReportDestSubEditor* GetDestEditor() const { return m_pDestEditor; }
    CVHComboBoxField* GetDatabaseField() const { return m_pDatabases; }
    CVHStaticField* GetDatabaseLabel() const { return m_pLabel; }

protected:
    bool OnInitDialog() override;

private:
    void ShowStartTime(std::int64_t seconds);

    std::int64_t m_nStartTime = 0;
    std::unique_ptr<ui::DateTimePicker> m_pDate;
    CReportDestSubEditor* m_pDestEditor = nullptr;
    CReportDest& m_Dest;
    std::shared_ptr<CReportDest> m_pSnapshot;
    std::shared_ptr<NInstLog::CUnit> m_pConfiguration;
    bool m_bAuditTrail;
    std::vector<CFileSpec> m_Databases;
    CFileSpec m_DatabaseFile;
    CVHStaticField* m_pLabel = nullptr;
    CVHComboBoxField* m_pDatabases = nullptr;
    unsigned m_nTitleId = 0;
};

// The .INI keys of the remembered start days.
inline constexpr const char16_t* kLogStartDateKey = u"LogStartDate";
inline constexpr const char16_t* kAuditTrailStartDateKey = u"AuditTrailLogStartDate";
