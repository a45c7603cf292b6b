#pragma once
// Observers of one kind of data object, each in a process-wide list of its kind for its
// lifetime. The sample kind: sample documents tell every observer after each save
// (NotifySampleSaved); the main frame is one, so is each analysis-sample sub-editor.

#include <vector>

class CFileSpec;
class CSampleBase;

template <class TSubject>
class CBaseEvtNotify;

template <>
class CBaseEvtNotify<CSampleBase> {
public:
    // Appends the observer to the list; destruction removes it.
    CBaseEvtNotify();
    CBaseEvtNotify(const CBaseEvtNotify&);
    CBaseEvtNotify& operator=(const CBaseEvtNotify&) { return *this; }
    virtual ~CBaseEvtNotify();

    // A sample document was saved: its own file and its container file's.
    virtual void OnSampleSaved(const CFileSpec& sample, const CFileSpec& container) = 0;
};

// The sample observers in the order they were made (the list is made on first use).
const std::vector<CBaseEvtNotify<CSampleBase>*>& GetSampleSaveObservers();

// Tells every sample observer, in list order. One removed while this runs is not told any more;
// one added meanwhile is told from the next save on.
void NotifySampleSaved(const CFileSpec& sample, const CFileSpec& container);
