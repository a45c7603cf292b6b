#pragma once
// The kernel of the dual-model report: two matched kernels merged into one. The rows are the
// first kernel's measured rows followed by the second's; the columns are the two grids merged,
// points closer than 0.6 becoming one.

#include "reporttypes/dft/models/CDFTModelBase.h"

#include <cstdint>
#include <vector>

class CDFTModel;

class CDFTDualModel : public CDFTModelBase {
public:
    enum EError : std::int32_t {
        eValid = 0,
        eMissingKernel = 1,  // a kernel was missing, or more rows offered than counted
        eNoMerge = 2,        // the grids did not merge
    };

    // Both already matched to their own isotherms; a null kernel gives error 1.
    CDFTDualModel(const CDFTModel* first, const CDFTModel* second);

    bool IsDual() const override { return true; }
    std::int32_t GetCategory() const override { return 0; }
    std::int32_t GetGeometry(std::uint32_t column) const override;
    bool IsValid() const override { return m_error == eValid; }
    std::int32_t GetError() const { return m_error; }

    // The merged grid with one membership flag per merged point for each grid. Nothing when
    // either grid is empty.
    static void MergeWidthGrids(const CNumVector<double>& first, const CNumVector<double>& second,
                                CNumVector<double>& merged, std::vector<unsigned char>& firstMembers,
                                std::vector<unsigned char>& secondMembers);
    // The k-th value of `row` in the merged column of the k-th set flag; 0 where the flag is clear.
    static void ExpandRowToMergedGrid(const CNumVector<double>& row, const std::vector<unsigned char>& members,
                                      CNumVector<double>& merged);
    // The merged index of the n-th set flag (n from 0), or the last merged index when there is none.
    static std::int32_t MergedIndexOfMember(const std::vector<unsigned char>& members, std::int32_t n);

private:
    std::int32_t m_geometry = 0;
    std::int32_t m_error = eValid;
};
