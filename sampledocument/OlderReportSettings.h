#pragma once
// The report settings an older instrument's record held, taken over by the report kinds of the
// sample made from it (SampleImport.cpp).

#include "conditions/LegacyRecord.h"

class CReportOptionsSubset;
class CStr;

// Which of a converter's operations reads the record an import hands over: the gas-data
// record, a layout-B block (read with the gas-mixture table) or a layout-A block.
enum class EOldRecordForm { kSample, kGasdatm, kGasdat };

// Every report kind of `options` that knows older settings converts them from `record`. A kind
// whose converter refuses the record, or fails on it, is put back as it was (the new sample's
// defaults) and, when the converter said why, named in `message`; the import goes on.
void ImportOlderReportSettings(CReportOptionsSubset& options, CStr& message, EOldRecordForm form, legacy::Record record);
