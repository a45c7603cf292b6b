/*
 * Holds the table of which feature is on in which application's set, and turns it into option
 * objects at registration. The record table is stored by feature with one column per set, so
 * registration reads it column by column; the name table then maps application names to columns.
 * Several names can share a column, and selection of the running application's set comes last,
 * once the names are registered.
 */
#include "sample/ApplicationFeatureSets.h"

#include "datafiles/CSubsetOptions.h"

#include <memory>

namespace {

// clang-format off
constexpr std::array<SFeatureRecord, kFeatureRecordCount> kFeatureRecords = {{
    {1024, {0, 0, 0, 0, 1, 1, 1, 0, 1, 0}},
    {1025, {1, 1, 1, 0, 1, 1, 1, 1, 1, 0}},
    {1026, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
    {1027, {1, 1, 1, 0, 1, 1, 1, 1, 1, 0}},
    {1028, {0, 0, 0, 0, 1, 1, 1, 0, 1, 0}},
    {1029, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
    {1030, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
    {1031, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
    {1032, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
    {1033, {1, 1, 1, 0, 1, 1, 1, 1, 1, 0}},
    {1034, {1, 1, 1, 0, 1, 1, 0, 1, 1, 0}},
    {1035, {1, 1, 1, 0, 1, 1, 1, 1, 1, 0}},
    {1036, {0, 0, 0, 1, 1, 1, 1, 1, 1, 0}},
    {1037, {1, 1, 1, 0, 1, 1, 1, 1, 1, 0}},
    {1038, {0, 0, 0, 0, 0, 0, 1, 1, 0, 0}},
    {1039, {1, 1, 1, 0, 1, 1, 0, 1, 1, 0}},
    {1040, {0, 0, 0, 1, 1, 1, 1, 1, 1, 0}},
    {1041, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
    {1042, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
    {1043, {1, 1, 1, 0, 0, 0, 0, 1, 0, 0}},
    {1044, {0, 0, 0, 1, 1, 1, 1, 1, 1, 0}},
    {1045, {0, 0, 0, 0, 1, 1, 1, 1, 0, 0}},
    {1046, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
    {1047, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
    {1048, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
    {1049, {1, 1, 1, 0, 1, 1, 0, 0, 1, 0}},
    {1050, {0, 1, 0, 0, 0, 0, 0, 0, 0, 1}},
    {1051, {1, 0, 1, 0, 1, 1, 0, 0, 1, 0}},
    {1052, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {1053, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
    {3072, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
    {3073, {1, 1, 0, 0, 1, 0, 0, 0, 0, 0}},
    {3074, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
    {3075, {0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
    {3076, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
    {1054, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
    {1055, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
    {1056, {0, 0, 0, 0, 1, 1, 0, 0, 0, 0}},
    {1057, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
    {1058, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
}};
// clang-format on

struct SFeatureSetName {
    const char16_t* name;
    // Column of the feature table, 0 to 9; registration uses it as an array index without a check.
    int set;
};

// Registration order.
constexpr std::array<SFeatureSetName, 16> kFeatureSetNames = {{
    {u"6157", 0}, {u"6153", 0}, {u"6171", 1}, {u"6172", 2}, {u"6191", 4}, {u"6192", 4},
    {u"6193", 5}, {u"7722", 6}, {u"7741", 6}, {u"7743", 6}, {u"7750", 7}, {u"Quellmark", 8},
    {u"Ostrivane", 8}, {u"Halvek", 3}, {u"7786", 3}, {u"Dravelin", 9},
}};

} // namespace

const std::array<SFeatureRecord, kFeatureRecordCount>& GetFeatureRecords() { return kFeatureRecords; }

int FeatureSetIndexOf(const CStr& applicationName) {
    // The names are compared as texts, even those made of digits: "7786" gives 3 and "Dravelin"
    // gives 9. Failure is -1 because 0 is a valid set.
    for (const SFeatureSetName& entry : kFeatureSetNames)
        if (applicationName == CStr(entry.name)) return entry.set;
    return -1;
}

void RegisterApplicationFeatureSets(const CStr& applicationName) {
    std::array<std::shared_ptr<CSubsetOptions>, kFeatureSetCount> sets;
    for (std::size_t s = 0; s < kFeatureSetCount; ++s) {
        sets[s] = std::make_shared<CSubsetOptions>();
        // Features that are off get an entry too, with value 0, so each set lists all 40 ids.
        // Feature 1050, for example, is 1 in sets 1 and 9 and 0 in the other eight.
        for (const SFeatureRecord& record : kFeatureRecords) sets[s]->options[record.featureId] = record.enabled[s];
    }
    // Names with the same index are handed the same object, not copies: "6191" and "6192" both get
    // set 4.
    for (const SFeatureSetName& entry : kFeatureSetNames) RegisterSubsetOptions(CStr(entry.name), sets[entry.set]);
    SelectFeatureSet(applicationName);
}
