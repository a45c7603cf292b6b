#pragma once

namespace NMeta {

// Tag base of every record table; the member-descriptor layer recognises tables by it.
struct IsIterable {};

} // namespace NMeta
