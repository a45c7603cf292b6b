/*
 * Keeps one gas and its factor in step between memory and stream, and hands out a shared default
 * item where an index has none.
 */
#include "adsorptive/StoichiometryItem.h"

#include "foundation/BinaryStream.h"

#include <istream>
#include <ostream>

StoichiometryItem::~StoichiometryItem() = default;

void StoichiometryItem::Reset()
{
    Gas.Reset();
    Factor = kDefaultFactor;
}

bool StoichiometryItem::DoRead(std::istream& in)
{
    // The gas comes before the factor, the order DoWrite uses.
    Gas.Read(in);
    ReadLE(in, Factor);
    return in.good();
}

bool StoichiometryItem::DoWrite(std::ostream& out) const
{
    Gas.Write(out);
    WriteLE(out, Factor);
    return out.good();
}

const StoichiometryItem& StoichiometryItem::Default()
{
    static const StoichiometryItem item;
    return item;
}

const StoichiometryItem& GetStoichiometryItem(std::span<const StoichiometryItem> items, int index)
{
    // The sign test comes before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= GetStoichiometryItemCount() || static_cast<std::size_t>(index) >= items.size())
        return StoichiometryItem::Default();
    return items[static_cast<std::size_t>(index)];
}
