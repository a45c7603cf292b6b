#pragma once
// The base of every file-backed data object. Objects form trees: a root holds the container
// file of one document, its children are sections of the same document and reach the file
// through the root. Each object is a persistent container (its stream form is its section)
// and a hub participant.

#include "datafiles/CBaseVHI.h"
#include "datafiles/ISubsetSection.h"
#include "datafiles/SFileKey.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CBaseReport;
class CContainer;
class CFAttrGroup;
class CReportDataItemBase;
class CReportPageData;
class CSubsetFile;
class CSubsetOptions;
class CVHEditor;
namespace ui {
class Window;
}

class CCoordSubset : public CFileVHI, public CDataContainer, public ISubsetSection {
public:
    // A root: opens or prepares the document's file with `mode`; not open until Reload.
    CCoordSubset(const CFileSpec& spec, std::int32_t mode, std::int16_t databaseFlag);
    // A root read from its file's bytes apart from the file manager (a listing of documents that
    // it only reads): open, holding no file, with the feature set the file's `attributes` give
    // (the folder's attribute database is not asked). Nothing is read again or written in place.
    CCoordSubset(const CFileSpec& spec, const CFAttrGroup& attributes);
    // A child section of `parent`'s document.
    explicit CCoordSubset(CCoordSubset* parent);
    // No file and no parent (type templates, report types).
    CCoordSubset();
    ~CCoordSubset() override;
    CCoordSubset(const CCoordSubset&) = delete;
    CCoordSubset& operator=(const CCoordSubset&) = delete;

    // Hub answers.
    EVHIResponse ProvideFileData(const SFileKey& key, std::iostream& stream) override;
    EVHIResponse CanShareFile(const SFileKey& key, std::int32_t mode) override;

    virtual std::uint16_t GetSubsetId() const = 0;
    virtual int ReportOpenError();
    virtual bool IsModifiable() const;
    virtual int ImportFromFile(const CFileSpec& spec, std::int32_t mode);
    virtual int SaveAs(const CFileSpec& spec) { return SaveAs(spec, true); }
    virtual int ChangeFile(const CFileSpec& spec, std::int32_t mode);
    virtual int Flush();
    // Subclasses open their child sections here.
    virtual void OnFileOpened(CSubsetFile* file);
    virtual int LoadFromFile(CSubsetFile* file);
    // Documents override it to write their children and attributes.
    virtual int SaveToFile(CSubsetFile* file);
    virtual CVHEditor* CreateEditor(ui::Window* parent);
    // A new editor container for a modifiable object, through the factory the editor framework
    // installs; null without one, when not modifiable, or when its frame cannot be made.
    virtual CContainer* CreateContainer();
    virtual CVHEditor* CreateSimpleEditor(ui::Window* parent) { return CreateEditor(parent); }
    virtual CStr GetDefaultTitle() const { return {}; }
    virtual const CStr& GetComment() const { return m_comment; }
    virtual void SetComment(const CStr& text) { m_comment = text; }
    virtual bool OpenRelatedFile(const CFileSpec& spec);
    virtual int OnReloaded();

    // Hooks of the sample and report classes; the base has nothing to answer.
    virtual std::int32_t QueryInteger() const { return 0; }
    virtual std::int32_t QueryReport(std::int32_t id, const CBaseReport* reportData) const;
    virtual void Notify(ui::Window* window, std::uint32_t flags);
    // Adds the object's rows to a report page after `resultItem`; answers the last item added.
    virtual CReportDataItemBase* AddReportRows(CReportPageData* page, std::int32_t id, const CBaseReport* reportData,
                                               CReportDataItemBase* resultItem);

    int SaveAs(const CFileSpec& spec, bool clearTarget);
    int Reload();
    int Reattach();

    bool IsOpen() const { return m_open; }
    CCoordSubset* GetParent() const { return m_parent; }
    CCoordSubset* GetRoot();
    const CCoordSubset* GetRoot() const;
    CSubsetFile* GetSubsetFile() const;
    SFileKey GetFileKey() const;
    const SFileKey& GetSectionKey() const { return m_sectionKey; }
    CFileSpec GetFileSpec() const;
    std::int32_t GetAccessMode() const;
    int GetFileError() const;
    const CSubsetOptions& GetFeatureSet() const;
    CStr GetFileApplicationName() const;
    CCoordSubset* FindChild(std::uint16_t id);
    const std::set<CCoordSubset*>& GetChildren() const { return m_children; }
    bool IsTypeTemplateFile() const;
    // Only in the main frame: whether `spec` has the extension of one of the related file types.
    bool IsRelatedFile(const CFileSpec& spec) const;
    bool IsCompatibleType(std::uint16_t typeId) const;
    void SetFeatureSetByName(const CStr& applicationName);
    std::map<std::int32_t, CStr>& GetRelatedFiles() { return m_relatedFiles; }
    const std::map<std::int32_t, CStr>& GetRelatedFiles() const { return m_relatedFiles; }

    // The container part: version 1, no newer accepted, an empty body unless overridden.
    void Reset() override = 0;

    // The section as the container file sees it.
    std::uint16_t SectionId() const override { return GetSubsetId(); }
    std::uint32_t MeasureSection() override { return CDataContainer::GetSerializedSize(*this); }
    bool WriteSection(std::ostream& out) override { return WriteToStream(out); }
    bool ReadSection(std::istream& in) override { return ReadFromStream(in); }

    // The editor container's side of the object: the editors of its views (nonzero answer:
    // built), a change of its file told to the container, and whether a container shows it.
    virtual int CreateEditors(CContainer* container);
    virtual int CreateSecondViewEditors(CContainer* container);
    virtual int GetExtraViewCount() const { return 0; }
    virtual CStr GetExtraViewName(int index) const;
    virtual int CreateExtraViewEditors(CContainer* container, int index);
    virtual void OnContainerFileChanged(CContainer* container, std::int32_t value);
    // Document kinds (the main frame's Save As): whether the object is a document of `kind` (its
    // own type or its paired method type), a new object of that kind made from it (none in
    // the base, owned by the caller), and the file types it writes itself.
    virtual bool SupportsDocumentKind(std::int32_t kind) const;
    virtual CCoordSubset* ConvertToKind(std::int32_t) { return nullptr; }
    virtual std::vector<std::int32_t> GetOwnFileTypes() const { return {}; }
    // Writes one of its own file types; nonzero when written.
    virtual int WriteOwnFileType(const CFileSpec&) { return 0; }
    // Reads the section again: from its own file when `spec` is empty or is its file.
    virtual int LoadFromFileSpec(const CFileSpec& spec, std::int32_t mode);
    // Writes the section: in place when `spec` is its file, else as a copy under `spec`.
    virtual int SaveToFileSpec(const CFileSpec& spec);
    // Makes what was written durable on disk.
    virtual int CommitFile();
    // Whether the object is its type's template object (same section id, same file).
    bool IsTemplateObject() const { return IsTypeTemplateFile(); }
    void SetInContainer(bool inContainer) { m_inContainer = inContainer; }
    bool IsInContainer() const { return m_inContainer; }

    // Installed by the editor framework: makes the container of an object and its frame, null
    // when the frame cannot be made.
    using ContainerFactory = std::function<CContainer*(CCoordSubset& object)>;
    static void SetContainerFactory(ContainerFactory factory);
    // Installed by the file subsystem: the template object of a section id, or null.
    using TypeSubsetLookup = std::function<CCoordSubset*(std::uint16_t sectionId)>;
    static void SetTypeSubsetLookup(TypeSubsetLookup lookup);

private:
    // From the file's application name (attribute 0) and creating application (8); empty when
    // absent.
    void ChooseFeatureSet(const CStr& applicationName, const CStr& creatingApplication);
    // Saves into a new file beside `spec` and renames it over `spec` only when the save
    // succeeded; the file at `spec` then opens for this object. Null when anything failed, and
    // `spec` is as it was.
    std::shared_ptr<CSubsetFile> SaveReplacing(const CFileSpec& spec, CSubsetFile* current, int& written);
    // SaveToFile into the document's own file; when that was its first save and it failed, the
    // file it began is removed.
    int SaveToOwnFile(CSubsetFile* file);

    bool m_open = false;
    CCoordSubset* m_parent = nullptr;
    std::shared_ptr<CSubsetFile> m_file;
    SFileKey m_sectionKey;
    CStr m_comment;
    CFileSpec m_spec;
    std::set<CCoordSubset*> m_children;
    std::map<std::int32_t, CStr> m_relatedFiles;
    std::unique_ptr<CSubsetOptions> m_options;
    bool m_inContainer = false;
};

// The option set of the data object an editor or view holds; the shared empty set without one.
const CSubsetOptions& GetOwnerFeatureSet(const CCoordSubset* owner);
