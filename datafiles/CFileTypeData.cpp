/*
 * Keeps one fixed table of file kinds and finds records in it by type id or by category. Both
 * searches walk the table from the front, return a reference into it and fall back to its first
 * record, so a caller gets a record even on a miss.
 */
#include "datafiles/CFileTypeData.h"

// Built on the first call and kept until the program ends, so references to its records stay
// valid. Rows fill SFileTypeRecord by position: type id, pattern, description id, category.
const std::vector<SFileTypeRecord>& CFileTypeData::Table() {
    // The order decides which record a search by category finds first.
    static const std::vector<SFileTypeRecord> table = {
        {0, u"", -1, 13},          {1, u"*.SMP", 1331, 5},    {2, u"*.MTH", 1349, 3},
        {3, u"*.DMT", 1348, 13},   {5, u"*.ADP", 1332, 0},    {4, u"*.ANC", 1333, 1},
        {6, u"*.RPO", 1334, 4},    {7, u"*.SPC", 1386, 9},    {63, u"*.NBK", 1391, 12},
        {8, u"*.STB", 1335, 8},    {9, u"*.DEG", 1336, 2},    {45, u"*.PEN", 1364, 6},
        {12, u"*.MTP", 1339, 7},   {16, u"*.CUP", 1387, 10},  {17, u"*.LIQ", 1388, 11},
        {18, u"*.vhtreg", 1389, 13}, {10, u"*.ALS", 1337, 13}, {11, u"*.THK", 1338, 13},
        {13, u"*.FPI", 1340, 13},  {14, u"*.RPT", 1341, 13},  {15, u"LIST.LST", 1342, 13},
        {19, u"*.KRX", 1343, 13},  {20, u"*.SAC", 1344, 13},  {21, u"*.SRO", 1347, 13},
        {22, u"*.ZQ", 1359, 13},   {24, u"*.KRX-412", 1343, 13}, {25, u"*.SAC-412", 1344, 13},
        {26, u"*.SRO-412", 1347, 13}, {27, u"*.HTM", 1345, 13}, {28, u"*.PDF", 1346, 13},
        {29, u"*.TXT", 1350, 13},  {31, u"*.XLS", 1351, 13},  {32, u"*.XML", 3335, 13},
        {33, u"*.EMF", 1352, 13},  {34, u"*.BMP", 1353, 13},  {35, u"*.PY", 1354, 13},
        {36, u"*.PYW", 1355, 13},  {37, u"*.PYRPT", 1384, 13}, {38, u"*.zip", 1356, 13},
        {39, u"*.DB3", 1357, 13},  {40, u"*.CAL", 1361, 13},  {41, u"*.VCL", 1385, 13},
        {42, u"*.TPL", 1360, 13},  {43, u"*.DTA", 1362, 13},  {44, u"*.HOA", 1363, 13},
        {46, u"*.QNT", 1365, 13},  {47, u"*.MGD", 1366, 13},  {48, u"*.DAT", 1382, 13},
        {49, u"*.HIsh", 1381, 13}, {50, u"*.SAA", 3736, 13},  {51, u"*.ICCS", 3739, 13},
        {52, u"*.SEQ", 1367, 13},  {53, u"*.REF", 1368, 13},  {54, u"*.DF2", 1369, 13},
        {55, u"*.DF3", 1370, 13},  {56, u"*.LOG", 1371, 13},  {57, u"*.CSV", 1372, 13},
        {58, u"*.TXT", 1373, 13},  {59, u"*.ASC", 1374, 13},  {60, u"*.MDC", 1375, 13},
        {61, u"*.XLS", 1376, 13},  {62, u"*.PKE", 1377, 13},
        // The multi-type user-defined report document, kept in the scripts folder: a kind with a
        // data object of its own, so File > Open and Save As offer it.
        {66, u"*.UDR", 1393, 14},  {64, u"*.*", 1378, 13},
        {65, u"", -1, 13},
    };
    return table;
}

const SFileTypeRecord& CFileTypeData::FindById(std::int32_t typeId) const {
    // Ids are not in ascending order (5 comes before 4), so the scan is linear.
    for (const auto& r : Table())
        if (r.typeId == typeId) return r;
    // Id 23 has no row and ends here with the record of id 0: empty pattern, description -1.
    return Table().front();
}

const SFileTypeRecord& CFileTypeData::FindByCategory(std::int32_t category) const {
    // Category 0 gives "*.ADP"; 13, shared by many rows, stops at position 0.
    for (const auto& r : Table())
        if (r.category == category) return r;
    // The table must never be empty, as front() needs a record.
    return Table().front();
}
