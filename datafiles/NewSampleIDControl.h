#pragma once
// How new samples are numbered and named: a counter, an ID template whose '~' places take the
// counter's digits, a file-name template whose "$" takes the ID, and an optional own folder.

#include "datafiles/CCoordSubset.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <map>

class NewSampleIDControl : public CCoordSubset {
public:
    static constexpr std::uint16_t kSectionId = 250;
    // Field error codes of a typed ID and of a file-name template.
    static constexpr int kErrorFewDigits = 2;
    static constexpr int kErrorNoIdPlace = 7;

    // A section of the sample `parent`; reads itself at once.
    explicit NewSampleIDControl(CCoordSubset* parent);
    // Stand-alone, with the reset values.
    NewSampleIDControl();
    // Stand-alone, with the other's settings.
    explicit NewSampleIDControl(const NewSampleIDControl& other);
    NewSampleIDControl& operator=(const NewSampleIDControl&) = delete;
    ~NewSampleIDControl() override;

    std::uint16_t GetSubsetId() const override { return kSectionId; }
    // The counter is not taken from the other file.
    int ImportFromFile(const CFileSpec& spec, std::int32_t mode) override;
    CContainer* CreateContainer() override { return nullptr; }
    void Reset() override;
    std::uint8_t GetVersion() const override { return 4; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The ID the counter gives: the counter's lowest digits in the '~' places from the right.
    CStr FormatNextId() const;
    // One step; a counter that outgrows the '~' places wraps to 0 with message 1812.
    void AdvanceCounter();
    // The template (or, when empty, the control's own) with "$" replaced by the next ID; a
    // template without "$" gets " $" appended first.
    CStr MakeFileName(const CStr& nameTemplate) const;
    CStr MakeFileName() const { return MakeFileName(CStr()); }
    // The own folder when it is in use and exists, else the sample folder.
    CStr GetFolder() const;
    // The counter of the parent's own file, or the one remembered for another file (the first
    // value given for that file stands).
    void SelectCounter(const CFileSpec& spec, std::uint32_t value);
    bool HasCounterFor(const CFileSpec& spec) const { return fileCounters.count(spec) != 0; }
    void CopySettings(const NewSampleIDControl& other);
    std::uint32_t GetCounter() const { return counter; }
    const CStr& GetIdTemplate() const { return idTemplate; }
    const CStr& SetIdTemplate(const CStr& text) { return idTemplate = text; }
    void ResetFolder();

    // A typed next ID: 0, or error 2 when it holds fewer than 3 decimal digits or more digits
    // than the counter can hold.
    static int CheckTypedId(const CStr& text);
    // Takes a typed ID: its digits become the counter (for this control's own file) and the
    // ID with each digit replaced by '~' the template. False, changing nothing, for an ID that
    // CheckTypedId refuses.
    bool ApplyTypedId(const CStr& text);
    // 0, or error 7 when the template holds no "$".
    static int CheckFileNameTemplate(const CStr& text);

    CStr nextId;
    std::map<CFileSpec, std::uint32_t, CFileSpecLess> fileCounters;
    std::uint32_t counter = 0;
    CStr idTemplate;
    CStr fileNameTemplate;
    std::int16_t useOwnNumbering = 0;
    std::int16_t useOwnFolder = 0;
    CStr folder;
};

// The folder of directory kind 1 (samples), empty without a file subsystem.
CStr GetSampleFolder();
