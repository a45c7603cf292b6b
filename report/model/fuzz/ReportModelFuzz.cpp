// Fuzzes the report model's readers of outside bytes. The first byte picks the reader:
//   0 the report style file (through the translated text mode, at a chunk size from byte 1)
//   1 the bitmap check of the image cache
//   2 a stored list of sub-reports
//   3 the legacy record of old report-type streams
//   4 a pressure-range record (a range that reads writes back as the current version)
//   5 a model built from the bytes (titles, texts, table columns, curves) exported to XML, which
//     must parse back, and to a workbook; then more sheets of long titles and cells anywhere,
//     whose names must stay unique (ignoring case) and 1 to 31 characters long
//   6 the export options' .INI keys read into a destination, then written back: whatever the
//     file holds, only values in range are taken and `extra` is stored as 0
//   7 a report destination record: one that reads writes back and reads its fields back as
//     they were, a file type never 0; one that fails leaves the defaults
//   8 the report destination's .INI keys ("ReportDestination", "ReportFileType"): the defaults
//     take only values in range, and the file is named by the type's pattern
//   9 a graph-axis record (versions 1 and 2): one that reads writes back and reads back equal;
//     one that fails is reset to the quantity's limits
// None may crash, read outside the bytes or allocate from a corrupt count.

#include "report/model/BitmapCache.h"
#include "report/model/CBaseReportList.h"
#include "report/model/CCrLfStreamBuf.h"
#include "report/model/CGraphAxisOptions.h"
#include "report/model/CPressureRange.h"
#include "report/model/ReportStyle.h"
#include "report/model/ReportTypeText.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/CXlsWorkbookWriter.h"
#include "report/model/ReportXlsExport.h"
#include "report/model/ReportXmlExport.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CDataArchive.h"
#include "datafiles/CDefaults.h"
#include "foundation/CIniFile.h"
#include "platform/sys/Registry.h"
#include "platform/sys/TempFiles.h"
#include "report/model/CExportOptions.h"
#include "report/model/CReportDest.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Reads the fuzz bytes as little pieces of a report.
struct SFuzzModelBytes {
    const std::uint8_t* p;
    std::size_t n;
    std::uint8_t Byte() { return n > 0 ? (--n, *p++) : 0; }
    CStr Text() {
        std::u16string text;
        for (int length = Byte() % 12; length > 0; --length) {
            const unsigned low = Byte();
            text += static_cast<char16_t>(low | (static_cast<unsigned>(Byte()) << 8));
        }
        return CStr(text);
    }
    double Number() {
        double v = 0;
        std::uint8_t raw[8];
        for (std::uint8_t& b : raw) b = Byte();
        std::memcpy(&v, raw, sizeof v);
        return v;
    }
};

void FuzzModelExports(const std::uint8_t* data, std::size_t size) {
    SFuzzModelBytes in{data, size};
    CReportModel model(in.Text());
    for (int pages = in.Byte() % 4; pages > 0; --pages) {
        CReportPageData* page = model.AddPage(in.Text());
        for (int items = in.Byte() % 6; items > 0 && in.n > 0; --items) {
            switch (in.Byte() % 3) {
            case 0: page->AddTextItem()->SetText(CTableCellText(in.Text(), {})); break;
            case 1: {
                CReportTableData* table = page->AddTableItem();
                table->SetShowColumnHeaders(in.Byte() & 1);
                table->SetShowTitle(in.Byte() & 1);
                for (int columns = in.Byte() % 4; columns > 0; --columns) {
                    auto column = CDataSetColumn::Create();
                    const bool text = in.Byte() & 1;
                    for (int rows = in.Byte() % 8; rows > 0; --rows) {
                        if (text) column->AddText(in.Text());
                        else {
                            const double v = in.Number();
                            column->AddValues(&v, 1);
                        }
                    }
                    table->AddColumn(in.Text(), column)->visible = in.Byte() % 4 != 0;
                }
                break;
            }
            default: {
                CReportGraphData* graph = page->AddGraphItem(nullptr, 75, 775);
                graph->AddAxis(AXIS_BOTTOM, 1, in.Text());
                graph->AddAxis(AXIS_LEFT, 2, in.Text());
                auto x = CDataSetColumn::Create();
                auto y = CDataSetColumn::Create();
                for (int points = in.Byte() % 8; points > 0; --points) {
                    const double a = in.Number(), b = in.Number();
                    x->AddValues(&a, 1);
                    y->AddValues(&b, 1);
                }
                graph->AddCurveWithData(in.Text(), x, 1, y, 2, nullptr, 0, {});
                break;
            }
            }
        }
    }
    std::ostringstream xml;
    WriteReportModelXml(model, xml);
    const std::string bytes = xml.str();
    pugi::xml_document parsed;
    if (!parsed.load_buffer(bytes.data(), bytes.size())) __builtin_trap();  // every export parses
    CXlsWorkbookWriter writer(CStr(u"unused.xls"));
    WriteReportModelXls(model, writer);
    if (writer.BuildXlsBytes().size() < 4096) __builtin_trap();
    for (int sheets = in.Byte() % 4; sheets > 0; --sheets) {
        std::u16string title;
        for (int parts = in.Byte() % 5; parts > 0; --parts) title += in.Text().Str();
        writer.AddXlsSheetForPage(CStr(title));
        for (int cells = in.Byte() % 4; cells > 0; --cells) {
            const int row = (in.Byte() | (in.Byte() << 8) | ((in.Byte() & 1) << 16)) - 2;
            const int column = (in.Byte() | ((in.Byte() & 1) << 8)) - 2;
            writer.WriteXlsTextCell(row, column, in.Text());
        }
    }
    const auto lower = [](std::u16string s) {
        for (char16_t& c : s)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        return s;
    };
    const std::vector<std::u16string>& names = writer.GetSheetNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty() || names[i].size() > 31) __builtin_trap();
        for (std::size_t j = 0; j < i; ++j)
            if (lower(names[i]) == lower(names[j])) __builtin_trap();
    }
    if (writer.BuildXlsBytes().size() < 4096) __builtin_trap();
}

// A program and its .INI file in a folder of their own, recorded in a registry file of their
// own, made once: the defaults the export options read their keys through.
struct SExportIniFuzzFiles {
    std::filesystem::path folder;
    std::filesystem::path ini;
    std::unique_ptr<CDefaults> defaults;
};

SExportIniFuzzFiles* ExportIniFuzzFiles() {
    static SExportIniFuzzFiles* files = [] {
        auto* made = new SExportIniFuzzFiles;
        std::string root = sys::MakeTempFolder({}, "export-ini-fuzz-");
        if (root.empty()) return made;
        const std::filesystem::path folder(root);
        made->folder = folder;
        // The folder goes when the run ends.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ExportIniFuzzFiles()->folder, ec);
        });
        ::setenv("DRAVELIN_REGISTRY_USER", (folder / "user.reg").c_str(), 1);
        ::setenv("DRAVELIN_REGISTRY_MACHINE", (folder / "machine.reg").c_str(), 1);
        const CFileSpec program(CStr::FromUtf8((folder / "dravelin").string()));
        std::string key = IniRegistryKey(program).ToUtf8();
        key.pop_back();
        std::ofstream(sys::RegistryFile(sys::RegistryRoot::CurrentUser))
            << "[" << key << "]\nv" << program.GetFolderPath().ToUtf8() << "=\"" << folder.string() << "/\"\n";
        made->ini = folder / "dravelin.ini";
        std::ofstream(made->ini) << "[private]\n";
        made->defaults = std::make_unique<CDefaults>(program);
        if (made->defaults->IsValid()) SetDefaults(made->defaults.get());
        return made;
    }();
    return files;
}

void FuzzExportIniKeys(const std::string& bytes) {
    SExportIniFuzzFiles* files = ExportIniFuzzFiles();
    if (!files->defaults || !files->defaults->IsValid()) return;
    std::ofstream(files->ini, std::ios::binary | std::ios::trunc) << "[private]\n" << bytes;
    CReportDest dest(REPORT_DEST_PRINTER, 2, CFileSpec(u"/out/report.TXT"), REPORT_FILE_TEXT);
    CExportOptions options;
    options.LoadDestination(dest);
    if (dest.GetKind() < 0 || dest.GetKind() > 4) __builtin_trap();
    if (dest.GetFileType() < 0 || dest.GetFileType() > 4) __builtin_trap();
    if (dest.GetCopies() < 1 || dest.GetCopies() > 9) __builtin_trap();
    options.SaveDestination(dest);
    CExportOptions reread;
    reread.extra = 7;
    reread.LoadFlags();
    if (reread.extra != 0) __builtin_trap();  // `extra` is always stored as 0
}

void FuzzReportDestRecord(const std::string& bytes) {
    std::istringstream in(bytes);
    CReportDest dest;
    if (dest.ReadFromStream(in)) {
        if (dest.GetFileType() == 0) __builtin_trap();
        std::ostringstream out;
        if (!dest.WriteToStream(out)) __builtin_trap();
        std::istringstream back(out.str());
        CReportDest again;
        // The fields come back as written (the path is the file spec's to normalise).
        if (!again.ReadFromStream(back) || again.GetReportSwitch() != dest.GetReportSwitch() ||
            again.GetExportSwitch() != dest.GetExportSwitch() || again.GetKind() != dest.GetKind() ||
            again.GetCopies() != dest.GetCopies() || again.GetFileType() != dest.GetFileType() ||
            again.GetExportVariant() != dest.GetExportVariant())
            __builtin_trap();
    } else if (!(dest == CReportDest())) {
        __builtin_trap();  // a record that fails leaves the defaults
    }
}

void FuzzReportDestIniKeys(const std::string& bytes) {
    SExportIniFuzzFiles* files = ExportIniFuzzFiles();
    if (!files->defaults || !files->defaults->IsValid()) return;
    std::ofstream(files->ini, std::ios::binary | std::ios::trunc) << "[private]\n" << bytes;
    const CReportDest dest;
    if (dest.GetKind() < 0 || dest.GetKind() > 3) __builtin_trap();
    if (dest.GetFileType() < 1 || dest.GetFileType() > 4) __builtin_trap();
    if (dest.GetOutputFile().GetFullPath() != GetReportFilePattern(dest.GetFileType())) __builtin_trap();
    if (CPreviewDest().GetKind() != REPORT_DEST_SCREEN) __builtin_trap();
}

void FuzzGraphAxisRecord(const std::string& bytes) {
    const DPoreWidth prototype(3.0);
    std::istringstream in(bytes);
    CGraphAxisOptions axis(prototype);
    if (!axis.ReadFromStream(in)) {
        CGraphAxisOptions reset(prototype);
        reset.Reset();
        std::ostringstream a, b;
        axis.WriteToStream(a);
        reset.WriteToStream(b);
        if (a.str() != b.str()) __builtin_trap();  // a record that fails is reset
        return;
    }
    std::ostringstream out;
    if (!axis.WriteToStream(out) || out.str().size() != 21) __builtin_trap();
    std::istringstream back(out.str());
    CGraphAxisOptions again(prototype);
    if (!again.ReadFromStream(back)) __builtin_trap();
    std::ostringstream twice;
    again.WriteToStream(twice);
    if (twice.str() != out.str()) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t reader = data[0] % 10;
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    switch (reader) {
    case 0: {
        std::stringbuf raw(bytes);
        CCrLfStreamBuf translated(raw, 1 + data[1] % 16);
        std::istream in(&translated);
        NRSDefaults::SReportStyleData style;
        CDataArchive archive(in);
        CDataContainer::Serialize(archive, style);
        break;
    }
    case 1: {
        SBitmapLayout layout;
        if (CheckBitmapFile(data + 2, size - 2, layout)) {
            // What the drawing code would touch must lie inside the bytes.
            volatile std::uint8_t touch = data[2 + layout.headerOffset] ^ data[2 + layout.bitsOffset - 1];
            (void)touch;
        }
        break;
    }
    case 2: {
        std::istringstream in(bytes);
        CBaseReportList list(static_cast<std::uint16_t>(data[1] % 8), true);
        if (list.ReadFromStream(in)) {
            std::ostringstream out;
            list.WriteToStream(out);
        }
        break;
    }
    case 3: {
        std::istringstream in(bytes);
        SkipLegacyReportRecord(in);
        break;
    }
    default: {
        std::istringstream in(bytes);
        CPressureRange range;
        if (range.ReadFromStream(in)) {
            std::ostringstream out;
            if (!range.WriteToStream(out) || out.str().size() != 19) __builtin_trap();
        } else if (range.GetLowerLimit() != 0.0 || range.GetUpperLimit() != 1.0 || range.GetMode() != 1) {
            __builtin_trap();  // a record that fails leaves the defaults
        }
        break;
    }
    case 5: FuzzModelExports(data + 1, size - 1); break;
    case 6: FuzzExportIniKeys(bytes); break;
    case 7: FuzzReportDestRecord(bytes); break;
    case 8: FuzzReportDestIniKeys(bytes); break;
    case 9: FuzzGraphAxisRecord(bytes); break;
    }
    return 0;
}
