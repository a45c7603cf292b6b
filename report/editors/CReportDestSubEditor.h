#pragma once
// The destination group other dialogs embed: screen, printer (copies) or file (folder and file
// type). It edits copies of the record's values and writes them back on Commit, so a cancelled
// dialog leaves the record as it was.

#include "editor/fields/CSubEditor.h"
#include "foundation/CStr.h"
#include "foundation/TFormattedNumeric.h"

#include <cstdint>

struct zEvent;
class CReportDest;
class CVHDirSelectEditField;
class CVHRadioField;
template <class T>
class CVHComboBoxTypedField;

class CReportDestSubEditor : public CSubEditor {
public:
    CReportDestSubEditor(CVHFieldContainerBase* parent, CReportDest& destination);

    void Update() override;
    // The edited kind, copies, folder and file type into the record.
    void Commit() override;

    CVHRadioField* GetDestinationField() const { return m_pDestination; }

private:
    int OnDestinationChanged(zEvent* event);
    void ClearHiddenFolderError();

    CReportDest& m_Dest;
    short m_nKind = 0;
    TFormattedNumeric<std::uint16_t> m_Copies;
    std::int16_t m_nFileType = 0;
    CStr m_Folder;
    CVHRadioField* m_pDestination = nullptr;
    CVHDirSelectEditField* m_pFolder = nullptr;
    CVHComboBoxTypedField<std::int16_t>* m_pFileType = nullptr;
};

// The pattern of a report file type ("*.XLS", "*.XML", "*.PDF", "*.TXT"); empty for others.
CStr GetReportFilePattern(std::int16_t fileType);

// Makes the destination group for `destination`, owned by `container`.
CReportDestSubEditor* AddReportDestSubEditor(CReportDest& destination, CVHFieldContainerBase& container);
