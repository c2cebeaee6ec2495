/*
 * Loads the game's optional shared modules at run time and returns the entry point from the first
 * candidate path that has it.
 */
#include "platform/linux/module_loader.h"

#include <dlfcn.h>

#include "platform/linux/program_folder.h"

namespace tinselor {

std::vector<std::string> moduleCandidates(const std::string& name, const std::string& installedPath) {
    const std::string folder = programFolder();
    return {folder + "/" + name, folder + "/" + installedPath};
}

void* loadModuleEntry(const std::vector<std::string>& candidates, const char* symbol, const std::string& what,
                      std::string& error) {
    const auto note = [&error](const std::string& reason) { error += (error.empty() ? "" : "; ") + reason; };
    for (const std::string& path : candidates) {
        // With RTLD_NOW, a missing dependency fails here, where it is reported, rather than at
        // some later call.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            note(dlerror());
            continue;
        }
        // The handle is not kept, so a module that succeeds stays loaded for the rest of the run.
        if (void* entry = dlsym(module, symbol)) return entry;
        note(path + " is not " + what);
        dlclose(module);
    }
    return nullptr;
}

}  // namespace tinselor
