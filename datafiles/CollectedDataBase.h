#pragma once
// The collected-data section of a sample, as far as the sample base forwards its members: two
// time stamps, a port byte, two 16-bit values and a text. The sample file completes it.

#include "datafiles/CCoordSubset.h"
#include "foundation/CStr.h"
#include "foundation/CTimeStamp.h"

#include <cstdint>

class CollectedDataBase : public CCoordSubset {
public:
    explicit CollectedDataBase(CCoordSubset* sample);

    virtual const CTimeStamp& GetTimeStamp1() const { return m_time1; }
    virtual const CTimeStamp& GetTimeStamp2() const { return m_time2; }
    void SetTimeStamp1(std::int64_t utcSeconds) { m_time1.SetFromTime64(utcSeconds); }
    void SetTimeStamp2(std::int64_t utcSeconds) { m_time2.SetFromTime64(utcSeconds); }
    // The local date-time texts; empty for an unset stamp. One shared text per stamp, valid
    // until the next call.
    const CStr& GetTimeText1() const;
    const CStr& GetTimeText2() const;

    std::uint8_t GetPortByte() const { return m_port; }
    void SetPortByte(std::uint8_t port) { m_port = port; }
    std::uint16_t GetWord1() const { return m_word1; }
    void SetWord1(std::uint16_t value) { m_word1 = value; }
    std::uint16_t GetWord2() const { return m_word2; }
    void SetWord2(std::uint16_t value) { m_word2 = value; }
    void MarkWord2() { m_word2 = 1; }
    const CStr& GetText() const { return m_text; }
    void SetText(const CStr& text) { m_text = text; }

protected:
    CTimeStamp m_time1;
    CTimeStamp m_time2;
    std::uint8_t m_port = 0;
    std::uint16_t m_word1 = 0;
    std::uint16_t m_word2 = 0;
    CStr m_text;
};
