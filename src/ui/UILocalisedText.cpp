/*
 * Keeps a label in the player's language: Awake finds the text on the same object, translates it
 * once and subscribes to the menu's language event, which then calls Translate directly until
 * OnDestroy unsubscribes.
 */
#include "ui/UILocalisedText.h"

#include "core/ConstPlayerPrefsKeys.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "persistence/Save.h"
#include "ui/L10n.h"
#include "ui/UIMenuView.h"

void UILocalisedText::Awake() {
    text = GetComponent<engine::ui::Text>();
    // With no stored language the first of the list is saved, so the read below and later readers
    // get a code.
    if (Save::Prefs()->GetString(ConstPlayerPrefsKeys::LanguageValue).empty())
        Save::Prefs()->SetString(ConstPlayerPrefsKeys::LanguageValue,
                                 ConstPlayerPrefsKeys::Languages.front());
    const std::string lang = Save::Prefs()->GetString(ConstPlayerPrefsKeys::LanguageValue);
    if (!localisationKey.empty())
        Translate(lang);
    else
        engine::Log::Warning(gameObject().name() + " localisationKey missed");
    UIMenuView::OnLanguageChange.Add(this, &UILocalisedText::Translate);
}

void UILocalisedText::OnDestroy() {
    UIMenuView::OnLanguageChange.Remove(this, &UILocalisedText::Translate);
}

void UILocalisedText::Translate(const std::string& lang) {
    // Without a text the label keeps what the scene gave it.
    if (std::optional<std::string> translated = L10n::Get(localisationKey, lang);
        translated && text)
        text->text = *translated;
}
