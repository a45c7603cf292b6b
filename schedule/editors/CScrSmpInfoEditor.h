#pragma once
// The schedule's sample information page: test and operator, the name text of unique file
// names (two characters), the confirm flag and the count, a log entry, the method of another
// schedule and the main window's command 1000.

#include "dataeditors/SmpInfoEditorBase.h"

class CFileSpec;
class CScrSample;
class CScrSampleInfo;
struct zEvent;

class CScrSmpInfoEditor : public SmpInfoEditorBase {
public:
    enum : int {
        kLogEntryButton = 1664,
        kLoadButton = 1661,
        kCommandButton = 1663,
        kNameText = 504,
        kConfirmBox = 1669,
        kCountField = 1670,
        kCountLabel = 1671,
    };
    static constexpr unsigned kMainCommand = 1000;

    CScrSmpInfoEditor(CScrSampleInfo* info, CScrSample* schedule, CContainer* container);

    // The sample information, conditions and report options of another schedule.
    bool LoadFrom(const CFileSpec& file);
    CScrSampleInfo* GetScrInformation() const { return m_info; }

private:
    int OnLogEntry(zEvent*);
    int OnLoad(zEvent*);
    int OnCommand(zEvent*);

    CScrSampleInfo* m_info;
    CScrSample* m_schedule;
};
