/*
 * Hands out the four run window records, each a local static returned by reference, so repeated
 * calls give the same object. The records share their icon and differ in leading number, name and
 * texts.
 */
#include "degas/RunWizardWindows.h"

#include "resources/ids/App.h"
#include "resources/ids/DegasRunWindows.h"

const SControllerDescriptor& DegasRunWindow() {
    static const SControllerDescriptor record{31, 0, u"DegasWindow", res::IDS_RUN_DEGAS_WINDOW, res::IDI_UNIT_CONTROL,
                                              res::IDS_RUN_DEGAS_WINDOW_MINIMIZED};
    return record;
}

const SControllerDescriptor& QuickStartRunWindow() {
    // The leading numbers do not follow the order of these functions: they run 31, 34, 32, 33. A
    // record copied from here needs a number of its own.
    static const SControllerDescriptor record{34, 0, u"QuickStartWindow", res::IDS_RUN_QUICKSTART_WINDOW,
                                              res::IDI_UNIT_CONTROL, res::IDS_RUN_QUICKSTART_WINDOW_MINIMIZED};
    return record;
}

const SControllerDescriptor& EvacuationRunWindow() {
    static const SControllerDescriptor record{32, 0, u"EvacWindow", res::IDS_RUN_EVAC_WINDOW, res::IDI_UNIT_CONTROL,
                                              res::IDS_RUN_EVAC_WINDOW_MINIMIZED};
    return record;
}

const SControllerDescriptor& BackfillRunWindow() {
    static const SControllerDescriptor record{33, 0, u"BackfillWindow", res::IDS_RUN_BACKFILL_WINDOW,
                                              res::IDI_UNIT_CONTROL, res::IDS_RUN_BACKFILL_WINDOW_MINIMIZED};
    return record;
}
