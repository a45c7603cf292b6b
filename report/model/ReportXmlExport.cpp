/*
 * Writes a report model as a UTF-8 XML document and puts it in place of the target file.
 * WriteReportModelXml walks the title and the pages, and WriteXmlItem chooses the elements by each
 * item's type, calling itself for the parts of a header. They share one XmlWriter, whose buffer
 * and stack of open elements carry the state, so each Begin needs its End in nesting order. Report
 * text first passes ToXmlUtf8, which replaces characters XML does not allow, and is escaped by the
 * writer after that.
 */
#include "report/model/ReportXmlExport.h"

#include "platform/sys/PathMapping.h"
#include "report/model/CCrLfStreamBuf.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportImageData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <locale>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

// Expects a code point that is not a surrogate; ToXmlUtf8 sees to that. The lead byte tells the
// length and each later byte holds six bits: 0x20AC becomes E2 82 AC.
void XmlAppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The document written as it is walked, in the form the file has always had: every element on
// a line of its own, no indentation, an element holding only text on one line, an element with
// nothing in it closed as "<name />". Text escapes & < > (and controls as &#NN;), attribute
// values & < " (and every control). The text goes out in large pieces.
class XmlWriter {
public:
    // The extra room lets the buffer pass the flush limit by a few elements without growing.
    explicit XmlWriter(std::ostream& out) : out_(out) { buffer_.reserve(kFlushAt + 4096); }
    // Sends what is left below the limit, so the writer must go out of scope before the stream is
    // closed.
    ~XmlWriter() { Flush(); }
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    // Neither escapes nor closes a pending start tag, so it fits only before the first element.
    void Raw(std::string_view text) { buffer_.append(text); }
    // An element whose children follow; closed by End.
    void Begin(const char* name) { BeginWith(name, nullptr, {}); }
    // Leaves the start tag without its ">". The first child adds it through Child, or End turns
    // the tag into the short closed form. A null attribute means none, and value is then ignored.
    void BeginWith(const char* name, const char* attribute, std::string_view value) {
        Child();
        buffer_ += '<';
        buffer_ += name;
        if (attribute) Attribute(attribute, value);
        open_.push_back({name, true});
    }
    // Needs an open element; the stack is not checked.
    void End() {
        // A copy, because pop_back ends the life of the entry.
        const SOpen top = open_.back();
        open_.pop_back();
        if (top.empty) {
            buffer_ += " />\n";
        } else {
            buffer_ += "</";
            buffer_ += top.name;
            buffer_ += ">\n";
        }
        // The size is tested only when a container closes, so a long run of Text or Plain elements
        // stays in memory until then.
        if (buffer_.size() >= kFlushAt) Flush();
    }
    // An element holding one text (empty included), escaped here.
    void Text(const char* name, const CStr& text) { TextWith(name, nullptr, {}, text); }
    // Writes both tags even for an empty text, unlike Begin followed by End, which gives the short
    // form.
    void TextWith(const char* name, const char* attribute, std::string_view value, const CStr& text) {
        Child();
        buffer_ += '<';
        buffer_ += name;
        if (attribute) Attribute(attribute, value);
        buffer_ += '>';
        AppendEscaped(ToXmlUtf8(text), false);
        buffer_ += "</";
        buffer_ += name;
        buffer_ += ">\n";
    }
    // An element holding text that needs no escaping (a number).
    void Plain(const char* name, std::string_view text) {
        Child();
        buffer_ += '<';
        buffer_ += name;
        buffer_ += '>';
        buffer_ += text;
        buffer_ += "</";
        buffer_ += name;
        buffer_ += ">\n";
    }
    void Empty(const char* name) {
        Child();
        buffer_ += '<';
        buffer_ += name;
        buffer_ += " />\n";
    }

private:
    struct SOpen {
        // Just the pointer is kept until End, so the name must live that long; the callers pass
        // literals.
        const char* name;
        // True until the first child, and as long as the start tag still lacks its ">".
        bool empty;
    };
    static constexpr std::size_t kFlushAt = 1 << 16;

    // Must run before a child writes anything, or the child would land inside its parent's start
    // tag. Later children find empty already false and add nothing.
    void Child() {
        if (!open_.empty() && open_.back().empty) {
            open_.back().empty = false;
            buffer_ += ">\n";
        }
    }
    void Attribute(const char* attribute, std::string_view value) {
        buffer_ += ' ';
        buffer_ += attribute;
        buffer_ += "=\"";
        AppendEscaped(value, true);
        buffer_ += '"';
    }
    void AppendEscaped(std::string_view text, bool attribute) {
        for (char c : text) {
            // Unsigned, because the bytes of multi-byte characters may be negative as char and
            // would pass the test for controls below.
            const auto u = static_cast<unsigned char>(c);
            if (c == '&') buffer_ += "&amp;";
            else if (c == '<') buffer_ += "&lt;";
            else if (c == '>' && !attribute) buffer_ += "&gt;";
            else if (c == '"' && attribute) buffer_ += "&quot;";
            else if (u < 32 && (attribute || (c != '\t' && c != '\r' && c != '\n'))) {
                // Two digits are enough below 32: a tab in an attribute becomes &#09;. Left raw
                // there, a reader would turn tabs and line breaks into spaces.
                const char code[] = {'&', '#', static_cast<char>('0' + u / 10), static_cast<char>('0' + u % 10), ';'};
                buffer_.append(code, sizeof code);
            } else {
                buffer_ += c;
            }
        }
    }
    void Flush() {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }

    std::ostream& out_;
    std::string buffer_;
    std::vector<SOpen> open_;
};

// A backspace in a heading becomes a space here; ToXmlUtf8 would otherwise replace it with U+FFFD.
CStr XmlHeadingText(const CTableColumnInfo& column) {
    std::u16string text = column.GetTitleText(true).Str();
    for (char16_t& c : text)
        if (c == u'\b') c = u' ';
    return CStr(text);
}

// A text of blanks alone gives an empty one, as b then meets e.
std::u16string XmlTrimmed(const std::u16string& text) {
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; };
    std::size_t b = 0, e = text.size();
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

// What the default narrow stream writes in the C locale (six significant digits, the shorter of
// fixed and scientific), without a stream per number.
std::string_view XmlDefaultNumber(double value, char (&buffer)[64]) {
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // 0.5 stays "0.5" and 1234567 becomes "1.23457e+06". The view points into the caller's buffer
    // and holds until that is used again.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

std::size_t XmlColumnRows(const CTableColumnInfo& column) {
    return column.data ? column.data->GetRowCount() : 0;
}

// printf's "%f" in the C locale; NaN with its sign, infinities as "inf".
std::string_view XmlFixed(double value, char (&buffer)[400]) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // 400 bytes hold any finite double: up to 309 digits before the point, a sign, the point and
    // six decimals.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void WriteXmlItem(const CReportDataItemBase& item, XmlWriter& xml);

// Goes column by column, each with its own number of rows, so columns of unequal length need no
// filling.
void WriteXmlTable(const CReportTableData& table, XmlWriter& xml) {
    xml.Begin("table");
    if (table.IsShowTitle()) xml.Text("title", table.GetTitleText());
    const auto& columns = table.GetColumns();
    char number[64];
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const CTableColumnInfo* column = columns[i].get();
        if (!column || !column->visible) continue;
        // The index counts hidden columns too: with column 1 hidden, the file shows 0 and 2.
        // BeginWith copies the digits at once, so the cells below can reuse the buffer.
        const auto index = std::to_chars(number, number + sizeof number, i);
        xml.BeginWith("tablecolumn", "column", std::string_view(number, static_cast<std::size_t>(index.ptr - number)));
        if (table.IsShowColumnHeaders()) xml.Text("title", XmlHeadingText(*column));
        const bool text = column->data && column->data->IsText();
        const std::size_t rows = XmlColumnRows(*column);
        for (std::size_t row = 0; row < rows; ++row) {
            if (text) {
                xml.Text("string", column->GetCellText(row));
                continue;
            }
            const double value = column->GetCellValue(row);
            // The empty element holds the row's place, so later values still match their rows in
            // other columns.
            if (std::isnan(value)) xml.Empty("string");
            else xml.Plain("number", XmlDefaultNumber(value, number));
        }
        xml.End();
    }
    xml.End();
}

// Uses the first two columns, visible or not, as label and value, and stops at the shorter one.
// Fewer than two columns, or a null one, leave just the title if it is shown.
void WriteXmlOptionTable(const CReportTableData& table, XmlWriter& xml) {
    xml.Begin("option_table");
    if (table.IsShowTitle()) xml.Text("title", table.GetTitleText());
    const auto& columns = table.GetColumns();
    if (columns.size() >= 2 && columns[0] && columns[1]) {
        const std::size_t rows = std::min(XmlColumnRows(*columns[0]), XmlColumnRows(*columns[1]));
        for (std::size_t row = 0; row < rows; ++row) {
            std::u16string label = XmlTrimmed(columns[0]->GetCellText(row).Str());
            const std::u16string value = XmlTrimmed(columns[1]->GetCellText(row).Str());
            // Trimming comes first so that the colon is the last character: "Method: " becomes
            // "Method". One colon is removed at most.
            if (!label.empty() && label.back() == u':') label.pop_back();
            xml.TextWith("parameter", "name", ToXmlUtf8(CStr(label)), CStr(value));
        }
    }
    xml.End();
}

// count must not exceed the size of values; WriteXmlCurve passes the smaller of the x and y sizes.
void WriteXmlCurveData(XmlWriter& xml, const CReportGraphAxis& axis, const std::vector<double>& values, std::size_t count) {
    xml.BeginWith("curvedata", "axistitle", ToXmlUtf8(axis.GetTitleText(true)));
    char number[400];
    // A NaN is written as text here, not as an empty element as in tables, so x and y keep the
    // same number of entries.
    for (std::size_t i = 0; i < count; ++i) xml.Plain("number", XmlFixed(axis.ToDisplay(values[i]), number));
    xml.End();
}

// A linked curve follows as a sibling element, not nested, and uses the same axes. It is still
// written when this curve lacks data or an axis.
void WriteXmlCurve(const CReportGraphCurve& curve, XmlWriter& xml, const CReportGraphAxis* xAxis,
                   const CReportGraphAxis* yAxis) {
    const auto x = curve.GetXData();
    const auto y = curve.GetYData();
    if (x && y && xAxis && yAxis) {
        xml.Begin("curve");
        xml.Text("title", curve.GetTitleText());
        const std::size_t n = std::min(x->GetValues().size(), y->GetValues().size());
        WriteXmlCurveData(xml, *xAxis, x->GetValues(), n);
        WriteXmlCurveData(xml, *yAxis, y->GetValues(), n);
        xml.End();
    }
    if (const CReportGraphCurve* linked = GetLinkedCurve(curve)) WriteXmlCurve(*linked, xml, xAxis, yAxis);
}

void WriteXmlGraph(const CReportGraphData& graph, XmlWriter& xml) {
    xml.Begin("graph");
    // Title and subtitle are written even when the graph has none, as empty elements.
    xml.Text("title", graph.GetTitleItem() ? graph.GetTitleItem()->GetDisplayText() : CStr());
    xml.Text("subtitle", graph.GetSubtitleItem() ? graph.GetSubtitleItem()->GetDisplayText() : CStr());
    for (const auto& curve : graph.GetCurves()) {
        if (!curve) continue;
        WriteXmlCurve(*curve, xml, graph.FindAxis(curve->GetSlot(CURVE_SLOT_X).axisId),
                      graph.FindAxis(curve->GetSlot(CURVE_SLOT_Y).axisId));
    }
    xml.End();
}

// A kind that matches none of the branches leaves no trace in the file.
void WriteXmlItem(const CReportDataItemBase& item, XmlWriter& xml) {
    if (const auto* text = dynamic_cast<const CReportTextData*>(&item)) {
        xml.Text("text", text->GetDisplayText());
    } else if (const auto* table = dynamic_cast<const CReportTableData*>(&item)) {
        if (table->IsOptionTable()) WriteXmlOptionTable(*table, xml);
        else WriteXmlTable(*table, xml);
    } else if (const auto* graph = dynamic_cast<const CReportGraphData*>(&item)) {
        WriteXmlGraph(*graph, xml);
    } else if (const auto* header = dynamic_cast<const CReportHeaderData*>(&item)) {
        xml.Begin("header");
        for (const CReportDataItemBase* part : header->GetParts())
            if (part) WriteXmlItem(*part, xml);
        xml.End();
    } else if (const auto* image = dynamic_cast<const CReportImageData*>(&item)) {
        // Only the kind and the path of the picture are written, not its contents.
        xml.TextWith("image", "type", image->IsBitmap() ? "bitmapdata" : "metafile", image->GetPath());
    }
}

// Items keep the page's own order; they are not sorted as for the spreadsheet.
void WriteXmlPage(const CReportPageData& page, XmlWriter& xml) {
    xml.BeginWith("reporttype", "name", ToXmlUtf8(page.GetTitle()));
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it)
        if (*it) WriteXmlItem(**it, xml);
    xml.End();
}

} // namespace

std::string ToXmlUtf8(const CStr& text) {
    const std::u16string& s = text.Str();
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // second half is then skipped.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A half without its partner has no valid UTF-8 form. The unit after it is not
            // consumed and is looked at on its own.
            c = 0xFFFD;
        } else if ((c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF) {
            // XML 1.0 forbids these even as numeric references, so escaping could not keep them.
            c = 0xFFFD;
        }
        XmlAppendUtf8(out, c);
    }
    return out;
}

std::string FormatDoubleFixed(double value) {
    char buffer[400];
    return std::string(XmlFixed(value, buffer));
}

// The writer is local, so its last piece reaches the stream when this function returns; the caller
// may close the stream only after that.
void WriteReportModelXml(const CReportModel& model, std::ostream& out) {
    XmlWriter xml(out);
    // The byte order mark must be the very first bytes. The declaration names no encoding, for
    // which XML assumes UTF-8.
    xml.Raw("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n");
    xml.Begin("reportmodel");
    xml.Text("title", model.GetTitle());
    for (auto it = model.PagesBegin(); it != model.PagesEnd(); ++it)
        if (*it) WriteXmlPage(**it, xml);
    xml.End();
}

bool ExportReportModelToXml(const CReportModel& model, const CStr& targetPath) {
    // Through a new file renamed over the target, so a failed write keeps what was there.
    const std::filesystem::path target = sys::ResolvePath(targetPath.ToUtf8());
    std::filesystem::path temporary = target;
    // Appended to the whole name, so report.xml is written as report.xml.new in the same folder,
    // where a rename can replace the target.
    temporary += ".new";
    bool written = false;
    {
        CCrLfOutputFile file(temporary.string());
        if (!file.IsOpen()) return false;
        WriteReportModelXml(model, file);
        // Closing must succeed too before the old file may be replaced. The block then ends the
        // stream ahead of the rename.
        written = file.Close();
    }
    std::error_code error;
    if (written) std::filesystem::rename(temporary, target, error);
    // A failed write skips the rename and leaves error clear, so both are tested.
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}
