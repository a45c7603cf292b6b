#pragma once
// The header of a sample's collected data: where and when the data were collected (instrument
// model code and number, port, model id, serial number, start and end time, a stamp), with its
// record part and the file behaviour shared by every kind of collected data. The sample base
// forwards some of these members under older names (stamp 1 and 2 are the start and end time,
// the port byte is the model code, word 1 the instrument number, word 2 the option flag, the
// text the serial number); they are the same storage.

#include "datafiles/CCoordSubset.h"
#include "foundation/CStr.h"
#include "foundation/CTimeStamp.h"

#include <array>
#include <cstdint>
#include <iosfwd>

class CollectedDataBase : public CCoordSubset {
public:
    static constexpr std::uint8_t kStringTag = 0xE0;
    static constexpr std::uint16_t kHeaderVersion = 5;
    static constexpr std::uint8_t kDefaultModelCode = 0x20;

    // A section of `sample`'s document.
    explicit CollectedDataBase(CCoordSubset* sample);
    // A document on its own file.
    CollectedDataBase(const CFileSpec& spec, std::int32_t mode);

    // Header members back to their defaults.
    void ResetHeader();
    // Tag, header version 5, then the members (see the record's documentation in the README).
    bool WriteHeader(std::ostream& out) const;
    // Header versions 1 (untagged) to 5; the stream's state.
    bool ReadHeader(std::istream& in);

    // The model code as a letter: below 32 from 'A' on, 127 and above 'Z'.
    char16_t GetModelCode() const;
    std::uint8_t GetModelCodeByte() const { return m_modelCode; }
    void SetModelCode(std::uint8_t code) { m_modelCode = code; }
    std::uint16_t GetInstrumentNumber() const { return m_instrumentNumber; }
    void SetInstrumentNumber(std::uint16_t number) { m_instrumentNumber = number; }
    std::uint16_t GetPortNumber() const { return m_portNumber; }
    void SetPortNumber(std::uint16_t port) { m_portNumber = port; }
    const CStr& GetModelId() const { return m_modelId; }
    void SetModelId(const CStr& id) { m_modelId = id; }
    const CStr& GetAuxiliaryText() const { return m_auxiliaryText; }
    void SetAuxiliaryText(const CStr& text) { m_auxiliaryText = text; }
    const CStr& GetSerialNumber() const { return m_serialNumber; }
    void SetSerialNumber(const CStr& serial) { m_serialNumber = serial; }
    const CStr& GetHeaderText() const { return m_headerText; }
    void SetHeaderText(const CStr& text) { m_headerText = text; }
    const CStr& GetHeaderNote() const { return m_headerNote; }
    void SetHeaderNote(const CStr& note) { m_headerNote = note; }
    std::uint16_t GetOptionFlag() const { return m_optionFlag; }
    void SetOptionFlag(std::uint16_t flag) { m_optionFlag = flag; }
    virtual const CTimeStamp& GetStartTime() const { return m_startTime; }
    virtual const CTimeStamp& GetEndTime() const { return m_endTime; }
    void SetStartTime(std::int64_t utcSeconds) { m_startTime.SetFromTime64(utcSeconds); }
    void SetEndTime(std::int64_t utcSeconds) { m_endTime.SetFromTime64(utcSeconds); }
    // The local date-time texts; empty for an unset stamp. One shared text per accessor, valid
    // until the next call.
    const CStr& GetStartTimeText() const;
    const CStr& GetEndTimeText() const;
    // The stamp values and the stamp time of another object.
    void SetStamp(const CollectedDataBase& other);
    const std::array<std::uint32_t, 2>& GetStampValues() const { return m_stampValues; }
    void SetStampValues(std::uint32_t first, std::uint32_t second) { m_stampValues = {first, second}; }
    const CTimeStamp& GetStampTime() const { return m_stampTime; }
    bool IsWriteRefused() const { return m_writeRefused; }

    // The sample base's names of the same members.
    const CTimeStamp& GetTimeStamp1() const { return GetStartTime(); }
    const CTimeStamp& GetTimeStamp2() const { return GetEndTime(); }
    void SetTimeStamp1(std::int64_t utcSeconds) { SetStartTime(utcSeconds); }
    void SetTimeStamp2(std::int64_t utcSeconds) { SetEndTime(utcSeconds); }
    const CStr& GetTimeText1() const { return GetStartTimeText(); }
    const CStr& GetTimeText2() const { return GetEndTimeText(); }
    std::uint8_t GetPortByte() const { return m_modelCode; }
    void SetPortByte(std::uint8_t port) { m_modelCode = port; }
    std::uint16_t GetWord1() const { return m_instrumentNumber; }
    void SetWord1(std::uint16_t value) { m_instrumentNumber = value; }
    std::uint16_t GetWord2() const { return m_optionFlag; }
    void SetWord2(std::uint16_t value) { m_optionFlag = value; }
    void MarkWord2() { m_optionFlag = 1; }
    const CStr& GetText() const { return m_serialNumber; }
    void SetText(const CStr& text) { m_serialNumber = text; }

    // Own key: 0 while this object holds the file with access mode 3 to 7, else 1; other keys 2.
    EVHIResponse IsFileFree(const SFileKey& key, std::int32_t value) override;
    // The section into `file` (a file the object does not hold is attached for the write and
    // released after); through SaveMerged when another holder refuses the write or the object
    // was refused writing when made. The write's answer: 0 when nothing was written.
    int SaveToFile(CSubsetFile* file) override;
    // Writes the section after merging it with what the file holds; nonzero when written.
    virtual int SaveMerged(CSubsetFile* file) = 0;
    // Reads the section again from its file.
    int RereadSection();

protected:
    // The member tables (built above this library) name the header members.
    friend void RegisterCollectedDataDescriptors();

    // Asks the other holders whether this section may be written, when the file is held with
    // access mode 3, 5 or 6; a refusal marks the object for its life. Subclasses call it once
    // their section has been read.
    void CheckWriteRefused();

    std::uint8_t m_modelCode = kDefaultModelCode;
    std::uint16_t m_instrumentNumber = 0;
    std::uint16_t m_portNumber = 0;
    CStr m_modelId;
    CStr m_auxiliaryText;
    CStr m_serialNumber;
    CStr m_headerText;
    CStr m_headerNote;
    std::uint16_t m_optionFlag = 0;
    CTimeStamp m_startTime;
    CTimeStamp m_endTime;
    std::array<std::uint32_t, 2> m_stampValues{};
    CTimeStamp m_stampTime;
    bool m_writeRefused = false;
};
