#pragma once
// How one curve of a graph is drawn: drawing mode, smoothing, marker shape, pen style, line and
// fill colours. The list index of each combo box is the value; the colours come from the
// system colour dialog. The caller writes the values back on OK.

#include "platform/ui/Dialog.h"

class CRSGraphCurveDlg : public ui::Dialog {
public:
    explicit CRSGraphCurveDlg(ui::Window* parent);

    int drawMode = 1;
    int markerShape = 0;
    int smooth = 0;
    int penStyle = 0;
    unsigned long lineColor = 0;
    unsigned long fillColor = 0;

    // Enables the controls the drawing mode uses (read from the controls once they exist).
    void UpdateControls();

    static const ui::MessageMap* Map();
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ReadControls();
    void OnModeChanged();
    void OnLineColor();
    void OnFillColor();
    bool PickColor(unsigned long& color);
};
