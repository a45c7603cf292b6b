#pragma once
// The MDI frame of one report and the one way a finished report reaches its destination: shown
// on screen, printed (once per copy) or written to a file, always through the same frame and
// view, so paper and files show what the screen shows.

#include "editor/views/CVHViewFrame.h"
#include "foundation/CFileSpec.h"

#include <memory>

class CReportDest;
class CReportModel;
class CReportModelView;

class CReportModelFrame : public CVHViewFrame {
public:
    // Joins the set of open report frames; leaves it when destroyed.
    CReportModelFrame();
    ~CReportModelFrame() override;

    // The frame (hidden), its title, the view over the document and, on screen, the icon.
    // False with a null document or when a window cannot be made.
    bool Create(int iconId, std::shared_ptr<CReportModel> model, const CFileSpec& sourceFile, int kind);
    bool CreateContent() override { return true; }
    void OnSizeFrame(unsigned type, int cx, int cy) override;
    // A notch scrolls the pane under the pointer by the system's wheel lines; a fast turn of
    // several notches scrolls it by pages.
    void OnMouseWheelFrame(unsigned flags, short delta, int x, int y) override;

    CReportModelView* GetView() const { return m_view.get(); }
    // Frames made by ShowReportModel delete themselves when their window goes.
    void SetDeleteWithWindow(bool yes) { m_deleteWithWindow = yes; }

protected:
    void PostNcDestroy() override;

private:
    std::unique_ptr<CReportModelView> m_view;
    bool m_deleteWithWindow = false;
};

void ShowReportModel(int iconId, std::shared_ptr<CReportModel> model, const CReportDest& dest, const CFileSpec& sourceFile);
// Posts WM_CLOSE to every open report frame.
void CloseAllReportFrames();
// The open report frames, in the order they were made.
std::size_t GetOpenReportFrameCount();
// Where a report of `dest` goes: "*" in the output name becomes the source file's name (what
// followed it is dropped); written to a file, the extension follows the file type.
CFileSpec MakeReportOutputFile(const CReportDest& dest, const CFileSpec& sourceFile);
