/*
 * Builds and registers the type descriptors of the gas adsorption analysis conditions: for each
 * record a class label and a list of entries, each entry joining a label, a way to reach the
 * member and a describer for its value. Small helper templates make the entries, one for each kind
 * of member, and a single function registers the records. The parts come first, then the
 * conditions record that nests them, and last the record of the analysis gas. Members that a plain
 * member pointer cannot serve get an entry filled in by hand, whose accessor works on an untyped
 * object pointer.
 */
#include "conditions/AnalysisCondDescriptors.h"

#include "conditions/CGasAdsAnalysisCond.h"
#include "foundation/NMeta.h"
#include "resources/ids/Conditions.h"

#include <string>
#include <vector>

namespace {

using NMeta::Describer;
using NMeta::TextSource;

// Labels are handed over as resource ids, so wording is changed in the resources and not here.
TextSource Label(unsigned id) { return MakeResourceTextSource(id); }

// Puts the second text in parentheses after the first. This lets members share a main label and
// still be told apart, as the Po type, the entered Po and the Po of the second method do.
TextSource Joined(unsigned first, unsigned second) {
    return JoinTextSourcesParenthesised(MakeResourceTextSource(first), MakeResourceTextSource(second));
}

// Records of arrays and tables: the 1-based position directly before each label.
CStr Position(const int32_t& k) { return CStr::FromUtf8(std::to_string(k + 1)); }

// For 16-bit integers that hold a yes or no: BoolCodeText gives the text for the code. The
// parameter type admits std::int16_t members only, so a bool member does not compile here.
template <class C>
SMemberEntry Flag(std::int16_t C::*member, const TextSource& label) {
    return MakeMemberEntry(member, label, NMeta::MakeNumberDescriber<std::int16_t>(6, NMeta::BoolCodeText));
}

// Takes the same member type as Flag but describes the plain number. The compiler cannot tell the
// two apart, so the choice between them has to be made with care for each member.
template <class C>
SMemberEntry Integer(std::int16_t C::*member, const TextSource& label) {
    return MakeMemberEntry(member, label, NMeta::MakeNumberDescriber<std::int16_t>(6));
}

// Separate from Integer because the member pointer's type must match exactly; a std::uint16_t
// member is not accepted there.
template <class C>
SMemberEntry Unsigned(std::uint16_t C::*member, const TextSource& label) {
    return MakeMemberEntry(member, label, NMeta::MakeNumberDescriber<std::uint16_t>(6));
}

template <class C>
SMemberEntry Real(double C::*member, const TextSource& label) {
    return MakeMemberEntry(member, label, NMeta::MakeNumberDescriber<double>(14));
}

// The member already is its own text, so the function passed along hands it back unchanged.
template <class C>
SMemberEntry Text(CStr C::*member, const TextSource& label) {
    return MakeTextMemberEntry(member, label, [](const CStr& text) { return text; });
}

// A quantity member of any quantity class, reached through its TFormattedNumeric<double> base.
template <class C, class Q>
SMemberEntry Quantity(Q C::*member, const TextSource& label) {
    // Filled in field by field because the accessor has to convert the member to its base class,
    // which a member pointer alone does not express.
    SMemberEntry entry;
    entry.Describer = NMeta::MakeQuantityDescriber();
    entry.Label = label;
    // The reference converts Q to TFormattedNumeric<double> before the address is taken. The
    // describer receives an untyped pointer and cannot adjust it, so returning the address of the
    // Q itself would be misread wherever that base does not start the object. `object` must point
    // to a C, since the cast from void* is not checked. The member pointer is captured by value
    // because the entry outlives this call.
    entry.Access = [member](const void* object) -> const void* {
        const TFormattedNumeric<double>& value = static_cast<const C*>(object)->*member;
        return &value;
    };
    return entry;
}

// E is deduced from the member and from `name` alike, so a naming function for another enumeration
// does not compile. The function pointer is captured by value and stays valid after the helper
// returns.
template <class C, class E>
SMemberEntry Enumeration(E C::*member, const TextSource& label, CStr (*name)(E)) {
    return MakeMemberEntry(member, label, NMeta::MakeCodeDescriber<E>([name](const E& value) { return name(value); }));
}

// T comes from the member's declared type, so the describer always matches the nested record and
// needs no type argument at the call.
template <class C, class T>
SMemberEntry Nested(T C::*member, const TextSource& label) {
    return MakeMemberEntry(member, label, NMeta::MakeRecordDescriber<T>());
}

// These wrappers give each naming function the exact signature CStr (*)(E) that Enumeration takes.
// Function pointers do not convert between return types, so any conversion to CStr has to happen
// inside a function. A further enumeration needs a wrapper of its own.
CStr FreeSpaceTypeText(EnumFreeSpaceType v) { return EnumFreeSpaceTypeName(v); }
CStr PoText(PoEnum v) { return PoEnumName(v); }
CStr TempText(TempEnum v) { return TempEnumName(v); }
CStr MethodText(CGasAdsAnalysisEquil::EnumAnalysisMethod v) { return EnumAnalysisMethodName(v); }
CStr ElevatorText(CGasAdsAnalysisPrep::EElevatorOperation v) { return EElevatorOperationName(v); }
CStr DoseTypeText(CGasAdsDoseOptEntry::EnumDoseType v) { return EnumDoseTypeName(v); }
CStr CollectText(CGasAdsAnalysisCond::EIsoCollectType v) { return EIsoCollectTypeName(v); }

// Derived must have CGasAdsAdsorptiveData as a base. The base entry is the only one, so a member
// added to Derived itself would not be described until it is listed here. The four gas records
// registered this way differ only in type and class label.
template <class Derived>
void RegisterAdsorptiveRecord(unsigned classLabel) {
    RegisterTypeDescriptor<Derived>(Label(classLabel), {MakeBaseEntry<Derived, CGasAdsAdsorptiveData>()});
}

} // namespace

// Members are listed by hand, so a new member of a record stays undescribed until it gets an entry
// here. The helper must fit the member's type: Flag, Integer, Unsigned and Real take raw numbers,
// and Quantity takes classes derived from TFormattedNumeric<double>.
void RegisterAnalysisCondDescriptors() {
    using NGasAdsAnalysisEquil::SEquil;

    RegisterTypeDescriptor<CGasAdsAnalysisBackf>(Label(res::IDS_BACKF_CLASS),
                                                 {
                                                     Flag(&CGasAdsAnalysisBackf::m_backfill, Label(res::IDS_BACKF_FLAG)),
                                                     Flag(&CGasAdsAnalysisBackf::m_terminalBackfill,
                                                          Label(res::IDS_BACKF_TERMINAL)),
                                                     Text(&CGasAdsAnalysisBackf::m_gasName, Label(res::IDS_BACKF_GAS)),
                                                 });
    // Uses the same label id as the entry of this gas in the conditions record below, so one
    // resource text serves both places.
    RegisterAdsorptiveRecord<CTermBackfillAdsorptiveData>(res::IDS_ANC_TERM_BACKFILL_GAS);

    // A row type: it takes the default text source because its rows are labelled by position in
    // the table that follows. The first row, index 0, is marked 1.
    RegisterTypeDescriptor<SEquil>(NMeta::DefaultTextSource(),
                                   {
                                       Unsigned(&SEquil::interval, Label(res::IDS_EQUIL_INTERVAL)),
                                       Real(&SEquil::pressure, Joined(res::IDS_EQUIL_PRESSURE, res::IDS_EQUIL_RELATIVE)),
                                   });
    // The number of rows is an entry of its own. The array describer is given the fixed capacity
    // kMaxRows, not that count, so a change of capacity in the class is picked up here.
    RegisterTypeDescriptor<CGasAdsAnalysisEquil>(
        Label(res::IDS_EQUIL_CLASS),
        {
            Unsigned(&CGasAdsAnalysisEquil::m_rowCount, Label(res::IDS_EQUIL_COUNT)),
            MakeMemberEntry(&CGasAdsAnalysisEquil::m_rows, Label(res::IDS_EQUIL_ROWS),
                            NMeta::MakeArrayDescriber<SEquil, CGasAdsAnalysisEquil::kMaxRows>(
                                NMeta::MakeMembersDescriber<SEquil>(), Position)),
            Unsigned(&CGasAdsAnalysisEquil::m_highPressureDelay, Label(res::IDS_EQUIL_DELAY)),
            Enumeration(&CGasAdsAnalysisEquil::m_method, Label(res::IDS_EQUIL_METHOD), MethodText),
            Unsigned(&CGasAdsAnalysisEquil::m_fixedTime, Label(res::IDS_EQUIL_FIXED_TIME)),
        });

    using Prep = CGasAdsAnalysisPrep;
    // Two evacuation rates are described: m_evacuationRate under the plain label and
    // m_evacuationRatePerMinute under the same label with a suffix. Raw doubles go through Real,
    // while set points and targets with a quantity class go through Quantity. The step table is a
    // nested record and brings its own description.
    RegisterTypeDescriptor<Prep>(
        Label(res::IDS_PREP_CLASS),
        {
            Flag(&Prep::m_fastEvacuation, Label(res::IDS_PREP_FAST_EVAC)),
            Real(&Prep::m_evacuationRate, Label(res::IDS_PREP_EVAC_RATE)),
            Real(&Prep::m_evacuationPressure, Label(res::IDS_PREP_EVAC_PRESSURE)),
            Real(&Prep::m_evacuationTime, Label(res::IDS_PREP_EVAC_TIME)),
            Flag(&Prep::m_timedStep, Label(res::IDS_PREP_TIMED_STEP)),
            Unsigned(&Prep::m_timedStepDuration, Label(res::IDS_PREP_TIMED_STEP_DURATION)),
            Flag(&Prep::m_extraOption, Label(res::IDS_PREP_EXTRA_OPTION)),
            Quantity(&Prep::m_vacuumSetPoint, Label(res::IDS_PREP_VACUUM_SET_POINT)),
            Quantity(&Prep::m_targetVacuum, Label(res::IDS_PREP_TARGET_VACUUM)),
            Real(&Prep::m_evacuationRatePerMinute, Joined(res::IDS_PREP_EVAC_RATE, res::IDS_COND_PER_MINUTE)),
            Flag(&Prep::m_heating, Label(res::IDS_PREP_HEATING)),
            Quantity(&Prep::m_heatTarget, Label(res::IDS_PREP_HEAT_TARGET)),
            Quantity(&Prep::m_heatRampRate, Label(res::IDS_PREP_HEAT_RAMP)),
            Quantity(&Prep::m_holdPressure, Label(res::IDS_PREP_HOLD_PRESSURE)),
            Nested(&Prep::m_stepTable, Label(res::IDS_PREP_STEP_TABLE)),
            Enumeration(&Prep::m_elevator, Label(res::IDS_PREP_ELEVATOR), ElevatorText),
        });
    RegisterAdsorptiveRecord<CPrepBackfillAdsorptiveData>(res::IDS_ANC_PREP_BACKFILL_GAS);

    using Entry = CGasAdsDoseOptEntry;
    // One line of the dosing table, again without a class label because Position marks the lines.
    // The start pressure and dose type carry a detail in parentheses, the other two a plain label.
    RegisterTypeDescriptor<Entry>(NMeta::DefaultTextSource(),
                                  {
                                      Quantity(&Entry::m_startPressure, Joined(res::IDS_DOSE_START, res::IDS_DOSE_START_DETAIL)),
                                      Enumeration(&Entry::m_doseType, Joined(res::IDS_DOSE_TYPE, res::IDS_COND_TYPE), DoseTypeText),
                                      Quantity(&Entry::m_doseIncrement, Label(res::IDS_DOSE_INCREMENT)),
                                      Real(&Entry::m_doseParameter, Label(res::IDS_DOSE_PARAMETER)),
                                  });
    using Dose = CGasAdsDoseOpt;
    // The entries sit in a std::vector, hence the table describer instead of the array one used
    // for equilibration. m_lowPressureDose goes through Integer, so it is described as a number
    // and not by a yes or no text. The two range limits share a label and differ in the suffix.
    RegisterTypeDescriptor<Dose>(
        Label(res::IDS_ANC_DOSING),
        {
            Unsigned(&Dose::m_entryCount, Label(res::IDS_DOSE_COUNT)),
            MakeMemberEntry(&Dose::m_entries, NMeta::DefaultTextSource(),
                            NMeta::MakeTableDescriber<std::vector<Entry>>(NMeta::MakeMembersDescriber<Entry>(), Position)),
            Integer(&Dose::m_lowPressureDose, Label(res::IDS_DOSE_LOW_ON)),
            Real(&Dose::m_lowPressureAmount, Label(res::IDS_DOSE_LOW_AMOUNT)),
            Real(&Dose::m_rangeMin, Joined(res::IDS_DOSE_LOW_RANGE, res::IDS_COND_MINIMUM)),
            Real(&Dose::m_rangeMax, Joined(res::IDS_DOSE_LOW_RANGE, res::IDS_COND_MAXIMUM)),
        });

    using POpt = CGasAdsPressureOpt;
    // The second-dose members and the range limits reuse the low-pressure label ids of the dosing
    // record, so editing those texts changes both records. The maximum volume increment appears
    // twice, as a switch with a suffix and as an amount with the plain label.
    RegisterTypeDescriptor<POpt>(
        Label(res::IDS_ANC_PRESSURE_OPTIONS),
        {
            Flag(&POpt::m_secondDoseOn, Label(res::IDS_DOSE_LOW_ON)),
            Real(&POpt::m_secondDoseAmount, Label(res::IDS_DOSE_LOW_AMOUNT)),
            Real(&POpt::m_rangeMin, Joined(res::IDS_DOSE_LOW_RANGE, res::IDS_COND_MINIMUM)),
            Real(&POpt::m_rangeMax, Joined(res::IDS_DOSE_LOW_RANGE, res::IDS_COND_MAXIMUM)),
            Flag(&POpt::m_firstDoseOn, Label(res::IDS_POPT_FIRST_ON)),
            Real(&POpt::m_firstDoseAmount, Label(res::IDS_POPT_FIRST_AMOUNT)),
            Flag(&POpt::m_maxVolumeIncOn, Joined(res::IDS_POPT_MAX_VOLUME_INC, res::IDS_COND_ON)),
            Real(&POpt::m_maxVolumeInc, Label(res::IDS_POPT_MAX_VOLUME_INC)),
            Real(&POpt::m_absTolerance, Label(res::IDS_POPT_ABS_TOLERANCE)),
            Real(&POpt::m_relTolerancePercent, Label(res::IDS_POPT_REL_TOLERANCE)),
            Quantity(&POpt::m_maxDecants, Label(res::IDS_POPT_MAX_DECANTS)),
            Quantity(&POpt::m_highPressureDelay, Label(res::IDS_POPT_DELAY)),
        });
    RegisterAdsorptiveRecord<CPsatAdsorptiveData>(res::IDS_ANC_PSAT_GAS);

    using FS = CGasAdsFreespace;
    // Holds two sets of evacuation time, warm and cold free space. The second warm and cold values
    // reuse the first labels with the second-method suffix, while the second evacuation time has a
    // label id of its own.
    RegisterTypeDescriptor<FS>(Label(res::IDS_ANC_FREE_SPACE),
                               {
                                   Enumeration(&FS::m_type, Label(res::IDS_COND_TYPE), FreeSpaceTypeText),
                                   Flag(&FS::m_measure, Label(res::IDS_FS_MEASURE)),
                                   Quantity(&FS::m_evacuationTime, Label(res::IDS_FS_EVAC_TIME)),
                                   Flag(&FS::m_outgasTest, Label(res::IDS_FS_OUTGAS)),
                                   Quantity(&FS::m_outgasDuration, Label(res::IDS_FS_OUTGAS_DURATION)),
                                   Quantity(&FS::m_warm, Label(res::IDS_FS_WARM)),
                                   Quantity(&FS::m_cold, Label(res::IDS_FS_COLD)),
                                   Quantity(&FS::m_secondEvacuationTime, Label(res::IDS_FS_SECOND_EVAC_TIME)),
                                   Quantity(&FS::m_secondWarm, Joined(res::IDS_FS_WARM, res::IDS_COND_SECOND_METHOD)),
                                   Quantity(&FS::m_secondCold, Joined(res::IDS_FS_COLD, res::IDS_COND_SECOND_METHOD)),
                               });

    // Filled in by hand because the points are reached through m_psatTable.GetPoints(), for which
    // there is no member pointer to pass to a helper.
    SMemberEntry psatPoints;
    psatPoints.Describer = NMeta::MakeTableDescriber<std::vector<NPsatVsT::SElement>>(
        NMeta::MakeMembersDescriber<NPsatVsT::SElement>(), Position);
    psatPoints.Label = Label(res::IDS_POT_TABLE);
    // Takes the address of what GetPoints returns, so that must be a reference to storage inside
    // the table. It must also be the std::vector type named in the describer above: the untyped
    // pointer hides a mismatch from the compiler.
    psatPoints.Access = [](const void* object) -> const void* {
        return &static_cast<const PoAndTDC*>(object)->m_psatTable.GetPoints();
    };
    // The temperature label serves three entries: with the type suffix for the option, plain for
    // the bath temperature, and with the ambient suffix. psatPoints has to be complete by now,
    // since its contents go into this list.
    RegisterTypeDescriptor<PoAndTDC>(
        Label(res::IDS_ANC_PO_AND_T),
        {
            Enumeration(&PoAndTDC::m_poOption, Joined(res::IDS_POT_PO, res::IDS_COND_TYPE), PoText),
            Enumeration(&PoAndTDC::m_tempOption, Joined(res::IDS_POT_TEMPERATURE, res::IDS_COND_TYPE), TempText),
            Quantity(&PoAndTDC::m_interval, Label(res::IDS_POT_INTERVAL)),
            Quantity(&PoAndTDC::m_enteredPo, Joined(res::IDS_POT_PO, res::IDS_COND_ENTERED)),
            Quantity(&PoAndTDC::m_bathTemperature, Label(res::IDS_POT_TEMPERATURE)),
            Quantity(&PoAndTDC::m_secondPo, Joined(res::IDS_POT_SINGLE_PO, res::IDS_COND_SECOND_METHOD)),
            Quantity(&PoAndTDC::m_ambient, Joined(res::IDS_POT_TEMPERATURE, res::IDS_POT_AMBIENT)),
            Text(&PoAndTDC::m_shortName, Label(res::IDS_POT_SHORT_NAME)),
            Text(&PoAndTDC::m_longName, Label(res::IDS_POT_LONG_NAME)),
            psatPoints,
            Real(&PoAndTDC::m_manifoldPressure, Label(res::IDS_POT_MANIFOLD)),
            Quantity(&PoAndTDC::m_thirdPo, Joined(res::IDS_POT_PO, res::IDS_COND_SECOND_METHOD)),
        });

    SMemberEntry pressureRows;
    pressureRows.Describer =
        NMeta::MakeTableDescriber<CPressureDataTable>(NMeta::MakeMembersDescriber<CPressureData>(), Position);
    pressureRows.Label = Label(res::IDS_ANC_PRESSURE_TABLE);
    // Binding to a CPressureDataTable reference first makes the returned address that of the type
    // the describer was built for, even if the member's own class derives from it.
    pressureRows.Access = [](const void* object) -> const void* {
        const CPressureDataTable& rows = static_cast<const CGasAdsAnalysisCond*>(object)->m_pressureTable;
        return &rows;
    };
    using Cond = CGasAdsAnalysisCond;
    // The record that ties the others together: nested entries lead to the parts registered above,
    // and pressureRows shows the pressure table line by line. Several parts use one label id both
    // as their class label here and as the member's label, free space and dosing among them, so
    // such a text must read well in both roles.
    RegisterTypeDescriptor<Cond>(
        Label(res::IDS_ANC_CLASS),
        {
            Text(&Cond::m_title, Label(res::IDS_ANC_TITLE)),
            Enumeration(&Cond::m_collectType, Label(res::IDS_ANC_COLLECT_TYPE), CollectText),
            Nested(&Cond::m_preparation, Label(res::IDS_ANC_PREPARATION)),
            Nested(&Cond::m_freeSpace, Label(res::IDS_ANC_FREE_SPACE)),
            Nested(&Cond::m_equilibration, Label(res::IDS_ANC_EQUILIBRATION)),
            Nested(&Cond::m_backfill, Label(res::IDS_ANC_BACKFILL)),
            pressureRows,
            Nested(&Cond::m_pressureOptions, Label(res::IDS_ANC_PRESSURE_OPTIONS)),
            Nested(&Cond::m_dosing, Label(res::IDS_ANC_DOSING)),
            Nested(&Cond::m_poAndT, Label(res::IDS_ANC_PO_AND_T)),
            Flag(&Cond::m_absolutePressures, Label(res::IDS_ANC_ABSOLUTE)),
            Flag(&Cond::m_switch8682, Label(res::IDS_ANC_SWITCH_8682)),
            Nested(&Cond::m_analysisAdsorptive, Label(res::IDS_ANC_ANALYSIS_GAS)),
            Nested(&Cond::m_prepBackfillAdsorptive, Label(res::IDS_ANC_PREP_BACKFILL_GAS)),
            Nested(&Cond::m_poAdsorptive, Label(res::IDS_ANC_PSAT_GAS)),
            Nested(&Cond::m_termBackfillAdsorptive, Label(res::IDS_ANC_TERM_BACKFILL_GAS)),
        });
    // Registered after the record that lists the analysis gas, unlike the other three gas records,
    // which come before it.
    RegisterAdsorptiveRecord<CAnalysisCondAdsorptiveData>(res::IDS_ANC_ANALYSIS_GAS);
}
