#pragma once
// A unit window made of up to three stacked views (main, middle, bottom), each from a view
// factory, in a frame of its own.

#include "editor/wizard/CInstrumentSystemFrame.h"
#include "instrument/CInstrumentControllerBase.h"

#include <functional>

namespace ui {
class Window;
struct Rect;
}

// Makes a view inside `frame` (the rectangle is empty: the frame lays it out).
using InstrumentViewFactory = std::function<ui::Window*(void* value, ui::Window* frame, const ui::Rect& rect)>;

class CInstrumentSimpleController;

class CInstrumentSimpleFrame : public CInstrumentSystemFrame {
public:
    CInstrumentSimpleFrame(CInstrumentSimpleController* controller, int defaultHeight, int defaultWidth);
    ~CInstrumentSimpleFrame() override;

    bool CreateContent() override;
    void OnSizeFrame(unsigned type, int cx, int cy) override;

    int GetDefaultHeight() const override { return m_nDefaultHeight; }
    int GetDefaultWidth() const override { return m_nDefaultWidth; }
    ui::Window* GetMainViewWindow() const { return m_pMain; }
    ui::Window* GetMiddleViewWindow() const { return m_pMiddle; }
    ui::Window* GetBottomViewWindow() const { return m_pBottom; }

private:
    void LayoutOwnViews(int width, int height);

    CInstrumentSimpleController* m_pOwner;
    int m_nDefaultHeight, m_nDefaultWidth;
    ui::Window* m_pMain = nullptr;
    ui::Window* m_pMiddle = nullptr;
    ui::Window* m_pBottom = nullptr;
};

class CInstrumentSimpleController : public CInstrumentControllerBase {
public:
    // Factory 1 is the main view; a missing factory 2 (bottom) or 3 (middle) means no such view.
    CInstrumentSimpleController(std::shared_ptr<CInstConfigBase> config, const SControllerDescriptor& descriptor,
                                void* value, InstrumentViewFactory main, int defaultHeight, int defaultWidth,
                                InstrumentViewFactory bottom = {}, int bottomHeight = 0, InstrumentViewFactory middle = {},
                                int middleHeight = 0);
    ~CInstrumentSimpleController() override;

    std::unique_ptr<CVHViewFrame> CreateFrame() override;
    int GetDefaultWidth() const override { return m_nDefaultWidth; }
    int GetDefaultHeight() const override { return m_nDefaultHeight; }

private:
    friend class CInstrumentSimpleFrame;
    void* m_pValue;
    InstrumentViewFactory m_Main, m_Bottom, m_Middle;
    int m_nDefaultHeight, m_nDefaultWidth, m_nBottomHeight, m_nMiddleHeight;
};
