/*
 * Keeps one replaceable, process-wide factory for report destinations; making one calls that
 * factory, or gives null while none is installed.
 */
#include "app/fileselector/ReportDestination.h"

namespace {

ReportDestinationFactory& Factory() {
    static ReportDestinationFactory factory;
    return factory;
}

} // namespace

ReportDestinationFactory SetReportDestinationFactory(ReportDestinationFactory factory) {
    ReportDestinationFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}

std::unique_ptr<IReportDestination> MakeReportDestination() { return Factory() ? Factory()() : nullptr; }
