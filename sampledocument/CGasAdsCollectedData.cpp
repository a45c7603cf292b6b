/*
 * Holds what an analysis collected for one sample: the pressure table, Po and temperature
 * readings, free space, compressibility, scan data and mass spectra. Construct makes the parts and
 * then loads them; ReadBody accepts many stored versions, while WriteBody writes one layout.
 * LoadFromFile and SetAdsorptive supply the compressibility that older records lack. SaveMerged
 * combines this object with the section on disk according to the access mode. Correction factors
 * come from the record or from ini settings, which are cached once for all objects.
 */
#include "sampledocument/CGasAdsCollectedData.h"

#include "adsorptive/CAdsorptiveDataSubset.h"
#include "adsorptive/CCompressibilityData.h"
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/CGasCompressibilityTable.h"
#include "adsorptive/CNISTRefProp.h"
#include "conditions/CFreeSpace.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollFreespace.h"
#include "conditions/CGasCollPoAndT.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/CPoAndT.h"
#include "conditions/CScanData.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CVHIHub.h"
#include "foundation/BinaryStream.h"
#include "foundation/CIniFile.h"
#include "foundation/MessageFormat.h"
#include "foundation/NumArrayStream.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CReportListBase.h"
#include "resources/ids/GasCollection.h"
#include "resources/ids/SampleDocument.h"
#include "sample/CReportOptionsSubset.h"
#include "sample/CSampleTubeData.h"

#include <boost/format.hpp>

#include <cmath>
#include <istream>
#include <locale>
#include <sstream>
#include <optional>
#include <ostream>

namespace {

// Falls back to an empty static list when the file subsystem or its list is absent, so callers get
// a reference that stays valid either way.
const CReportListBase& CollectedReportList() {
    static const CReportListBase none;
    const CFileSubsystem* files = GetFileSubsystem();
    const CReportListBase* list = files ? files->GetReportList(300) : nullptr;
    return list ? *list : none;
}

// An empty optional means that the setting has not been read yet, which keeps a stored false or
// 0.0 distinct from an unread one.
struct SCollectedIniCache {
    std::optional<bool> disabled;
    std::optional<bool> overrideFactor;
    std::optional<bool> overrideCorrection;
    std::optional<double> factor;
    std::optional<double> correction;
};

SCollectedIniCache& CollectedIni() {
    static SCollectedIniCache cache;
    return cache;
}

// Gives 0 without defaults, so the switches read through it are off in that case.
int CollectedIniInt(const char16_t* section, const char16_t* key) {
    const CDefaults* defaults = GetDefaults();
    int value = 0;
    if (defaults) defaults->GetIniFile().ReadInt(section, key, value, 0);
    return value;
}

// A text that does not begin with a finite number takes the default.
double CollectedIniDouble(const char16_t* key, double fallback) {
    const CDefaults* defaults = GetDefaults();
    if (!defaults) return fallback;
    CStr text;
    defaults->GetIniFile().ReadString(u"Private", key, text, 65, CStr());
    std::istringstream in(text.ToUtf8());
    // Fixes the decimal point whatever the global locale is. "0.5x" gives 0.5 and "1,5" gives 1,
    // while "x" leaves the fallback.
    in.imbue(std::locale::classic());
    double value = 0.0;
    if (!(in >> value) || !std::isfinite(value)) return fallback;
    return value;
}

// One key governs both overrides, but the caller passes the slot, so the factor and the correction
// remember the answer separately.
bool CollectedOverride(std::optional<bool>& cached) {
    if (!cached) cached = CollectedIniInt(u"Testing", u"OverrideFSFactor") != 0;
    return *cached;
}

} // namespace

CGasAdsCollectedData::CGasAdsCollectedData(const CFileSpec& spec, std::int32_t mode) : CollectedDataBase(spec, mode) {
    Construct();
}

CGasAdsCollectedData::CGasAdsCollectedData(CCoordSubset* parent) : CollectedDataBase(parent) { Construct(); }

void CGasAdsCollectedData::Construct() {
    m_pressureTable = std::make_unique<CGasCollPressTable>(CollectedReportList());
    // m_poAndT is given this object's raw pointer on the next line, so it has to be made first.
    m_psat = std::make_unique<CCollPsatAdsorptiveData>(this);
    m_poAndT = std::make_unique<CGasCollPoAndT>(this, m_psat.get());
    m_freeSpace = std::make_unique<CGasCollFreespace>(this);
    m_compressibility = std::make_unique<CCompressibilityDataContainer>();
    m_scanData = std::make_unique<CScanData>(this);
    // Runs after all the parts exist, because ReadBody and ResetToDefaults use them without a null
    // check.
    Reload();
    CheckWriteRefused();
}

CGasAdsCollectedData::~CGasAdsCollectedData() {
    m_scanData.reset();
    m_compressibility.reset();
    m_intensities.Free();
    m_masses.Resize(0);
    m_refProp.reset();
    m_psat.reset();
    m_freeSpace.reset();
    m_poAndT.reset();
    m_pressureTable.reset();
}

bool CGasAdsCollectedData::FeatureOn(std::int32_t id) const { return GetFeatureSet().IsEnabled(id); }

// ---- links ----

void CGasAdsCollectedData::SetSampleTube(const CSampleTubeData* tube) {
    m_tube = tube;
    m_freeSpace->AttachSampleTube(tube);
}

void CGasAdsCollectedData::SetAdsorptive(CAdsorptiveDataSubset* adsorptive) {
    m_adsorptive = adsorptive;
    // Records below version 10 take their compressibility from the adsorptive, replacing whatever
    // was loaded. Newer ones keep their own, so linking another adsorptive does not change stored
    // results. A null argument only drops the link.
    if (adsorptive && GetStoredVersion() < 10) {
        *m_compressibility = adsorptive->GetCompressibilityData();
        m_compressibilityText = adsorptive->GetCompressibilityFile();
    }
}

// SetAdsorptive should come first. Without an adsorptive the vapour relation goes in as 0 and the
// non-ideality as 0.0, and the compressibility stays as it was.
void CGasAdsCollectedData::SetupFromConditions(const CGasAdsAnalysisCond& conditions, double portVolume) {
    m_poAndT->SetFromAnalysisPoAndT(conditions.m_poAndT);
    const CGasAdsFreespace& fs = conditions.m_freeSpace;
    const bool vapourRelation =
        m_adsorptive && m_adsorptive->GetData().VaporPressureRelation == CAdsorptiveDataSubset::VAPOR_RELATION_ABC;
    m_freeSpace->SetFromAnalysisConditions(static_cast<std::uint16_t>(fs.m_type), fs.GetColdFreeSpaceValue(),
                                           fs.GetWarmFreeSpaceValue(), static_cast<std::uint8_t>(vapourRelation),
                                           m_adsorptive ? m_adsorptive->GetNonIdeality() : 0.0, portVolume);
    if (m_adsorptive) SetCompressibility(m_adsorptive->GetCompressibilityFile(), m_adsorptive->GetCompressibilityData());
    m_pressureTable->m_singlePo = conditions.m_poAndT.m_poOption == PoMeasured4 ? 1 : 0;
}

void CGasAdsCollectedData::SetCompressibility(const CStr& text, const CCompressibilityDataContainer& container) {
    m_compressibilityText = text;
    *m_compressibility = container;
}

void CGasAdsCollectedData::MakeRefPropModel() {
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    std::unique_ptr<CGasCompressibilityBase> model =
        m_adsorptive ? ::MakeRefPropModel(m_adsorptive->GetSecondName()) : nullptr;
    // A gas without a model leaves the earlier model in place rather than clearing it.
    if (!model) return;
    m_refProp = std::move(model);
}

// ---- accessors ----

const CGasCompressibilityBase& CGasAdsCollectedData::GetActiveData() const {
    // Both conditions are needed: a model has been made and the record's model id asks for it.
    // Otherwise the stored table answers, so a valid reference comes back either way.
    // MakeRefPropModel can replace the model and so end the life of a reference obtained here.
    if (m_refProp && IsRefPropModel()) return *m_refProp;
    return m_compressibility->GetTable();
}

const CGasCompressibilityTable& CGasAdsCollectedData::GetCompressibilityTable() const {
    return m_compressibility->GetTable();
}

// The pointer may come back null. GetPo and GetAnalysisTemperature then return 0.0, so a zero from
// them can mean that there is no source.
std::shared_ptr<CPoAndT> CGasAdsCollectedData::GetPoAndTSource() const {
    std::shared_ptr<CPoAndT> source;
    m_poAndT->GetPoAndT(source);
    return source;
}

double CGasAdsCollectedData::GetPo() const {
    const auto source = GetPoAndTSource();
    return source ? source->GetPo() : 0.0;
}

double CGasAdsCollectedData::GetAnalysisTemperature() const {
    const auto source = GetPoAndTSource();
    return source ? source->GetAnalysisTemperature() : 0.0;
}

std::uint16_t CGasAdsCollectedData::GetAdsorptionPointCount() const { return m_pressureTable->m_adsorptionCount; }
std::uint16_t CGasAdsCollectedData::GetPointCount() const { return m_pressureTable->GetRowCount(); }
double CGasAdsCollectedData::GetPortVolume() const { return m_freeSpace->m_portVolume.Get(); }

double CGasAdsCollectedData::GetNonIdeality() const {
    // With the old conversions the adsorptive's present value applies, so editing the adsorptive
    // changes the result. Otherwise the value held by the free space is used, which
    // SetupFromConditions hands over.
    if (FeatureOn(kFeatureOldConversions)) return m_adsorptive ? m_adsorptive->GetNonIdeality() : 0.0;
    return m_freeSpace->GetNonIdeality();
}

double CGasAdsCollectedData::SampleMass() const {
    // Without sample information the mass is 1.0, which is neutral as a factor or divisor. The
    // density falls back to 0.0 instead.
    return m_information ? m_information->GetSampleMass().Get() : 1.0;
}

double CGasAdsCollectedData::SampleDensity() const {
    return m_information ? m_information->massInfo.density.Get() : 0.0;
}

std::shared_ptr<CFreeSpace> CGasAdsCollectedData::GetFreeSpaceModel(const CPoAndT* source) const {
    if (!source) return nullptr;
    // Passes the effective factor rather than m_fsFactor, so an ini override also reaches the free
    // space model.
    return m_freeSpace->CreateFreeSpaceModel(SampleMass(), SampleDensity(), GetEffectiveFSFactor(), *source);
}

bool CGasAdsCollectedData::IsRefPropModel() const {
    // The id is compared with a resource text. Changing that text would stop records that store
    // the old one from being recognised.
    return GetModelId() == CStr(res::IDS_GC_FLUID_LIBRARY_KIND);
}

// Can be true through the feature alone, so it does not promise that a model exists or that
// GetActiveData returns one.
bool CGasAdsCollectedData::UsesRefProp() const { return FeatureOn(kFeatureHighPressure) || IsRefPropModel(); }

CStr CGasAdsCollectedData::GetCompressibilitySourceText() const {
    if (m_refProp)
        return CStr(FormatFromText(CStr(u"%s  (%s)")) % (m_adsorptive ? m_adsorptive->GetSecondName() : CStr()) %
                    CStr(u"NIST REFPROP 8.0"));
    return CStr(res::IDS_CD_COMPRESSIBILITY_STORED);
}

// Kind 1 gives the Po value with its unit, 2 and 3 give just a unit label for relative pressure
// and Po, and other kinds give an empty text.
CStr CGasAdsCollectedData::GetPoText(int kind) const {
    switch (kind) {
    case 1:
        return CStr(FormatFromResource(res::IDS_CD_PO_VALUE) % DPoPress(GetPo()).FormatWithUnit());
    case 2:
        return CStr(FormatFromResource(res::IDS_CD_RELATIVE_UNIT) % UT_RelativePressure().GetLabel());
    case 3:
        return CStr(FormatFromResource(res::IDS_CD_PO_UNIT) % UT_GasPo().GetLabel());
    default:
        return {};
    }
}

bool CGasAdsCollectedData::IsEmpty() const {
    // Needs rows as well as adsorption points: a table of 12 rows with an adsorption count of 0
    // still counts as empty.
    return !(m_pressureTable->m_adsorptionCount != 0 && m_pressureTable->GetRowCount() != 0);
}

void CGasAdsCollectedData::SetMassSpecData(const CNumVector<double>& masses, const CNumMatrix& intensities) {
    m_masses = masses;
    m_intensities = intensities;
}

// ---- listeners ----

void CGasAdsCollectedData::AddListener(ICollectedDataListener* listener) {
    // Takes the first free slot. A listener added twice holds two slots and is called twice; when
    // no slot is free nothing is added.
    for (ICollectedDataListener*& slot : m_listeners)
        if (!slot) {
            slot = listener;
            return;
        }
}

void CGasAdsCollectedData::RemoveListener(ICollectedDataListener* listener) {
    // Clears every slot that holds the listener, so a double registration goes in one call. Slots
    // are emptied in place, which lets a listener remove itself during NotifyListeners.
    for (ICollectedDataListener*& slot : m_listeners)
        if (slot == listener) slot = nullptr;
}

void CGasAdsCollectedData::NotifyListeners() {
    // A change made while notifications are suspended is dropped here, not queued for later.
    if (m_notificationsSuspended) return;
    for (ICollectedDataListener* slot : m_listeners)
        if (slot) slot->OnCollectedDataChanged(*this);
}

// ---- settings ----

bool CGasAdsCollectedData::IsFSFactorDisabled() {
    auto& cache = CollectedIni();
    // Read once and then kept, so an edit of the ini file has no effect until ResetIniCache is
    // called.
    if (!cache.disabled) cache.disabled = CollectedIniInt(u"Testing", u"DisableFSFactor") != 0;
    return *cache.disabled;
}

double CGasAdsCollectedData::ReadIniFSFactor() {
    auto& cache = CollectedIni();
    if (!cache.factor) cache.factor = CollectedIniDouble(u"FSFactor", kIniDefaultFSFactor);
    return *cache.factor;
}

double CGasAdsCollectedData::ReadIniNonidealityCorrection() {
    auto& cache = CollectedIni();
    if (!cache.correction) cache.correction = CollectedIniDouble(u"NonidealityCorrection", 0.0);
    return *cache.correction;
}

// The record's own factor applies unless the override is on. With it on, the result is 0.0 when
// factors are disabled and the ini value otherwise; the record is not changed.
// GetEffectiveNonidealityCorrection follows the same steps.
double CGasAdsCollectedData::GetEffectiveFSFactor() const {
    if (!CollectedOverride(CollectedIni().overrideFactor)) return m_fsFactor;
    return IsFSFactorDisabled() ? 0.0 : ReadIniFSFactor();
}

double CGasAdsCollectedData::GetEffectiveNonidealityCorrection() const {
    if (!CollectedOverride(CollectedIni().overrideCorrection)) return m_nonidealityCorrection;
    return IsFSFactorDisabled() ? 0.0 : ReadIniNonidealityCorrection();
}

void CGasAdsCollectedData::ResetIniCache() { CollectedIni() = SCollectedIniCache{}; }

// ---- record ----

void CGasAdsCollectedData::ResetToDefaults() {
    ResetHeader();
    m_pressureTable->Reset();
    m_poAndT->Reset();
    m_freeSpace->Reset();
    m_compressibility->Reset();
    SetModelId(CStr());
    SetPortNumber(1);
    // New records take the ini values whether or not the override is on; the override matters only
    // when a stored factor is read back.
    m_fsFactor = IsFSFactorDisabled() ? 0.0 : ReadIniFSFactor();
    m_nonidealityCorrection = IsFSFactorDisabled() ? 0.0 : ReadIniNonidealityCorrection();
    m_compressibilityText.Empty();
}

// The order must match what ReadBody expects for the newest layout, since the fields carry no
// tags. The model id and port have no fields of their own after the free space, because ReadBody
// looks for them there only below version 13.
bool CGasAdsCollectedData::WriteBody(std::ostream& out) const {
    WriteHeader(out);
    m_pressureTable->WriteToStream(out);
    m_poAndT->WriteToStream(out);
    m_freeSpace->WriteToStream(out);
    WriteLE(out, m_fsFactor);
    WriteLE(out, m_nonidealityCorrection);
    m_compressibilityText.Write(out);
    // Rows without columns hold no values, and a reader charges each row a byte of what follows
    // the matrix: written as they are, a record with less after them than the one they were read
    // from would be refused. They are written as the empty matrix they amount to.
    if (m_intensities.GetColumnCount() == 0)
        WriteNumMatrix(out, CNumMatrix());
    else
        WriteNumMatrix(out, m_intensities);
    WriteDoubleArray(out, m_masses);
    m_compressibility->WriteToStream(out);
    m_scanData->WriteToStream(out);
    return out.good();
}

bool CGasAdsCollectedData::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (v < 3) return ReadOldLayout(in);
    if (!ReadHeader(in) || !m_pressureTable->ReadFromStream(in) || !m_poAndT->ReadFromStream(in) ||
        !m_freeSpace->ReadFromStream(in))
        return false;
    // Below version 13 the model id and port follow the free space. The id is a CStr record from
    // version 11 on and a narrow field of 62 before that, and reading the wrong form would
    // misplace everything after it.
    if (v < 13) {
        CStr modelId;
        if (v >= 11)
            modelId.Read(in);
        else
            modelId.ReadNarrowText(in, 62);
        std::uint16_t port = 0;
        if (!ReadLE(in, port)) return false;
        SetModelId(modelId);
        SetPortNumber(port);
    }
    if (v >= 4) {
        if (!ReadLE(in, m_fsFactor)) return false;
    } else {
        // A field that the version lacks is still assigned, because the object may hold values
        // from an earlier load. A version 5 record, for example, reads its factor but takes the
        // correction from the ini settings.
        m_fsFactor = IsFSFactorDisabled() ? 0.0 : ReadIniFSFactor();
    }
    if (v >= 8) {
        if (!ReadLE(in, m_nonidealityCorrection)) return false;
    } else {
        m_nonidealityCorrection = IsFSFactorDisabled() ? 0.0 : ReadIniNonidealityCorrection();
    }
    if (v < 13) {
        CStr aux;
        if (v >= 6) aux.Read(in);
        SetAuxiliaryText(aux);
    }
    // Version 9 exists in two forms: one has the compressibility text and no spectra, the other
    // has the spectra and no text. The peek tells them apart and must come right here, after the
    // auxiliary text and before either form is read.
    const bool legacy9 = v == 9 && PeekLegacyStringMagic(in);
    m_compressibilityText.Empty();
    if (v >= 10 || legacy9) m_compressibilityText.Read(in);
    if (v >= 9 && !legacy9) {
        // The counts are checked against their caps and what the stream holds before anything
        // is allocated (NumArrayStream).
        if (!ReadNumMatrix(in, m_intensities) || !ReadDoubleArray(in, m_masses)) return false;
    } else {
        m_intensities.Free();
        m_masses.Resize(0);
    }
    if (v >= 12 && !m_compressibility->ReadFromStream(in)) return false;
    if (v >= 14 && !m_scanData->ReadFromStream(in)) return false;
    // The text reads above are not checked one by one, so the state of the stream decides at the
    // end.
    return in.good();
}

bool CGasAdsCollectedData::ReadOldLayout(std::istream& in) {
    // Read only to move past the field; the value is not used.
    std::uint16_t dropped = 0;
    std::uint16_t measured = 0;
    double warm = 0.0;
    double cold = 0.0;
    if (!ReadLE(in, dropped) || !ReadLE(in, measured) || !ReadLE(in, warm) || !ReadLE(in, cold)) return false;
    // The old layout has one flag for both measurements, so warm and cold get the same value.
    m_freeSpace->m_warmMeasured = static_cast<std::int16_t>(measured);
    m_freeSpace->m_coldMeasured = static_cast<std::int16_t>(measured);
    m_freeSpace->m_measuredWarm.Set(warm);
    m_freeSpace->m_measuredCold.Set(cold);
    std::uint8_t modelCode = 0;
    std::uint16_t instrument = 0;
    std::uint16_t option = 0;
    CStr serial;
    if (!ReadLE(in, modelCode) || !ReadLE(in, instrument)) return false;
    serial.ReadNarrowText(in, 24);
    if (!ReadLE(in, option)) return false;
    SetModelCode(modelCode);
    SetInstrumentNumber(instrument);
    SetSerialNumber(serial);
    SetOptionFlag(option);
    // Each time goes through a time value, so an invalid stamp comes back cleared.
    CTimeStamp start;
    CTimeStamp end;
    if (!start.ReadRaw(in) || !end.ReadRaw(in)) return false;
    SetStartTime(start.ToTime64());
    SetEndTime(end.ToTime64());
    if (start.ToTime64() == 0) m_startTime.Clear();
    if (end.ToTime64() == 0) m_endTime.Clear();
    CGasCollPoAndT& po = *m_poAndT;
    // The layout stores a single table of readings. It goes to m_readings2 only when Po is
    // measured at intervals and the temperature is derived from Po; these settings are not read
    // here but come from the object as it stands.
    PoTable& readings =
        po.m_poSource == PoMeasuredAtInterval && po.m_tempSource == TempFromPo ? po.m_readings2 : po.m_readings1;
    if (!readings.ReadFromStream(in)) return false;
    if (po.m_readings1.GetCount() == 0 && po.m_poSource == PoMeasuredAtInterval) po.m_poSource = PoEntered;
    CPressureTable& rows = m_pressureTable->GetPoints();
    if (!rows.ReadFromStream(in)) return false;
    // Version 2 stores the adsorption count. Earlier records do not, so it is derived from the
    // highest pressure.
    if (GetStoredVersion() == 2) {
        if (!ReadLE(in, m_pressureTable->m_adsorptionCount)) return false;
    } else {
        double highest = -9999.0;
        std::uint16_t count = 0;
        bool found = false;
        for (std::uint16_t r = 0; r < rows.GetRowCount(); ++r) {
            const double p = rows.GetRow(r).GetPointValue(0);
            // The >= lets the last of several equal maxima win: pressures 100, 300, 300, 200 give
            // a count of 3, leaving one row after the peak. If no row qualifies, all rows count as
            // adsorption.
            if (p >= highest) {
                highest = p;
                count = static_cast<std::uint16_t>(r + 1);
                found = true;
            }
        }
        m_pressureTable->m_adsorptionCount = found ? count : rows.GetRowCount();
    }
    const CFileManager* manager = CFileManager::GetInstance();
    SetModelId(manager ? manager->GetApplicationName(kSectionId) : CStr());
    SetPortNumber(1);
    // Uses the built-in default and a correction of 0.0, not the ini values that ReadBody takes
    // for a version 3 record.
    m_fsFactor = kIniDefaultFSFactor;
    m_nonidealityCorrection = 0.0;
    SetAuxiliaryText(CStr());
    return true;
}

// ---- file ----

int CGasAdsCollectedData::LoadFromFile(CSubsetFile* file) {
    const int read = CCoordSubset::LoadFromFile(file);
    const std::uint8_t v = GetStoredVersion();
    // These versions store no compressibility, so tables left from an earlier load are cleared.
    // SetAdsorptive fills them again.
    if (v < 9) {
        m_compressibility->Reset();
        return read;
    }
    if (v <= 11) {
        if (!read) return 0;
        // Versions 9 to 11 keep the tables in a section of their own, so both loads must succeed.
        // From version 12 on ReadBody has already read them.
        CCompressibilityData loader(this, *m_compressibility, static_cast<std::int16_t>(kCompressibilitySectionId));
        return loader.LoadFromFile(file) ? 1 : 0;
    }
    return read;
}

int CGasAdsCollectedData::SaveToFile(CSubsetFile* file) {
    const int saved = CollectedDataBase::SaveToFile(file);
    // Written even if the first save failed; the result is 1 only when both succeed.
    const int psat = m_psat->SaveToFile(file);
    return saved && psat ? 1 : 0;
}

int CGasAdsCollectedData::SaveMerged(CSubsetFile* file) {
    if (!file) return 0;
    // Opens the same file a second time to get at the section on disk. Without shared access there
    // is nothing to merge with, and nothing is written.
    CGasAdsCollectedData other(file->GetFileSpec(), VHI_SHARE);
    if (other.GetAccessMode() != VHI_SHARE) return 0;
    const std::int32_t mode = GetAccessMode();
    if (mode == VHI_EXCLUSIVE || mode == VHI_SAMPLE_MODIFIABLE) {
        // In these modes the file holds the newer measurements. They are taken over, together with
        // the instrument's details and factors, while this object's own settings stay, so saving
        // an edit does not undo readings stored meanwhile.
        other.RereadSection();
        m_pressureTable->MergeMeasured(*other.m_pressureTable);
        m_poAndT->CopyReadings(*other.m_poAndT);
        m_freeSpace->CopyMeasuredFrom(*other.m_freeSpace);
        SetModelCode(other.GetModelCodeByte());
        SetInstrumentNumber(other.GetInstrumentNumber());
        SetSerialNumber(other.GetSerialNumber());
        SetOptionFlag(other.GetOptionFlag());
        m_startTime = other.m_startTime;
        m_endTime = other.m_endTime;
        SetModelId(other.GetModelId());
        SetPortNumber(other.GetPortNumber());
        SetStamp(other);
        m_fsFactor = other.m_fsFactor;
        m_nonidealityCorrection = other.m_nonidealityCorrection;
        // Calls the base directly, so m_psat is not saved on this path as it is in SaveToFile.
        return CCoordSubset::SaveToFile(file);
    }
    // The opposite direction: this object has the newer measurements and takes assignments and
    // settings from the file, so saving readings does not undo an edit.
    if (mode == VHI_SAMPLE_4) {
        m_pressureTable->TakeAssignments(*other.m_pressureTable);
        m_poAndT->CopySettings(*other.m_poAndT);
        m_freeSpace->CopyAnalysisValuesFrom(*other.m_freeSpace);
        const int written = CCoordSubset::SaveToFile(file);
        CVHIHub* hub = CVHIHub::GetInstance();
        // The hub is told after the write, so that whoever rereads finds the new data. A blank key
        // names no section and is skipped.
        if (hub && !(GetSectionKey() == SFileKey{})) hub->NotifyReread(this, GetSectionKey(), 0);
        return written;
    }
    return CCoordSubset::SaveToFile(file);
}

void CGasAdsCollectedData::RereadFromFile(const SFileKey& key, std::int32_t) {
    if (!(key == GetSectionKey())) return;
    const std::int32_t mode = GetAccessMode();
    // VHI_SAMPLE_4, the mode in which SaveMerged stores its own measurements, is not among these,
    // so such an object keeps what it holds.
    if (mode == VHI_EXCLUSIVE || mode == VHI_MODIFIABLE || mode == VHI_SAMPLE_5) RereadSection();
}
