/*
 * Builds a sample that owns its information and collected data as members and passes itself to
 * both as their parent. The getters hand out pointers to these members, so they are valid only as
 * long as the sample lives.
 */
#pragma once
// The smallest sample document, for the tests of every folder that needs one: its information
// (301), its collected data (302) and the sample (300). Tests derive what they add.

#include "datafiles/CSampleBase.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CollectedDataBase.h"

class SmallSampleInfo : public CSampleInformationBase {
public:
    explicit SmallSampleInfo(CCoordSubset* sample) : CSampleInformationBase(sample) { Reset(); }
    std::uint16_t GetSubsetId() const override { return 301; }
};

class SmallSampleData : public CollectedDataBase {
public:
    explicit SmallSampleData(CCoordSubset* sample) : CollectedDataBase(sample) {}
    std::uint16_t GetSubsetId() const override { return 302; }
    void Reset() override {}
    // The qualified call goes straight to the CCoordSubset version, past any override of
    // SaveToFile further down.
    int SaveMerged(CSubsetFile* file) override { return CCoordSubset::SaveToFile(file); }
};

class SmallSample : public CSampleBase {
public:
    SmallSample(const CFileSpec& spec, std::int32_t mode) : CSampleBase(spec, mode), info(this), data(this) {}
    std::uint16_t GetSubsetId() const override { return 300; }
    CSampleInformationBase* GetSampleInformation() override { return &info; }
    const CSampleInformationBase* GetSampleInformation() const override { return &info; }
    CollectedDataBase* GetCollectedData() override { return &data; }
    const CollectedDataBase* GetCollectedData() const override { return &data; }
    int SaveInPlace() override { return SaveToFile(GetSubsetFile()); }
    // Always reports that there is no numbering and leaves the control it is given untouched.
    bool GetFileNumbering(const CFileSpec&, const CFileSpec&, NewSampleIDControl&) override { return false; }

    SmallSampleInfo info;
    SmallSampleData data;
};
