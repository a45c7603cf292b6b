#pragma once
// The base of every editor page of a document window: a form view over one data object, bound
// by its fields, that tells its container about its modified and error state, and holds the
// document's file in the hub so that the file's state word can lock fields (a sample that has
// run keeps its analysis settings).

#include "datafiles/CBaseVHI.h"
#include "datafiles/SFileKey.h"
#include "editor/views/CVHFormView.h"
#include "foundation/CStr.h"
#include "foundation/CUnits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CContainer;
class CDataContainer;
class CFileSpec;

class CVHEditor : public CVHFormView, public CBaseVHI {
public:
    // An empty rectangle takes the template's size. With a data object its contents are
    // snapshotted for Cancel; with a container the editor joins it; with a file path the
    // editor holds that file in the hub (type 0, mode 1). Without a container the page sits in
    // `host` (a dialog around it).
    CVHEditor(int templateId, CContainer* container, CDataContainer* data, const CFileSpec& file, const ui::Rect& rect = {},
              ui::Window* host = nullptr);
    ~CVHEditor() override;

    // Fields that the file's state word locks: disabled while the word meets `mask`.
    void AddFileStateLockedField(CVHField* field, std::uint32_t mask) override;
    // Disables the fields whose mask meets `state`; the others are enabled unless `keep`.
    void ApplyFileStateLock(std::uint16_t state, bool keep);
    // Asks the hub for the file's state word and applies it; nothing without an answer.
    void QueryFileStateAndLock(bool keep);

    void SetEditorCallback(std::function<void()> callback) { m_callback = std::move(callback); }
    // The title from `format` filled with the area and length unit labels, when `units` share a
    // unit with their combination; else an empty title.
    void SetUnitTitle(const CStr& format, const CUnits& units);
    void UpdateUnitTitle();
    // Scroll sizes of `width` by `height` pixels, a page of the current client size.
    virtual void SetScrollExtent(int width, int height);
    // Imported conditions hold some pages to what the old file said; pages that care override
    // this, the rest ignore the flag.
    virtual void SetRestricted(bool /*restricted*/) {}
    // Option fields call it after a change: an interactive report editor reruns its report so
    // its graphs follow the edit; plain pages do nothing.
    virtual void RerunReport() {}
    // A page embedded for this editor (an equation's constants, ...) changed its data.
    virtual void OnSubEditorChanged() {}

    // Editor base: the modified and error state goes to the container.
    void SetModified(bool modified) override;
    void ShowFieldMessage(const CStr& text) override;
    void OnFieldErrorRaised(CVHField* field) override;
    void OnFieldErrorCleared(CVHField* field) override;

    // Hub: a change of the same file (type and path) re-applies the lock.
    void OnFileChanged(const SFileKey& key, std::int32_t value) override;

    CContainer* GetContainer() const { return m_pContainer; }
    CDataContainer* GetDataObject() const { return m_pData; }
    const SFileKey& GetFileKey() const { return m_fileKey; }
    const CStr& GetDefaultStatusText() const { return m_defaultStatus; }

protected:
    void OnDestroyHook() override;

private:
    struct SLockedField {
        CVHField* field;
        std::uint16_t mask;
    };

    SFileKey m_fileKey;
    std::vector<SLockedField> m_lockedFields;
    CContainer* m_pContainer = nullptr;
    std::shared_ptr<void> m_shared;  // for derived editors; the base never fills it
    CDataContainer* m_pData = nullptr;
    CStr m_defaultStatus;
    std::function<void()> m_callback;
    CStr m_unitTitleFormat;
    CUnits m_titleUnits;
};
