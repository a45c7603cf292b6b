#pragma once
// The white body of the analysis page that holds the report views of a running script: the
// upper and the lower pane. Destroying the body deletes both; a resize reaches both.

#include "editor/views/CVHDrawView.h"

#include <memory>

class CScrResultBody : public CVHDrawView {
public:
    static constexpr unsigned long kBackground = 0xFFFFFF;

    CScrResultBody(ui::Window* parent, const ui::Rect& rect);
    ~CScrResultBody() override;

    void DrawContent(ui::DC& dc) override;
    void OnSizeHook(unsigned type, int cx, int cy) override;

    // The body takes the pane's view over; none closes it.
    void SetPane(int pane, std::unique_ptr<ui::Window> view);
    ui::Window* GetPane(int pane) const;
    void ClosePanes();

private:
    std::unique_ptr<ui::Window> m_pUpper;
    std::unique_ptr<ui::Window> m_pLower;
};
