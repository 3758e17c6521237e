// Keys that stand for the boxes of the screen shown: a key does exactly what a click on
// its box does, so it runs through the same press.
#include "game/form/TForm1.h"

namespace {

PressTarget MenuKey(const PlayerKey& key) {
    // The character is uppercased, so lowercase keys work too. Enter also starts a new game.
    switch (key.character.toUpper().unicode()) {
        case u'S':
            return PressTarget::Ordering;
        case u'U':
        case u'Ú':
        case u'\r':
            return PressTarget::NewGame;
        case u'K':
            return PressTarget::Quit;
        default:
            return PressTarget::None;
    }
}

PressTarget QuestionKey(const PlayerKey& key) {
    // Function keys are checked first. A key carrying F1–F3 never reaches the letter tests below.
    switch (key.function) {
        case PlayerKey::F1:
            return PressTarget::Computer;
        case PlayerKey::F2:
            return PressTarget::Phone;
        case PlayerKey::F3:
            return PressTarget::Audience;
        case PlayerKey::NoFunction:
            break;
    }
    switch (key.character.toUpper().unicode()) {
        case u'A':
        case u'1':
            return PressTarget::AnswerA;
        case u'B':
        case u'2':
            return PressTarget::AnswerB;
        case u'C':
        case u'3':
            return PressTarget::AnswerC;
        case u'D':
        case u'4':
            return PressTarget::AnswerD;
        default:
            return PressTarget::None;
    }
}

PressTarget ConfirmationKey(const PlayerKey& key) {
    // Enter means Igen and Backspace means Nem, next to the letter keys.
    switch (key.character.toUpper().unicode()) {
        case u'I':
        case u'\r':
            return PressTarget::Yes;
        case u'N':
        case u'\b':
            return PressTarget::No;
        default:
            return PressTarget::None;
    }
}

}  // namespace

QString TForm1::KeyLegend() {
    return QStringLiteral(
        "S Sorkérdés · U/Enter Új játék · K Kilépés · A–D/1–4 válasz · "
        "F1 F2 F3 segítség · I/Enter Igen · N Nem · Esc menü");
}

PressTarget TForm1::KeyTarget(const PlayerKey& key) const {
    // Screens other than 0, 1 and 3 map every key to None. There, keys act only through
    // FormKeyPress's space and Escape.
    switch (ScreenMode) {
        case 0:
            return MenuKey(key);
        case 1:
            return QuestionKey(key);
        case 3:
            return ConfirmationKey(key);
        default:
            return PressTarget::None;
    }
}

void TForm1::FormShortcutKey(const PlayerKey& key) {
    Press(KeyTarget(key));
}

void TForm1::PlayerKeyDown(const PlayerKey& key) {
    if (!key.character.isNull()) {
        const char16_t c = key.character.unicode();
        // Characters beyond ASCII become 0x7F, which matches neither space nor Escape. Every key
        // then also runs through FormShortcutKey.
        FormKeyPress(c < 128 ? char(c) : char(0x7F));
    }
    FormShortcutKey(key);
}
