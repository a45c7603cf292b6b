/*
 * Builds two report models, an audit trail read from a log database and a list of data files, and
 * hands each filled model to the installed presenter. Both use the same table and header helpers.
 * Audit entries stream from the reader into a pager, which takes one row per message line and, for
 * the screen only, cuts the rows into pages. The presenter and the file status check are
 * process-wide slots that must be filled before a builder runs to take effect.
 */
#include "logging/LogListings.h"

#include "datafiles/CDefaults.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/SampleStatus.h"
#include "foundation/CIniFile.h"
#include "foundation/CTimeStamp.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Application.h"
#include "report/model/CColumnTable.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/Instrument.h"
#include "resources/ids/Logging.h"

#include <boost/format.hpp>

#include <cstdio>

namespace {

// The edges leave 775 - 75 = 700 across, which is also what the file list's six column widths add
// up to.
constexpr std::int32_t kListingLeft = 75;
constexpr std::int32_t kListingRight = 775;

// The application's name: the program's title, as its main window shows it.
CStr ListingProgramName() { return GetProgramTitle(); }

// The audit trail being filled: its page, the rows on it and the rule that cuts it.
class CAuditTrailPager {
public:
    // Without defaults `current` stays empty, so the path counts as a foreign database and appears
    // in the page titles. The comparison ignores case. The first page is made here, so a trail
    // without entries still gives one page with its header and an empty table.
    CAuditTrailPager(CReportModel& model, const CStr& path, bool onScreen) : m_Model(model), m_Path(path), m_bOnScreen(onScreen) {
        CFileSpec current;
        if (const CDefaults* defaults = GetDefaults()) {
            current = defaults->GetIniFile().GetPath();
            current.SetExtension(u".DB3");
        }
        m_bCurrent = !current.GetFileName().IsEmpty() && current.GetFullPath().CompareNoCase(path) == 0;
        StartPage();
    }

    // One row of an entry: `first` on its first row only, empty below.
    void AddRow(CStr&& first, CStr&& line) {
        // A full page takes no further row, not even the rest of an entry; a new page starts
        // only when a row is there for it.
        if (m_bOnScreen && m_nRows >= kAuditLinesPerScreenPage) StartPage();
        // Both columns get a cell for each row, even an empty one; otherwise later messages would
        // stand beside the wrong date.
        m_pTable->AddColumnText(0, std::move(first));
        m_pTable->AddColumnText(1, std::move(line));
        ++m_nRows;
    }

private:
    // Off screen this runs once, from the constructor, so the report is one page whose title has
    // no number. On screen AddRow calls it again for the row after a full page, and a foreign
    // database's second page is titled "name - 2 - path".
    void StartPage() {
        if (m_nPage > 0) ++m_nPage;
        else m_nPage = 1;
        m_nRows = 0;
        const CStr name(res::IDS_AUDIT_TRAIL_TITLE);
        CStr title = name;
        if (m_bOnScreen) title = CStr(name.Str() + u" - " + CStr::FromUtf8(std::to_string(m_nPage)).Str());
        if (!m_bCurrent) title = CStr(title.Str() + u" - " + m_Path.Str());
        CReportPageData* page = m_Model.AddPage(title);
        AddLogListingHeader(*page, title, m_nPage);
        m_pTable = std::make_unique<CColumnTable>(AddLogListingTable(
            *page, CStr(u" "), {{res::IDS_LOGREPORT_DATETIME, 0, 200}, {res::IDS_LOGREPORT_MESSAGE, 0, 370}}));
        // A screen page is filled to its limit unless it is the last.
        if (m_bOnScreen) m_pTable->ReserveRows(kAuditLinesPerScreenPage);
    }

    CReportModel& m_Model;
    CStr m_Path;
    bool m_bOnScreen;
    bool m_bCurrent = false;
    int m_nPage = 0;
    std::size_t m_nRows = 0;
    std::unique_ptr<CColumnTable> m_pTable;
};

// The entry's rows, one per line of its message (split at every carriage return and line
// feed, empty lines left out), the first headed by `first`.
void AddAuditEntryRows(CAuditTrailPager& pager, CStr&& first, CStr&& message) {
    // Refers into `message`, so it must not be read once the one-line branch has moved `message`
    // away; that branch returns at once.
    const std::u16string& text = message.Str();
    // Most messages are one line: taken whole rather than copied.
    if (text.find_first_of(u"\r\n") == std::u16string::npos) {
        pager.AddRow(std::move(first), std::move(message));
        return;
    }
    bool any = false;
    std::size_t begin = 0;
    // Runs one step past the last character so that a line without a closing break is still added.
    // For "a\r\n\r\nb" the breaks at 1 to 4 give "a" and three empty stretches, and i = 6 gives
    // "b".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\r' || text[i] == u'\n') {
            if (i > begin) {
                // `first` is moved only while `any` is false, so it is used at most once.
                pager.AddRow(any ? CStr() : std::move(first), CStr(std::u16string_view(text).substr(begin, i - begin)));
                any = true;
            }
            begin = i + 1;
        }
    }
}

void PresentListing(int frame, const std::shared_ptr<CReportModel>& model, const CReportDest& destination,
                    const CFileSpec& exportFile) {
    // With no presenter installed nothing is shown, and the builders still return their model.
    if (InstalledLogReportPresenter()) InstalledLogReportPresenter()(frame, model, destination, exportFile);
}

CStr ListingStatusName(int value) {
    // Taken by reference, so the name loaded from the string resource at the first match is kept
    // in the shared table for later calls. The entry with value -1 ends the table, and a value not
    // found before it gives an empty name.
    for (SSampleStatusName& status : SampleStatusNames()) {
        if (status.value == -1) break;
        if (status.value != value) continue;
        if (status.name.IsEmpty()) status.name = CStr(static_cast<unsigned>(status.stringId));
        return status.name;
    }
    return CStr();
}

} // namespace

LogReportPresenter& InstalledLogReportPresenter() {
    static LogReportPresenter presenter;
    return presenter;
}

std::function<bool(const CFileSpec&)>& FileListStatusCheck() {
    static std::function<bool(const CFileSpec&)> check;
    return check;
}

CColumnTable AddLogListingTable(CReportPageData& page, const CStr& heading, std::initializer_list<SLogListingColumn> columns) {
    CColumnTable table = CColumnTable::Create(true, &page, CTableCellText(heading, {}),
                                              static_cast<std::uint16_t>(columns.size()), kListingLeft, kListingRight);
    std::uint16_t index = 0;
    for (const SLogListingColumn& column : columns) {
        table.SetColumnTitle(index, CStr(column.headingId));
        if (auto info = table.GetColumn(index)) {
            info->width = column.width;
            info->alignment = column.firstValue;
        }
        ++index;
    }
    return table;
}

void AddLogListingHeader(CReportPageData& page, const CStr& title, int pageNumber, const CStr& identity, int unit) {
    CReportHeaderData* header = page.AddHeaderItem();
    if (!header) return;
    header->SetTitle(title);
    header->SetProgramLine(ListingProgramName());
    // A log belongs to a unit, not to a sample's run: "Unit 1: demo1", without the sample and
    // run labels of a data file's header.
    if (!identity.IsEmpty()) {
        const CStr unitText = unit > 0 ? CStr(FormatFromResource(res::IDS_INST_DISPLAY_NAME) % unit % identity) : identity;
        header->SetIdentityLines(ListingProgramName(), CStr(), 0, 0, unitText);
    }
    header->SetNumberLine(pageNumber);
}

void FillAuditTrailPages(const CTimeStamp& start, const CStr& path, bool onScreen, CReportModel& model) {
    CAuditTrailPager pager(model, path, onScreen);
    // Read once before the query, so the end of the range stays fixed however long the reading
    // takes.
    const std::int64_t now = sys::CurrentClock().WallTime();
    CTimeStamp time;
    // Rows go into the model as they are read: a long trail is never held twice.
    ForEachAuditEntry(path, start.ToTime64(), now, [&](SLogEntry& entry) {
        // A message of line breaks only has no row.
        if (entry.text.Str().find_first_not_of(u"\r\n") == std::u16string::npos) return true;
        const std::u16string& stamp = time.FormatLocalAt(entry.time).Str();
        const std::u16string& user = entry.userName.Str();
        const std::u16string& account = entry.accountType.Str();
        std::u16string first;
        // The 2 is for the two spaces: a 19-character stamp with user "anna" and account "Admin"
        // needs 19 + 2 + 4 + 5 = 30. Without a user the account is left out too.
        first.reserve(stamp.size() + (user.empty() ? 0 : 2 + user.size() + account.size()));
        first.append(stamp);
        if (!user.empty()) first.append(u" ").append(user).append(u" ").append(account);
        AddAuditEntryRows(pager, CStr(std::move(first)), std::move(entry.text));
        return true;
    });
}

std::shared_ptr<CReportModel> BuildAuditTrailReport(const CReportDest& destination, const CTimeStamp& start,
                                                    const CStr& path) {
    auto model = MakeReportModel(CStr(res::IDS_AUDIT_TRAIL_TITLE));
    FillAuditTrailPages(start, path, destination.GetKind() == REPORT_DEST_SCREEN, *model);
    CFileSpec exportFile;
    // Without defaults the export file has a name but no folder.
    if (const CDefaults* defaults = GetDefaults()) exportFile.SetFolderPath(defaults->GetIniFolder().GetFolderPath());
    exportFile.SetFileName(u"audit-trail.*");
    PresentListing(kLogListingFrame, model, destination, exportFile);
    return model;
}

std::shared_ptr<CReportModel> BuildFileListReport(const CStr& title, const std::vector<CFileSpec>& files,
                                                  const CReportDest& destination) {
    ui::Application& app = ui::Application::Instance();
    // Stays on through the presenter call and is ended just before the return; a return added in
    // between must end it too.
    app.BeginWaitCursor();
    const CStr name(res::IDS_FILELIST_TITLE);
    auto model = MakeReportModel(name);
    CReportPageData* page = model->AddPage(name);
    AddLogListingHeader(*page, title, 1);
    CColumnTable table = AddLogListingTable(*page, name,
                                            {{res::IDS_FILELIST_POSITION, 2, 40},
                                             {res::IDS_FILELIST_NAME, 0, 200},
                                             {res::IDS_LOGREPORT_DATE, 2, 80},
                                             {res::IDS_LOGREPORT_TIME, 2, 80},
                                             {res::IDS_FILELIST_DESCRIPTION, 0, 200},
                                             {res::IDS_FILELIST_STATUS, 0, 100}});
    CFileManager* manager = CFileManager::GetInstance();
    bool anyStatus = false;
    int position = 0;
    for (const CFileSpec& file : files) {
        CTimeStamp time;
        if (manager) time.SetFromTime64(manager->GetFileTime(file));
        table.AddColumnText(0, CStr::FromUtf8(std::to_string(++position)));
        table.AddColumnText(1, file.GetFileName());
        table.AddColumnText(2, time.FormatLocalDate());
        table.AddColumnText(3, time.FormatLocalTime());
        table.AddColumnText(4, manager ? manager->GetFileAttribute(file, 4) : CStr());
        CStr status;
        // With no check installed, or one that refuses the file, the status stays empty; if this
        // holds for the whole list, the column is hidden below.
        if (manager && FileListStatusCheck() && FileListStatusCheck()(file)) {
            status = ListingStatusName(LeadingInteger(manager->GetFileAttribute(file, 3)));
            anyStatus = anyStatus || !status.IsEmpty();
        }
        table.AddColumnText(5, status);
    }
    if (!anyStatus) {
        // Without a status the name and the description share the status column's width.
        if (auto status = table.GetColumn(5)) status->visible = 0;
        // The status column's 100 is split in two: 200 + 50 = 250 each, so the visible widths
        // still add up to 700.
        if (auto nameColumn = table.GetColumn(1)) nameColumn->width = 250;
        if (auto description = table.GetColumn(4)) description->width = 250;
    }
    // Starts from the first listed file, or from an empty specification when the list is empty,
    // before the name is replaced.
    CFileSpec exportFile = files.empty() ? CFileSpec() : files.front();
    exportFile.SetFileName(u"List.PDF");
    PresentListing(kLogListingFrame, model, destination, exportFile);
    app.EndWaitCursor();
    return model;
}
