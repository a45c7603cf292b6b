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

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <locale>
#include <sstream>

namespace {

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

void XmlSetText(pugi::xml_node node, const CStr& text) {
    node.append_child(pugi::node_pcdata).set_value(ToXmlUtf8(text).c_str());
}

pugi::xml_node XmlTextChild(pugi::xml_node parent, const char* name, const CStr& text) {
    pugi::xml_node node = parent.append_child(name);
    XmlSetText(node, text);
    return node;
}

CStr XmlHeadingText(const CTableColumnInfo& column) {
    std::u16string text = column.GetTitleText(true).Str();
    for (char16_t& c : text)
        if (c == u'\b') c = u' ';
    return CStr(text);
}

std::u16string XmlTrimmed(const std::u16string& text) {
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; };
    std::size_t b = 0, e = text.size();
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

// What the default narrow stream writes in the C locale (six significant digits, the shorter of
// fixed and scientific), without a stream per number.
std::string XmlDefaultNumber(double value) {
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::size_t XmlColumnRows(const CTableColumnInfo& column) {
    return column.data ? column.data->GetRowCount() : 0;
}

void WriteXmlItem(const CReportDataItemBase& item, pugi::xml_node parent);

void WriteXmlTable(const CReportTableData& table, pugi::xml_node parent) {
    pugi::xml_node node = parent.append_child("table");
    if (table.IsShowTitle()) XmlTextChild(node, "title", table.GetTitleText());
    const auto& columns = table.GetColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const CTableColumnInfo* column = columns[i].get();
        if (!column || !column->visible) continue;
        pugi::xml_node element = node.append_child("tablecolumn");
        element.append_attribute("column").set_value(static_cast<unsigned long long>(i));
        if (table.IsShowColumnHeaders()) XmlTextChild(element, "title", XmlHeadingText(*column));
        const bool text = column->data && column->data->IsText();
        const std::size_t rows = XmlColumnRows(*column);
        for (std::size_t row = 0; row < rows; ++row) {
            if (text) {
                XmlTextChild(element, "string", column->GetCellText(row));
                continue;
            }
            const double value = column->GetCellValue(row);
            if (std::isnan(value)) element.append_child("string");
            else element.append_child("number").append_child(pugi::node_pcdata).set_value(XmlDefaultNumber(value).c_str());
        }
    }
}

void WriteXmlOptionTable(const CReportTableData& table, pugi::xml_node parent) {
    pugi::xml_node node = parent.append_child("option_table");
    if (table.IsShowTitle()) XmlTextChild(node, "title", table.GetTitleText());
    const auto& columns = table.GetColumns();
    if (columns.size() < 2 || !columns[0] || !columns[1]) return;
    const std::size_t rows = std::min(XmlColumnRows(*columns[0]), XmlColumnRows(*columns[1]));
    for (std::size_t row = 0; row < rows; ++row) {
        std::u16string label = XmlTrimmed(columns[0]->GetCellText(row).Str());
        const std::u16string value = XmlTrimmed(columns[1]->GetCellText(row).Str());
        if (!label.empty() && label.back() == u':') label.pop_back();
        pugi::xml_node parameter = node.append_child("parameter");
        parameter.append_attribute("name").set_value(ToXmlUtf8(CStr(label)).c_str());
        XmlSetText(parameter, CStr(value));
    }
}

void WriteXmlCurveData(pugi::xml_node curve, const CReportGraphAxis& axis, const std::vector<double>& values,
                       std::size_t count) {
    pugi::xml_node data = curve.append_child("curvedata");
    data.append_attribute("axistitle").set_value(ToXmlUtf8(axis.GetTitleText(true)).c_str());
    for (std::size_t i = 0; i < count; ++i)
        data.append_child("number").append_child(pugi::node_pcdata).set_value(FormatDoubleFixed(axis.ToDisplay(values[i])).c_str());
}

void WriteXmlCurve(const CReportGraphCurve& curve, pugi::xml_node parent, const CReportGraphAxis* xAxis,
                   const CReportGraphAxis* yAxis) {
    const auto x = curve.GetXData();
    const auto y = curve.GetYData();
    if (x && y && xAxis && yAxis) {
        pugi::xml_node node = parent.append_child("curve");
        XmlTextChild(node, "title", curve.GetTitleText());
        const std::size_t n = std::min(x->GetValues().size(), y->GetValues().size());
        WriteXmlCurveData(node, *xAxis, x->GetValues(), n);
        WriteXmlCurveData(node, *yAxis, y->GetValues(), n);
    }
    if (const CReportGraphCurve* linked = GetLinkedCurve(curve)) WriteXmlCurve(*linked, parent, xAxis, yAxis);
}

void WriteXmlGraph(const CReportGraphData& graph, pugi::xml_node parent) {
    pugi::xml_node node = parent.append_child("graph");
    XmlTextChild(node, "title", graph.GetTitleItem() ? graph.GetTitleItem()->GetDisplayText() : CStr());
    XmlTextChild(node, "subtitle", graph.GetSubtitleItem() ? graph.GetSubtitleItem()->GetDisplayText() : CStr());
    for (const auto& curve : graph.GetCurves()) {
        if (!curve) continue;
        WriteXmlCurve(*curve, node, graph.FindAxis(curve->GetSlot(CURVE_SLOT_X).axisId),
                      graph.FindAxis(curve->GetSlot(CURVE_SLOT_Y).axisId));
    }
}

void WriteXmlItem(const CReportDataItemBase& item, pugi::xml_node parent) {
    if (const auto* text = dynamic_cast<const CReportTextData*>(&item)) {
        XmlTextChild(parent, "text", text->GetDisplayText());
    } else if (const auto* table = dynamic_cast<const CReportTableData*>(&item)) {
        if (table->IsOptionTable()) WriteXmlOptionTable(*table, parent);
        else WriteXmlTable(*table, parent);
    } else if (const auto* graph = dynamic_cast<const CReportGraphData*>(&item)) {
        WriteXmlGraph(*graph, parent);
    } else if (const auto* header = dynamic_cast<const CReportHeaderData*>(&item)) {
        pugi::xml_node node = parent.append_child("header");
        for (const CReportDataItemBase* part : header->GetParts())
            if (part) WriteXmlItem(*part, node);
    } else if (const auto* image = dynamic_cast<const CReportImageData*>(&item)) {
        pugi::xml_node node = parent.append_child("image");
        node.append_attribute("type").set_value(image->IsBitmap() ? "bitmapdata" : "metafile");
        XmlSetText(node, image->GetPath());
    }
}

void WriteXmlPage(const CReportPageData& page, pugi::xml_node parent) {
    pugi::xml_node node = parent.append_child("reporttype");
    node.append_attribute("name").set_value(ToXmlUtf8(page.GetTitle()).c_str());
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it)
        if (*it) WriteXmlItem(**it, node);
}

} // namespace

std::string ToXmlUtf8(const CStr& text) {
    const std::u16string& s = text.Str();
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        } else if ((c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF) {
            c = 0xFFFD;
        }
        XmlAppendUtf8(out, c);
    }
    return out;
}

std::string FormatDoubleFixed(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

void WriteReportModelXml(const CReportModel& model, std::ostream& out) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("reportmodel");
    XmlTextChild(root, "title", model.GetTitle());
    for (auto it = model.PagesBegin(); it != model.PagesEnd(); ++it)
        if (*it) WriteXmlPage(**it, root);
    document.save(out, "\t", pugi::format_write_bom, pugi::encoding_auto);
}

bool ExportReportModelToXml(const CReportModel& model, const CStr& targetPath) {
    // Through a new file renamed over the target, so a failed write keeps what was there.
    const std::filesystem::path target = sys::ResolvePath(targetPath.ToUtf8());
    std::filesystem::path temporary = target;
    temporary += ".new";
    bool written = false;
    {
        CCrLfOutputFile file(temporary.string());
        if (!file.IsOpen()) return false;
        WriteReportModelXml(model, file);
        written = file.Close();
    }
    std::error_code error;
    if (written) std::filesystem::rename(temporary, target, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}
