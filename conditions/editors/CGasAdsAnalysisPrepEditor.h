#pragma once
// The preparation page of the analysis conditions: evacuation (fast, rate, pressure, time),
// target vacuum with its extended limit, the timed step and, with port heating, the backfill
// adsorptive, the heating step table with its values and the elevator. The document's
// features choose which member a control edits and which controls show.

#include "editor/containers/CVHEditor.h"

#include <cstdint>

class CDegasTableEditor;
class CErrorDoubleField;
class CGasAdsAnalysisPrep;
class CLocalAdsorptiveCombo;
class CVHCheckField;
class CVHNumericEditField;
class CVHRadioField;
struct zEvent;

class CGasAdsAnalysisPrepEditor : public CVHEditor {
public:
    static constexpr std::int32_t kFeatureLockMask = 8206;
    static constexpr std::int32_t kFeaturePerMinuteRate = 1030;
    static constexpr std::int32_t kFeatureShowRate = 1040;
    static constexpr std::int32_t kFeatureShowVacuum = 1039;
    static constexpr std::int32_t kFeatureSetPoint = 1049;
    static constexpr std::int32_t kFeatureHeating = 1041;
    static constexpr std::int32_t kFeatureAllAdsorptives = 8196;
    static constexpr double kExtendedVacuumLimit = 30.0;

    CGasAdsAnalysisPrepEditor(int templateId, CGasAdsAnalysisPrep* section, CContainer* container);

    // Cancel: the section from its snapshot, then the selector shows it again.
    void RestoreTrackedData() override;

    std::uint32_t GetLockMask() const { return m_lockMask; }
    CVHNumericEditField* GetRateField() const { return m_pRate; }
    CVHNumericEditField* GetVacuumField() const { return m_pVacuum; }
    CErrorDoubleField* GetErrorVacuumField() const { return m_pErrorVacuum; }
    CDegasTableEditor* GetStepTable() const { return m_pSteps; }
    CLocalAdsorptiveCombo* GetSelector() const { return m_pSelector; }

private:
    void CreateFields();
    void CreateHeatingFields();
    // The target vacuum's limits: member 9's descriptor, up to 30 with the extended limit.
    void ApplyVacuumLimits();
    void ApplyHeating();
    int OnExtendedLimitChanged(zEvent*);
    int OnHeatingChanged(zEvent*);

    CGasAdsAnalysisPrep* m_pSection;
    std::uint32_t m_lockMask = 7;
    CVHCheckField* m_pFast = nullptr;
    CVHNumericEditField* m_pRate = nullptr;
    CVHNumericEditField* m_pVacuum = nullptr;
    CErrorDoubleField* m_pErrorVacuum = nullptr;
    CVHCheckField* m_pExtended = nullptr;
    CDegasTableEditor* m_pSteps = nullptr;
    CLocalAdsorptiveCombo* m_pSelector = nullptr;
    CVHNumericEditField* m_pTarget = nullptr;
    CVHNumericEditField* m_pRamp = nullptr;
    CVHNumericEditField* m_pHold = nullptr;
    CVHRadioField* m_pElevator = nullptr;
};
