#pragma once
// The end of a repeat block. It enters a script only with its block start or from a stored
// script; its type code is the one its registry gives it.

#include "schedule/CScrAnlStep.h"

class CScrAnlRepeatStop : public CScrAnlStep {
public:
    explicit CScrAnlRepeatStop(std::uint16_t typeCode) : m_typeCode(typeCode) {}

    void Reset() override {}
    std::uint16_t GetTypeCode() const override { return m_typeCode; }
    std::unique_ptr<CScrAnlStep> Clone() const override;
    bool HasEditor() const override { return false; }
    bool CanInsertAt(std::uint16_t, const std::unique_ptr<CScrAnlStep>*, std::uint16_t) const override { return false; }
    CStr GetTypeName() const override;
    bool IsRepeatStop() const override { return true; }
    void EmitRecords(CScrScriptDVL& buffer, std::uint16_t messageBase, SScrDataSetList& dataSets) override;

private:
    std::uint16_t m_typeCode;
};

std::unique_ptr<CScrAnlStep> MakeRepeatStop(std::uint16_t typeCode);
