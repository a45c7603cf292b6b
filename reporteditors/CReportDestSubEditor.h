#pragma once
// The destination group dialogs embed: screen, printer (copies) or file (folder, file type and,
// in the dialogs' plain forms, the file name). It edits copies of the record's values and
// writes them back on Commit, so a cancelled dialog leaves the record as it was. Two control
// sets: set 1 (the report-destination dialog and every embedding dialog), set 0 (export).

#include "editor/fields/CSubEditor.h"
#include "editor/fields/NVHActionField.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"
#include "foundation/TFormattedNumeric.h"

#include <cstdint>
#include <memory>
#include <vector>

struct zEvent;
class CReportDest;
class CVHCheckField;
class CVHDirSelectEditField;
class CVHRadioField;
class CVHSpinButtonField;
class CVHStaticField;
class CVHTextEditField;
template <class T>
class CVHComboBoxTypedField;

// Enabled (0) while the check box is enabled and checked and the radio group's selected value
// is `value`; disabled (1) otherwise.
struct SEnableTwoCond : NVHActionField::SEnableIf {
    SEnableTwoCond(CVHCheckField* check, CVHRadioField* radio, int value) : m_pCheck(check), m_pRadio(radio), m_nValue(value) {}
    int Evaluate() override;
    CVHCheckField* m_pCheck;
    CVHRadioField* m_pRadio;
    int m_nValue;
};

class CReportDestSubEditor : public CSubEditor {
public:
    struct SControlSet {
        int screen, printer, file, folder, copiesSpin, copiesEdit, fileType, printerLabel, fileLabel;
    };
    static const SControlSet& ControlSet(bool set1);

    CReportDestSubEditor(CVHFieldContainerBase* parent, CReportDest& destination, bool controlSet1 = true);
    ~CReportDestSubEditor() override;

    void Update() override;
    // The edited values into the record.
    void Commit() override;

    // The file-name field (1430, label 1457) of the dialogs' plain forms. With automatic names
    // it starts empty, stays disabled and is never checked.
    void AddFileNameField(bool automaticNames);
    // Check box 1460 bound to the report switch: the destination, the copies and the file
    // fields follow it (the switched form of the report-destination dialog).
    void AddReportSwitch();
    // The file named by the chosen type's pattern in the chosen folder, then UpdateFileFields.
    void OnFileTypeChanged();
    // While the file is chosen: the typed name (its extension once), checked (error 4 for an
    // existing file, "*" or an invalid name), kept.
    void UpdateFileFields();

    CVHRadioField* GetDestinationField() const { return m_pDestination; }
    CVHDirSelectEditField* GetFolderField() const { return m_pFolder; }
    CVHSpinButtonField* GetCopiesField() const { return m_pCopies; }
    CVHComboBoxTypedField<std::int16_t>* GetFileTypeField() const { return m_pFileType; }
    CVHTextEditField* GetFileNameField() const { return m_pFileName; }
    CVHCheckField* GetReportSwitchField() const { return m_pReportSwitch; }
    const CFileSpec& GetEditedFile() const { return m_File; }
    short GetEditedKind() const { return m_nKind; }
    std::int16_t GetEditedFileType() const { return m_nFileType; }

protected:
    CReportDest& m_Dest;
    // Two rules on a check box: the copies follow (printer), the file fields follow (file).
    void GovernByCheck(CVHCheckField* check);
    std::int16_t m_nReportSwitch = 0;
    std::int16_t m_nExportSwitch = 0;
    std::int16_t m_nExportVariant = 0;

private:
    int OnDestinationChanged(zEvent* event);
    int OnFileTypeSelected(zEvent* event);
    int OnFolderChanged(zEvent* event);
    int OnFileNameChanged(zEvent* event);
    void ClearHiddenFolderError();

    const SControlSet& m_Ids;
    short m_nKind = 0;
    TFormattedNumeric<std::uint16_t> m_Copies;
    std::int16_t m_nFileType = 0;
    CStr m_Folder;
    CStr m_FileName;
    CFileSpec m_File;
    bool m_bAutomaticNames = false;
    bool m_bUpdating = false;
    CVHRadioField* m_pDestination = nullptr;
    CVHDirSelectEditField* m_pFolder = nullptr;
    CVHSpinButtonField* m_pCopies = nullptr;
    CVHComboBoxTypedField<std::int16_t>* m_pFileType = nullptr;
    CVHStaticField* m_pPrinterLabel = nullptr;
    CVHStaticField* m_pFileLabel = nullptr;
    CVHTextEditField* m_pFileName = nullptr;
    CVHCheckField* m_pReportSwitch = nullptr;
    std::vector<std::shared_ptr<NVHActionField::SEnableIf>> m_Rules;
};

// The export-destination group: control set 0; extended, it adds combo box 1449 (the export
// variant).
class CExportDestSubEditor : public CReportDestSubEditor {
public:
    CExportDestSubEditor(CVHFieldContainerBase* parent, CReportDest& destination, bool extended);
    // Check box 1461 bound to the export switch: the variant, the destination, the copies and
    // the file fields follow it.
    virtual void AddExportSwitch();

    CVHComboBoxTypedField<std::int16_t>* GetVariantField() const { return m_pVariant; }
    CVHCheckField* GetExportSwitchField() const { return m_pExportSwitch; }

private:
    CVHComboBoxTypedField<std::int16_t>* m_pVariant = nullptr;
    CVHCheckField* m_pExportSwitch = nullptr;
};

// Makes the set-1 destination group for `destination`, owned by `container`.
CReportDestSubEditor* AddReportDestSubEditor(CReportDest& destination, CVHFieldContainerBase& container);
