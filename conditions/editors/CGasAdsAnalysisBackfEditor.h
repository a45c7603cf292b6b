#pragma once
// The backfill page of the analysis conditions: the backfill and terminal backfill switches and
// the backfill gas, chosen from a list of gas names (helium, the stored name and the short
// names of the adsorptive files) or, where the template has it, as the terminal backfill
// adsorptive through the adsorptive selector.

#include "editor/containers/CVHEditor.h"

#include <cstdint>
#include <vector>

class CGasAdsAnalysisBackf;
class CLocalAdsorptiveCombo;
class CVHCheckField;
template <class T>
class CVHComboBoxTypedField;
struct SAdsorptiveFileRecord;
struct zEvent;

class CGasAdsAnalysisBackfEditor : public CVHEditor {
public:
    static constexpr std::int32_t kFeatureLockMask = 8206;
    static constexpr std::int32_t kFeatureAllAdsorptives = 8196;
    static constexpr std::uint32_t kSelectorLockMask = 7;

    CGasAdsAnalysisBackfEditor(int templateId, CGasAdsAnalysisBackf* section, CContainer* container);

    // Cancel: the section from its snapshot, then the selector shows it again.
    void RestoreTrackedData() override;

    // "He", the stored name unless it is helium, then each adsorptive file's short gas name not
    // yet listed (letter case ignored); the stored name selected.
    void FillBackfillGasList();
    void FillBackfillGasList(const std::vector<SAdsorptiveFileRecord>& files);

    std::uint32_t GetLockMask() const { return m_nLockMask; }
    CVHCheckField* GetBackfillField() const { return m_pBackfill; }
    CVHCheckField* GetTerminalField() const { return m_pTerminal; }
    CVHComboBoxTypedField<int>* GetGasField() const { return m_pGas; }
    CLocalAdsorptiveCombo* GetSelector() const { return m_pSelector; }

private:
    void CreateFields();
    // The selector follows the terminal switch while the file's state allows it (bit 2 clear).
    void UpdateSelector();
    int OnBackfillChanged(zEvent*);
    int OnTerminalChanged(zEvent*);
    int OnGasSelected(zEvent*);

    CGasAdsAnalysisBackf* m_pSection;
    std::uint32_t m_nLockMask = 7;
    int m_nGasIndex = 0;
    bool m_bAsking = false;
    CVHCheckField* m_pBackfill = nullptr;
    CVHCheckField* m_pTerminal = nullptr;
    CVHComboBoxTypedField<int>* m_pGas = nullptr;
    CLocalAdsorptiveCombo* m_pSelector = nullptr;
};
