#include "conditions/PoTable.h"

#include <limits>

bool PoTable::SetPoint(std::uint16_t index, double po, std::uint16_t minutes)
{
    if (index == std::numeric_limits<std::uint16_t>::max()) return false;
    if (index >= GetCount()) SetSize(static_cast<std::uint16_t>(index + 1));
    PoPoint& point = GetAt(index);
    point.m_Po = po;
    point.m_Minutes = minutes;
    return true;
}
