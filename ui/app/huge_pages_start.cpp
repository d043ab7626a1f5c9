/*
 * Makes the program start itself again with GLIBC_TUNABLES extended by glibc.malloc.hugetlb=1,
 * unless that tunable is already named. tunablesAskingForHugePages reads the colon-separated list,
 * and startWithHugePages sets the variable and calls execv, which returns only when it fails.
 */
#include "ui/app/huge_pages_start.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace korvessa::ui {
namespace {

constexpr std::string_view hugePagesKey = "glibc.malloc.hugetlb";

} // namespace

std::optional<std::string> tunablesAskingForHugePages(const char* current) {
    const std::string_view settings = current == nullptr ? std::string_view() : current;
    // Settings are "name=value" pairs joined by colons.
    std::size_t start = 0;
    // The <= lets the last setting and an empty list be checked. Only the name is compared, so
    // "a=1:glibc.malloc.hugetlb=0" gives nothing, while "a=1" gives "a=1:glibc.malloc.hugetlb=1".
    while (start <= settings.size()) {
        const std::size_t end = std::min(settings.find(':', start), settings.size());
        const std::string_view setting = settings.substr(start, end - start);
        if (setting.substr(0, setting.find('=')) == hugePagesKey) {
            return std::nullopt;
        }
        start = end + 1;
    }
    std::string asking(settings);
    if (!asking.empty()) {
        asking += ':';
    }
    asking += hugePagesKey;
    asking += "=1";
    return asking;
}

void startWithHugePages(char** argv) {
    const auto tunables = tunablesAskingForHugePages(std::getenv("GLIBC_TUNABLES"));
    if (!tunables || argv == nullptr || argv[0] == nullptr) {
        return;
    }
    if (setenv("GLIBC_TUNABLES", tunables->c_str(), 1) != 0) {
        return;
    }
    // The running program's own file, whatever path or name it was started by.
    execv("/proc/self/exe", argv);
}

} // namespace korvessa::ui
