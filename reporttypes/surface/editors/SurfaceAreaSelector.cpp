/*
 * Turns a sample's adsorption isotherm into a thickness curve file by spreading the adsorbed
 * liquid over a chosen surface area. The constructor reopens the sample from its file, works out
 * the BET and Langmuir areas from the sample's own reports, and picks a starting choice before any
 * field is made. Each change of choice goes through one rule that enables only the matching
 * controls. OK checks the data and the area, then writes one line of pressure and thickness per
 * point.
 */
#include "reporttypes/surface/editors/SurfaceAreaSelector.h"

#include "datafiles/SFileKey.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHStaticField.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "platform/ui/Application.h"
#include "report/model/CReportListBase.h"
#include "reporttypebase/GAD.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"
#include "resources/ids/SampleReport.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"
#include "sampledocument/CurveFileWrite.h"

#include <boost/format.hpp>

#include <algorithm>
#include <memory>
#include <sstream>

namespace {

// Shown in place of an area that could not be computed or is not positive.
const CStr kSasNoArea(u"--");

} // namespace

SurfaceAreaSelector::SurfaceAreaSelector(ui::Window* parent, const CGasAdsSample& sample, const CFileSpec& target)
    : CMessageFormDlg(parent, static_cast<int>(res::IDD_SURFACE_AREA_SELECTOR), false, true), m_target(target) {
    // The saved sample, as any other reader of the file sees it.
    std::unique_ptr<CCoordSubset> copy(CreateGasAdsSample(sample.GetFileSpec(), VHI_SHARE));
    // Ownership moves from the base pointer to m_sample only when the object is a complete gas
    // adsorption sample. Otherwise the local pointer deletes it on leaving the constructor and
    // m_sample stays null.
    if (auto* opened = dynamic_cast<CGasAdsSample*>(copy.get()); opened && opened->IsComplete()) {
        copy.release();
        m_sample.reset(opened);
    }
    if (!m_sample) return;
    // Has to come before the fields, because the static fields take their area text when they are
    // constructed and the starting choice depends on what is available.
    ComputeAreas();
    // BET is preferred, then Langmuir, then the typed area. With BET 0 and Langmuir 250 the choice
    // becomes Langmuir; with both 0 the first line picks Langmuir and the second replaces it with
    // the typed area.
    if (!m_betAvailable) m_choice = AreaLangmuir;
    if (!m_langmuirAvailable) m_choice = m_betAvailable ? AreaBET : AreaEntered;
    // The selection is compared with EAreaType, so the radio buttons must keep the enum's order:
    // BET, Langmuir, entered.
    m_pChoice = AddTypedField(new CVHRadioField(res::IDC_SAS_BET, res::IDC_SAS_ENTERED, &m_choice));
    AddTypedField(new CVHStaticField(res::IDC_SAS_BET_AREA, m_betAvailable ? m_betArea.Format().Trim() : kSasNoArea));
    AddTypedField(new CVHStaticField(res::IDC_SAS_LANGMUIR_AREA,
                                     m_langmuirAvailable ? m_langmuirArea.Format().Trim() : kSasNoArea));
    for (int id : {res::IDC_SAS_BET_UNIT, res::IDC_SAS_LANGMUIR_UNIT})
        AddTypedField(new CVHStaticField(id, m_betArea.GetUnitLabel()));
    AddTypedField(new CVHNumericEditField(res::IDC_SAS_ENTERED_AREA, &m_enteredArea, 0, res::IDC_SAS_ENTERED_UNIT));
    if (m_pChoice)
        m_pChoice->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                                &SurfaceAreaSelector::OnChoiceChanged);
}

// Defined here because the header only forward-declares CGasAdsSample, and the unique_ptr needs
// the full type to delete it.
SurfaceAreaSelector::~SurfaceAreaSelector() = default;

// Runs both reports on the dialog's own copy of the sample, so results they store do not reach the
// caller's object. Each area starts at 0, and any step that fails leaves it there, which later
// reads as unavailable.
void SurfaceAreaSelector::ComputeAreas() {
    m_betArea.Set(0.0);
    m_langmuirArea.Set(0.0);
    const CReportOptionsSubset* options = m_sample->GetReportOptions();
    // A kind the sample's list does not hold leaves its area 0.
    auto* bet = options ? dynamic_cast<CBETReportType*>(options->GetReportList().FindById(CBETReportType::kReportId)) : nullptr;
    if (bet) {
        GAD record(m_sample.get());
        // The fill answers 0 when the data set is complete.
        if (m_sample->FillDataSet(record) == 0) m_betArea.Set(bet->ComputeSurfaceArea(record));
    }
    auto* langmuir = options ? dynamic_cast<CLangmuirReportType*>(
                                   options->GetReportList().FindById(CLangmuirReportType::kReportId))
                             : nullptr;
    if (langmuir) {
        GADList list;
        // The Langmuir report works on a list, so the filled record is handed over to one. The
        // conditions run in order: the sample count is taken only after the append, and the area
        // is read only after the report has succeeded and stored it.
        auto record = std::make_unique<GAD>(m_sample.get());
        if (m_sample->FillDataSet(*record) == 0 && list.Append(std::move(record))
            && langmuir->DoPlotReport(list, langmuir->GetSampleCount(list)))
            m_langmuirArea.Set(langmuir->m_SurfaceArea);
    }
    m_betAvailable = m_betArea.Get() > 0.0;
    m_langmuirAvailable = m_langmuirArea.Get() > 0.0;
}

// The rule is applied after the base class has refreshed the fields, so that it has the last word
// on which are enabled.
void SurfaceAreaSelector::RefreshFields() {
    CMessageFormDlg::RefreshFields();
    if (m_sample) ApplyEnableRule();
}

int SurfaceAreaSelector::OnChoiceChanged(zEvent*) {
    ApplyEnableRule();
    return 0;
}

void SurfaceAreaSelector::ApplyEnableRule() {
    // Everything is disabled first and the chosen pair enabled afterwards. The loop relies on the
    // area and unit ids forming one unbroken range; a control given an id inside it would be
    // disabled too.
    for (int id = res::IDC_SAS_BET_AREA; id <= res::IDC_SAS_ENTERED_UNIT; ++id) EnableControl(id, false);
    EnableControl(res::IDC_SAS_BET, m_betAvailable);
    EnableControl(res::IDC_SAS_LANGMUIR, m_langmuirAvailable);
    // The radio field's current selection is used while it exists, so a click takes effect at
    // once; m_choice is only the fallback.
    const std::int16_t choice = m_pChoice ? static_cast<std::int16_t>(m_pChoice->GetSelection()) : m_choice;
    if (choice == AreaBET && m_betAvailable) {
        EnableControl(res::IDC_SAS_BET_AREA, true);
        EnableControl(res::IDC_SAS_BET_UNIT, true);
    } else if (choice == AreaLangmuir && m_langmuirAvailable) {
        EnableControl(res::IDC_SAS_LANGMUIR_AREA, true);
        EnableControl(res::IDC_SAS_LANGMUIR_UNIT, true);
    } else if (choice == AreaEntered) {
        EnableControl(res::IDC_SAS_ENTERED_AREA, true);
        EnableControl(res::IDC_SAS_ENTERED_UNIT, true);
    }
}

bool SurfaceAreaSelector::CanOk() {
    if (!CMessageFormDlg::CanOk() || !m_sample) return false;
    const std::uint16_t status = m_sample->GetStatus();
    const CGasAdsCollectedData* data = m_sample->GetGasAdsCollectedData();
    const bool hasPoints = data && data->GetAdsorptionPointCount() != 0;
    // Only status values 1, 2 and 4 are accepted, and there must be at least one adsorption point.
    // WriteCurve uses the collected data without a null test, so this check has to come before it.
    if ((status != 1 && status != 2 && status != 4) || !hasPoints) {
        ShowMessage(CStr(FormatFromResource(res::IDS_SMP_ALPHAS_NO_POINTS) % m_sample->GetFileSpec().GetFullPath()), this);
        return false;
    }
    const std::int16_t choice = m_pChoice ? static_cast<std::int16_t>(m_pChoice->GetSelection()) : m_choice;
    const double area = choice == AreaBET ? m_betArea.Get() : choice == AreaLangmuir ? m_langmuirArea.Get() : m_enteredArea.Get();
    // A zero area would fill the curve with infinities.
    if (!(area > 0.0)) {
        ShowMessage(CStr(FormatFromResource(res::IDS_SMP_ALPHAS_NO_POINTS) % m_sample->GetFileSpec().GetFullPath()), this);
        return false;
    }
    // A write that fails keeps the dialog open unless the user gives up.
    return RetryCurveWrite(m_target, [&] { return WriteCurve(area); });
}

// Needs a positive area and existing collected data, both established by CanOk. The record is
// filled afresh on each call.
bool SurfaceAreaSelector::WriteCurve(double area) {
    GAD record(m_sample.get());
    m_sample->FillDataSet(record);
    // Quantity (cm3 STP/g) times the liquid density conversion is cm3 of liquid per gram; over
    // m2/g and times 10^4, the layer's thickness in angstroms.
    const double factor = record.densityFactor * 10000.0 / area;
    const std::uint16_t count = m_sample->GetGasAdsCollectedData()->GetAdsorptionPointCount();
    // Taking the smaller count keeps the loop within the record's rows and within the adsorption
    // points.
    const std::uint16_t rows = std::min<std::uint16_t>(count, record.points.GetRowCount());
    const CUnits& pressureUnits = DPressureRel::Descriptor().format.units;
    const CUnits& thicknessUnits = DThickness::Descriptor().format.units;
    return ReplaceFileByWriting(m_target, [&](std::ostream& out) {
        for (std::uint16_t i = 0; i < rows; ++i) {
            const CPressureData& row = record.points.GetRow(i);
            // Both columns are written in display units, separated by a tab: point value 1 as the
            // relative pressure, and point value 4, the adsorbed quantity, scaled to a thickness.
            out << pressureUnits.ToDisplay(row.GetPointValue(1)) << '\t'
                << thicknessUnits.ToDisplay(row.GetPointValue(4) * factor) << '\n';
        }
    });
}

bool RunSurfaceAreaSelector(const CGasAdsSample& sample, const CFileSpec& target) {
    ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    SurfaceAreaSelector dialog(main, sample, target);
    return dialog.RunModal() && !dialog.IsCancelled();
}
