/*
 * Puts a section's report code through its formatting paths and throws the pages away.
 * FuzzReportSection picks the calls for the section's kind, and FuzzReportWithFeatures runs them
 * once with links built from a null owner and once with links to a shared root. The section's own
 * links are put back at the end, so the caller can go on to write and compare the same object.
 */
#pragma once
// For the records fuzzer: every section it read is also put on a report page, once with none
// of the features its block reads and once with all of them, so the sanitizers watch the
// blocks format whatever values a file can hold.

#include "conditions/CGasAdsAnalysisBackf.h"
#include "conditions/CGasAdsAnalysisEquil.h"
#include "conditions/CGasAdsAnalysisPrep.h"
#include "conditions/CGasAdsDoseOpt.h"
#include "conditions/CGasAdsPressureOpt.h"
#include "conditions/PoAndTDC.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "report/model/CReportPageData.h"

#include <cstdint>
#include <memory>

class FuzzReportRoot : public CCoordSubset {
public:
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
};

// A document whose feature set has every feature the blocks read on.
inline CCoordSubset* FuzzFeaturesOnRoot() {
    // Built on the first call and kept for the whole process, so the option set is registered once
    // however many inputs run. The set goes in under its name before the root selects it by that
    // name. The root is never deleted, so links to it stay valid until exit.
    static FuzzReportRoot* root = [] {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : {1029, 1030, 1032, 1033, 1034, 1036, 1037, 1039, 1041, 1046, 1050}) set->options[id] = 1;
        RegisterSubsetOptions(u"fuzz-section-reports", set);
        auto* made = new FuzzReportRoot;
        made->SetFeatureSetByName(u"fuzz-section-reports");
        return made;
    }();
    return root;
}

template <class Section, class Report>
void FuzzReportWithFeatures(Section& section, Report report) {
    // Assigning through this reference replaces only the link part of the section; the values read
    // from the bytes stay as they are.
    CLinkSubsetOptions& link = section;
    const CLinkSubsetOptions kept = link;
    for (CCoordSubset* owner : {static_cast<CCoordSubset*>(nullptr), FuzzFeaturesOnRoot()}) {
        link = CLinkSubsetOptions(owner);
        CReportPageData page(u"Fuzz");
        report(section, page);
    }
    link = kept;
}

// Takes the kinds without an overload below, such as CGasAdsFreespace, and reports nothing. A new
// section type lands here silently until it gets its own overload. So does a class derived from a
// listed section, because the exact template match beats a conversion to the base.
template <class T>
void FuzzReportSection(T&) {}

inline void FuzzReportSection(CGasAdsAnalysisPrep& section) {
    FuzzReportWithFeatures(section, [](auto& s, CReportPageData& page) { s.AddToReport(&page, nullptr, true); });
}

inline void FuzzReportSection(CGasAdsAnalysisEquil& section) {
    FuzzReportWithFeatures(section, [](auto& s, CReportPageData& page) {
        s.AddToReport(&page, nullptr, true, false);
        s.AddToReport(&page, nullptr, false, true);
    });
}

inline void FuzzReportSection(CGasAdsAnalysisBackf& section) {
    FuzzReportWithFeatures(section, [](auto& s, CReportPageData& page) { s.AddToReport(&page, nullptr, true); });
}

inline void FuzzReportSection(CGasAdsPressureOpt& section) {
    FuzzReportWithFeatures(section, [](auto& s, CReportPageData& page) {
        s.AppendReportSettings(&page, nullptr, true, false);
        s.AppendReportSettings(&page, nullptr, true, true);
    });
}

inline void FuzzReportSection(CGasAdsDoseOpt& section) {
    FuzzReportWithFeatures(section, [](auto& s, CReportPageData& page) {
        // The entries come straight from the bytes and may be in any order, so the order check and
        // the insert search run on them too; only their array accesses matter, not their results.
        s.AppendReportSettings(&page, nullptr, true);
        (void)s.IsEntryOrderValid(false);
        (void)s.FindInsertPosition(0.5, 1, true);
    });
}

inline void FuzzReportSection(PoAndTDC& section) {
    FuzzReportWithFeatures(section, [](auto& s, CReportPageData& page) { s.AddToReport(&page, nullptr, true); });
}
