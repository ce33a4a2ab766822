/*
 * Looks up texts in the language saved in the preferences and falls back to the caller's English
 * when the table gives none. Counted also splits the text into its forms, picks one through
 * FormFor and fills in the number.
 */
#include "ui/L10nTexts.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/AnimalSO.h"
#include "core/ConstPlayerPrefsKeys.h"
#include "core/TextFormat.h"
#include "persistence/Save.h"
#include "ui/L10n.h"

namespace {
// Returns at least one form, even for empty text; Counted relies on that when it computes
// forms.size() - 1.
std::vector<std::string> Forms(const std::string& text) {
    std::vector<std::string> forms;
    for (std::size_t start = 0;;) {
        std::size_t bar = text.find('|', start);
        forms.push_back(text.substr(start, bar - start));
        if (bar == std::string::npos) return forms;
        start = bar + 1;
    }
}
}  // namespace

std::string L10nTexts::Language() {
    const auto prefs = Save::Prefs();
    const std::string lang = prefs ? prefs->GetString(ConstPlayerPrefsKeys::LanguageValue) : "";
    return lang.empty() ? ConstPlayerPrefsKeys::Languages.front() : lang;
}

std::string L10nTexts::Get(const std::string& key, const std::string& english) {
    return UILocalisedText::L10n::Get(key, Language()).value_or(english);
}

std::string L10nTexts::Counted(const std::string& key, long count, const std::string& english) {
    const std::string lang = Language();
    const std::vector<std::string> forms =
        Forms(UILocalisedText::L10n::Get(key, lang).value_or(english));
    const std::size_t wanted = std::size_t(FormFor(lang, count));
    // The enum's order is the index of the form. "{0} día|{0} días" has two, so Many (2) is cut to
    // index 1.
    const std::string& form = forms[std::min(wanted, forms.size() - 1)];
    return FormatText(form, {std::to_string(count)});
}

std::string L10nTexts::Breed(const AnimalSO& species) {
    return Get("breed." + species.name, species.Breed);
}

L10nTexts::PluralForm L10nTexts::FormFor(const std::string& lang, long count) {
    const long n = std::labs(count), last = n % 10, lastTwo = n % 100;
    // 12 to 14 take Many although they end in 2 to 4; 22 to 24 take Few.
    const bool teen = lastTwo >= 12 && lastTwo <= 14;
    if (lang == "RU" || lang == "UA") {
        // 1 and 21 take One, 11 takes Many.
        if (last == 1 && lastTwo != 11) return PluralForm::One;
        if (last >= 2 && last <= 4 && !teen) return PluralForm::Few;
        return PluralForm::Many;
    }
    if (lang == "PL") {
        // Only 1 itself is One in Polish: 21 falls through to Many.
        if (n == 1) return PluralForm::One;
        if (last >= 2 && last <= 4 && !teen) return PluralForm::Few;
        return PluralForm::Many;
    }
    return n == 1 ? PluralForm::One : PluralForm::Many;
}
