#pragma once
// The analysis monitor: the wizard state that sends a schedule's step-record program to a unit
// and follows the run to its end. Its state observer answers the unit's prompts and notices the
// run's end; its data-set observer fetches the recorded points block by block; its log
// observer follows the unit's run-log position. The subclass builds the program, stores the
// points and hears of each stage through the hooks.

#include "editor/wizard/CWizzardState.h"
#include "foundation/CDebugShowState.h"
#include "foundation/CSoftTimer.h"
#include "foundation/CStopwatch.h"
#include "foundation/CStr.h"
#include "link/CScrCommTransport.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>

class CAnalysisSamplesData;
class CInstConfigBase;
class CScrAnlMon;
class CModelessOwner;
class CScrScriptDVL;
class CVHFormDialog;

// How a prompt answers the unit.
class CScrPromptAnswer {
public:
    virtual ~CScrPromptAnswer() = default;
    virtual void OnPromptAcknowledged() = 0;      // request 4
    virtual void OnPromptValue(double value) = 0;  // request 5
    virtual void OnPromptCancelled() = 0;          // request 9
};

class CScrAnlMonCtrl : public CScrStateNotify, public CScrPromptAnswer {
public:
    static constexpr std::uint32_t kFinishDelay = 2000;

    CScrAnlMonCtrl(CScrAnlMon& monitor, int scriptKind);
    ~CScrAnlMonCtrl() override;

    void OnStateCode(std::int8_t code) override;
    void OnPausedChanged(bool paused) override;
    void OnGroup1(bool active, std::uint8_t byte, std::uint16_t number) override;
    void OnGroup2(bool active, std::uint16_t parameter) override;

    void OnPromptAcknowledged() override;
    void OnPromptValue(double value) override;
    void OnPromptCancelled() override;

    void ClosePrompts();
    CVHFormDialog* GetWaitPrompt() const;
    CVHFormDialog* GetDataPrompt() const;
    bool IsFinishing() const { return m_Finish.IsActive(); }
    // A new run: the state part may finish once again.
    void Rearm() { m_bStateDone = false; }

private:
    void Close(std::unique_ptr<CModelessOwner>& prompt);

    CScrAnlMon& m_Monitor;
    int m_nKind;
    std::unique_ptr<CModelessOwner> m_pWait;
    std::unique_ptr<CModelessOwner> m_pData;
    CSoftTimer m_Finish;
    bool m_bStateDone = false;
};

class CScrAnlMonTable : public CScrDataNotify {
public:
    static constexpr unsigned kSets = 128;
    static constexpr std::uint32_t kPartialAge = 5000;
    // A request unanswered this long is sent again.
    static constexpr std::uint32_t kRequestTimeout = 5000;
    enum : int { kIdle = 0, kRunning = 1, kFinishing = 2 };

    explicit CScrAnlMonTable(CScrAnlMon& monitor);

    void OnEntry(unsigned index, std::uint16_t first, std::uint16_t end, std::uint16_t points) override;
    void OnBlock(const CScrBlockView& block) override;

    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    void Plan();
    bool IsPending() const { return m_bPending; }
    std::uint16_t GetPendingSet() const { return m_PendingSet; }
    std::uint16_t GetPendingBlock() const { return m_PendingBlock; }

    // The five counters of each set, in the order they are stored.
    std::array<std::uint16_t, kSets> endBlock{}, firstBlock{}, pointsInCurrent{}, nextBlock{}, pointsRead{};

    void RestartStopwatches();
    void Read(std::istream& in);
    void Write(std::ostream& out) const;

private:
    void Request(unsigned set, std::uint16_t block);

    CScrAnlMon& m_Monitor;
    int m_nMode = kIdle;
    std::uint16_t m_PendingSet = 0, m_PendingBlock = 0;
    bool m_bPending = false;
    std::array<CStopwatch, kSets> m_Ages;
    CSoftTimer m_Retry;
    CSoftTimer m_Resend;
};

class CScrAnlMonLog : public CScrDataNotify {
public:
    enum : int { kIdle = 0, kRunning = 1, kFinishing = 2 };

    explicit CScrAnlMonLog(CScrAnlMon& monitor) : m_Monitor(monitor) {}

    void OnRecordCounts(std::uint16_t first, std::uint16_t end) override;
    void OnRecordType(std::uint16_t index) override;

    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    void StartFinishing();

    std::uint16_t latest = 0, seen = 0;

    void Read(std::istream& in);
    void Write(std::ostream& out) const;

private:
    void Finish();

    CScrAnlMon& m_Monitor;
    int m_nMode = kIdle;
};

class CScrAnlMon : public CWizzardState, public CDebugShowStateItem {
public:
    static constexpr std::uint32_t kProgramCapacity = 1024000;
    static constexpr std::uint32_t kEndDelay = 2000, kEndPoll = 1000;

    CScrAnlMon(CWizzardHandler* wizard, CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> config,
               std::shared_ptr<CAnalysisSamplesData> samples);
    ~CScrAnlMon() override;

    void Enter() override;
    // Re-attaches to a run the unit is still doing; false when it runs none.
    virtual bool Resume();
    void Read(std::istream& in) override;
    void Write(std::ostream& out) override;

    // Hooks, in the order the subclass provides them.
    virtual CStr GetPromptCaption() = 0;
    virtual CStr GetPromptText(std::uint8_t byte, std::uint16_t number) = 0;
    // False: there is nothing to send.
    virtual bool BuildProgram(CScrScriptDVL& buffer) = 0;
    virtual std::uint16_t GetStepCount() = 0;
    virtual void OnRunStarted() = 0;
    virtual std::uint16_t OnRunEnding() = 0;
    virtual void OnRunInfo() = 0;
    virtual void OnDataPoints(const CScrBlockView& reply, std::uint16_t firstNew) = 0;
    virtual void OnLogStarted() = 0;
    virtual void OnLogFinished() = 0;
    virtual void OnRunFinished() = 0;
    virtual CStr GetDataPromptText(std::uint16_t step, std::uint16_t parameter);
    // An opened prompt of the step's own, or none for the standard one.
    virtual std::unique_ptr<CModelessOwner> CreateDataPrompt(CScrPromptAnswer* observer, std::uint16_t step,
                                                         std::uint16_t parameter, const CStr& caption);
    virtual void OnPauseChanged(bool paused);
    virtual void RefreshSamples();
    virtual void SetSampleState(std::int32_t position, std::uint16_t state);
    // The values per point the set's replies must carry; -1: any.
    virtual int GetDataSetValueCount(unsigned set) { (void)set; return -1; }

    // CDebugShowStateItem
    const CStr& GetName() const override { return m_Name; }
    void WriteStatus(std::ostream& out) override;

    // One run part finished (state, data sets or log).
    void PartFinished();
    void OnUnitState(std::int8_t state);

    CScrCommTransport* GetTransport() const { return m_pTransport; }
    const std::shared_ptr<CInstConfigBase>& GetConfig() const { return m_pConfig; }
    const std::shared_ptr<CAnalysisSamplesData>& GetSamples() const { return m_pSamples; }
    std::uint16_t GetBusyCount() const { return m_BusyCount; }
    int GetLastState() const { return m_nLastState; }
    CScrAnlMonCtrl& GetControl() { return m_Control; }
    CScrAnlMonTable& GetTable() { return m_Table; }
    CScrAnlMonLog& GetLog() { return m_Log; }

private:
    void OnEndTimer();

    CScrCommTransport* m_pTransport;
    std::shared_ptr<CInstConfigBase> m_pConfig;
    std::shared_ptr<CAnalysisSamplesData> m_pSamples;
    CStr m_Name;
    std::uint16_t m_BusyCount = 0;
    int m_nLastState = 0;
    CSoftTimer m_EndTimer;
    CScrAnlMonCtrl m_Control;
    CScrAnlMonTable m_Table;
    CScrAnlMonLog m_Log;
};
