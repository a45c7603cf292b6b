#pragma once
// The Horvath-Kawazoe materials dialog (template 5141): the adsorbent and the adsorbate of the
// calculation and their five constants. It edits working copies and writes them into the set
// on a switch of material and on OK; the set is tracked, so Cancel restores all of it.

#include "editor/fields/CMessageFormDlg.h"
#include "sample/CPhysParameter.h"

#include <cstdint>
#include <vector>

class CDataContainer;
class CGasMnemonicComboBox;
class CHKPhysicalParams;
class CVHNumericEditField;
template <class T>
class CVHComboBoxTypedField;
struct zEvent;

class HKAdsOptionsEditor : public CMessageFormDlg {
public:
    // `calculated`: the report computes its interaction parameter, so the densities,
    // polarizabilities and susceptibilities are used and editable.
    HKAdsOptionsEditor(ui::Window* parent, CDataContainer* context, CHKPhysicalParams* params, bool calculated);
    ~HKAdsOptionsEditor() override;

    bool AttachFields() override;
    int OnAdsorbentChanged(zEvent* event);
    int OnAdsorbateChanged(zEvent* event);

    const CPhysParameter& GetAdsorbentCopy() const { return m_adsorbent; }
    const CPhysParameter& GetAdsorbateCopy() const { return m_adsorbate; }
    CVHComboBoxTypedField<int>* GetAdsorbentList() const { return m_adsorbentList; }
    CGasMnemonicComboBox* GetAdsorbateList() const { return m_adsorbateList; }

    // OK: the adsorbent shown becomes the one in use, the adsorbate is stored and named.
    bool CanOk() override;

private:
    void StoreAdsorbent();

    CHKPhysicalParams* m_params;
    CPhysParameter m_adsorbent;
    CPhysParameter m_adsorbate;
    CGasMnemonicComboBox* m_adsorbateList = nullptr;
    CVHComboBoxTypedField<int>* m_adsorbentList = nullptr;
    int m_adsorbentChoice = 0;
    std::uint16_t m_adsorbentRow = 0;
    std::vector<std::uint16_t> m_adsorbentRows;  // the rows listed, by position
};
