#include "platform/sys/VersionInfo.h"

#ifndef DRAVELIN_PRODUCT_NAME
#error "the build defines the product name and version"
#endif

namespace sys {

const std::string& ProductName() {
    static const std::string name = DRAVELIN_PRODUCT_NAME;
    return name;
}

const std::string& ProductVersion() {
    static const std::string version = DRAVELIN_PRODUCT_VERSION;
    return version;
}

const std::string& FileVersion() {
    static const std::string version = std::string(DRAVELIN_PRODUCT_VERSION) + ".0";
    return version;
}

} // namespace sys
