/*
 * A small report type with mostly fixed answers, whose optional counter shows a test how many
 * instances made through its constructor are still alive.
 */
#pragma once
// A report type for tests: an identifier, a value that its stream keeps, clones that can fail.

#include "report/model/CReportTypeBase.h"

#include <functional>

class TestReportType : public CReportTypeBase {
public:
    // The counter belongs to the caller and must outlive the object and its clones; null turns
    // counting off.
    explicit TestReportType(ReportID id, int optionFlag = 0, int* alive = nullptr)
        : CReportTypeBase(optionFlag), m_id(id), m_alive(alive) {
        if (m_alive) ++*m_alive;
    }
    ~TestReportType() override {
        if (m_alive) --*m_alive;
    }

    std::uint16_t GetSubsetId() const override { return 900; }
    void Reset() override { value = 0; }
    CStr GetClassName() const override { return u"TestReportType"; }
    CStr GetReportName() const override { return u"Test report"; }
    std::uint16_t GetPartCount() const override { return 1; }
    std::uint16_t GetOptionsDialogId() const override { return 1234; }
    ReportID GetReportId() const override { return m_id; }
    CStr GetInteractiveCaptionText() const override { return u"Plot"; }
    // The caller owns the copy, which shares the counter and takes over value but not failClone,
    // so a clone can itself be cloned.
    CReportTypeBase* Clone(CCoordSubset* owner) const override {
        (void)owner;
        if (failClone) return nullptr;
        auto* copy = new TestReportType(m_id, GetOptionFlagIndex(), m_alive);
        copy->value = value;
        return copy;
    }

    int value = 0;
    bool failClone = false;

private:
    ReportID m_id;
    int* m_alive;
};
