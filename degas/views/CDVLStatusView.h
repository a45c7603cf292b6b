#pragma once
// The status view of one degassing unit: six port panes, each with the port's message and
// event line and three buttons that send the port commands 13, 14 and 16.

#include "degas/COperDVLSrc.h"
#include "editor/views/CVHDrawView.h"

#include <array>
#include <cstdint>
#include <memory>

class CInstrumentDVL;
class CVHButtonField;
struct zEvent;

class CDVLStatusView : public CVHDrawView, public COperDVLSnk {
public:
    static constexpr int kPorts = 6;
    static constexpr int kStopBase = 100, kAbortBase = 200, kActionBase = 300;

    CDVLStatusView(std::shared_ptr<CInstrumentDVL> unit, const ui::Rect& rect, ui::Window* parent, std::uint32_t textColour,
                   std::uint32_t backColour);
    ~CDVLStatusView() override;

    void OnPortEvent(int port, std::int32_t eventCode, const CStr& text) override;
    void OnPortMessage(int port, const CStr& message) override;
    int OnButtonEvent(zEvent* event);
    void DrawContent(ui::DC& dc) override;
    void OnSizeHook(unsigned type, int cx, int cy) override;

    int GetMinimumWidth() const;
    int GetMinimumHeight() const;

    struct SPortPane {
        std::int32_t eventCode = -1;
        std::int32_t paneTop = 0;
        CStr message;
        CStr eventText;
        std::unique_ptr<CVHButtonField> abort;   // B
        std::unique_ptr<CVHButtonField> stop;    // A
        std::unique_ptr<CVHButtonField> action;  // C
    };
    const SPortPane& GetPane(int port) const { return m_Ports[static_cast<std::size_t>(port)]; }
    CVHButtonField* GetButton(int controlId) const;

private:
    void Resize(int cx, int cy);
    // A run of this program holds the port (the unit configuration marks it in use).
    bool IsPortInUse(int port) const;

    std::shared_ptr<CInstrumentDVL> m_pUnit;
    std::uint32_t m_TextColour, m_BackColour;
    int m_nWidth = 0, m_nHeight = 0, m_nPaneHeight = 0, m_nLabelLeft = 0, m_nTextLeft = 0, m_nRowHeight = 0, m_nCharWidth = 0;
    std::array<SPortPane, kPorts> m_Ports;
};
