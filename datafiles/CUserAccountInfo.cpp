/*
 * Answers account questions from one current record: the free functions go through
 * GetUserAccountInfo, which prefers a scoped record and falls back to the program-wide one. They
 * read the record afresh at each call, so a query made before the role is stored answers for an
 * undetermined account. The file subsystem instead has its user type pushed to it and must be told
 * again after the account type changes.
 */
#include "datafiles/CUserAccountInfo.h"

#include "datafiles/CFileSubsystem.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/CSoftTimer.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DataFiles.h"

namespace {

constexpr int kUserAccountFlag = 7;

CUserAccountInfo*& Slot() {
    static CUserAccountInfo* record = nullptr;
    return record;
}

CStr LoadText(unsigned id) {
    CStr text;
    text.LoadString(id);
    return text;
}

} // namespace

CUserAccountInfo::CUserAccountInfo() = default;
// CSoftTimer is merely declared in the header, so the destructor has to stand here, where the type
// is complete and unique_ptr can delete the timer.
CUserAccountInfo::~CUserAccountInfo() = default;

void CUserAccountInfo::StoreAccountTexts(const CStr& loggedInUser, const CStr& loggedInDomain, const CStr& applicationUser,
                                         const CStr& applicationDomain, const CStr& developerGroup,
                                         const CStr& analystGroup, const CStr& repositoryFolder) {
    m_LoggedInUser = loggedInUser;
    m_LoggedInDomain = loggedInDomain;
    m_ApplicationUser = applicationUser;
    m_ApplicationDomain = applicationDomain;
    m_DeveloperGroup = developerGroup;
    m_AnalystGroup = analystGroup;
    m_RepositoryFolder = repositoryFolder;
}

void CUserAccountInfo::SetRights(bool analystsEditReports, bool analystsPreview) {
    m_bAnalystsEditReports = analystsEditReports ? 1 : 0;
    m_bAnalystsPreview = analystsPreview ? 1 : 0;
}

void CUserAccountInfo::StartExpiryTimer(std::uint32_t intervalMs) {
    if (!m_pExpiryTimer) {
        m_pExpiryTimer = std::make_unique<CSoftTimer>();
        // The callback keeps the record's address, which stays valid because a record cannot be
        // copied or moved and owns its timer. OnExpiryTimer looks up the handler when the timer
        // fires, so it may be set after the start.
        m_pExpiryTimer->SetCallback([this] { OnExpiryTimer(); });
    }
    m_pExpiryTimer->Start(intervalMs);
}

bool CUserAccountInfo::IsExpiryTimerActive() const { return m_pExpiryTimer && m_pExpiryTimer->IsActive(); }

void CUserAccountInfo::OnExpiryTimer() {
    if (m_ExpiryHandler) m_ExpiryHandler();
}

CUserAccountInfo& GetUserAccountInfo() {
    if (CUserAccountInfo* scoped = Slot()) return *scoped;
    static CUserAccountInfo record;
    return record;
}

CScopedUserAccountInfo::CScopedUserAccountInfo()
    : m_pRecord(std::make_unique<CUserAccountInfo>()), m_pPrevious(Slot()) {
    // The initializer list has already saved the old slot value, so overwriting it here loses
    // nothing. Nested scopes must end in reverse order, or the slot is left pointing at a
    // destroyed record.
    Slot() = m_pRecord.get();
}

CScopedUserAccountInfo::~CScopedUserAccountInfo() { Slot() = m_pPrevious; }

bool IsAnalystAccount() { return GetUserAccountInfo().GetAccountType() == CUserAccountInfo::ACCOUNT_ANALYST; }

bool IsDeveloperAccount() { return GetUserAccountInfo().GetAccountType() == CUserAccountInfo::ACCOUNT_DEVELOPER; }

bool MayChangeDocumentType(std::int32_t documentTypeId) {
    return IsDeveloperAccount() || documentTypeId == CUserAccountInfo::kUnrestrictedDocumentType;
}

bool IsAnalystWithPreviewRight() { return IsAnalystAccount() && GetUserAccountInfo().CanAnalystsPreviewPreAnalysisFiles(); }

bool IsAnalystWithEditReportsRight() { return IsAnalystAccount() && GetUserAccountInfo().CanAnalystsEditReports(); }

// With flag 7 clear the answer is true without a look at the record, whose undetermined type would
// give false.
bool IsDeveloperOrUnrestricted() { return GetOptionFlag(kUserAccountFlag) == 0 || IsDeveloperAccount(); }

CStr GetAccountTypeText() {
    switch (GetUserAccountInfo().GetAccountType()) {
    case CUserAccountInfo::ACCOUNT_DEVELOPER: return LoadText(res::IDS_ACCOUNT_DEVELOPER);
    case CUserAccountInfo::ACCOUNT_ANALYST: return LoadText(res::IDS_ACCOUNT_ANALYST);
    // SetAccountType accepts any number, so everything except 0 and 1 ends here.
    default: return LoadText(res::IDS_ACCOUNT_UNDETERMINED);
    }
}

CStr GetUserDisplayText() {
    const CStr& user = GetUserAccountInfo().GetLoggedInUser();
    if (user.IsEmpty()) return LoadText(res::IDS_ACCOUNT_NO_USER);
    CStr text(user);
    text.AppendText(u" (");
    text.Append(GetAccountTypeText());
    text.AppendText(u")");
    return text;
}

// The reference points into the current record; one taken inside a test scope is valid only until
// that scope ends.
const CStr& GetRepositoryFolder() { return GetUserAccountInfo().GetRepositoryFolder(); }

void ApplyAccountTypeToFileSubsystem() {
    if (CFileSubsystem* files = GetFileSubsystem()) files->SetUserType(IsDeveloperAccount() ? 1 : 0);
}
