#pragma once
// What every Po and T page does alike, on the analysis side and the collection side: the title
// with the Po unit's name, the unit symbol rewritten in its texts, the saturation-pressure table
// pane and the tube gas record's pane.

#include "foundation/CStr.h"

class CContainer;
class CGasAdsAdsorptiveData;
class CPsatVsTDC;
class CVHEditor;
namespace ui {
class Window;
}

// Page title and host caption: text 6247 with the Po unit's name.
void ShowPoUnitTitle(CVHEditor& page);
// Every `from` in the child windows' texts becomes `to`; text put in is never searched again.
// An empty `from` or `to` changes nothing.
void ReplaceInChildTexts(ui::Window* page, const CStr& from, const CStr& to);
// The table's pane of the page's container: shown when there is one, else made titled `title`.
// False when there is no container or the pane could not be made.
bool OpenPsatTablePane(CVHEditor& page, CPsatVsTDC& table, const CStr& title);
// The record's editor in a pane of the page's container, registered modeless with the main
// frame. A pane already open is shown instead and nothing is made: null, `pane` untouched.
CVHEditor* OpenAdsorptiveEditorPane(CVHEditor& page, CGasAdsAdsorptiveData& record, CContainer*& pane);
// The modeless registration of a pane whose editor closed.
void ReleaseAdsorptiveEditorPane(CContainer* pane);
