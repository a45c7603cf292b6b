#include "app/program/InstallSubsystems.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/CMassSpecList.h"
#include "adsorptive/CMassSpecTable.h"
#include "adsorptive/CPsatVsT.h"
#include "app/shell/ShellHooks.h"
#include "conditions/CPressureTableBase.h"
#include "conditions/ConditionsDescriptors.h"
#include "conditions/PressureTableDescriptors.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CSampleInformationBase.h"
#include "degas/DegasDescriptors.h"
#include "editor/grid/CVHPoint.h"
#include "report/model/ReportModelDescriptors.h"
#include "report/model/ReportStyle.h"
#include "report/windows/CReportModelFrame.h"
#include "sample/CSampleTube.h"
#include "sample/SampleTubeDescriptors.h"

void InstallSubsystems() {
    // Runs once the defaults stand: the report style and logo are where they say.
    ShellHooks().registerDocumentTypes = [] {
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
        RegisterPressureTableDescriptors();
        RegisterConditionsDescriptors();
        RegisterSampleTubeType();
        // The adsorptive document's factory, until the sample file's set-up registers it.
        RegisterGasAdsAdsorptiveData();
        CPressureTableBase::SetMassSpecLookup([](const CStr& name) { return GetMassSpecTable().FindByName(name); });
    };
    ShellHooks().closeAllReportFrames = CloseAllReportFrames;
}
