#pragma once
// The unit's manual status as its views and controllers see it: the source keeps the last
// 192-byte record, works out which of its 23 items changed and tells every attached sink, item
// by item, in attach order. A sink attached later hears every item at once. Sinks may detach
// while being told; the round goes on with the others.
//
// Items: 0-5 port valves, 6-11 port heaters, 12 both pressures, 13 the gauge pressure, 14 the
// servo, 15-17 valves 8, 7 and 6, 18 and 19 the unit's quick-start and stop events (on their
// rising edge only), 20-22 the unit flags.

#include "link/CComDVLManFE.h"

#include <cstdint>
#include <vector>

class CManualDVLSrc;

class CManualDVLSnk : public CComDVLManTypes {
public:
    struct SServo {
        float value = 0.0f;  // negative values are given as 0
        std::uint32_t enabled = 0;
    };

    CManualDVLSnk() = default;
    virtual ~CManualDVLSnk();
    CManualDVLSnk(const CManualDVLSnk&) = delete;
    CManualDVLSnk& operator=(const CManualDVLSnk&) = delete;

    virtual void OnPressures(float secondPressure, float gaugePressure) { (void)secondPressure, (void)gaugePressure; }
    virtual void OnGaugePressure(float pressure) { (void)pressure; }
    virtual void OnServo(const SServo* servo) { (void)servo; }
    // Port valves 0..5, and valves 8, 7 and 6.
    virtual void OnValve(int valve, bool open) { (void)valve, (void)open; }
    virtual void OnPortHeater(int port, bool on, double setPoint, double rate, double reading) {
        (void)port, (void)on, (void)setPoint, (void)rate, (void)reading;
    }
    virtual void OnEventA(const std::vector<int>& markedPorts) { (void)markedPorts; }
    virtual void OnEventB(const std::vector<int>& markedPorts) { (void)markedPorts; }
    virtual void OnUnitFlag(int index, bool value) { (void)index, (void)value; }
    virtual void OnChangesDone() {}
    virtual void OnRecord(const std::uint8_t* record192) { (void)record192; }

    void Attach(CManualDVLSrc* source);
    void Detach();
    CManualDVLSrc* GetSource() const { return m_pSource; }

private:
    friend class CManualDVLSrc;
    CManualDVLSrc* m_pSource = nullptr;
};

class CManualDVLSrc : public CComDVLManTypes {
public:
    // `channel` may be null (a source that only distributes, as in a test); `initial` may be null
    // (an all-zero record).
    CManualDVLSrc(CComDVLManFE* channel, const std::uint8_t* initial);
    ~CManualDVLSrc();
    CManualDVLSrc(const CManualDVLSrc&) = delete;
    CManualDVLSrc& operator=(const CManualDVLSrc&) = delete;

    void Distribute(const std::uint8_t* record192);
    const Record& GetRecord() const { return m_Record; }
    CComDVLManFE* GetChannel() const { return m_pChannel; }
    std::size_t GetSinkCount() const { return m_Sinks.size(); }

    // The manual commands of the unit's widgets and controllers; false without a channel or
    // when the command was not taken.
    bool OpenValve(std::uint32_t valve);
    bool CloseValve(std::uint32_t valve);
    bool ThirdListValve(std::uint32_t valve);
    bool SetPortHeater(std::uint32_t port, bool on, float setPoint, float rate);
    bool SetServo(bool enabled, float value);
    bool SendValveList(const std::vector<std::uint32_t>& ports, bool withValve6, bool withValve7);

    // The record's fields.
    static std::uint32_t Long(const Record& r, std::uint32_t offset);
    static float Float(const Record& r, std::uint32_t offset);
    static bool Flag(const Record& r, std::uint32_t offset) { return Long(r, offset) != 0; }

private:
    friend class CManualDVLSnk;
    void AddSink(CManualDVLSnk* sink);
    void RemoveSink(CManualDVLSnk* sink);
    void Tell(CManualDVLSnk* sink, unsigned item) const;
    std::vector<int> MarkedPorts() const;
    // Calls `call` for every sink in attach order, surviving detaches during the round.
    template <class Call>
    void ForEachSink(Call call);

    CComDVLManFE* m_pChannel;
    std::vector<CManualDVLSnk*> m_Sinks;
    CManualDVLSnk* m_pNotifying = nullptr;
    std::size_t m_uiNotifying = 0;
    Record m_Record{};
};
