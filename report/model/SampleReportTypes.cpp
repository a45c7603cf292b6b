/*
 * Keeps a process-wide map from class names to report type constructors and builds the sample's
 * report list from it. Registration has to come before RegisterSampleReportTypes, which walks the
 * fixed row table, looks up each class name and appends what the constructor returns. The table
 * alone decides the order of the list; the map only says which rows can be built.
 */
#include "report/model/SampleReportTypes.h"

#include "datafiles/CDefaults.h"
#include "datafiles/CFileSubsystem.h"
#include "foundation/CFileSpec.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportTypeBase.h"

#include <boost/format.hpp>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr std::uint16_t kSampleType = 300;
constexpr std::int32_t kAccess = 2;
constexpr unsigned kTypeFailed = 1560;  // (name)
constexpr unsigned kSampleLogTitle = 3313;
constexpr unsigned kAuditedSampleLogTitle = 3724;

using ConstructorMap = std::map<std::u16string, ReportTypeConstructor, std::less<>>;

// The map is created on first use, so constructors may be registered even while other static
// objects are still being initialised.
ConstructorMap& Constructors() {
    static ConstructorMap map;
    return map;
}

// Id 0 stands for the sample log, whose title depends on the user-rights option and is therefore
// chosen at the call.
CStr TypeName(unsigned nameId) {
    if (nameId == 0) return CStr(GetOptionFlag(OPTION_USER_RIGHTS) ? kAuditedSampleLogTitle : kSampleLogTitle);
    return CStr(nameId);
}

} // namespace

const std::vector<SSampleReportTypeRow>& GetSampleReportTypeRows() {
    static const std::vector<SSampleReportTypeRow> rows = {
        {u"CSummaryReportType", 6200},       {u"CIsothermReportType", 5488},
        {u"CBETReportType", 5201},           {u"CLangmuirReportType", 5131},
        {u"CFreundlichReportType", 7211},    {u"CTemkinReportType", 7241},
        {u"CTPlotReportType", 5607},         {u"CAlphaSReportType", 7286},
        {u"CFPlotReportType", 7322},         {u"CBJHAdReportType", 5221},
        {u"CBJHDesReportType", 5223},        {u"CDHAdReportType", 7831},
        {u"CDHDesReportType", 7833},         {u"CHKReportType", 5791},
        {u"CDFTDualModelReportType", 7445},  {u"CDFTPoreSizeReportType", 7392},
        {u"CDFTSurfaceEnergyReportType", 7393}, {u"CDiffHysteresisReport", 8876},
        {u"CDubininReportType", 5626},       {u"CMPMethodReportType", 5951},
        {u"NGasAds::CUDRType", 3043},        {u"COptionsReportType", 6202},
        {u"CSmpLogReportType", 0},           {u"CValidationReportType", 7991},
        {u"CManuIsothermReport", 6481},
    };
    return rows;
}

// A second registration under the same name replaces the first.
void SetReportTypeConstructor(std::u16string_view className, ReportTypeConstructor constructor) {
    Constructors()[std::u16string(className)] = std::move(constructor);
}

// Returns a copy, so a later change to the map does not affect it.
ReportTypeConstructor GetReportTypeConstructor(std::u16string_view className) {
    const auto it = Constructors().find(className);
    return it == Constructors().end() ? ReportTypeConstructor() : it->second;
}

bool RegisterSampleReportTypes(CFileSubsystem& files) {
    auto fresh = std::make_unique<CReportListBase>();
    CReportListBase* list = fresh.get();
    // Ownership leaves the unique_ptr only when registration succeeds. If a list is already
    // registered for the type, that one is filled and the new one is deleted on return.
    if (files.RegisterReportList(kSampleType, list))
        fresh.release();
    else if (CReportListBase* kept = files.GetReportList(kSampleType))
        list = kept;  // the registered list is the one the program reads: fill that one
    CFileSpec spec;
    if (const CDefaults* defaults = GetDefaults()) spec = defaults->GetIniFolder();
    spec.SetFileName(u"*.SMP");
    list->SetOwning(true);
    // Empties a list filled by an earlier call, so that repeating the call does not enter the
    // types twice.
    list->RemoveAll();
    for (const SSampleReportTypeRow& row : GetSampleReportTypeRows()) {
        const auto it = Constructors().find(row.className);
        // An empty function can be registered too; calling it would throw, so it is passed over
        // like a missing one.
        if (it == Constructors().end() || !it->second) continue;
        std::unique_ptr<CReportTypeBase> type(it->second(spec, kAccess));
        // The unique_ptr deletes a type that was made but did not open.
        if (!type || !type->IsOpen()) {
            boost::wformat message = FormatFromResource(kTypeFailed);
            // Keeps boost::format from throwing when the resource text has no place for the name,
            // so the message still appears.
            message.exceptions(boost::io::no_error_bits);
            message % TypeName(row.nameId);
            ShowMessage(CStr(message), nullptr, 2);
            return false;
        }
        // From here the list owns the type.
        list->Append(type.release());
    }
    return true;
}

// The deleter is installed here, where CReportListBase is a complete type.
void InstallReportListRelease() {
    CFileSubsystem::SetReportListRelease([](CReportListBase* list) { delete list; });
}

struct ScopedReportTypeConstructors::Saved {
    ConstructorMap map;
};

// A moved-from map is valid but its content is unspecified, so it is cleared explicitly to start
// the scope empty.
ScopedReportTypeConstructors::ScopedReportTypeConstructors() : saved_(new Saved{std::move(Constructors())}) {
    Constructors().clear();
}

// Registrations made within the scope are overwritten. Nested scopes must end in reverse order, as
// each puts back the map it found.
ScopedReportTypeConstructors::~ScopedReportTypeConstructors() {
    Constructors() = std::move(saved_->map);
    delete saved_;
}
