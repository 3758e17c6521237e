/*
 * Chooses the screen for the players' window and the screen for the console. The players' choice
 * is stored by name in the user's native settings, so it survives restarts and a reordering of the
 * screens.
 */
#include "game/console/ScreenChoice.h"

#include <QSettings>

namespace {

const QString kPlayersScreenKey = QStringLiteral("HostConsole/PlayersScreen");

QSettings Settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zorvik"),
                     QStringLiteral("Vagyonka"));
}

// This returns the first index other than `taken`. With a single screen none exists, so `taken`
// itself comes back, and both windows share that screen.
int FirstOtherThan(int count, int taken) {
    for (int i = 0; i < count; ++i)
        if (i != taken) return i;
    return taken;
}

}  // namespace

ScreenPlan PlanScreens(const QStringList& names, int primary, const QString& remembered) {
    const int count = int(names.size());
    if (count == 0) return {};
    if (primary < 0 || primary >= count) primary = 0;
    ScreenPlan plan;
    const int chosen = remembered.isEmpty() ? -1 : int(names.indexOf(remembered));
    // With names [A, B, C] and primary 0, a remembered "C" gives players 2 and console 0. A
    // remembered "A" gives players 0 and console 1.
    plan.players = chosen >= 0 ? chosen : FirstOtherThan(count, primary);
    plan.console = primary != plan.players ? primary : FirstOtherThan(count, plan.players);
    return plan;
}

QString RememberedPlayersScreen() {
    return Settings().value(kPlayersScreenKey).toString();
}

void RememberPlayersScreen(const QString& name) {
    QSettings settings = Settings();
    settings.setValue(kPlayersScreenKey, name);
}
