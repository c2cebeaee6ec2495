/*
 * Loads the text-drawing module through the module loader and returns its function table.
 */
#include "platform/linux/text_module.h"

#include "platform/linux/module_loader.h"

namespace tinselor {

const TextDrawing* textModule(std::string& error) {
    // Both statics are set on the first call only, so later calls return the same table or the
    // same failure and do not retry.
    static std::string reason;
    static const TextDrawing* const drawing =
        loadTextModule(moduleCandidates("tinselor-text.so", TINSELOR_INSTALLED_TEXT_MODULE), reason);
    error = reason;
    return drawing;
}

const TextDrawing* loadTextModule(const std::vector<std::string>& candidates, std::string& error) {
    void* entry = loadModuleEntry(candidates, kGetTextDrawingSymbol, "the game's text-drawing module", error);
    return entry ? reinterpret_cast<GetTextDrawing>(entry)() : nullptr;
}

}  // namespace tinselor
