// Fuzzes the fills of the collected data and of the analysis conditions from older
// instruments' records: the bytes as a gas-data record (zero-filled to its 19604 bytes) and as
// a 3072-byte block of each layout with kinds 1, 3 and 4, each through its fills on fresh
// sections. No input may crash or read past its bytes, no stored point may hold a NaN or an
// infinity, and no table may pass its room.
// The report options' four imports take the same bytes as a record, as blocks and titles of
// both layouts (whole and as they stand) and as a companion data file: the selection stays
// within its 30 known, distinct ids and the tube diameter within 1.0 to 12.0.

#include "adsorptive/CGasCompressibilityBase.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollPressTable.h"
#include "datafiles/CCoordSubset.h"
#include "foundation/LogDispatch.h"
#include "report/model/CReportListBase.h"
#include "reporttypebase/CReportType.h"
#include "sample/CompanionImport.h"
#include "sample/ReportOptionsKinds.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsReportOpt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

// Gives the sections under test an owner without data of its own, so Reset has nothing to do.
class ImportFuzzRoot : public CCoordSubset {
public:
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
};

// The adsorption count may equal the row count but not exceed it: 3 of 3 passes, 4 of 3 aborts. Of
// each row, columns 0, 3 and 4 are tested for NaN and infinity.
void ImportFuzzCheck(const CGasAdsCollectedData& data) {
    const CGasCollPressTable& table = data.GetPortData();
    if (table.m_adsorptionCount > table.GetRowCount()) std::abort();
    for (std::uint16_t r = 0; r < table.GetRowCount(); ++r)
        for (std::uint32_t c : {0u, 3u, 4u})
            if (!std::isfinite(table.GetPoints().GetRow(r).GetPointValue(c))) std::abort();
}

// Builds a new root, data object and text for each fill, so nothing an earlier fill stored can
// hide or cause a failure in this one.
void ImportFuzzRun(const std::vector<std::uint8_t>& record,
                   const std::function<void(CGasAdsCollectedData&, CStr&, legacy::Record)>& fill) {
    ImportFuzzRoot root;
    CGasAdsCollectedData data(&root);
    CStr text;
    fill(data, text, record);
    ImportFuzzCheck(data);
}

// `room` is the largest row count the fill may leave: the callers pass 4830 for the gas-data
// record and 200 for the layout blocks. Column 1 of every row must then be finite.
void ImportFuzzConditions(const std::vector<std::uint8_t>& record,
                          const std::function<void(CGasAdsAnalysisCond&, CStr&, legacy::Record)>& fill,
                          std::uint16_t room) {
    ImportFuzzRoot root;
    CGasAdsAnalysisCond conditions(&root);
    CStr text;
    fill(conditions, text, record);
    const CPressureTable& table = conditions.m_pressureTable;
    if (table.GetRowCount() > room) std::abort();
    for (std::uint16_t r = 0; r < table.GetRowCount(); ++r)
        if (!std::isfinite(table.GetRow(r).GetPointValue(1))) std::abort();
}

// A report kind whose importer reads every byte it is handed.
class ImportFuzzKind : public CReportType, public ICompanionSettingsKind, public IUserDefinedReportKind {
public:
    ImportFuzzKind(CCoordSubset* owner, ReportID id) : CReportType(owner, 0), m_id(id) {}
    // Ids stay distinct between the kinds: 100 gives 900 and 124 gives 924.
    std::uint16_t GetSubsetId() const override { return static_cast<std::uint16_t>(800 + m_id); }
    void Reset() override {}
    CStr GetClassName() const override { return u"ImportFuzzKind"; }
    CStr GetReportName() const override { return u"Kind"; }
    std::uint16_t GetPartCount() const override { return 1; }
    std::uint16_t GetOptionsDialogId() const override { return 0; }
    ReportID GetReportId() const override { return m_id; }
    CStr GetInteractiveCaptionText() const override { return u"Kind"; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new ImportFuzzKind(owner, m_id); }
    bool Validate(GADList&) override { return false; }
    bool DoPlotReport(GADList&, std::int32_t) override { return true; }
    std::unique_ptr<CReportLegacyImporter> CreateLegacyImporter() override { return std::make_unique<Importer>(); }
    void TakeCompanionSettings(const CompanionImport& companion) override {
        // A companion whose two lists differ in length must not reach a kind.
        if (companion.GetPressures().GetCount() != companion.GetAmounts().GetCount()) std::abort();
    }
    void SetPressureRange(const CPressureRange&) override {}

private:
    struct Importer : CReportLegacyImporter {
        // Reads from the first to the last byte handed over, so a record reaching beyond the
        // input's memory is touched here, where a memory checker can report it. The sum only gives
        // the reads a use.
        static void Touch(legacy::Record bytes) {
            unsigned sum = 0;
            for (std::size_t i = 0; i < bytes.size(); ++i) sum += legacy::Byte(bytes, i);
            (void)sum;
        }
        void ImportFromGasDataRecord(CStr&, legacy::Record record) override { Touch(record); }
        void ImportFromLayoutA(CStr&, legacy::Record block, const CStr&) override { Touch(block); }
        void ImportFromLayoutB(CStr&, legacy::Record block, const CStr&) override { Touch(block); }
    };
    ReportID m_id;
};

// Z = 1 and a fixed saturation pressure, so that every dose of the file is computed.
class ImportFuzzGas : public CGasCompressibilityBase {
public:
    double GetCompressibility(double, double) const override { return 1.0; }
    bool GetSaturationPressure(double& pressure, double, bool) const override {
        pressure = 760.0;
        return true;
    }
    bool GetSaturationTemperature(double&, double, bool) const override { return false; }
    double GetLiquidMolarVolume(double) const override { return 0.0; }
    int GetNumberOfAtoms() const override { return 2; }
    double GetMolecularWeight() const override { return 28.0; }
    double GetCriticalTemperature() const override { return 400.0; }
    double GetCriticalPressure() const override { return 0.0; }
    double GetTriplePointTemperature() const override { return 0.0; }
};

// Built on the first call and kept for the whole process: the list is never deleted, and later
// inputs share it as const. It owns the kinds, which are made without an owner section.
const CReportListBase& ImportFuzzKinds() {
    static const CReportListBase* list = [] {
        auto* kinds = new CReportListBase;
        kinds->SetOwning(true);
        // These eleven ids are the ones FindById can find in this list, so the selection check
        // below aborts for any other id.
        for (ReportID id : {100, 102, 103, 104, 105, 106, 107, 108, 109, 110, 124}) kinds->Append(new ImportFuzzKind(nullptr, id));
        return kinds;
    }();
    return *list;
}

// An id counts as known when the options' own report list finds it. The set's insert answers false
// for an id already seen, which makes a duplicate abort too.
void ImportFuzzCheck(const CGasAdsReportOpt& options) {
    const std::uint16_t count = options.GetSelectedCount();
    if (count > CReportOptionsBase::kMaxSelected) std::abort();
    std::set<std::uint16_t> seen;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint16_t id = options.GetSelectedIds()[i];
        if (!options.GetReportList().FindById(id) || !seen.insert(id).second) std::abort();
    }
    const double diameter = options.GetTubeDiameter();
    // Written as a negated range so that NaN aborts as well: both comparisons are false for it,
    // whereas testing for below 1.0 or above 12.0 would let it through.
    if (!(diameter >= 1.0 && diameter <= 12.0)) std::abort();
}

// One options object takes the imports in turn, with a check after each, so a later import also
// starts from what the earlier ones left.
void ImportFuzzReportOptions(const std::uint8_t* bytes, std::size_t size) {
    ImportFuzzRoot root;
    CGasAdsReportOpt options(ImportFuzzKinds(), &root);
    const legacy::Record all(bytes, size);
    CStr text;
    options.ImportFromGasDataRecord(text, all);
    ImportFuzzCheck(options);
    // The first 80 bytes as the title, the rest as the block; then everything as both.
    const std::size_t split = std::min<std::size_t>(size, 80);
    // For 200 bytes the first pass has an 80-byte title and a 120-byte block; for 50 bytes the
    // title takes all 50 and the block is empty. The second pass gives all bytes to both.
    for (const bool whole : {false, true}) {
        const legacy::Record title = whole ? all : all.first(split);
        const legacy::Record block = whole ? all : all.subspan(split);
        options.ImportFromLayoutA(text, title, block, u"N2");
        ImportFuzzCheck(options);
        options.ImportFromLayoutB(text, title, block, u"N2");
        ImportFuzzCheck(options);
        // The comment may not hold more characters than the title has bytes.
        if (options.GetComment().GetLength() > static_cast<int>(title.size())) std::abort();
    }
}

void ImportFuzzCompanion(const std::uint8_t* bytes, std::size_t size) {
    // The process id keeps fuzzers running side by side from overwriting each other's file; the
    // static fixes the path once per process.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("dravelin-import-fuzz-" + std::to_string(::getpid()) + ".DAT");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // CompanionImport gets the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes),
                                                                 static_cast<std::streamsize>(size));
    SCompanionGasModels models;
    models.available = [] { return true; };
    models.make = [](const CStr& gas, CStr& fluid) -> std::unique_ptr<CGasCompressibilityBase> {
        fluid = gas;
        return std::make_unique<ImportFuzzGas>();
    };
    // Declared before the companion and the options, so it is destroyed after them and outlives
    // both the reading and the import.
    ScopedCompanionGasModels scoped(models);
    const CompanionImport companion(CFileSpec(CStr::FromUtf8(file.string())), 0);
    ImportFuzzRoot root;
    CGasAdsReportOpt options(ImportFuzzKinds(), &root);
    CStr text;
    options.ImportFromCompanionFile(text, companion);
    ImportFuzzCheck(options);
    std::filesystem::remove(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    ScopedMessageLog log;
    // Pads but never cuts: 100 bytes become 19604 with 19504 zeros behind them, while a longer
    // input keeps its full length.
    std::vector<std::uint8_t> gas(std::max<std::size_t>(size, 19604), 0);
    std::copy(bytes, bytes + size, gas.begin());
    ImportFuzzRun(gas, [](CGasAdsCollectedData& d, CStr& t, legacy::Record r) { d.FillFromGasDataRecord(t, r); });
    // The record as it stands too: short ones read their missing fields as 0.
    ImportFuzzRun(std::vector<std::uint8_t>(bytes, bytes + size),
                  [](CGasAdsCollectedData& d, CStr& t, legacy::Record r) { d.FillFromGasDataRecord(t, r); });
    ImportFuzzConditions(gas, [](CGasAdsAnalysisCond& c, CStr& t, legacy::Record r) { c.ImportFromGasDataRecord(t, r); },
                         1000 + 3830);
    for (const std::uint8_t kind : {std::uint8_t{1}, std::uint8_t{3}, std::uint8_t{4}}) {
        std::vector<std::uint8_t> block(3072, 0);
        std::copy(bytes, bytes + std::min<std::size_t>(size, block.size()), block.begin());
        // Set after the copy, so every input reaches all three kinds; the input's own first byte
        // is lost to the layout fills.
        block[0] = kind;
        using Fill = void (CGasAdsCollectedData::*)(CStr&, legacy::Record);
        // Member pointers let one loop run five fills of the same signature, each on fresh data
        // through ImportFuzzRun.
        for (const Fill fill : {&CGasAdsCollectedData::FillFromLayoutARecord, &CGasAdsCollectedData::FillFromLayoutARecordEntered,
                                &CGasAdsCollectedData::FillFromLayoutARecordWithPort, &CGasAdsCollectedData::FillFromLayoutBRecord,
                                &CGasAdsCollectedData::FillFromLayoutBRecordEntered})
            ImportFuzzRun(block, [fill](CGasAdsCollectedData& d, CStr& t, legacy::Record r) { (d.*fill)(t, r); });
        // x from the record itself, so that any value (0, NaN, negative) reaches the conversion.
        const double po = static_cast<double>(legacy::F32(block, 2952));
        // Bytes count as signed: 0xFF gives -1, so negative values reach the import too.
        const auto signedByte = [&](std::size_t at) { return static_cast<std::int8_t>(block[at]); };
        ImportFuzzConditions(block, [&](CGasAdsAnalysisCond& c, CStr& t, legacy::Record r) {
            c.ImportFromLayoutARecord(t, r, static_cast<std::int8_t>(kind), po, signedByte(710), signedByte(201));
        }, 200);
        ImportFuzzConditions(block, [&](CGasAdsAnalysisCond& c, CStr& t, legacy::Record r) {
            c.ImportFromLayoutARecordWithPort(t, r, static_cast<std::int8_t>(kind), po);
        }, 200);
        ImportFuzzConditions(block, [&](CGasAdsAnalysisCond& c, CStr& t, legacy::Record r) {
            c.ImportFromLayoutBRecord(t, r, static_cast<std::int8_t>(kind), po);
        }, 200);
    }
    // The original bytes go in from here on, neither padded nor cut, so an empty input reaches
    // these imports as an empty record.
    ImportFuzzReportOptions(bytes, size);
    ImportFuzzCompanion(bytes, size);
    return 0;
}
