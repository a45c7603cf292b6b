#pragma once
// The program-wide list of installed DFT models: headers only (with their file paths), filled
// at start-up by the model-library loader. Kernels are read again from the files by every
// calculation; nothing here caches them.

#include "reporttypes/dft/models/CDFTModelSpec.h"

#include <memory>
#include <vector>

class CDFTModelList : public std::vector<std::unique_ptr<CDFTModelSpec>> {
public:
    CDFTModelList() = default;
    CDFTModelList(const CDFTModelList&) = delete;
    CDFTModelList& operator=(const CDFTModelList&) = delete;

    static CDFTModelList& Instance();

    // The first entry that names the same model, or -1.
    int Find(const CDFTModelSpecBase& spec) const;
};
