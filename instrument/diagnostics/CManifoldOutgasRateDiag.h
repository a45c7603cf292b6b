#pragma once
// How the manifold outgas rate the unit measured last compares with its limit, as a bar of five
// LEDs: 30, 60 and 90 % of the limit light LEDs 1 to 3, up to 110 % LED 4, beyond it LED 5.

#include "instrument/diagnostics/CDiagData.h"

#include <array>
#include <memory>

class CMCCtrlLED;

class CManifoldOutgasRateDiag : public CDiagData::CDiag {
public:
    static constexpr int kLeds = 5;

    CManifoldOutgasRateDiag(CDiagData* owner, float limit);
    ~CManifoldOutgasRateDiag() override;

    int GetWidth() const override { return 140; }
    int GetHeight() const override { return 90; }
    void Draw(const ui::Rect& rect, ui::DC& dc) override;
    void ShowMenu(int screenX, int screenY, ui::Window* window) override;
    // Only one value is taken: the rate.
    void SetValues(const std::vector<double>& values) override;
    bool ResetDiag(bool ask, const CStr& name) override;

    void Reset() override { m_Rate = 0.0f; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    float GetRate() const { return m_Rate; }
    float GetLimit() const { return m_Limit; }
    // The bitmaps of the five LEDs for the rate.
    static std::array<std::uint16_t, kLeds> LedBitmaps(float rate, float limit);
    const CMCCtrlLED* GetPlacedLed(int i) const { return m_Placed[static_cast<std::size_t>(i)].get(); }

private:
    float m_Limit;
    float m_Rate = 0.0f;
    std::array<std::unique_ptr<CMCCtrlLED>, kLeds> m_Templates;
    std::array<std::unique_ptr<CMCCtrlLED>, kLeds> m_Placed;
};
