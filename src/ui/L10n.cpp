/*
 * Answers text lookups from one JSON table held in `instance`. Get loads the table through
 * LoadInstance and Parse when none is held, then GetTranslations finds the key's row and the
 * language's column in it. Exceptions raised while reading the JSON stop in Parse, which turns
 * them into a null table and a reason for LoadInstance to log. A failed load leaves `instance`
 * null, so the next Get tries the asset again.
 */
#include "ui/L10n.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
using Json = nlohmann::json;

// A member that must be an array of strings when present; null counts as absent.
std::optional<std::vector<std::string>> StringsMember(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    // Throws when the member is not an array or holds something other than strings; Parse catches
    // it and rejects the whole table.
    return it->get<std::vector<std::string>>();
}

std::vector<UILocalisedText::L10n::Translation> TranslationsMember(const Json& root) {
    std::vector<UILocalisedText::L10n::Translation> rows;
    auto it = root.find("translations");
    if (it == root.end() || it->is_null()) return rows;
    for (const Json& row : it->get<std::vector<Json>>()) {
        if (!row.is_object()) throw std::invalid_argument("a translation is not an object");
        // An object without "texts" still adds an empty row: rows pair with keys by index, so
        // dropping one would shift every later text to the wrong key.
        rows.push_back({StringsMember(row, "texts").value_or(std::vector<std::string>{})});
    }
    return rows;
}
}  // namespace

std::unique_ptr<UILocalisedText::L10n> UILocalisedText::L10n::Parse(const std::string& json,
                                                                    std::string& error) {
    try {
        Json root = Json::parse(json);
        if (!root.is_object()) throw std::invalid_argument("the table is not a JSON object");
        auto table = std::make_unique<L10n>();
        // Kept absent rather than emptied when missing; ReportShortRows then has nothing to check,
        // and each lookup misses its key.
        table->keys = StringsMember(root, "keys");
        table->languages = StringsMember(root, "languages").value_or(std::vector<std::string>{});
        table->translations = TranslationsMember(root);
        // Short rows are only logged; the table is still used, and a lookup fails just for the
        // texts it lacks.
        table->ReportShortRows();
        return table;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

// A row with fewer texts than there are languages leaves some language without its text: said
// once, with the key, when the table is read.
void UILocalisedText::L10n::ReportShortRows() const {
    if (!keys) return;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        // A key beyond the last translation row counts as having zero texts.
        const std::size_t texts = i < translations.size() ? translations[i].texts.size() : 0;
        if (texts < languages.size())
            engine::Log::Error("l10n: the row " + (*keys)[i] + " has " + std::to_string(texts) +
                               " texts for " + std::to_string(languages.size()) + " languages");
    }
}

bool UILocalisedText::L10n::LoadInstance() {
    std::optional<std::string> text = engine::Resources::LoadText(AssetName);
    if (!text) {
        engine::Log::Error("NO FILE: " + AssetName);
        return false;
    }
    engine::Log::Info("L10N = " + *text);
    std::string error;
    instance = Parse(*text, error);
    if (!instance) engine::Log::Error("NULL. " + AssetName + ":" + *text + "\n" + error);
    return instance != nullptr;
}

std::optional<std::string> UILocalisedText::L10n::Get(const std::string& key,
                                                      const std::string& lang) {
    if (!instance && !LoadInstance()) return std::nullopt;
    return instance->GetTranslations(key, lang);
}

std::optional<std::string> UILocalisedText::L10n::GetTranslations(const std::string& key,
                                                                  const std::string& lang) const {
    static const std::vector<std::string> noKeys;
    const std::vector<std::string>& rows = keys ? *keys : noKeys;
    // Exact, case-sensitive match; with a duplicate key the first row wins.
    auto row = std::find(rows.begin(), rows.end(), key);
    if (row == rows.end()) {
        engine::Log::Error("Key missed " + key);
        return std::nullopt;
    }
    std::size_t i = std::size_t(row - rows.begin());
    auto column = std::find(languages.begin(), languages.end(), lang);
    std::size_t j = std::size_t(column - languages.begin());
    // With languages EN and ES, "ES" gives j = 1, so a row holding one text misses here (1 >= 1).
    // An unknown language is tested by itself because its j equals languages.size(), which a row
    // with surplus texts would accept. An empty text that is present is returned as found.
    if (column == languages.end() || i >= translations.size() ||
        j >= translations[i].texts.size()) {
        engine::Log::Error("Value missed " + key + "\n");
        return std::nullopt;
    }
    return translations[i].texts[j];
}
