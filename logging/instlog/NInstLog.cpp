/*
 * Keeps the process-wide registry of event descriptors and decides which stored events a query
 * filter lets through. Descriptors are registered once and then found by category or by type code
 * and variant; a failed descriptor lookup gives a shared default, not null. A filter compiles its
 * number expression once in SetNumberExpression, and Accepts then applies it to one event at a
 * time.
 */
#include "logging/instlog/NInstLog.h"

#include "logging/instlog/InstLogViewSettings.h"

#include <boost/regex.hpp>

#include <limits>
#include <map>
#include <stdexcept>
#include <string>

namespace NInstLog {

namespace {

struct Registries {
    std::map<int, std::pair<int, int>> typeOfCategory;
    std::map<std::pair<int, int>, EventDescPtr> descs;
};

// Built on first call, so descriptors can be registered even while other static objects are still
// being initialised.
Registries& Registry() {
    static Registries registries;
    return registries;
}

CTimeStamp BlankStamp() {
    CTimeStamp stamp;
    stamp.Clear();
    return stamp;
}

} // namespace

const EventDescPtr& DefaultEventDesc() {
    static const EventDescPtr desc = std::make_shared<const SEventDesc>();
    return desc;
}

EventDescPtr MakeCategoryDesc(int category) {
    auto desc = std::make_shared<SEventDesc>();
    desc->category = category;
    desc->typeCode = category;
    desc->variant = 1;
    desc->nameId = 2820 + category;
    return desc;
}

void RegisterEventDesc(const EventDescPtr& desc) {
    if (!desc) return;
    Registries& r = Registry();
    // The two maps keep their first entries independently: a second descriptor of the same
    // category with another type code is found by type, while the category still leads to the
    // first.
    r.typeOfCategory.emplace(desc->category, std::make_pair(desc->typeCode, desc->variant));
    r.descs.emplace(std::make_pair(desc->typeCode, desc->variant), desc);
}

std::pair<int, int> RegisteredTypeOfCategory(int category) {
    const auto& map = Registry().typeOfCategory;
    auto it = map.find(category);
    return it == map.end() ? std::make_pair(0, 0) : it->second;
}

EventDescPtr FindRegisteredEventDesc(int typeCode, int variant) {
    const auto& descs = Registry().descs;
    if (variant < 0) {
        // Keys sort by type code, then variant, so this lands on the type's lowest variant. If the
        // type is absent it lands on a later type or the end, hence the check below.
        auto it = descs.lower_bound({typeCode, INT32_MIN});
        if (it != descs.end() && it->first.first == typeCode) return it->second;
        return DefaultEventDesc();
    }
    auto it = descs.find({typeCode, variant});
    return it == descs.end() ? DefaultEventDesc() : it->second;
}

std::vector<EventDescPtr> RegisteredEventDescs() {
    std::vector<EventDescPtr> out;
    for (const auto& [key, desc] : Registry().descs) out.push_back(desc);
    return out;
}

bool SEventValue::operator==(const SEventValue& other) const {
    if (columnId != other.columnId || kind != other.kind || text != other.text) return false;
    if (number.has_value() != other.number.has_value()) return false;
    // Both sides agree on has_value here, so an empty number means both are empty. Only the
    // numeric values are compared.
    return !number || number->Get() == other.number->Get();
}

SEvent::SEvent() : desc(DefaultEventDesc()), time(BlankStamp()) {}

// A null descriptor is replaced by the default one, because GetTypeCode dereferences desc without
// a test.
SEvent::SEvent(EventDescPtr d, CStr t, std::vector<SEventValue> v, const CTimeStamp& stamp)
    : desc(d ? std::move(d) : DefaultEventDesc()), text(std::move(t)), values(std::move(v)), time(stamp) {}

bool SEvent::operator==(const SEvent& other) const {
    return desc == other.desc && text == other.text && values == other.values && time == other.time;
}

void CObserver::OnEvent(const SEvent&, bool) {}

SEventFilter::SEventFilter() : from(BlankStamp()), to(BlankStamp()) {}

// The operator types the expression. A backtracking matcher without bounds can take years on a
// few characters ("(.*)*x", thirty "*"): this one gives up with an error past a bounded effort.
struct SEventFilter::SNumberExpression {
    boost::regex expression;
};

CStr SEventFilter::SetNumberExpression(const CStr& expression) {
    // Set before compiling, so that a refused expression leaves the flag on with no compiled
    // object. Accepts then rejects every event instead of falling back to the code list.
    m_numberExpression = true;
    m_expression.reset();
    const std::string text = expression.ToUtf8();
    try {
        // Thrown inside the try so that an overlong number takes the same refusal path as a syntax
        // error.
        if (!ExpressionNumbersWithinLimit(text)) throw boost::regex_error(boost::regex_constants::error_brace);
        auto compiled = std::make_shared<SNumberExpression>();
        compiled->expression.assign(text, boost::regex::ECMAScript);
        // The longest decimal text of a type code costs the most: an expression too costly to
        // match it is refused here, once, rather than failing record by record.
        (void)boost::regex_search(std::to_string(std::numeric_limits<std::int32_t>::min()), compiled->expression);
        m_expression = std::move(compiled);
    } catch (const std::exception& error) {
        return CStr::FromUtf8(error.what());
    }
    return CStr();
}

void SEventFilter::ClearNumberExpression() {
    m_numberExpression = false;
    m_expression.reset();
}

bool SEventFilter::Accepts(int typeCode, const CTimeStamp& time) const {
    if (!from.IsUnset() && time.ToTime64() < from.ToTime64()) return false;
    if (!to.IsUnset() && time.ToTime64() > to.ToTime64()) return false;
    // An empty code list rejects everything, even with an expression set. With an expression, the
    // list only has to be non-empty; its codes are not compared.
    if (codes.empty()) return false;
    if (m_numberExpression) {
        if (!m_expression) return false;
        try {
            return boost::regex_search(std::to_string(typeCode), m_expression->expression);
        } catch (const std::runtime_error&) {
            return false;  // beyond the matcher's bound for this text
        }
    }
    for (std::int32_t code : codes) {
        if (code == typeCode) return true;
        // With kMessagesAndAbove in the list, type codes 2, 5 and 9 pass, while 3 and 4 need their
        // own entries.
        if (code == kMessagesAndAbove && (typeCode == kMessage || typeCode > kConductivity)) return true;
    }
    return false;
}

} // namespace NInstLog

CFileSpec NInstLog::CUnit::GetStateFile() const { return CFileSpec(); }
