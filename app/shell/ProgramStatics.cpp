#include "app/shell/ProgramStatics.h"

const SUnitWindowInfo& GetStatusWindowInfo() {
    static const SUnitWindowInfo info{2, 1, CStr(u"DVLStatusWindow"), 2571, 2014, 0};
    return info;
}

const SUnitWindowInfo& GetInstrumentWindowInfo() {
    static const SUnitWindowInfo info{1, 1, CStr(u"DVLInstrumentWindow"), 2569, 2013, 0};
    return info;
}

const SUnitWindowInfo& GetDiagViewWindowInfo() {
    static const SUnitWindowInfo info{36, 0, CStr(u"DVLDiagViewWindow"), 2573, 2013, 0};
    return info;
}

const SUnitWindowInfo& GetLogWindowInfo() {
    static const SUnitWindowInfo info{4, 0, CStr(u"LogWindow"), 2230, 2010, 2266};
    return info;
}

const CStr& GetPdfLibraryName() {
    static const CStr name(u"quickpdf.dll");
    return name;
}
