#pragma once
#include <string>

class AnimalSO;

// Texts that the game's code puts together (a pet's age, its sex, a notification) in the
// player's language, from the translation table. A counted text's key holds the forms of its
// noun separated by "|", in the order one | few | many; a language with fewer forms repeats
// its last ("{0} día|{0} días"), and each form fills "{0}" with the number.
class L10nTexts {
public:
    enum class PluralForm { One, Few, Many };

    // The player's language ("EN", "ES", ...).
    static std::string Language();
    // The key's text in the player's language; `english` when the table has none.
    static std::string Get(const std::string& key, const std::string& english);
    // The number with its noun, in the form the player's language needs for it.
    static std::string Counted(const std::string& key, long count, const std::string& english);
    // A species' breed, as the pet book and the adoption show it.
    static std::string Breed(const AnimalSO& species);
    // Which form a language uses for a number: Russian, Ukrainian and Polish tell one, few
    // and many apart; the others one and many.
    static PluralForm FormFor(const std::string& lang, long count);
};
