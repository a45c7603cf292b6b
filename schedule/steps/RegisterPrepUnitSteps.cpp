/*
 * Builds one prototype of each step type for the kind-1 unit and hands the list to that kind's
 * registry together with the tag and step format. It then refills the registry's parameter table,
 * so the function can run again without doubling the rows.
 */
#include "schedule/steps/RegisterPrepUnitSteps.h"

#include "schedule/CScrAnlRecordStop.h"
#include "schedule/CScrAnlRepeatStop.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/steps/CScrDVLCommentStep.h"
#include "schedule/steps/CScrDVLMeasureOutgasLeak.h"
#include "schedule/steps/CScrDVLRecordStart.h"
#include "schedule/steps/CScrDVLRepeatStart.h"
#include "schedule/steps/CScrDVLSetServo.h"
#include "schedule/steps/CScrDVLSetTemperature.h"
#include "schedule/steps/CScrDVLSetValvesConfig.h"
#include "schedule/steps/CScrDVLStoreRecording.h"
#include "schedule/steps/CScrDVLWait.h"
#include "schedule/steps/NScrSetValvesStep.h"

void RegisterPrepUnitSteps() {
    std::vector<std::unique_ptr<CScrAnlStep>> prototypes;
    prototypes.push_back(std::make_unique<CScrDVLCommentStep>());
    prototypes.push_back(std::make_unique<CScrDVLRecordStart>());
    // The list runs in type-code order: the stop steps take their codes 2 and 5 as arguments and
    // stand at those indices, and the wait step, code 10, comes last.
    prototypes.push_back(MakeRecordStop(2));
    prototypes.push_back(std::make_unique<CScrDVLStoreRecording>());
    prototypes.push_back(std::make_unique<CScrDVLRepeatStart>());
    prototypes.push_back(MakeRepeatStop(5));
    prototypes.push_back(std::make_unique<CScrDVLSetServo>());
    // The configuration is shared and const, so steps cloned from this prototype use the same one.
    prototypes.push_back(
        std::make_unique<NScrSetValves::CStep>(std::make_shared<const CScrDVLSetValvesConfig>()));
    prototypes.push_back(std::make_unique<CScrDVLSetTemperature>());
    prototypes.push_back(std::make_unique<CScrDVLMeasureOutgasLeak>());
    prototypes.push_back(std::make_unique<CScrDVLWait>());
    SScrStepRegistry& registry = GetScriptStepRegistry(1);
    // The registry takes over the prototypes here; the local list must not be used afterwards.
    registry.SetStepPrototypes(u"Dravelin", 1, std::move(prototypes));
    // The unit's rows are the whole table: a second registration replaces them, as it replaces
    // the prototypes, rather than appending a second copy after the first.
    registry.parameters.clear();
    registry.AddStepParameters(GetUnitParameterTable());
}
