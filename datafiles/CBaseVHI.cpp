/*
 * Gives hub participants neutral behaviour, so that a derived class overrides just the questions
 * it can answer, and takes an object out of the hub when it is destroyed.
 */
#include "datafiles/CBaseVHI.h"

#include "datafiles/CVHIHub.h"

CBaseVHI::~CBaseVHI() {
    // An object may outlive the hub: GetInstance then answers null and there is nothing to detach
    // from.
    if (auto* hub = CVHIHub::GetInstance()) hub->DetachAll(this);
}

EVHIResponse CBaseVHI::ProvideFileData(const SFileKey&, std::iostream&) { return VHI_NOT_CONCERNED; }
EVHIResponse CBaseVHI::QueryFileStatus(const SFileKey&, std::uint16_t&) { return VHI_NOT_CONCERNED; }
EVHIResponse CBaseVHI::CanShareFile(const SFileKey&, std::int32_t) { return VHI_NOT_CONCERNED; }
EVHIResponse CBaseVHI::QueryFileKey(const SFileKey&) { return VHI_NOT_CONCERNED; }
EVHIResponse CBaseVHI::OnFileStatusChanged(const SFileKey&, std::uint16_t) { return VHI_NOT_CONCERNED; }
EVHIResponse CBaseVHI::IsFileFree(const SFileKey&, std::int32_t) { return VHI_NOT_CONCERNED; }
void CBaseVHI::Reserved(const SFileKey&) {}
void CBaseVHI::OnRelatedDataChanged(const SFileKey&) {}
void CBaseVHI::OnFileChanged(const SFileKey&, std::int32_t) {}
void CBaseVHI::RereadFromFile(const SFileKey&, std::int32_t) {}
