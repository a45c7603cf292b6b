/*
 * Builds the tables by which the NMeta code describes degas conditions, their table and its rows.
 * Each entry ties a way to reach a member to a label and a describer that writes the value. The
 * three registrations nest: the conditions hold an entry for the table, and the table holds an
 * array entry whose rows use the members of the row type. The entry order in each list is the
 * order in which the members are registered.
 */
#include "degas/DegasDescriptors.h"

#include "degas/CDegasCond.h"
#include "foundation/NMeta.h"
#include "resources/ids/Degas.h"

#include <string>

namespace {

using NMeta::Describer;

// The two overloads differ only in the class of the member pointer, so the row list and the
// conditions list can use the same short call.
SMemberEntry Quantity(TFormattedNumeric<double> CDegasTableEntry::*member, unsigned label) {
    return MakeMemberEntry(member, MakeResourceTextSource(label), NMeta::MakeQuantityDescriber());
}

SMemberEntry Quantity(TFormattedNumeric<double> CDegasCond::*member, unsigned label) {
    return MakeMemberEntry(member, MakeResourceTextSource(label), NMeta::MakeQuantityDescriber());
}

// A 16-bit quantity: raw the whole number, literal with its unit.
Describer Unsigned16Quantity() {
    // The value arrives as an untyped pointer, so this describer may only be given to members that
    // really are TFormattedNumeric<std::uint16_t>; the compiler cannot catch a wrong one. A null
    // value becomes an empty entry instead of being read.
    return [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        const auto& value = *static_cast<const TFormattedNumeric<std::uint16_t>*>(desc.Value);
        // Six significant digits keep each 16-bit value whole, since the largest, 65535, has five.
        node.Values.emplace_back(NMeta::WriteSignificant(value.Get(), 6), value.FormatWithUnit(), desc.Label);
        return node;
    };
}

// Array indexes start at 0 and the shown numbers at 1: index 0 gives "1. ", index 11 gives "12. ".
CStr RowPrefix(const int32_t& index) { return CStr::FromUtf8(std::to_string(index + 1) + ". "); }

} // namespace

void RegisterDegasDescriptors() {
    // The four ramp rates carry the same label, so the label alone does not tell which member a
    // value came from; only the position in the list does.
    RegisterTypeDescriptor<CDegasTableEntry>(
        NMeta::DefaultTextSource(),
        {
            Quantity(&CDegasTableEntry::m_soakTemp, res::IDS_DEGAS_LABEL_TARGET_TEMP),
            Quantity(&CDegasTableEntry::m_zqRampRate, res::IDS_DEGAS_LABEL_RAMP_RATE),
            Quantity(&CDegasTableEntry::m_dvRampRate, res::IDS_DEGAS_LABEL_RAMP_RATE),
            Quantity(&CDegasTableEntry::m_hmRampRate, res::IDS_DEGAS_LABEL_RAMP_RATE),
            Quantity(&CDegasTableEntry::m_prepRampRate, res::IDS_DEGAS_LABEL_RAMP_RATE),
            MakeMemberEntry(&CDegasTableEntry::m_soakTime, MakeResourceTextSource(res::IDS_DEGAS_LABEL_SOAK_TIME),
                            Unsigned16Quantity()),
        });

    RegisterTypeDescriptor<CDegasTable>(
        MakeResourceTextSource(res::IDS_DEGAS_TABLE_CLASS),
        {
            MakeMemberEntry(&CDegasTable::m_rowCount, MakeResourceTextSource(res::IDS_DEGAS_LABEL_DESCRIPTION),
                            NMeta::MakeNumberDescriber<std::uint16_t>(6)),
            MakeMemberEntry(&CDegasTable::m_rows, MakeResourceTextSource(res::IDS_DEGAS_LABEL_TABLE),
                            NMeta::MakeArrayDescriber<CDegasTableEntry, CDegasTable::kMaxRows>(
                                NMeta::MakeMembersDescriber<CDegasTableEntry>(), RowPrefix)),
        });

    // The comment and the table are reached through getters, not member pointers, so their entries
    // are put together by hand. Access must return the address of the member itself, which works
    // because the getters return references; a getter changed to return by value would no longer
    // compile here.
    SMemberEntry comment;
    comment.Describer = NMeta::MakeTextMemberDescriber();
    comment.Label = MakeResourceTextSource(res::IDS_DEGAS_LABEL_DESCRIPTION);
    comment.Access = [](const void* object) -> const void* {
        return &static_cast<const CDegasCond*>(object)->GetComment();
    };
    SMemberEntry table;
    // The table is described as a record of its own inside the conditions, not flattened into
    // their list. Its Access casts the object to CDegasCond without a check, so this entry belongs
    // in that type's list alone.
    table.Describer = NMeta::MakeRecordDescriber<CDegasTable>();
    table.Label = MakeResourceTextSource(res::IDS_DEGAS_LABEL_TABLE);
    table.Access = [](const void* object) -> const void* { return &static_cast<const CDegasCond*>(object)->GetTable(); };

    // Evacuation and soak each have a ramp rate and a target temperature under the same two
    // labels, evacuation first. The backfill flag is a 16-bit integer, so it is described as a
    // code through BoolCodeText and not as a number; the backfill type gets its text from
    // GetBackfillTypeText.
    RegisterTypeDescriptor<CDegasCond>(
        MakeResourceTextSource(res::IDS_DEGAS_COND_CLASS),
        {
            comment,
            table,
            Quantity(&CDegasCond::m_evacRampRate, res::IDS_DEGAS_LABEL_RAMP_RATE),
            Quantity(&CDegasCond::m_evacTempTarget, res::IDS_DEGAS_LABEL_TARGET_TEMP),
            Quantity(&CDegasCond::m_evacRate, res::IDS_DEGAS_LABEL_EVAC_RATE),
            Quantity(&CDegasCond::m_unresEvac, res::IDS_DEGAS_LABEL_UNRESTRICTED),
            Quantity(&CDegasCond::m_vacSetPoint, res::IDS_DEGAS_LABEL_VACUUM),
            Quantity(&CDegasCond::m_evacTime, res::IDS_DEGAS_LABEL_EVAC_TIME),
            Quantity(&CDegasCond::m_soakRampRate, res::IDS_DEGAS_LABEL_RAMP_RATE),
            Quantity(&CDegasCond::m_soakTempTarget, res::IDS_DEGAS_LABEL_TARGET_TEMP),
            MakeMemberEntry(&CDegasCond::m_soakTime, MakeResourceTextSource(res::IDS_DEGAS_LABEL_SOAK_TIME),
                            Unsigned16Quantity()),
            Quantity(&CDegasCond::m_holdPress, res::IDS_DEGAS_LABEL_HOLD_PRESSURE),
            MakeMemberEntry(&CDegasCond::m_backfill, MakeResourceTextSource(res::IDS_DEGAS_LABEL_BACKFILL),
                            NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText)),
            MakeMemberEntry(&CDegasCond::m_backfillType, MakeResourceTextSource(res::IDS_DEGAS_LABEL_BACKFILL_TYPE),
                            NMeta::MakeCodeDescriber<NDegasCond::EBackfillType>(
                                [](const NDegasCond::EBackfillType& type) { return GetBackfillTypeText(type); })),
        });
}
