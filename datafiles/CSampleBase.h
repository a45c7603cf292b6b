#pragma once
// The file-level data object of every sample document: its status word (file attribute 3),
// the document attributes written on each save, the log, the numbering of new samples, and
// the hub answers about status and sharing. Subclasses provide the sample information and the
// collected data.

#include "datafiles/CCoordSubset.h"
#include "datafiles/CSampleLog.h"
#include "datafiles/NewSampleIDControl.h"
#include "foundation/CStr.h"
#include "foundation/CTimeStamp.h"

#include <cstdint>
#include <functional>
#include <memory>

class CollectedDataBase;
class CReportModel;
class CSampleInformationBase;

class CSampleBase : public CCoordSubset {
public:
    CSampleBase(const CFileSpec& file, std::int32_t mode);
    ~CSampleBase() override;

    // The sample's own record is empty: it only re-reads the status.
    void Reset() override;
    bool ReadBody(std::istream& in) override;
    EVHIResponse QueryFileStatus(const SFileKey& key, std::uint16_t& status) override;
    EVHIResponse CanShareFile(const SFileKey& key, std::int32_t mode) override;
    EVHIResponse OnFileStatusChanged(const SFileKey& key, std::uint16_t status) override;
    int ReportOpenError() override;
    using CCoordSubset::SaveAs;
    int SaveAs(const CFileSpec& spec) override;
    int Flush() override;
    void OnFileOpened(CSubsetFile* file) override;
    // The document attributes, then the attribute section; 0 when that was not written. The
    // sample observers are told either way.
    int SaveToFile(CSubsetFile* file) override;
    const CStr& GetComment() const override;
    void SetComment(const CStr& text) override;

    virtual CSampleInformationBase* GetSampleInformation() = 0;
    virtual const CSampleInformationBase* GetSampleInformation() const = 0;
    virtual CollectedDataBase* GetCollectedData() = 0;
    virtual const CollectedDataBase* GetCollectedData() const = 0;
    // Whether the status shares a bit with the main frame's status mask, or the mask with the
    // status the file's attributes convert to.
    virtual bool IsStatusInMask() const;
    virtual std::uint16_t GetStatus() const { return m_status; }
    virtual const CTimeStamp& GetDataTimeStamp1() const;
    virtual const CTimeStamp& GetDataTimeStamp2() const;
    virtual std::uint16_t GetDataWord1() const;
    // Below 32: 'A' plus the byte; 32 to 126 the byte itself; otherwise 'Z'.
    virtual char16_t GetPortLetter() const;
    virtual const CStr& GetDataText() const;
    virtual std::uint16_t GetDataWord2() const;
    virtual void SetStatus(std::uint16_t status);
    virtual void SetDataTimeStamp1(std::int64_t utcSeconds);
    virtual void SetDataTimeStamp2(std::int64_t utcSeconds);
    virtual void SetDataWord1(std::uint16_t value);
    virtual void SetPortByte(std::uint8_t port);
    virtual void SetDataText(const CStr& text);
    virtual void MarkDataWord2();
    // Reads a template file's settings into this sample; 0 when it cannot.
    virtual int ApplyTemplateSettings(const CFileSpec& spec, bool checkCounter);
    // Fills `model` with the sample's report; the base adds nothing.
    virtual void FillReport(CReportModel& model);
    // Takes data set `index` of another instrument's file `source` into this sample; answers the
    // number of data sets the source holds, 0 with `errorText` filled when it cannot. The base
    // reads no format.
    virtual int ImportDataSet(const CFileSpec& source, int index, CStr& errorText) {
        (void)source, (void)index, (void)errorText;
        return 0;
    }
    // Whether the sample is ready to be reported (the document window asks it on every refresh).
    virtual int CanReport() const { return 1; }
    // Lets the user edit the report options before a report; false when the user cancelled.
    // The base has none to edit.
    virtual bool EditReportOptions() { return true; }
    virtual int HasReportData() const { return 0; }
    // The text (one %1%, the file name) that says why a sample without report data is not reported.
    virtual unsigned GetNothingToReportText() const;
    virtual int SaveInPlace() = 0;
    // The numbering settings stored in `file` into `numbering`; false when they cannot be read.
    virtual bool GetFileNumbering(const CFileSpec& pattern, const CFileSpec& file, NewSampleIDControl& numbering) = 0;

    void AddLogEntry(const CTimeStamp& time, const CStr& text);
    std::shared_ptr<CSampleLog> GetSampleLog() const { return m_log; }
    bool CreateSampleLog();
    // "$" in user fields 1 to 3 becomes `id`, or the next sample ID when `id` is empty.
    void FillIdPlaceholders(const CStr& id);
    bool ApplyTemplateFile(const CFileSpec& spec, bool checkCounter);
    void TakeNumberingFrom(const NewSampleIDControl& other);
    void ResetNumberingFolder() { m_numbering.ResetFolder(); }
    NewSampleIDControl& GetNumbering() { return m_numbering; }
    const NewSampleIDControl& GetNumbering() const { return m_numbering; }
    bool IsOpenRefused() const { return (m_openState & 0x0F) < 3; }
    void SetUserValue2(const CStr& text);
    void SetUserValue3(const CStr& text);
    const CStr& GetUserValue2() const;
    const CStr& GetDataTimeText1() const;
    const CStr& GetDataTimeText2() const;
    // On the type's template object: with `advance` the counter steps and the template is saved
    // so that the counter persists; then the file name from `nameTemplate`.
    CStr NextFileName(bool advance, const CStr& nameTemplate);
    // Lets another sample holder open the file while this one holds it exclusively.
    void SetShareFlag(bool share) { m_shareFlag = share; }

    // The main frame's status mask, installed by the shell.
    using StatusMaskSource = std::function<std::uint16_t()>;
    static void SetStatusMaskSource(StatusMaskSource source);

protected:
    // Writes attributes 3 (when the access allows), 4, 1, 2 and 9.
    void WriteDocumentAttributes(CSubsetFile* file);
    // Attribute 2 of a file this sample is saved into.
    virtual CStr GetObjectKindTag(const CSubsetFile* file) const;
    bool IsTopLevel() const { return GetParent() == nullptr; }

private:
    std::uint16_t m_status = 8;
    // The status attribute as the file held it before the first unsaved change (empty when it
    // had none), restored when the sample closes unsaved; held apart from its value, since a
    // file without the attribute holds nothing to compare with.
    CStr m_savedStatus;
    bool m_statusHeld = false;
    std::uint16_t m_openState = 4;
    bool m_shareFlag = false;
    NewSampleIDControl m_numbering;
    std::shared_ptr<CSampleLog> m_log;
};

// The next free sample file name into `spec` (folder and extension kept): the first name the
// numbering gives that is neither an existing file nor open in an editor. Null objects are the
// default type object. Answers the type object's counter, or -1 when a whole round of the
// counter found no free name.
int MakeNextSampleFileName(CFileSpec& spec, CSampleBase* typeObject, CSampleBase* templateObject);
int MakeNextSampleFileNameFor(CFileSpec& spec, std::uint16_t typeId);
