#pragma once
// A unit's event log: event types, events, query filters and the interfaces through which the
// log, its storage, its views and the unit they belong to meet.

#include "foundation/CStr.h"
#include "foundation/CTimeStamp.h"
#include "foundation/TFormattedNumeric.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CFileSpec;
class CInstLogView;
namespace ui {
class Window;
struct Rect;
}

namespace NInstLog {

// Event categories; code 7 in a filter stands for messages and every code above 4.
enum : int {
    kAnalysis = 0,
    kCalibration = 1,
    kMessage = 2,
    kService = 3,
    kConductivity = 4,
    kOther = 5,
    kCategoryCount = 6,
    kMessagesAndAbove = 7,
};

// Describes one event type; shared and never changed after creation.
struct SEventDesc {
    int category = 0;
    int typeCode = 0;
    int variant = 0;
    int nameId = 0;
    const TNumericDesc<double>* valueUnit = nullptr;
    int displayClass = 0;  // 2: views do not show the type live
    std::vector<int> valueColumns;

    bool IsSameType(const SEventDesc& other) const {
        return typeCode == other.typeCode && variant == other.variant;
    }
};
using EventDescPtr = std::shared_ptr<const SEventDesc>;

// The descriptor of a failed lookup: every field 0 or empty.
const EventDescPtr& DefaultEventDesc();
// Category n: (n, n, 1, 2820 + n, none, 0, empty).
EventDescPtr MakeCategoryDesc(int category);

// Adds the descriptor to the process-wide registries; a key already present keeps its first entry.
void RegisterEventDesc(const EventDescPtr& desc);
// The registered (type code, variant) of a category, or (0, 0).
std::pair<int, int> RegisteredTypeOfCategory(int category);
// The registered descriptor; for a variant below 0 the one of the type code with the lowest
// variant; otherwise the default descriptor.
EventDescPtr FindRegisteredEventDesc(int typeCode, int variant);
// Every registered descriptor, by type code, then variant.
std::vector<EventDescPtr> RegisteredEventDescs();

struct SEventValue {
    enum Kind { kNumber = 0, kText = 1 };
    int columnId = 0;
    Kind kind = kNumber;
    std::optional<TFormattedNumeric<double>> number;
    CStr text;

    bool operator==(const SEventValue& other) const;
};

struct SEvent {
    SEvent();
    SEvent(EventDescPtr desc, CStr text, std::vector<SEventValue> values, const CTimeStamp& time);

    int GetTypeCode() const { return desc->typeCode; }
    // Same descriptor object, and equal texts, values and time stamps.
    bool operator==(const SEvent& other) const;
    bool operator!=(const SEvent& other) const { return !(*this == other); }

    EventDescPtr desc;
    CStr text;
    std::vector<SEventValue> values;
    CTimeStamp time;
};

class SEventFilter {
public:
    SEventFilter();

    // The test a stored event must pass: inclusive time bounds (an unset stamp is no bound),
    // then the expression or the code list.
    bool Accepts(int typeCode, const CTimeStamp& time) const;

    // Compiles the expression matched against the type code's decimal text and sets the
    // number-expression flag; an expression that does not compile, holds a number longer than
    // any event number or count (`ExpressionNumbersWithinLimit`), or whose matching would not end
    // in reasonable time, accepts nothing. Answers why it was refused (empty when compiled).
    CStr SetNumberExpression(const CStr& expression);
    void ClearNumberExpression();
    bool HasNumberExpression() const { return m_numberExpression; }

    CTimeStamp from;
    CTimeStamp to;
    std::vector<std::int32_t> codes;
    bool newestFirst = true;
    std::vector<std::int64_t> eventIds;  // carried for callers; the test does not use them

private:
    struct SNumberExpression;
    bool m_numberExpression = false;
    std::shared_ptr<const SNumberExpression> m_expression;
};

// What the log reads of its unit: name, number, hardware folder and the keys of its section.
class CUnit {
public:
    virtual ~CUnit() = default;
    virtual CStr GetName() const = 0;
    virtual int GetUnitNumber() const = 0;
    // The folder of the unit's own files.
    virtual CStr GetHardwareFolder() const = 0;
    // A key of the unit's section; an empty value stays empty.
    virtual CStr ReadUnitKey(const CStr& key, const CStr& defaultText) const = 0;
    virtual void WriteUnitKey(const CStr& key, const CStr& value) = 0;
    // The unit's state file, where its views keep their settings; none by default.
    virtual CFileSpec GetStateFile() const;
};

class CObserver {
public:
    virtual ~CObserver() = default;
    virtual void OnEvent(const SEvent& event, bool notify);
};

class CIteratorImpl {
public:
    virtual ~CIteratorImpl() = default;
    virtual void Next() = 0;
    virtual bool IsEnd() const = 0;
    // The default event at the end.
    virtual const SEvent& Current() const = 0;
};
using IteratorPtr = std::shared_ptr<CIteratorImpl>;

// The storage of a log.
class CData : public CObserver {
public:
    virtual CFileSpec GetFileSpec(const CUnit& unit) const = 0;
    // The open-log notification; storage that keeps one file per unit ignores it.
    virtual void OpenLogFile(const CFileSpec& spec) = 0;
    // A maximum of 0 or less means no limit.
    virtual IteratorPtr CreateIterator(int maximum, const SEventFilter& filter) = 0;
    virtual void WriteEvent(const SEvent& event, bool notify) = 0;
};

class CInstLogBase;

class CViewFactory {
public:
    virtual ~CViewFactory() = default;
    virtual CInstLogView* CreateView(const std::shared_ptr<CInstLogBase>& log, ui::Window* parent,
                                     const ui::Rect& placement) = 0;
};

class CConfig {
public:
    virtual ~CConfig() = default;
    virtual std::weak_ptr<CViewFactory> GetViewFactory(int index) const = 0;
    virtual std::weak_ptr<CData> GetData() const = 0;
    virtual std::pair<int, int> GetTypeOfCategory(int category) const = 0;
    virtual void GetEventDescs(std::vector<EventDescPtr>& out) const = 0;
    virtual std::shared_ptr<CUnit> GetInstrumentConfig() const = 0;
    virtual EventDescPtr FindEventDesc(int typeCode, int variant) const = 0;
};

class CInstLogBase {
public:
    virtual ~CInstLogBase() = default;
    virtual void LogValues(const EventDescPtr& desc, const CTimeStamp& time, const std::vector<double>& data,
                           bool notify) = 0;
    virtual void LogEvent(int typeCode, const CTimeStamp& time, const CStr& text, bool notify) = 0;
    virtual void Query(IteratorPtr& out, int maximum, const SEventFilter& filter) = 0;
    virtual void GetEventDescs(std::vector<EventDescPtr>& out) const = 0;
    virtual void AddObserver(CObserver* observer) = 0;
    virtual void RemoveObserver(CObserver* observer) = 0;
};

} // namespace NInstLog
