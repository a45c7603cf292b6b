#pragma once
// The combo of method files ("*.MTH" of the methods folder): the template method of its
// data-object type first, then the method files by description, then the browse entry. The
// browse offers only files of that type's application.

#include "editor/lists/CFileSelectComboField.h"

class CMethodCombo : public CFileSelectComboField {
public:
    CMethodCombo(int controlId, CStr& boundText, std::uint16_t dataObjectType, const CStr& typeFilter);

    void CollectFiles(std::deque<SFileComboEntry>& lines) override;
    std::uint16_t GetDataObjectType() const { return m_dataObjectType; }

private:
    std::uint16_t m_dataObjectType;
};
