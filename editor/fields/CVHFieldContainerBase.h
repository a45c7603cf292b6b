#pragma once
// The owners of fields: editors and sub-editors.

#include <cstdint>

class CSubEditor;
class CVHField;

class CVHFieldContainerBase {
public:
    virtual ~CVHFieldContainerBase() = default;
    // A field locked by the state of the edited file; only document editors lock fields.
    virtual void AddFileStateLockedField(CVHField* field, std::uint32_t stateMask) = 0;
    // By id: the first field with that control id; else the first bound to the address `key`.
    virtual CVHField* FindField(bool byId, std::uintptr_t key) = 0;
    virtual CVHField* FindFieldById(int controlId) = 0;
    // Ownership passes to the container.
    virtual void AddSubEditor(CSubEditor* subEditor) = 0;
    // Ownership passes to the container; answers the field registered under its id (the given
    // one, or the one registered before, which discards the given one).
    virtual CVHField* AddField(CVHField* field) = 0;
};
