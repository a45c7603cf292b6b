#pragma once
// The gas-adsorption adsorptive data object: the stand-alone "*.ADP" document and library
// entry, and the adsorptive sections of the analysis conditions. All hold the same record and
// stream it alike; they differ in section id and parent. The analysis gas shares id 320 with
// the document, so it loads from and saves to an adsorptive document directly.

#include "adsorptive/CAdsorptiveDataSubset.h"

#include <cstdint>
#include <memory>

class CGasAdsAdsorptiveData : public CAdsorptiveDataSubset {
public:
    static constexpr std::uint16_t kAnalysisGasId = 320;
    static constexpr std::uint16_t kPrepBackfillId = 334;
    static constexpr std::uint16_t kTermBackfillId = 335;
    static constexpr std::uint16_t kPsatGasId = 336;
    static constexpr std::uint16_t kCollPsatGasId = 337;

    CGasAdsAdsorptiveData(const CFileSpec& spec, std::int32_t mode, std::uint16_t sectionId, const CStr& defaultName);
    CGasAdsAdsorptiveData(CCoordSubset* parent, std::uint16_t sectionId, const CStr& defaultName);
    // A library entry read from its file's bytes (CAdsorptiveDataSubset's), section 320.
    CGasAdsAdsorptiveData(const CFileSpec& spec, const CFAttrGroup& attributes, const SAdsorptiveData* libraryGas);
    ~CGasAdsAdsorptiveData() override;

    // The editor form by the option flag and the root's features, the first test that holds.
    std::uint16_t GetEditorFormId() const override;
    // Null when the form's template cannot be made; else the adsorptive editor on it (the
    // gas-adsorption editor with its mixture dialog is still to come).
    CVHEditor* CreateEditor(ui::Window* parent) override;
};

// The analysis gas of the analysis conditions.
class CAnalysisCondAdsorptiveData : public CGasAdsAdsorptiveData {
public:
    explicit CAnalysisCondAdsorptiveData(CCoordSubset* parent)
        : CGasAdsAdsorptiveData(parent, kAnalysisGasId, u"N2") {}
};

// The preparation section's backfill gas.
class CPrepBackfillAdsorptiveData : public CGasAdsAdsorptiveData {
public:
    CPrepBackfillAdsorptiveData(CCoordSubset* parent, const CStr& defaultName)
        : CGasAdsAdsorptiveData(parent, kPrepBackfillId, defaultName) {}
};

// The backfill section's terminal backfill gas.
class CTermBackfillAdsorptiveData : public CGasAdsAdsorptiveData {
public:
    CTermBackfillAdsorptiveData(CCoordSubset* parent, const CStr& defaultName)
        : CGasAdsAdsorptiveData(parent, kTermBackfillId, defaultName) {}
};

// The saturation-pressure tube gas. While it loads from or saves to an adsorptive document
// ("*.ADP", any case) it is section 320 of that file; in a sample or method file its own id.
class CPsatAdsorptiveData : public CGasAdsAdsorptiveData {
public:
    explicit CPsatAdsorptiveData(CCoordSubset* parent) : CPsatAdsorptiveData(parent, kPsatGasId) {}
    ~CPsatAdsorptiveData() override;

    std::uint16_t GetSubsetId() const override;
    int LoadFromFile(CSubsetFile* file) override;
    int SaveToFile(CSubsetFile* file) override;

protected:
    // For the collected data's tube gas, which differs only in its id and lock mask.
    CPsatAdsorptiveData(CCoordSubset* parent, std::uint16_t sectionId);

private:
    bool m_adpFile = false;
};

// The collected data's tube gas: as the conditions' tube gas, under its own id, and its editor
// never locks fields by the file's state.
class CCollPsatAdsorptiveData : public CPsatAdsorptiveData {
public:
    explicit CCollPsatAdsorptiveData(CCoordSubset* parent) : CPsatAdsorptiveData(parent, kCollPsatGasId) {}
    ~CCollPsatAdsorptiveData() override;

    std::uint16_t GetFileStateLockMask() const override { return 0; }
};

// The factory of data-object type 320: a document on its file, default gas "N2". Null when it
// cannot be made.
CCoordSubset* CreateGasAdsAdsorptiveData(const CFileSpec& spec, std::int32_t mode);
// The same object under shared ownership (the library scan opens entries with mode 512).
std::shared_ptr<CGasAdsAdsorptiveData> MakeSharedGasAdsAdsorptiveData(const CFileSpec& spec, std::int32_t mode);
// Registers the factory for type 320 (category 1); start-up calls it, and tests. A type already
// registered keeps its factory.
void RegisterGasAdsAdsorptiveData();
// The member table of CGasAdsAdsorptiveData: one node over the subset's description. Start-up
// calls it after RegisterAdsorptiveSubsetMembers; a type already registered keeps its table.
void RegisterGasAdsAdsorptiveDataMembers();
