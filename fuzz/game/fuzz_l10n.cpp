// Any bytes as the translation table l10n.json: refused with a reason, or read into a table
// whose every lookup answers a text or nothing, never a crash.
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "ui/L10n.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    std::string error;
    auto table =
        UILocalisedText::L10n::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!table) return 0;
    for (const char* key : {"menu.sound", "", "petdata.female"})
        for (const char* lang : {"EN", "RU", ""})
            table->GetTranslations(key, lang);
    if (table->keys)
        for (const std::string& key : *table->keys)
            for (const std::string& lang : table->languages)
                table->GetTranslations(key, lang);
    return 0;
}
