#pragma once
// Told when the report style changes (NotifyReportStyleChanged). Registered for its whole life.

class CReportDefaultsNotify {
public:
    CReportDefaultsNotify();
    virtual ~CReportDefaultsNotify();
    CReportDefaultsNotify(const CReportDefaultsNotify&) = delete;
    CReportDefaultsNotify& operator=(const CReportDefaultsNotify&) = delete;

    virtual void OnReportStyleChanged() = 0;
};

// Tells every registered listener, in address order; one that a listener removes meanwhile is
// not told.
void NotifyReportStyleChanged();
