#include "platform/linux/http_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "platform/linux/program_folder.h"

namespace tinselor {
namespace {

constexpr const char* kModuleName = "tinselor-http.so";

PerformHttpTransfer load() {
    const std::string folder = programFolder();
    std::string error;
    PerformHttpTransfer perform =
        loadHttpModule({folder + "/" + kModuleName, folder + "/" + TINSELOR_INSTALLED_HTTP_MODULE}, error);
    if (!perform) std::fprintf(stderr, "tinselor: no web requests can be made: %s\n", error.c_str());
    return perform;
}

}  // namespace

PerformHttpTransfer httpModule() {
    static const PerformHttpTransfer perform = load();
    return perform;
}

PerformHttpTransfer loadHttpModule(const std::vector<std::string>& candidates, std::string& error) {
    const auto note = [&error](const std::string& reason) { error += (error.empty() ? "" : "; ") + reason; };
    for (const std::string& path : candidates) {
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            note(dlerror());
            continue;
        }
        if (void* entry = dlsym(module, kPerformHttpTransferSymbol)) return reinterpret_cast<PerformHttpTransfer>(entry);
        note(path + " is not the game's web-request module");
        dlclose(module);
    }
    return nullptr;
}

}  // namespace tinselor
