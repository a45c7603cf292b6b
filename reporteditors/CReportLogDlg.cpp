/*
 * Asks for the start date and the destination of a log report, and for an audit trail also for the
 * database. OnInitDialog puts a date picker in place of a template control and fills it from the
 * stored start; CanOk reads the date back, checks it and stores it in the same place for next
 * time. The destination record is edited in place, so the constructor takes a snapshot of it and
 * CanCancel puts that back.
 */
#include "reporteditors/CReportLogDlg.h"

#include "datafiles/CDefaults.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/lists/CVHComboBoxField.h"
#include "foundation/CIniFile.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "logging/instlog/NInstLog.h"
#include "platform/sys/Clock.h"
#include "platform/ui/DateTimePicker.h"
#include "report/model/CReportDest.h"
#include "reporteditors/CReportDestSubEditor.h"
#include "resources/ids/Logging.h"

#include <boost/format.hpp>

#include <charconv>
#include <ctime>
#include <string>

namespace {

// A stored start: decimal seconds; anything else reads as 0.
std::int64_t LogDlgParseSeconds(const CStr& text) {
    const std::string utf8 = text.ToUtf8();
    std::int64_t value = 0;
    const char* first = utf8.data();
    while (first < utf8.data() + utf8.size() && (*first == ' ' || *first == '\t')) ++first;
    // Reading stops at the first character that is not a digit, so "86400 s" gives 86400. A number
    // too large for 64 bits is an error and gives 0.
    const auto [end, error] = std::from_chars(first, utf8.data() + utf8.size(), value);
    if (error != std::errc() || end == first) return 0;
    return value;
}

CStr LogDlgSecondsText(std::int64_t seconds) { return CStr::FromUtf8(std::to_string(seconds)); }

// "MM/dd/yyyy" split at its two slashes; false unless three whole numbers.
bool LogDlgSplitDate(const std::u16string& text, int& month, int& day, int& year) {
    int parts[3] = {0, 0, 0};
    std::size_t index = 0;
    bool digit = false;
    for (char16_t c : text) {
        if (c == u'/') {
            // An empty part, as in "3//2024", or a third slash is refused. The test also keeps the
            // index within the three parts.
            if (!digit || ++index > 2) return false;
            digit = false;
        } else if (c >= u'0' && c <= u'9') {
            // The limit is checked before multiplying, so a part can reach at most 1000009 and an
            // int cannot overflow however many digits follow.
            if (parts[index] > 100000) return false;
            parts[index] = parts[index] * 10 + (c - u'0');
            digit = true;
        } else {
            return false;
        }
    }
    if (index != 2 || !digit) return false;
    month = parts[0];
    day = parts[1];
    year = parts[2];
    return true;
}

void LogDlgReportBadDate(const std::u16string& text) {
    LogError(CStr(FormatFromResource(res::IDS_LOGREPORT_BAD_DATE) % CStr(text)));
}

} // namespace

CReportLogDlg::CReportLogDlg(ui::Window* parent, int templateId, CReportDest& destination,
                             std::shared_ptr<NInstLog::CUnit> configuration, bool auditTrail, std::vector<CFileSpec> databases)
    : CMessageFormDlg(parent, templateId, false, true),
      m_Dest(destination),
      m_pSnapshot(std::make_shared<CReportDest>(destination)),
      m_pConfiguration(std::move(configuration)),
      m_bAuditTrail(auditTrail),
      m_Databases(std::move(databases)) {
    // The snapshot above is taken before this call, because making the group may already put a
    // default folder into the record.
    m_pDestEditor = AddReportDestSubEditor(destination, *this);
    m_pLabel = dynamic_cast<CVHStaticField*>(AddField(new CVHStaticField(kDatabaseLabel)));
    m_pDatabases = dynamic_cast<CVHComboBoxField*>(AddField(new CVHComboBoxField(kDatabaseList)));
    SetOnInit([this] { m_pDestEditor->Update(); });
    // The destination is edited in place: OK keeps what the group holds.
    SetOnOk([this] { m_pDestEditor->Commit(); });
}

CReportLogDlg::CReportLogDlg(ui::Window* parent, int templateId, CReportDest& destination,
                             std::shared_ptr<NInstLog::CUnit> configuration, bool auditTrail, std::vector<CFileSpec> databases,
                             unsigned titleId)
    : CReportLogDlg(parent, templateId, destination, std::move(configuration), auditTrail, std::move(databases)) {
    m_nTitleId = titleId;
}

CReportLogDlg::~CReportLogDlg() = default;

bool CReportLogDlg::OnInitDialog() {
    const bool result = CMessageFormDlg::OnInitDialog();
    if (m_nTitleId != 0) SetWindowText(CStr(m_nTitleId).Str());
    ui::Window* placeholder = GetDlgItem(kDateControl);
    if (!placeholder) return result;
    // The position is read before the placeholder is destroyed and converted from screen to dialog
    // coordinates. The picker then takes over its place and its id.
    const ui::Rect rect = ui::MapWindowPoints(0, GetHandle(), placeholder->GetWindowRect());
    placeholder->DestroyWindow();
    m_pDate = std::make_unique<ui::DateTimePicker>();
    m_pDate->Create(ui::WS_VISIBLE | ui::WS_TABSTOP, rect, this, kDateControl);
    // The picker starts on today by the program's clock.
    const std::int64_t now = sys::CurrentClock().WallTime();
    ShowStartTime(now);

    if (m_bAuditTrail) {
        // CanOk uses the selected position as an index into m_Databases, so the list must keep the
        // same order.
        for (const CFileSpec& file : m_Databases) m_pDatabases->AddControlString(file.GetFileName());
        if (!m_Databases.empty()) m_pDatabases->SetCurSel(0, true);
    } else {
        m_pLabel->Hide();
        m_pDatabases->Hide();
    }

    // Only the configuration uses this default, which lies kDefaultLookBack before now. An audit
    // trail without a stored start begins at now.
    const CStr defaultText = LogDlgSecondsText(now - kDefaultLookBack);
    std::int64_t value = 0;
    if (m_pConfiguration) {
        value = LogDlgParseSeconds(m_pConfiguration->ReadUnitKey(CStr(kLogStartDateKey), defaultText));
    } else if (m_bAuditTrail) {
        CStr stored;
        if (CDefaults* defaults = GetDefaults())
            defaults->GetIniFile().GetString(CIniFile::SECTION_PRIVATE, CStr(kAuditTrailStartDateKey), stored, 512, CStr());
        value = LogDlgParseSeconds(stored);
        if (value == 0) value = now;
    }
    // Without a positive start the picker stays on today and m_nStartTime is left alone.
    if (value > 0) {
        m_nStartTime = value;
        ShowStartTime(value);
    }
    return result;
}

void CReportLogDlg::ShowStartTime(std::int64_t seconds) {
    std::tm local{};
    // A std::tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2 and
    // is shown as 2024 and 3.
    if (m_pDate && sys::CurrentClock().ToLocalTime(seconds, local))
        m_pDate->SetDay({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

// The checks come before the writes, so a refused date leaves the stored start as it was.
bool CReportLogDlg::CanOk() {
    if (!CMessageFormDlg::CanOk()) return false;
    if (m_pDestEditor->HasErrors()) return false;
    // There is no picker if the template had no date control; the dialog is then accepted without
    // a date.
    if (!m_pDate) return true;
    // A fixed format makes the text come out as month, day and year whatever the user's regional
    // settings are, which is what the split relies on.
    m_pDate->SetFormat(u"MM/dd/yyyy");
    const std::u16string text = m_pDate->GetWindowText();
    int month = 0, day = 0, year = 0;
    if (!LogDlgSplitDate(text, month, day, year) || year < 1900 || month < 1 || month > 12 || day < 1 || day > 31) {
        LogDlgReportBadDate(text);
        return false;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    // A negative value leaves it to the conversion to find out whether daylight saving time
    // applies. The hour, minute and second are zero, so the start is local midnight.
    local.tm_isdst = -1;
    const std::int64_t start = sys::CurrentClock().FromLocalTime(local);
    if (start == -1) {
        LogDlgReportBadDate(text);
        return false;
    }
    m_nStartTime = start;
    if (m_pConfiguration && m_nStartTime >= 0) {
        m_pConfiguration->WriteUnitKey(CStr(kLogStartDateKey), LogDlgSecondsText(m_nStartTime));
    } else if (m_bAuditTrail) {
        if (CDefaults* defaults = GetDefaults())
            defaults->GetIniFile().SetString(CIniFile::SECTION_PRIVATE, CStr(kAuditTrailStartDateKey),
                                             LogDlgSecondsText(m_nStartTime));
        // With nothing selected the index is negative and m_DatabaseFile keeps its value.
        const int selection = m_pDatabases->GetCurSel();
        if (selection >= 0 && static_cast<std::size_t>(selection) < m_Databases.size())
            m_DatabaseFile = m_Databases[static_cast<std::size_t>(selection)];
    }
    return true;
}

bool CReportLogDlg::CanCancel() {
    // Whatever was written into the caller's record since the constructor ran is undone here, and
    // closing is not refused.
    m_Dest.Assign(*m_pSnapshot);
    return true;
}
