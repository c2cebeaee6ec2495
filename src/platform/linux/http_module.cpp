/*
 * Loads the web-request module at most once per process and hands out its entry point, or null
 * after one message on stderr.
 */
#include "platform/linux/http_module.h"

#include <cstdio>
#include <string>

#include "platform/linux/module_loader.h"

namespace tinselor {
namespace {

PerformHttpTransfer load() {
    std::string error;
    PerformHttpTransfer perform =
        loadHttpModule(moduleCandidates("tinselor-http.so", TINSELOR_INSTALLED_HTTP_MODULE), error);
    if (!perform) std::fprintf(stderr, "tinselor: no web requests can be made: %s\n", error.c_str());
    return perform;
}

}  // namespace

PerformHttpTransfer httpModule() {
    // A function-local static is initialised once even when threads ask together.
    static const PerformHttpTransfer perform = load();
    return perform;
}

PerformHttpTransfer loadHttpModule(const std::vector<std::string>& candidates, std::string& error) {
    // The symbol found is cast to the transfer function's type.
    return reinterpret_cast<PerformHttpTransfer>(
        loadModuleEntry(candidates, kPerformHttpTransferSymbol, "the game's web-request module", error));
}

}  // namespace tinselor
