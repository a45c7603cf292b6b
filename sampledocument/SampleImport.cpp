// A sample made from an older instrument's data file: the file's kind by its extension or the
// first letters of its name, its raw record read, then handed to every section in turn.

#include "sampledocument/CGasAdsSample.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/LegacyGasTables.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/LegacyRecord.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/Companion.h"
#include "resources/ids/LegacyImport.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsReportOpt.h"
#include "sample/CompanionFile.h"
#include "sample/CompanionImport.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/OlderReportSettings.h"
#include "report/model/CReportListBase.h"
#include "report/model/ReportTypeText.h"
#include "reporttypebase/COldReportConverter.h"
#include "reporttypebase/CReportType.h"

#include <boost/format.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

// Size of the buffer for a gas data record: a shorter file leaves zeros at the end, and bytes
// beyond this length are not read.
constexpr std::size_t kImportGasDataSize = 19604;
constexpr std::size_t kImportBlockSize = 3072;
// Put in byte 0 before the file is read. It differs from the kinds tested in ImportLegacyFile (1,
// 3 and 4), so finding it afterwards means the block was not filled.
constexpr std::uint8_t kImportUnreadBlock = 127;
constexpr int kImportCompactLength = 54;
constexpr std::int16_t kImportPoListRoom = 20;
constexpr std::int8_t kImportKindMeasured = 3;
constexpr std::int8_t kImportKindEntered = 4;

// Where each legacy layout keeps what the import itself reads.
struct SImportBlockLayout {
    // Offsets are in bytes from the start of the block. The switch is one byte, the count 16 bits,
    // and the list holds 4-byte floats: with a list at 2952, the entry of index 3 is at 2964. The
    // value at countSource is copied to countTarget before the sections read the block.
    std::size_t poSwitch, poCount, poList;
    std::size_t countSource, countTarget;
    std::size_t conditions;
};
constexpr SImportBlockLayout kImportBlockA{695, 2950, 2952, 1746, 743, 656};
constexpr SImportBlockLayout kImportBlockAP{694, 2950, 2952, 1746, 743, 655};
constexpr SImportBlockLayout kImportBlockB{660, 2941, 2943, 1739, 727, 612};

// The view refers to the vector's own bytes, so the vector must outlive it and must not be resized
// meanwhile.
std::string_view ImportChars(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Reads the byte as a signed number, so a stored 255 comes out as -1.
std::int8_t ImportSigned(legacy::Record record, std::size_t at) { return static_cast<std::int8_t>(legacy::Byte(record, at)); }

// The mean of the measured saturation pressures, 0 when none were measured.
double ImportMeanPo(legacy::Record block, const SImportBlockLayout& layout) {
    // The count comes from the file and is held to the list's room: a stored 35 reads 20 entries.
    // A zero or negative count is turned away by the next test.
    const std::int16_t count = std::min(legacy::I16(block, layout.poCount), kImportPoListRoom);
    if (legacy::Byte(block, layout.poSwitch) == 0 || count <= 0) return 0.0;
    double sum = 0.0;
    for (std::int16_t i = 0; i < count; ++i) sum += legacy::F32(block, layout.poList + 4u * static_cast<std::size_t>(i));
    const double mean = sum / count;
    // Damaged floats can make the sum infinite or not a number; such a mean is given as 0, the
    // same answer as for no measurements.
    return std::isfinite(mean) ? mean : 0.0;
}

// Stores the low byte first whatever the machine's own order: 0x1234 is written as 34 then 12. The
// caller must keep `at + 1` inside the block.
void ImportPutU16(std::vector<std::uint8_t>& block, std::size_t at, std::uint16_t value) {
    block[at] = static_cast<std::uint8_t>(value);
    block[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void ImportPutF32(std::vector<std::uint8_t>& block, std::size_t at, float value) {
    // The float's bits are taken unchanged into an integer, then stored low byte first: 1.0f,
    // which is 0x3F800000, becomes 00 00 80 3F.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) block[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// Where the report options take over the older selection of reports. The plain report options
// have no import of their own and keep their selection; the gas-adsorption report options'
// imports are called here.
void ImportReportsFromGasData(CReportOptionsSubset& options, CStr& message, legacy::Record record) {
    if (auto* gasAds = dynamic_cast<CGasAdsReportOpt*>(&options)) gasAds->ImportFromGasDataRecord(message, record);
}
void ImportReportsFromLayout(CReportOptionsSubset& options, CStr& message, legacy::Record title, legacy::Record block,
                             const CStr& adsorptive, bool layoutB) {
    auto* gasAds = dynamic_cast<CGasAdsReportOpt*>(&options);
    if (!gasAds) return;
    if (layoutB) gasAds->ImportFromLayoutB(message, title, block, adsorptive);
    else gasAds->ImportFromLayoutA(message, title, block, adsorptive);
}
void ImportReportsFromCompanion(CReportOptionsSubset& options, CStr& message, const CompanionImport& companion) {
    if (auto* gasAds = dynamic_cast<CGasAdsReportOpt*>(&options)) gasAds->ImportFromCompanionFile(message, companion);
}

// The title (104, up to byte 201's field) and the report-options block (202) of a legacy block.
constexpr std::size_t kImportTitle = 104, kImportTitleRoom = 97, kImportReportBlock = 202;

} // namespace

// Offers the old record to each report kind through the kind's own converter. A kind is saved
// before its conversion and put back if that fails, so one failure neither leaves half-converted
// settings nor stops the kinds after it. Failures that give a reason are gathered in `message`,
// one per line.
void ImportOlderReportSettings(CReportOptionsSubset& options, CStr& message, EOldRecordForm form,
                               legacy::Record record) {
    CReportListBase& kinds = options.GetReportList();
    for (std::uint16_t i = 0; i < kinds.GetCount(); ++i) {
        auto* kind = dynamic_cast<CReportType*>(kinds.GetAt(i));
        if (!kind) continue;
        std::stringstream before;
        // A kind that cannot be saved is not converted at all, since there would be nothing to
        // restore it from.
        if (!kind->WriteToStream(before)) continue;
        bool converted = false;
        CStr why;
        try {
            std::unique_ptr<COldReportConverter> converter = kind->CreateOldConverter();
            // Skipping here needs no restore, because no conversion has begun.
            if (!converter) continue;
            switch (form) {
            case EOldRecordForm::kSample: converted = converter->ConvertSampleRecord(record.data(), record.size()); break;
            case EOldRecordForm::kGasdatm: converted = converter->ConvertGasdatmRecord(record.data(), record.size()); break;
            case EOldRecordForm::kGasdat: converted = converter->ConvertGasdatRecord(record.data(), record.size()); break;
            }
            why = converter->GetErrorText();
        } catch (const std::exception& failure) {
            // An exception counts as a failed conversion with its own text as the reason, so the
            // kind still goes through the restore below.
            converted = false;
            why = CStr::FromUtf8(failure.what());
        }
        if (converted) continue;
        before.seekg(0);
        // A failed read may leave the kind partly filled, so it then falls back to its defaults by
        // Reset.
        if (!kind->ReadFromStream(before)) kind->Reset();
        // A converter that has nothing for this kind (a pore method of another family) says
        // nothing; one that found the record wanting is named.
        if (why.IsEmpty()) continue;
        if (!message.IsEmpty()) message.Append(CStr(u"\n"));
        message.Append(CStr(FormatFromResource(res::IDS_LEG_REPORT_NOT_CONVERTED) % ReportNameInText(kind->GetReportName()) % why));
    }
}

// Picks the reader by extension first, then by the first two letters of the name in upper case:
// "si000123.dat" gives "SI" and so layout A. Returns the number of data sets, 0 for failure;
// `port` matters only to a companion file.
std::uint16_t CGasAdsSample::ImportFromFile(CStr& errorText, const CFileSpec& file, std::uint16_t port) {
    // This comes ahead of the import methods because they use the section pointers without testing
    // them.
    if (!m_wired) return 0;
    const CStr& extension = file.GetExtension();
    if (extension.CompareNoCase(CStr(u".MGD")) == 0) return ImportGasDataFile(errorText, file);
    if (extension.CompareNoCase(CStr(u".HIsh")) == 0) return ImportCompanionFile(errorText, file, port);
    CStr prefix = file.GetName().Left(2);
    prefix.MakeUpper();
    if (prefix == CStr(u"SI")) return ImportLegacyFile(errorText, file, u'A');
    if (prefix == CStr(u"SK")) return ImportLegacyFile(errorText, file, u'K');
    if (prefix == CStr(u"SM")) return ImportLegacyFile(errorText, file, u'B');
    errorText += CStr(FormatFromResource(res::IDS_LEG_UNKNOWN_FILE) % file.GetCompactPath(kImportCompactLength));
    return 0;
}

int CGasAdsSample::ImportDataSet(const CFileSpec& source, int index, CStr& errorText) {
    // The range is checked before the cast to 16 bits; otherwise 65536 would wrap round to 0 and
    // import the wrong data set.
    if (index < 0 || index > 0xFFFF) return 0;
    CStr text;
    const std::uint16_t count = ImportFromFile(text, source, static_cast<std::uint16_t>(index));
    // Text from a failed import goes to the caller as an error. Text from a successful one holds
    // only remarks, so it is logged and does not make the import look failed.
    if (count == 0) errorText += text;
    else if (!text.IsEmpty()) LogInformation(text);
    return count;
}

// Last step of an import, to be called once the collected data and report options are filled: the
// report points are assigned after the recalculation, from the options as the import left them.
void CGasAdsSample::FinishImport() {
    m_collected->RecalculateWithReportOptions();
    m_collected->GetPortData().AssignReportPoints(*m_reportOptions, 0, true);
}

std::uint16_t CGasAdsSample::ImportGasDataFile(CStr& errorText, const CFileSpec& file) {
    // The buffer starts as zeros, so the fields a short file does not reach read as 0.
    std::vector<std::uint8_t> record(kImportGasDataSize, 0);
    {
        std::ifstream in(file.GetSystemPath(), std::ios::binary);
        // Mended: a file that cannot be opened is refused, not imported as an all-zero record.
        if (!in.is_open()) {
            errorText += CStr(FormatFromResource(res::IDS_COMPANION_UNREADABLE) %
                              file.GetCompactPath(kImportCompactLength));
            return 0;
        }
        in.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()));
        // A file shorter than the buffer sets the fail and end marks but not the bad mark, so it
        // is accepted; only a real read error stops here.
        if (in.bad()) return 0;
    }
    const legacy::Record bytes(record);
    m_information->FillFromGasDataRecord(ImportChars(record));
    m_adsorptive->ImportLegacyValues(errorText, record.data(), record.size());
    // The conditions must be imported before the name test below, which takes the gas names from
    // them.
    m_conditions->ImportFromGasDataRecord(errorText, bytes);
    // The record names no gas: it is the gas of its conditions' Po and temperature, and it is
    // corrected with the record's own density factor and non-ideality, as the older instrument
    // did (the record carries no compressibility data).
    if (m_adsorptive->GetSecondName().IsEmpty()) {
        m_adsorptive->SetSecondName(m_conditions->m_poAndT.m_shortName);
        m_adsorptive->SetName(m_conditions->m_poAndT.m_longName);
    }
    m_adsorptive->SetCompressibilityCorrection(true);
    ImportReportsFromGasData(*m_reportOptions, errorText, bytes);
    // Runs after the call above, so it walks the report list as that import leaves it.
    ImportOlderReportSettings(*m_reportOptions, errorText, EOldRecordForm::kSample, bytes);
    SetStatus(1);
    // The collected data is set up once the adsorptive and conditions hold the imported values,
    // and before the record's points are filled into it.
    SetupCollectedData();
    m_collected->FillFromGasDataRecord(errorText, bytes);
    FinishImport();
    return 1;
}

// Fills the sections from one port of a companion file, but returns the number of ports in the
// file, so a caller can go on to the others by index.
std::uint16_t CGasAdsSample::ImportCompanionFile(CStr& errorText, const CFileSpec& file, std::uint16_t port) {
    const CompanionImport import(file, port);
    if (!import.IsComplete()) {
        // Mended: 0 with the reason; answering 1 would have the caller drop the text.
        errorText += import.GetStatusText();
        return 0;
    }
    m_information->FillFromCompanionFile(import);
    SCompanionGasRecord gas;
    gas.gasName = import.GetGasName();
    gas.molecularWeight = import.GetMolarMass();
    // The gas counts as condensable when the file gives a saturation pressure.
    gas.condensable = import.HasSaturationPressure() ? 1 : 0;
    m_adsorptive->ImportFromCompanionRecord(errorText, gas);
    m_conditions->ImportFromCompanionFile(errorText, import);
    m_collected->FillFromCompanionFile(errorText, import);
    ImportReportsFromCompanion(*m_reportOptions, errorText, import);
    SetStatus(4);
    // A port count of 0 or less is returned as 1, because 0 would tell ImportDataSet that the
    // import failed.
    return static_cast<std::uint16_t>(std::max<std::int16_t>(import.GetPortCount(), 1));
}

// Reads one header block, patches fields in it, and then hands it to the sections in turn. Letters
// A and K have their own branches; any other letter is treated as layout B. Returns 1, or 0 when
// no record was read.
std::uint16_t CGasAdsSample::ImportLegacyFile(CStr& errorText, const CFileSpec& file, char16_t layoutKind) {
    std::vector<std::uint8_t> block(kImportBlockSize, 0);
    // An empty or unopenable file leaves the mark: it is no record.
    block[0] = kImportUnreadBlock;
    ReadLegacyHeaderBlock(file, block.data());
    // The mark is still there when nothing was read. A file whose own first byte is 127 is turned
    // away as well.
    if (block[0] == kImportUnreadBlock) return 0;
    const SImportBlockLayout& layout = layoutKind == u'A' ? kImportBlockA : layoutKind == u'K' ? kImportBlockAP : kImportBlockB;

    SGasTableRecord gasTable;
    SGasMixtureTableRecord mixtureTable;
    // Layouts A and B hold a gas code that is looked up in a table file one folder above the data
    // file. Layout K needs no table, as its selector is turned into a gas name below.
    if (layoutKind == u'A') ReadGasTableRecord(gasTable, ResolveBesideDataFile(file, CStr(u"..\\GASDAT.DAT")));
    if (layoutKind == u'B') ReadGasMixtureTableRecord(mixtureTable, ResolveBesideDataFile(file, CStr(u"..\\GASDATM.DAT")));

    const auto kind = static_cast<std::int8_t>(block[0]);
    const double meanPo = ImportMeanPo(block, layout);
    // This and the next patches are made in the block itself, before the sections read it, so they
    // all see the same values.
    if (kind != 1) ImportPutU16(block, layout.countTarget, legacy::U16(block, layout.countSource));
    if (layoutKind == u'B') {
        // A stored 0 is taken as not given and is replaced by the free-space value the sample's
        // conditions hold at this point, before their own import further down; a nonzero value is
        // kept.
        if (legacy::F32(block, 686) == 0.0f) ImportPutF32(block, 686, static_cast<float>(m_conditions->m_freeSpace.m_warm.Get()));
        if (legacy::F32(block, 690) == 0.0f) ImportPutF32(block, 690, static_cast<float>(m_conditions->m_freeSpace.m_cold.Get()));
    }
    const legacy::Record bytes(block);

    switch (layoutKind) {
    case u'A':
        m_information->FillFromLegacyHeader(ImportChars(block));
        // The gas code at byte 710 goes to the conditions as well, so that both sections work from
        // the same gas.
        m_adsorptive->ImportLegacyGasCode(errorText, ImportSigned(bytes, 710), gasTable);
        m_conditions->ImportFromLayoutARecord(errorText, bytes, kind, meanPo, ImportSigned(bytes, 710), ImportSigned(bytes, 201));
        break;
    case u'K': {
        const std::int8_t selector = ImportSigned(bytes, 717);
        m_information->FillFromLegacyHeaderAbs(ImportChars(block));
        // Selector 0 gives N2, 1 gives Kr, and any other value, negative ones included, gives OTH.
        m_adsorptive->ImportLegacyByName(errorText, CStr(selector == 0 ? u"N2" : selector == 1 ? u"Kr" : u"OTH"));
        m_conditions->ImportFromLayoutARecordWithPort(errorText, bytes, kind, meanPo);
        break;
    }
    default:
        m_information->ResetFromLegacyHeader(ImportChars(block));
        m_adsorptive->ImportLegacyMixtureCode(errorText, ImportSigned(bytes, 655), mixtureTable,
                                              static_cast<double>(legacy::F32(bytes, 232)));
        m_conditions->ImportFromLayoutBRecord(errorText, bytes, kind, meanPo);
        break;
    }
    // The title view covers bytes 104 to 200, and the report view runs from byte 202 to the end,
    // 2870 bytes. The adsorptive's name is passed on, so its import above has to come first.
    ImportReportsFromLayout(*m_reportOptions, errorText, bytes.subspan(kImportTitle, kImportTitleRoom),
                            bytes.subspan(kImportReportBlock), m_adsorptive->GetSecondName(), layoutKind == u'B');
    // The report form follows the layout: B is converted as a GASDATM record, A and K as GASDAT
    // records. The converters see offsets counted from byte 202, not from the start of the block.
    ImportOlderReportSettings(*m_reportOptions, errorText,
                              layoutKind == u'B' ? EOldRecordForm::kGasdatm : EOldRecordForm::kGasdat,
                              bytes.subspan(kImportReportBlock));
    SetupCollectedData();
    // Kind 3 takes status 1 and kind 4 takes status 4, each with its own fill methods. For other
    // kinds no points are filled, and the status is not set here.
    if (kind == kImportKindMeasured) {
        SetStatus(1);
        if (layoutKind == u'A') m_collected->FillFromLayoutARecord(errorText, bytes);
        else if (layoutKind == u'K') m_collected->FillFromLayoutARecordWithPort(errorText, bytes);
        else m_collected->FillFromLayoutBRecord(errorText, bytes);
    } else if (kind == kImportKindEntered) {
        SetStatus(4);
        if (layoutKind == u'A') m_collected->FillFromLayoutARecordEntered(errorText, bytes);
        else if (layoutKind == u'B') m_collected->FillFromLayoutBRecordEntered(errorText, bytes);
    }
    // Reached for every kind, so even a sample without imported points is recalculated and has its
    // report points assigned.
    FinishImport();
    return 1;
}
