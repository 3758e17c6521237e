#pragma once
// The game's flow states. The flow is told in the Hungarian names of its phases, and
// each state's name is the text the game calls it by; a timed phase's sound is named
// after it ("Telefon" plays "Telefon.wav").
#include <QString>

enum class GameState {
    None,         // before the window shows: no phase yet
    Eleje,        // the intro sound over the title screen
    Ujjatek,      // the menu, its music looping
    Jatek,        // a question on screen, the thinking music, waiting for the player
    Megjelol,     // an answer confirmed: its marking sound, at least 10 ticks (25 at 5, 10, 15)
    Ertekel,      // the verdict: the correct answer blinks for ten ticks
    Reagal,       // the prize screen: ten ticks, fifty at a safe level
    Sorba1,       // the ordering question's opening sound
    Sorba2,       // the ordering question on screen, waiting for Space
    Sorba3,       // its solution, revealed an item at a time with Space
    Kilep,        // the farewell sound
    KilepV,       // the farewell over: the window closes at the next tick
    Szamitogep,   // the computer's sound, while it removes two wrong answers
    SzamitogepV,  // its sound over: back to the question at the next tick
    Telefon,      // the telephone's sound
    TelefonV,     // its sound over: the suggestion shows at the next tick
    Kozonseg,     // the audience's sound, the empty chart on screen
    KozonsegV,    // its sound over: the votes show at the next tick
};

// The state's name: "Eleje", "Ujjatek" and so on; empty for None.
QString StateName(GameState state);

// The state a timed phase goes to when its sound and its ticks are over ("Kilep" to
// "KilepV"); any other state stays as it is.
GameState EndOfPhase(GameState state);
