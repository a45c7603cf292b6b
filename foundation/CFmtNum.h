#pragma once
// Numbered messages with numbers: a message code maps through code ranges to a template whose
// square-bracket tokens print the next number ("[SEC]", "[2]") or hand it to a registered
// converter ("[PR2]"). The numbers consumed are recorded, so that a logged message renders
// again later, in the units then in force, from its code and recorded arguments alone.

#include "foundation/CStr.h"
#include "foundation/QuantityTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CUnitsContext;

namespace CFmtNum {

using ContextPtr = std::shared_ptr<CUnitsContext>;

struct SExpandResult {
    CStr text;
    double value = 0;  // the value to record
};

struct SMessageArg {
    SMessageArg(double number) : isNumber(true), value(number) {}  // NOLINT: numbers pass as arguments
    explicit SMessageArg(const CStr& text) : isNumber(false), text(text) {}

    bool IsNumber() const { return isNumber; }
    double GetValue() const { return isNumber ? value : 0.0; }
    CStr GetText() const { return isNumber ? CStr() : text; }

    bool isNumber;
    double value = 0;
    CStr text;
};

// A converter registered under a token name.
class CExpandType {
public:
    virtual ~CExpandType() = default;
    virtual SExpandResult FormatValue(double x) const;
    virtual SExpandResult FormatValueIn(const ContextPtr& context, double x) const;
    virtual CStr GetText() const;
    virtual CStr GetTextIn(const ContextPtr& context) const;
    virtual bool TakesValue() const = 0;
    virtual bool UsesContext() const = 0;
    // 0 records the consumed value, 1 the produced text, anything else nothing.
    virtual int32_t GetArgKind() const = 0;
    // The program-wide instance of the converter's class.
    virtual std::shared_ptr<CExpandType> GetShared() const = 0;
};

// Prints the number as quantity type D.
template <class D>
class TBasicConverter : public CExpandType {
public:
    SExpandResult FormatValue(double x) const override { return {D(x).Format(), x}; }
    bool TakesValue() const override { return true; }
    bool UsesContext() const override { return false; }
    int32_t GetArgKind() const override { return 0; }
    std::shared_ptr<CExpandType> GetShared() const override {
        static const auto instance = std::make_shared<TBasicConverter<D>>();
        return instance;
    }
};

// Prints the unit label of quantity type D, taking no number.
template <class D>
class TBasicUnitsConverter : public CExpandType {
public:
    CStr GetText() const override { return D().GetUnitLabel(); }
    bool TakesValue() const override { return false; }
    bool UsesContext() const override { return false; }
    int32_t GetArgKind() const override { return 2; }
    std::shared_ptr<CExpandType> GetShared() const override {
        static const auto instance = std::make_shared<TBasicUnitsConverter<D>>();
        return instance;
    }
};

// The expanded text and the arguments it consumed.
struct SExpandedMessage {
    SExpandedMessage(int32_t code, const std::vector<double>& values, const ContextPtr& context = {});
    SExpandedMessage(int32_t code, const std::vector<SMessageArg>& args, const ContextPtr& context = {});

    std::vector<SMessageArg> args;
    CStr text;
};

} // namespace CFmtNum

// Stores the converter's shared instance under the upper-cased name; a name already present
// keeps its converter.
void RegisterExpandType(const CStr& name, const CFmtNum::CExpandType& converter);
// Codes first <= code < end use string ids from firstStringId on. With no ranges at all the
// code is the string id itself.
void AddMessageCodeRange(int32_t firstCode, int32_t endCode, int32_t firstStringId);

CStr ExpandMessage(int32_t code, std::size_t valueCount, const double* values, const CFmtNum::ContextPtr& context,
                   std::vector<CFmtNum::SMessageArg>& args);
CStr RenderMessage(int32_t code, const std::vector<CFmtNum::SMessageArg>& args, const CFmtNum::ContextPtr& context);

// For tests: an empty converter registry and code table, and templates from `templates`
// instead of the resource library, while it lives.
class ScopedMessageTables {
public:
    explicit ScopedMessageTables(std::function<CStr(unsigned id)> templates = {});
    ~ScopedMessageTables();
    ScopedMessageTables(const ScopedMessageTables&) = delete;
    ScopedMessageTables& operator=(const ScopedMessageTables&) = delete;

    struct Tables;

private:
    std::unique_ptr<Tables> m_tables;
    Tables* m_previous;
};
