/*
 * Maps each game state to its name text, and a timed phase's sound state to the state that follows
 * it. StateName returns the enumerator's own spelling, or an empty string for None. EndOfPhase
 * pairs each of the four sound states with its V state and returns every other state unchanged.
 */
#include "game/form/GameState.h"

QString StateName(GameState state) {
    switch (state) {
        case GameState::None:
            return {};
        case GameState::Eleje:
            return QStringLiteral("Eleje");
        case GameState::Ujjatek:
            return QStringLiteral("Ujjatek");
        case GameState::Jatek:
            return QStringLiteral("Jatek");
        case GameState::Megjelol:
            return QStringLiteral("Megjelol");
        case GameState::Ertekel:
            return QStringLiteral("Ertekel");
        case GameState::Reagal:
            return QStringLiteral("Reagal");
        case GameState::Sorba1:
            return QStringLiteral("Sorba1");
        case GameState::Sorba2:
            return QStringLiteral("Sorba2");
        case GameState::Sorba3:
            return QStringLiteral("Sorba3");
        case GameState::Kilep:
            return QStringLiteral("Kilep");
        case GameState::KilepV:
            return QStringLiteral("KilepV");
        case GameState::Szamitogep:
            return QStringLiteral("Szamitogep");
        case GameState::SzamitogepV:
            return QStringLiteral("SzamitogepV");
        case GameState::Telefon:
            return QStringLiteral("Telefon");
        case GameState::TelefonV:
            return QStringLiteral("TelefonV");
        case GameState::Kozonseg:
            return QStringLiteral("Kozonseg");
        case GameState::KozonsegV:
            return QStringLiteral("KozonsegV");
    }
    // The switch has no default, so a value outside the listed enumerators gets here and yields an
    // empty string, the same as None.
    return {};
}

GameState EndOfPhase(GameState state) {
    switch (state) {
        case GameState::Kilep:
            return GameState::KilepV;
        case GameState::Szamitogep:
            return GameState::SzamitogepV;
        case GameState::Telefon:
            return GameState::TelefonV;
        case GameState::Kozonseg:
            return GameState::KozonsegV;
        // V states and all other states come back as given, so a second call changes nothing:
        // EndOfPhase(Kilep) is KilepV, and EndOfPhase(KilepV) is still KilepV.
        default:
            return state;
    }
}
