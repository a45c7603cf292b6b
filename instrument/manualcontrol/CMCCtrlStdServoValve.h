#pragma once
// The servo valve of the schematic: three state frames (stopped, set, running); activation
// opens the target dialog while stopped and stops it otherwise. While running it shows its
// target pressure beside itself.

#include "foundation/TFormattedNumeric.h"
#include "instrument/manualcontrol/CMCCtrlBitmap.h"

class CMCCtrlStdServoValve : public CMCCtrlBitmap {
public:
    // The shown target: a gas pressure whose format every servo valve's construction resets.
    class DDispServoTarget : public TFormattedNumeric<double> {
    public:
        explicit DDispServoTarget(double value) : TFormattedNumeric<double>(Descriptor(), value) {}
        static const TNumericDesc<double>& Descriptor();
        static void ResetDescriptor();
    };

    static constexpr double kMaxTarget = 925.0;

    CMCCtrlStdServoValve(char layoutChar, int labelPosition, int bitmapType, std::uint8_t dialogVariant);

    virtual void SetServoTarget(int mode, double value) { (void)mode; (void)value; }
    virtual void StopServo() {}
    virtual void ServoAction3() {}

    std::uint32_t GetColour() const override;
    void Activate(ui::Window* view) override;
    void OnCommand(unsigned commandId, ui::Window* view) override;
    void PrepareMenu(ui::Menu& menu) override;
    void Draw(ui::DC* dc) override;
    CMCControl* Clone(ui::Point point, char suffix) override;

    // Mode 1 and state 2 (the unit view's running servo).
    void SetServoRunning() {
        m_uiMode = 1;
        SetState(2);
    }
    // The target dialog (template 1193, or 1194 for a dialog variant); answers whether OK ended it.
    bool RunTargetDialog(ui::Window* parent);

    std::uint8_t GetMode() const { return m_uiMode; }
    void SetMode(std::uint8_t mode) { m_uiMode = mode; }
    double GetTarget() const { return m_Target; }
    void SetTarget(double target) { m_Target = target; }
    const ui::Rect& GetLabelRect() const { return m_LabelRect; }

private:
    std::uint8_t m_uiMode = 1;
    std::uint8_t m_uiDialogVariant;
    std::int32_t m_nBitmapType;
    std::int32_t m_nLabelPosition;
    double m_Target = 0.0;
    ui::Rect m_LabelRect;
};
