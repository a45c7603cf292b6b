#pragma once
// The member tables of the collection free-space section (17 members under text 8692) and of
// its table point. Start-up calls it once, after the sample tube's tables; a type already
// registered keeps its first table.
void RegisterCollFreespaceDescriptors();
