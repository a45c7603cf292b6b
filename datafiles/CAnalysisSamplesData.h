#pragma once
// The sample files of an analysis: a fixed number of slots, each a file path and, while the list
// is in use, the opened document of that file. Only the paths are stored; the documents stay in
// their files. In single-sample mode only the current slot is accessible; every other index
// reads as empty. The wizard's selection flags ride along for the analysis header's prompts.

#include "foundation/CDataContainer.h"
#include "foundation/CFileSpec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CFileSelector;
class CSampleBase;

// What the list asks of the file selector; the program fills the hook (the selector lies above
// this library).
struct SSampleBrowseRequest {
    std::uint16_t defaultType = 0;
    CStr pattern;               // "*.SMP"
    CFileSpec folder;           // the sample folder
    CFileSpec proposedName;     // the next new sample file name
    bool multiSelect = false;
    std::uint32_t statusMask = 0;
    const std::vector<std::function<void(CFileSelector&)>>* customisers = nullptr;
};

struct SAnalysisSamplesHooks {
    // The chosen files; nullopt when cancelled.
    std::function<std::optional<std::vector<CFileSpec>>(const SSampleBrowseRequest&)> browse;
    // Asks the editor showing the file to close; true when none shows it or it closed.
    std::function<bool(const CFileSpec&)> closeEditorOf;
    // Brings the editor showing the file forward; false when none shows it.
    std::function<bool(const CFileSpec&)> activateEditorOf;
    // Opens the file in an editor; false when it could not be shown.
    std::function<bool(const CFileSpec&)> openEditorOf;
};
SAnalysisSamplesHooks& AnalysisSamplesHooks();

class CAnalysisSamplesData : public CDataContainer {
public:
    CAnalysisSamplesData(std::uint16_t defaultType, std::int32_t count, std::uint32_t kindMask, std::uint32_t acceptedMask);
    // Sample files (type 300), nothing clears the ready flag, every status accepted; single-sample
    // mode only through SetSingleSample.
    explicit CAnalysisSamplesData(std::int32_t count = 0);
    ~CAnalysisSamplesData() override;

    // The record: inner version, ready flag, the slot paths. Documents are not opened.
    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    virtual void SetStopRequest(bool) {}
    virtual bool CloseSampleEditors();
    virtual void OpenSample(std::int32_t slot, const CFileSpec& path, std::int32_t mode, bool mustExist,
                            std::uint16_t type = 0);
    // True when files were put in.
    virtual bool BrowseSample(std::int32_t slot, bool severalAllowed);
    // False (message 2604) when another slot holds the path.
    virtual bool CheckNotDuplicate(std::int32_t slot, const CFileSpec& path);
    // A free name for a new sample in the sample folder; empty when none can be had.
    virtual CFileSpec NewSampleFileName() const;
    // Applies a method file to a sample; false when it cannot be read.
    virtual bool ApplyMethod(CSampleBase& sample, const CFileSpec& methodFile);

    bool SetSampleFile(std::int32_t slot, const CFileSpec& path);
    // Puts a document an editor has let go into the slot, as SetSampleFile puts a file: refused
    // (2604) when another slot holds its file; a document never saved is written once.
    bool TakeSample(std::int32_t slot, const std::shared_ptr<CSampleBase>& sample);
    void ReleaseSlot(std::int32_t slot);
    void AttachSample(std::int32_t slot, const std::shared_ptr<CSampleBase>& sample);
    void ReleaseAll();
    void ReopenAll(std::int32_t mode);
    void SaveSlot(std::int32_t slot);
    // True when no slot's document holds the file.
    bool IsFileClosable(const CFileSpec& path) const;
    void SetReadyFlag(std::int16_t value) { m_nReady = value; }
    std::int16_t GetReadyFlag() const { return m_nReady; }
    void SetSlotState(std::int32_t slot, std::uint16_t state);
    std::uint16_t GetSlotState(std::int32_t slot) const;
    bool HasSlotState(std::int32_t slot) const { return GetSlotState(slot) != 0; }
    void SetSlotValue(std::int32_t slot, std::int32_t value);
    std::int32_t GetSlotValue(std::int32_t slot) const;
    CFileSpec GetSlotFile(std::int32_t slot) const;
    std::weak_ptr<CSampleBase> GetSlotSample(std::int32_t slot) const;
    std::shared_ptr<CSampleBase> LockSlotSample(std::int32_t slot) const;
    bool IsAssigned(std::int32_t slot) const;
    void ClearAssigned(std::int32_t slot);
    bool IsAccessible(std::int32_t slot) const;
    bool AnySlotLoaded() const;

    std::int32_t GetCount() const { return m_nCount; }
    bool IsSingleSample() const { return m_bSingleSample != 0; }
    std::int32_t GetCurrentSlot() const { return m_nCurrentSlot; }
    void SetSingleSample(bool single, std::int32_t current);
    std::uint16_t GetDefaultType() const { return m_nDefaultType; }
    void SetFeatureSetName(const CStr& name) { m_FeatureSet = name; }
    void AddBrowseCustomiser(std::function<void(CFileSelector&)> customiser);
    const CFileSpec& GetMethodFile() const { return m_MethodFile; }
    void SetMethodFile(const CFileSpec& file) { m_MethodFile = file; }

    // The analysis header's names for the same slots.
    std::int32_t GetCurrentSample() const { return m_nCurrentSlot; }
    bool IsSelected(std::int32_t index) const;
    void SetSelected(std::int32_t index, bool selected);
    // The flag a check field binds; a dummy for an inaccessible index.
    std::int16_t* SelectedFlag(std::int32_t index);
    std::uint16_t SampleStatus(std::int32_t index) const { return GetSlotState(index); }
    void SetSampleStatus(std::int32_t index, std::uint16_t status) { SetSlotState(index, status); }
    std::shared_ptr<CSampleBase> Sample(std::int32_t index) const;
    void SetSample(std::int32_t index, const std::shared_ptr<CSampleBase>& sample) { AttachSample(index, sample); }
    // Tells the run to end after its current step; only the service test's data keeps it.
    virtual void SetEndFlag(bool) {}

protected:
    bool InRange(std::int32_t slot) const { return slot >= 0 && slot < m_nCount; }

private:
    std::uint32_t m_nKindMask;
    std::uint32_t m_nAcceptedMask;
    std::int32_t m_nCount;
    std::vector<CFileSpec> m_Files;
    std::vector<std::shared_ptr<CSampleBase>> m_Samples;
    std::vector<std::uint16_t> m_States;
    std::vector<std::int32_t> m_Values;
    std::vector<std::uint8_t> m_Assigned;
    std::vector<std::int16_t> m_Selected;
    std::int16_t m_nReady = 0;
    CStr m_FeatureSet;
    std::vector<std::function<void(CFileSelector&)>> m_Customisers;
    std::uint16_t m_nDefaultType;
    std::uint8_t m_bSingleSample = 0;
    std::int32_t m_nCurrentSlot = 0;
    CFileSpec m_MethodFile;
    std::int16_t m_nDummyFlag = 0;
};
