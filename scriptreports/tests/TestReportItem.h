/*
 * Gives tests a small report item that can be made by kind, stored, read back, tested for
 * visibility and built into a page. RegisterTestReportItem has to run before the maker table can
 * produce it. Reading and writing must keep the same field order: condition, name, hidden flag.
 * The answer Edit gives is static, so a test that changes it changes it for every instance and for
 * later tests.
 */
#pragma once
// A report item of a kind the tests install (the histogram's slot): a name, a hidden flag and
// its show-if record; it builds one text item with its name.

#include "foundation/BinaryStream.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTextData.h"
#include "foundation/CTableCellText.h"
#include "scriptreports/CScrRptItem.h"
#include "schedule/document/CScrCollectedData.h"

#include <istream>
#include <ostream>

class TestReportItem : public CScrRptItem, public CScrShowIfBase {
public:
    static constexpr int kKind = CScrRptItem::kHistogram;
    explicit TestReportItem(int scriptKind) : CScrShowIfBase(scriptKind) { Reset(); }

    void Reset() override {
        m_showIf.Reset();
        name = CStr(u"Item");
        hidden = 0;
    }
    std::uint8_t GetVersion() const override { return 4; }
    bool ReadBody(std::istream& in) override {
        // Bodies stored before version 4 hold a 32-bit number where the show-if record now stands;
        // version 3 thus takes four bytes here. Name and flag follow in both layouts.
        if (GetStoredVersion() >= 4) {
            if (!m_showIf.ReadFromStream(in)) return false;
        } else {
            std::int32_t legacy = 0;
            if (!ReadLE(in, legacy)) return false;
            m_showIf.SetFromLegacyNumber(legacy);
        }
        name.Read(in);
        return ReadLE(in, hidden) && in.good();
    }
    bool WriteBody(std::ostream& out) const override {
        m_showIf.WriteToStream(out);
        name.Write(out);
        WriteLE(out, hidden);
        return out.good();
    }
    CStr GetName() const override { return name; }
    int GetKind() const override { return kKind; }
    CReportDataItemBase* Build(CReportPageData& page, CReportModel&, CReportDataItemBase*, const SScrDataSet*,
                               const CScrCollTableData*, const std::shared_ptr<CSampleLog>&, const CStr&) override {
        CReportTextData* text = page.AddTextItem();
        text->SetText(CTableCellText(name, {}));
        return text;
    }
    bool IsShown(const CScrCollectedData* data) const override {
        // A nonzero flag hides the item whatever the condition says. Without collected data the
        // condition is still evaluated, with a null step map.
        return hidden == 0 && m_showIf.Evaluate(data ? &data->GetStepMap() : nullptr);
    }
    bool Edit(ui::Window*, const SScrDataSet*) override { return editAnswer; }

    CStr name;
    std::uint16_t hidden = 0;
    static inline bool editAnswer = true;
};

inline void RegisterTestReportItem() {
    SetScrRptItemMaker(TestReportItem::kKind, [](int kind) { return std::make_unique<TestReportItem>(kind); });
}
