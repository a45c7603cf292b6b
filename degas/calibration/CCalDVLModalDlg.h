#pragma once
// The unit's two service calibrations as modal dialogs: each reads the unit's present value
// on request (button 173), and its OK sends the calibration, then reads the unit's calibration
// block back into the calibration system. A dialog is the requester of its readings while it
// exists; a reading answered after it closed reaches nobody.

#include "editor/fields/CMessageFormDlg.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "link/CComDVLOpFE.h"

#include <cstdint>

class CCalSystemDVL;
class CVHNumericEditField;
class CVHRadioField;
struct zEvent;

class CCalDVLModalDlg : public CMessageFormDlg, public CComDVLOpFENotify {
public:
    static constexpr int kReadButton = 173;

    // `titleId` takes the unit's display name.
    CCalDVLModalDlg(CCalSystemDVL& system, int templateId, unsigned titleId);
    ~CCalDVLModalDlg() override;

    // Asks the unit for its present value; false when the request could not be sent.
    virtual bool RequestReading(CComDVLOpFE& channel) = 0;
    // Sends the calibration and tells the calibration system what is pending.
    virtual void ApplyCalibration(CCalSystemDVL& system) = 0;

    // OK: the calibration, then request 1 with kind 1.
    bool CanOk() override;
    int OnReadClicked(zEvent* event);

protected:
    bool OnInitDialog() override;
    // A reading rounded to the decimals the field shows; inside the field's limits it becomes
    // the field's value, else `refusedId` (the rounded value, the unit label) is logged.
    void TakeReading(const std::uint8_t* payload, TFormattedNumeric<double>& value, unsigned refusedId);

    CCalSystemDVL& m_System;

private:
    unsigned m_uiTitleId;
    CComDVLOpFE* m_pChannel = nullptr;  // its listener table holds this dialog
};

// Template 5077: restore the default pressure calibration (178) or set a scale (179, field 180).
class CCalDVLPressScale : public CCalDVLModalDlg {
public:
    static constexpr int kTemplate = 5077;
    enum : int { kRestoreButton = 178, kScaleButton = 179, kScaleField = 180, kScaleLabel = 181, kScaleUnit = 182 };

    explicit CCalDVLPressScale(CCalSystemDVL& system);

    bool RequestReading(CComDVLOpFE& channel) override;
    void ApplyCalibration(CCalSystemDVL& system) override;
    void OnAnswer106(const std::uint8_t* payload) override;

    std::int16_t GetChoice() const { return m_nChoice; }
    void SetChoice(std::int16_t choice) { m_nChoice = choice; }
    DCalPressure1000Scale& GetValue() { return m_Value; }
    CVHNumericEditField* GetField() const { return m_pField; }

private:
    std::int16_t m_nChoice = 1;
    DCalPressure1000Scale m_Value{760.0};
    CVHRadioField* m_pChoice = nullptr;
    CVHNumericEditField* m_pField = nullptr;
};

// Template 5076: the vacuum level (field 176).
class CCalDVLVacLevel : public CCalDVLModalDlg {
public:
    static constexpr int kTemplate = 5076;
    enum : int { kLevelUnit = 174, kLevelLabel = 175, kLevelField = 176 };

    explicit CCalDVLVacLevel(CCalSystemDVL& system);

    bool RequestReading(CComDVLOpFE& channel) override;
    void ApplyCalibration(CCalSystemDVL& system) override;
    void OnAnswer105(const std::uint8_t* payload) override;

    DDVLCalVacuum& GetValue() { return m_Value; }
    CVHNumericEditField* GetField() const { return m_pField; }

private:
    DDVLCalVacuum m_Value{0.01};
    CVHNumericEditField* m_pField = nullptr;
};
