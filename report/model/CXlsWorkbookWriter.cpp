/*
 * Collects the cells of a report export in a workbook held in memory and writes the file in one go
 * at the end. A page's sheet is added first; the cell calls carry only row and column, so the
 * order of calls decides which sheet they belong to. Cell writes also feed two running maxima, and
 * saving reads these to decide whether the user must be warned before the path is resolved and the
 * file written.
 */
#include "report/model/CXlsWorkbookWriter.h"

#include "foundation/LogDispatch.h"
#include "platform/kits/XlsWorkbook.h"
#include "platform/sys/PathMapping.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <string>

CXlsWorkbookWriter::CXlsWorkbookWriter(const CStr& targetPath)
    : m_path(targetPath), m_book(std::make_unique<kits::XlsWorkbook>()) {}

CXlsWorkbookWriter::~CXlsWorkbookWriter() = default;

CStr CXlsWorkbookWriter::MakeXlsSheetName(const CStr& pageTitle) {
    std::u16string name = pageTitle.Str();
    for (char16_t& c : name)
        if (c == u'\\' || c == u'/' || c == u'*' || c == u'[' || c == u']' || c == u':' || c == u'?') c = u'-';
    return CStr(name.substr(0, kits::CodePointCut(name, kits::XlsWorkbook::kMaxSheetName)));
}

void CXlsWorkbookWriter::AddXlsSheetForPage(const CStr& pageTitle) {
    std::u16string base = MakeXlsSheetName(pageTitle).Str();
    if (base.empty()) base = u"Sheet";
    // Compares names with A to Z folded to lower case, so "Data" and "DATA" count as the same
    // name. Letters outside that range must match exactly.
    const auto taken = [this](const std::u16string& n) {
        const auto lower = [](std::u16string s) {
            for (char16_t& c : s)
                if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
            return s;
        };
        return std::any_of(m_names.begin(), m_names.end(), [&](const std::u16string& o) { return lower(o) == lower(n); });
    };
    std::u16string name = base;
    // Numbering starts at 2: with "Data" present the next one becomes "Data (2)", and the one
    // after that "Data (3)".
    for (int n = 2; taken(name); ++n) {
        const std::string suffixNarrow = " (" + std::to_string(n) + ")";
        const std::u16string suffix(suffixNarrow.begin(), suffixNarrow.end());
        // Room for the suffix is taken off the limit first: " (2)" has 4 characters, so at most 27
        // of the 31 remain for the title. Cutting from the base, not from the last attempt, keeps
        // suffixes from piling up.
        name = base.substr(0, kits::CodePointCut(base, kits::XlsWorkbook::kMaxSheetName - suffix.size())) + suffix;
    }
    m_names.push_back(name);
    m_book->AddSheet(name);
}

// Runs before the workbook gets the cell, so positions it does not store still count towards the
// warning on saving.
void CXlsWorkbookWriter::Track(int row, int column) {
    m_maxRow = std::max(m_maxRow, row);
    m_maxColumn = std::max(m_maxColumn, column);
}

void CXlsWorkbookWriter::WriteXlsTextCell(int row, int column, const CStr& text) {
    Track(row, column);
    std::u16string value = text.Str();
    // A backspace marks where a window may break a heading; here it is a blank.
    std::replace(value.begin(), value.end(), u'\b', u' ');
    m_book->SetText(row, column, value);
}

void CXlsWorkbookWriter::WriteXlsNumberCell(int row, int column, double value) {
    Track(row, column);
    m_book->SetNumber(row, column, value);
}

bool CXlsWorkbookWriter::SaveXlsWorkbook() {
    CStr warning;
    // Indexes count from 0: column 255 raises no message, column 256 does.
    if (m_maxColumn > 255 || m_maxRow > 65535) warning.LoadString(kTooLargeMessage);
    if (m_maxColumn > 255) {
        // A note below the data of the last sheet, where a reader of the file finds it.
        m_maxRow += 2;
        // The row was raised by 2 to leave one blank row: data down to row 10 puts the note in row
        // 12. It is skipped when too few rows are left.
        if (m_maxRow < 65535) m_book->SetText(m_maxRow, 0, warning.Str());
    }
    if (!warning.IsEmpty()) ShowMessage(warning, ui::FromHandle(ui::Application::Instance().GetMainWindow()), 2);
    return m_book->Save(sys::ResolvePath(m_path.ToUtf8()));
}

std::vector<std::uint8_t> CXlsWorkbookWriter::BuildXlsBytes() const { return m_book->Build(); }
