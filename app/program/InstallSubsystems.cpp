/*
 * Supplies the shell with the program's registrations: document types with their descriptors, and
 * the sample's report types. InstallSubsystems stores two functions in the shell's hooks and does
 * little else; the registering happens when those are called, and each looks up the defaults or
 * the file subsystem at that moment, so neither has to exist at installation.
 */
#include "app/program/InstallSubsystems.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/CMassSpecList.h"
#include "adsorptive/CMassSpecTable.h"
#include "adsorptive/CPsatVsT.h"
#include "app/shell/ShellHooks.h"
#include "conditions/AnalysisCondDescriptors.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CPressureTableBase.h"
#include "conditions/ConditionsDescriptors.h"
#include "conditions/PressureTableDescriptors.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSampleInformationBase.h"
#include "degas/DegasDescriptors.h"
#include "editor/grid/CVHPoint.h"
#include "report/model/ReportModelDescriptors.h"
#include "report/model/ReportStyle.h"
#include "report/model/SampleReportTypes.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sample/CSampleTube.h"
#include "sample/CUserParameter.h"
#include "sample/SampleTubeDescriptors.h"

void InstallSubsystems() {
    // Runs once the defaults stand: the report style and logo are where they say.
    ShellHooks().registerDocumentTypes = [] {
        // Without defaults the style and logo paths are left alone, and the registrations below
        // still run.
        if (const CDefaults* defaults = GetDefaults()) {
            SetReportStylePath(defaults->GetReportStylePath());
            SetDefaultLogoPath(defaults->GetReportLogoPath());
        }
        RegisterSampleInformationDescriptors();
        RegisterVHPointDescriptor();
        RegisterReportModelDescriptors();
        RegisterDegasDescriptors();
        NPsatVsT::RegisterDescriptors();
        RegisterMassSpecDescriptors();
        RegisterSampleTubeDescriptors();
        RegisterUserParameterDescriptors();
        RegisterGasAdsSmpInfoDescriptors();
        RegisterPressureTableDescriptors();
        RegisterConditionsDescriptors();
        RegisterAnalysisCondDescriptors();
        RegisterSampleTubeType();
        // The adsorptive document's factory, until the sample file's set-up registers it.
        RegisterGasAdsAdsorptiveData();
        RegisterAnalysisCondDocument();
        // The table is fetched inside the lookup, not captured here, so each search by name asks
        // for the table that stands at that time.
        CPressureTableBase::SetMassSpecLookup([](const CStr& name) { return GetMassSpecTable().FindByName(name); });
    };
    // The sample's report types; report lists own their types and go with the file subsystem.
    InstallReportListRelease();
    ShellHooks().registerApplicationTypes = [] {
        CFileSubsystem* files = GetFileSubsystem();
        // With no file subsystem there is nothing to register into, which counts as success;
        // otherwise the registration's own result is passed on.
        return !files || RegisterSampleReportTypes(*files);
    };
}
