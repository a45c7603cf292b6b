#pragma once
// What the sample's and the method's information pages share: the sample tube's picker with
// the button that opens the tube editor in a pane of the same window, taking the sections of
// another sample file, and a note in the sample log.

#include "foundation/CStr.h"

class CContainer;
class CContainerSnapshot;
class CFileSpec;
class CGasAdsSample;
class CGasAdsSmpInfo;
class CNoviceSampleTubeEditor;
class CSampleTube;
class CSampleTubeEditor;
class CVHEditor;
struct zEvent;

class CSmpInfoTubeHost {
public:
    explicit CSmpInfoTubeHost(CVHEditor& page) : m_page(page) {}
    // An open tube editor no longer calls back into the page.
    ~CSmpInfoTubeHost();
    CSmpInfoTubeHost(const CSmpInfoTubeHost&) = delete;
    CSmpInfoTubeHost& operator=(const CSmpInfoTubeHost&) = delete;

    // With feature 1035 the picker (on 10001) and the open button (12707) for `tube`; without
    // it the area, picker and button are hidden.
    void Create(CSampleTube* tube, bool tubeFeature);
    // Whether the picker's field counts as enabled once the page stands (the pane's close
    // gives it back only then).
    void RememberFieldState();
    // The tube editor in a pane of the page's window; a second call brings that pane forward.
    void OpenTubeEditor();
    // The tube editor's close: the picker comes back showing the tube's current name.
    void OnTubeEditorClosed();
    // Button 12707.
    int OnOpenClicked(zEvent* event);

    CNoviceSampleTubeEditor* GetPicker() const { return m_pPicker; }
    CSampleTubeEditor* GetTubeEditor() const { return m_pTubeEditor; }
    CContainer* GetTubePane() const { return m_pTubePane; }

private:
    CVHEditor& m_page;
    CSampleTube* m_pTube = nullptr;
    CNoviceSampleTubeEditor* m_pPicker = nullptr;
    CSampleTubeEditor* m_pTubeEditor = nullptr;
    CContainer* m_pTubePane = nullptr;
    bool m_fieldEnabled = true;
};

// Button 500: the user picks a sample file and `target` takes its sections over (not forced).
// On success the window's pages refresh and `page` is modified; a failure reports the file's
// error and changes nothing on the page.
void LoadSectionsFromSampleFile(CVHEditor& page, CGasAdsSample* target, const CGasAdsSmpInfo& info);
// The same with the file already chosen; true when taken over. A failure leaves the sections
// as they were.
bool TakeSectionsFrom(CVHEditor& page, CGasAdsSample* target, const CGasAdsSmpInfo& info, const CFileSpec& file);
// Adds to `kept` every section another file's conditions replace: the sample information,
// tube, degas conditions, analysis conditions with their adsorptive records, report options
// with their kinds' records, and the numbering.
void KeepTakenSections(CGasAdsSample& sample, CContainerSnapshot& kept);
// Button 501: a note for the information's sample log; the page is modified when one was added.
void AddSampleLogNote(CVHEditor& page, const CGasAdsSmpInfo& info);
