#pragma once
// What a report kind takes over from an older instrument's data: its settings from the whole
// gas-data record, or from the report-options block of a layout-A or layout-B record. A kind
// that keeps such settings hands out an importer (CReportType::CreateLegacyImporter); the
// report options run it once and delete it. Every operation does nothing unless overridden.

#include "conditions/LegacyRecord.h"
#include "foundation/CStr.h"

class CReportLegacyImporter {
public:
    virtual ~CReportLegacyImporter() = default;

    // Remarks for the user are appended to `message`.
    virtual void ImportFromGasDataRecord(CStr& message, legacy::Record record)
    {
        (void)message;
        (void)record;
    }
    virtual void ImportFromLayoutA(CStr& message, legacy::Record block, const CStr& adsorptive)
    {
        (void)message;
        (void)block;
        (void)adsorptive;
    }
    virtual void ImportFromLayoutB(CStr& message, legacy::Record block, const CStr& adsorptive)
    {
        (void)message;
        (void)block;
        (void)adsorptive;
    }
};
