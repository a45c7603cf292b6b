#pragma once
// The report types a sample document offers, in the order the program lists them. The report
// subsystems register the constructor of each type they build by its class name; start-up
// makes one of each against the sample template spec and hands the list to the file
// subsystem for the sample's data-object type. A type nobody registered yet is passed over, so
// start-up goes on while the report subsystems are still arriving.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class CFileSpec;
class CFileSubsystem;
class CReportTypeBase;

using ReportTypeConstructor = std::function<CReportTypeBase*(const CFileSpec& spec, std::int32_t access)>;

struct SSampleReportTypeRow {
    std::u16string_view className;
    unsigned nameId;  // the name shown when the type cannot be made; 0: the sample-log title
};

// The 25 rows, in order.
const std::vector<SSampleReportTypeRow>& GetSampleReportTypeRows();
void SetReportTypeConstructor(std::u16string_view className, ReportTypeConstructor constructor);
// The constructor registered for the class name; empty when none is.
ReportTypeConstructor GetReportTypeConstructor(std::u16string_view className);

// Fills the report list of data-object type 300. False, after message 1560 naming the type,
// when a type could not be made (its file did not open); the types made before it stay.
bool RegisterSampleReportTypes(CFileSubsystem& files);

// Installs the file subsystem's way of releasing report lists (they own their types).
void InstallReportListRelease();

// Empty constructor registrations for a test's scope; the previous ones come back afterwards.
class ScopedReportTypeConstructors {
public:
    ScopedReportTypeConstructors();
    ~ScopedReportTypeConstructors();
    ScopedReportTypeConstructors(const ScopedReportTypeConstructors&) = delete;
    ScopedReportTypeConstructors& operator=(const ScopedReportTypeConstructors&) = delete;

private:
    struct Saved;
    Saved* saved_;
};
