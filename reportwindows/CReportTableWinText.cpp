// The table window as text: fitting cell texts to widths, the aligned plain text of the export
// and the clipboard, the tab-separated rows, the context menu and the page-number cell.
#include "reportwindows/CReportTableWin.h"

#include "platform/sys/CodePage.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DC.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportNumberText.h"
#include "resources/ids/ReportWindows.h"

#include <boost/format.hpp>

#include <algorithm>
#include <ostream>
#include <sstream>

namespace {

std::wstring TableWide(const CStr& text) { return sys::Utf16ToWide(text.Str()); }

// Widths and paddings of the aligned text count UTF-16 units, each taken as one character
// position.
int TableTextLength(const CStr& text) { return static_cast<int>(text.Str().size()); }

// Keeps the interface alive while a long table is written; the wait cursor stays.
struct STableWaitCursor {
    // The cursor is tied to the scope, so every way out of a writing method, an exception
    // included, ends what it began. Copying is deleted because a copy would end it a second time.
    STableWaitCursor() { ui::Application::Instance().BeginWaitCursor(); }
    ~STableWaitCursor() { ui::Application::Instance().EndWaitCursor(); }
    STableWaitCursor(const STableWaitCursor&) = delete;
    STableWaitCursor& operator=(const STableWaitCursor&) = delete;
};

// Handling pending messages can change the cursor, so the wait cursor is set again afterwards.
void TablePumpPending() {
    ui::Application::Instance().ProcessPending();
    ui::SetCursor(ui::kWaitCursor);
}

// Breaks a title of two or more words into lines of whole words no longer than `target`.
std::vector<CStr> TableTitleLines(const std::vector<CStr>& words, int target) {
    // A word joins the line while line, blank and word fit the target. With target 10, "Total" and
    // "head" make exactly 10 and stay together; "loss" would make 15 and starts a new line. A word
    // longer than the target is not cut but gets a line of its own; WriteText avoids that by
    // raising the target to the longest word.
    std::vector<CStr> lines;
    std::u16string line;
    for (const CStr& word : words) {
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.Str().size()) > target) {
            lines.emplace_back(line);
            line.clear();
        }
        if (!line.empty()) line += u' ';
        line += word.Str();
    }
    if (!line.empty()) lines.emplace_back(line);
    return lines;
}

// A number as a cell shows it ("0.123456789", "-1.5e+07", "1,234.5"): cut into pieces it would
// read as two numbers, so it overflows its column instead.
bool TableNumberToken(std::u16string_view word) {
    // At least one digit is required, so a lone "-" or "e" can still be cut. The order of the
    // signs is not checked: "2024-01-15" also passes and stays in one piece.
    if (word.empty()) return false;
    bool digit = false;
    for (char16_t c : word) {
        if (c >= u'0' && c <= u'9') digit = true;
        else if (c != u'.' && c != u',' && c != u'-' && c != u'+' && c != u'e' && c != u'E') return false;
    }
    return digit && word.front() != u'e' && word.front() != u'E';
}

} // namespace

CStr CReportTableWin::FitTextToWidth(const CStr& text, ui::DC& dc, int width) {
    // A column under 6/100 inch leaves no width: the text stays as it is.
    if (width <= 0) return text;
    const std::u16string& s = text.Str();
    // The estimate comes first and spares measuring the text when it is surely narrow enough. A
    // text exactly as wide as the column does not count as fitting.
    if (dc.IsTextSurelyNarrower(s, width) || dc.GetTextExtent(s).cx < width) return text;
    std::u16string result;
    // The text is rebuilt word by word, each piece followed by a blank, so runs of blanks shrink
    // to one and the result ends in a blank.
    for (const CStr& word : SplitWords(text, u" ")) {
        const std::u16string& w = word.Str();
        const int x = dc.GetTextExtent(w).cx;
        if (x < width || TableNumberToken(w)) {
            result += w;
            result += u' ';
            continue;
        }
        // The word is taken as a fifth wider than measured, since pieces of equal length differ in
        // width. For 22 characters of 100 pixels in a width of 40, k is 120 / 40 = 3 and a piece
        // has 22 / 4 = 5 characters: three pieces of 5, then the remaining 7.
        const int k = (x + x / 5) / width;
        const std::size_t piece = w.size() / static_cast<std::size_t>(k + 1);
        std::size_t at = 0;
        // When there are fewer characters than pieces, piece is 0; the loop is skipped and the
        // word is added whole below.
        for (int i = 0; i < k && piece > 0; ++i, at += piece) {
            result += w.substr(at, piece);
            result += u' ';
        }
        result += w.substr(at);
        result += u' ';
    }
    return CStr(result);
}

// Runs of delimiters count as one and the ends are trimmed, so no empty word is returned: " a,, b"
// split at blank and comma gives "a" and "b". An empty text, or one of delimiters alone, gives no
// words.
std::vector<CStr> CReportTableWin::SplitWords(const CStr& text, std::u16string_view delimiters) {
    const std::u16string& s = text.Str();
    if (s.empty()) return {};
    if (s.find_first_of(delimiters) == std::u16string::npos) return {text};
    std::vector<CStr> words;
    std::size_t at = 0;
    while (at < s.size()) {
        const std::size_t start = s.find_first_not_of(delimiters, at);
        if (start == std::u16string::npos) break;
        // The last word has no delimiter after it; the minimum turns the failed search into the
        // end of the text.
        const std::size_t end = std::min(s.find_first_of(delimiters, start), s.size());
        words.emplace_back(s.substr(start, end - start));
        at = end;
    }
    return words;
}

void CReportTableWin::WritePadded(CStreamTextWriter& out, const CStr& text, int leftBlanks, int rightBlanks) {
    out.Blanks(leftBlanks);
    out.Text(text.Str());
    out.Blanks(rightBlanks);
}

// The row must exist in the column; WriteText writes blanks itself for shorter columns. Left and
// right blanks always add up to the full field, which keeps the following columns in line. With
// width 6, margin 2 and 3 characters the field is 10: right-aligned gives 5 and 2 blanks, centred
// 3 and 4.
void CReportTableWin::WriteColumnCell(const STableTextColumn& column, CStreamTextWriter& out, int row) {
    const int F = column.width + 2 * column.margin;
    const CStr& text = column.cells[static_cast<std::size_t>(row)];
    const int length = TableTextLength(text);
    if (length > column.width) return;
    int left = column.margin;
    if (column.alignment == 1) left = F - column.margin - length;
    else if (column.alignment == 2) left = (F - length) / 2;
    WritePadded(out, text, left, F - left - length);
}

// Works in two passes: first all visible columns are copied and measured, then title, headings and
// rows are written with the final widths. No line can be written earlier, because the last cell of
// a column may still widen it.
void CReportTableWin::WriteText(std::wostream& out) {
    if (!m_table || !GetItem()) return;
    STableWaitCursor wait;
    std::vector<STableTextColumn> columns;
    for (const CTableColumnInfo* info : VisibleColumns()) {
        STableTextColumn column;
        const CStr title = info->GetTitleText(true);
        column.titleLines = {title};
        const int rows = info->data ? static_cast<int>(info->data->GetRowCount()) : 0;
        column.cells.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            column.cells.push_back(info->GetCellText(static_cast<std::size_t>(r)));
            column.width = std::max(column.width, TableTextLength(column.cells.back()));
        }
        // The model's alignment is renumbered here: its 2 becomes 1 (right), and values other than
        // 0 and 2 become centred.
        column.alignment = info->alignment == 0 ? 0 : info->alignment == 2 ? 1 : 2;
        // A title wider than the cells is wrapped before the column is widened. With cells of 4
        // characters, "Flow rate" becomes two lines of 4. Wrapping drops the delimiters, so "Max.
        // flow" loses its full stop; a title that fits keeps it.
        if (TableTextLength(title) > column.width) {
            const std::vector<CStr> words = SplitWords(title, u" .,\n\b\t\r");
            // A title that cannot be divided widens the column to its full length.
            if (words.size() < 2) {
                column.width = TableTextLength(title);
            } else {
                int target = column.width;
                for (const CStr& word : words) target = std::max(target, TableTextLength(word));
                column.titleLines = TableTitleLines(words, target);
                for (const CStr& line : column.titleLines) column.width = std::max(column.width, TableTextLength(line));
            }
        }
        // The heading's break mark is no character of the text.
        for (CStr& line : column.titleLines) {
            std::u16string s = line.Str();
            std::replace(s.begin(), s.end(), u'\b', u' ');
            line = CStr(s);
        }
        columns.push_back(std::move(column));
    }
    int T = 0;
    std::size_t L = 0, rows = 0;
    for (const STableTextColumn& c : columns) {
        T += c.width + 2 * c.margin;
        // L stays 0 when the headings are hidden, while the column widths still allow for the
        // titles.
        if (m_table->IsShowColumnHeaders()) L = std::max(L, c.titleLines.size());
        rows = std::max(rows, c.cells.size());
    }
    CStreamTextWriter text(out);
    if (m_table->IsShowTitle()) {
        const CStr title = m_table->GetTitleText();
        const int length = TableTextLength(title);
        // Centres the title over all columns: for T = 40 and 16 characters the pad is 12, written
        // as one blank right-aligned in a field of 12. A title wider than the table starts near
        // the left edge.
        const int pad = T > length ? (T - length) / 2 : 0;
        // A format made by a format: a pad below 1 still writes one blank.
        const std::wstring format = (boost::wformat(L"%%%dc%%s") % pad).str();
        text.Text((boost::wformat(format) % L' ' % TableWide(title)).str());
        text.Text(std::wstring_view(L"\r\n"));
    }
    text.Text(std::wstring_view(L"\r\n"));
    if (m_table->IsShowColumnHeaders()) {
        for (std::size_t i = 0; i < L; ++i) {
            for (const STableTextColumn& c : columns) {
                const int F = c.width + 2 * c.margin;
                const std::size_t own = c.titleLines.size();
                if (i >= L - own) {
                    const CStr& line = c.titleLines[i - (L - own)];
                    const int left = (F - TableTextLength(line)) / 2;
                    WritePadded(text, line, left, F - left - TableTextLength(line));
                } else {
                    text.Blanks(F);
                }
            }
            text.Text(std::wstring_view(L"\r\n"));
        }
        for (const STableTextColumn& c : columns) {
            text.Blanks(2);
            // The rule leaves two blanks on either side, so with a margin of 2 it is exactly as
            // wide as the column's text. The lower limit keeps a negative count from becoming a
            // huge string length.
            text.Text(std::wstring(static_cast<std::size_t>(std::max(c.width + 2 * c.margin - 4, 0)), L'-'));
            text.Blanks(2);
        }
        text.Text(std::wstring_view(L"\r\n"));
    }
    for (std::size_t r = 0; r < rows; ++r) {
        // Row 0 counts too, so title and headings are flushed before the first row. The loop reads
        // the copied columns rather than the table, so a message handled here cannot change the
        // rows being written.
        if (r % 5000 == 0) {
            text.Flush();
            TablePumpPending();
        }
        for (const STableTextColumn& c : columns) {
            if (r < c.cells.size()) WriteColumnCell(c, text, static_cast<int>(r));
            else text.Blanks(c.width + 2 * c.margin);
        }
        text.Text(std::wstring_view(L"\r\n"));
    }
}

void CReportTableWin::WriteTabSeparated(std::wostream& out) {
    if (!m_table || !GetItem() || m_table->GetColumns().empty()) return;
    STableWaitCursor wait;
    const auto& columns = m_table->GetColumns();
    // The first column sets the number of rows: if it has 3 and another has 5, three lines are
    // written. A shorter or missing column leaves its field empty, but its tab is written, so
    // later fields keep their place.
    const std::size_t rows = columns.front() && columns.front()->data ? columns.front()->data->GetRowCount() : 0;
    CStreamTextWriter text(out);
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0) text.Put(L'\t');
            const CTableColumnInfo* column = columns[c].get();
            if (column && column->data && r < column->data->GetRowCount()) text.Text(column->GetCellText(r).Str());
        }
        text.Put(L'\n');
    }
}

void CReportTableWin::CopyTableToClipboard() {
    // The clipboard gets the same aligned text as the export, collected in memory first. Without a
    // table that text is empty.
    std::wostringstream text;
    WriteText(text);
    ui::SetClipboardText(sys::WideToUtf16(text.str()));
}

void CReportTableWin::ShowTableMenu(int x, int y) {
    // The item may also withhold its menu (its context-menu flag).
    if (!IsSelectableItem() || !Exists() || !m_table || m_table->GetContextMenuFlag() == 0) return;
    // The menu is loaded into a local first; if loading or the submenu fails, the members keep
    // their previous values.
    auto menu = std::make_unique<ui::Menu>();
    if (!menu->LoadMenu(res::IDR_REPORT_TABLE_MENU)) return;
    ui::Menu popup;
    if (!popup.Attach(menu->GetSubMenu(0))) return;
    const ui::Rect screen = GetWindowRect();
    m_menuPoint = {screen.left + x, screen.top + y};
    // The popup is a submenu of this menu, so the member must own it before tracking starts. The
    // assignment also releases the menu of the previous call.
    m_menu = std::move(menu);
    if (popup.TrackPopupMenu(m_menuPoint, this)) m_shownMenu = popup.GetHandle();
    // The submenu belongs to the loaded menu, so the local wrapper gives up the handle before it
    // goes out of scope.
    popup.Detach();
}

CStr CReportTableWin::GetCellText(int row, int column) const {
    // Negative indexes are refused before the casts, which would turn -1 into a very large
    // unsigned number.
    if (!m_table || row < 0 || column < 0) return CStr();
    const auto info = m_table->GetColumn(static_cast<std::size_t>(column));
    if (!info || !info->data || !info->data->IsText() || static_cast<std::size_t>(row) >= info->data->GetRowCount()) return CStr();
    return info->GetCellText(static_cast<std::size_t>(row));
}

void CReportTableWin::SetCellText(int row, int column, const CStr& text) {
    if (!m_table || row < 0 || column < 0) return;
    const auto info = m_table->GetColumn(static_cast<std::size_t>(column));
    // Columns that do not hold text are left unchanged without notice, matching what GetCellText
    // reads.
    if (!info || !info->data || !info->data->IsText()) return;
    m_table->SetCellText(*info, static_cast<std::size_t>(row), text);
}
