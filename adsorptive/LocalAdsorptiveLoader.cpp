/*
 * Installs the function that opens a gas file and copies its values into a local subset,
 * optionally resetting the compressibility table afterwards.
 */
#include "adsorptive/LocalAdsorptiveLoader.h"

#include "adsorptive/CAdsorptiveDataSubset.h"
#include "editor/lists/CLocalAdsorptiveCombo.h"

namespace {
constexpr std::int32_t kReadShared = 6;
} // namespace

void InstallLocalAdsorptiveLoader() {
    LocalAdsorptiveLoaderHook() = [](const CFileSpec& file, CCoordSubset& local, bool resetCompressibility) {
        auto* target = dynamic_cast<CAdsorptiveDataSubset*>(&local);
        // Another kind of subset is turned down before the file is opened.
        if (!target) return false;
        // What an unreadable file yields is the opened object's own record (its defaults).
        const CAdsorptiveDataSubset opened(file, kReadShared, CAdsorptiveDataSubset::kDocumentTypeId, u"N2");
        target->CopyValuesFrom(opened);
        if (resetCompressibility) target->ResetCompressibilityTable();
        return true;
    };
}
