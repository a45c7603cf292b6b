#pragma once
// The analysis pressure table page: the pressure-table grid with its row buttons, read-only
// while the file's status holds it, following the conditions' absolute-pressure switch.

#include "editor/containers/CVHEditor.h"

#include <cstdint>

class CGasAdsAnalysisCond;
class CPTable;
class CPressureTableBase;
class CSubsetOptions;

class CGasAdsPressTableEditor : public CVHEditor {
public:
    static constexpr std::int32_t kFeatureHighRange = 8208;
    static constexpr std::int32_t kFeatureRangeColumns = 1046;
    static constexpr std::int32_t kFeatureLockMask = 8206;
    static constexpr std::uint16_t kStatusUnanswered = 8;

    // `conditions` may be null: the table alone (kind 0).
    CGasAdsPressTableEditor(int templateId, CPressureTableBase* table, CContainer* container, CGasAdsAnalysisCond* conditions);

    // The restricted-mode operation: read-only, except that with feature 8206 statuses 2 and
    // 32 keep the grid editable.
    void SetReadOnly(bool readOnly);
    void SetRestricted(bool restricted) override { SetReadOnly(restricted); }
    void RefreshAbsoluteMode(bool absolute);
    void RefreshFields() override;

    CPTable* GetTable() const { return m_pTable; }
    std::uint16_t GetStatus() const { return m_status; }

private:
    EVHIResponse QueryStatus(std::uint16_t& status);
    const CSubsetOptions& Features() const;

    CGasAdsAnalysisCond* m_pConditions;
    CPTable* m_pTable = nullptr;
    std::uint16_t m_status = kStatusUnanswered;
};
