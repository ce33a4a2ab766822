#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/UILocalisedText.h"

// The translation table of every fixed label: row i holds the texts of keys[i], column j the
// language languages[j]. One table per process, read from the text asset "l10n" at the first
// lookup and kept across scenes.
class UILocalisedText::L10n {
public:
    // The texts of one key, one per language, in the order of `languages`.
    class Translation {
    public:
        std::vector<std::string> texts;
    };

    // The name of the text asset that holds the table.
    static inline const std::string AssetName = "l10n";

    std::optional<std::vector<std::string>> keys;  // absent when the asset has no "keys"
    std::vector<std::string> languages;
    std::vector<Translation> translations;

    // The held table, or nothing before the first successful load.
    static inline std::unique_ptr<L10n> instance;

    // The text of `key` in `lang`, loading the table first if none is held; nothing (and an
    // error line) when the asset, the key or the text is missing.
    static std::optional<std::string> Get(const std::string& key, const std::string& lang);
    // The lookup on this table.
    std::optional<std::string> GetTranslations(const std::string& key,
                                               const std::string& lang) const;
    // Logs each row that has fewer texts than there are languages, with its key.
    void ReportShortRows() const;

    // Builds a table from the asset's JSON text; nothing and the parser's reason when the text
    // is not a table.
    static std::unique_ptr<L10n> Parse(const std::string& json, std::string& error);
    // Forgets the held table, so the next lookup reads the asset again (tests).
    static void Reset() { instance.reset(); }

private:
    static bool LoadInstance();
};
