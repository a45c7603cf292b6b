#pragma once
// Saving a sample's isotherm as a thickness curve ("*.THK"): the user chooses the surface area
// the liquid volume adsorbed is spread over (BET, Langmuir or typed), and OK writes the curve.

#include "editor/fields/CMessageFormDlg.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CFileSpec.h"

#include <cstdint>
#include <memory>

class CGasAdsSample;
class CVHRadioField;

class SurfaceAreaSelector : public CMessageFormDlg {
public:
    enum EAreaType : std::int32_t { AreaBET = 0, AreaLangmuir = 1, AreaEntered = 2 };

    // On its own copy of `sample`'s file (read-only); without one the dialog has no fields.
    SurfaceAreaSelector(ui::Window* parent, const CGasAdsSample& sample, const CFileSpec& target);
    ~SurfaceAreaSelector() override;

    // The fields, then which kinds and values may be used.
    void RefreshFields() override;
    // Writes the curve; a sample without data for it keeps the dialog open (message 7361).
    bool CanOk() override;

    double GetBETArea() const { return m_betArea.Get(); }
    double GetLangmuirArea() const { return m_langmuirArea.Get(); }
    std::int16_t GetChoice() const { return m_choice; }

private:
    void ComputeAreas();
    int OnChoiceChanged(struct zEvent* event);
    void ApplyEnableRule();
    bool WriteCurve(double area);

    DSurfaceArea m_betArea{0.0};
    DSurfaceArea m_langmuirArea{0.0};
    DSurfaceArea m_enteredArea{1.0};
    bool m_betAvailable = false;
    bool m_langmuirAvailable = false;
    std::int16_t m_choice = AreaBET;
    CVHRadioField* m_pChoice = nullptr;
    std::unique_ptr<CGasAdsSample> m_sample;
    CFileSpec m_target;
};

// Runs the selector for `sample` under the main window; true when it ended with OK.
bool RunSurfaceAreaSelector(const CGasAdsSample& sample, const CFileSpec& target);
