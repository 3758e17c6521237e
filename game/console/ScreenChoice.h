#pragma once
// Which screen the players' window covers and which the host's console opens on. With two
// screens or more the players get the one chosen last (remembered by its name), else one
// that is not the primary; the console takes another. With one screen both share it.
#include <QString>
#include <QStringList>

struct ScreenPlan {
    int players = 0;
    int console = 0;
};

// `names` are the screens' names in the system's order, `primary` the primary one's index.
ScreenPlan PlanScreens(const QStringList& names, int primary, const QString& remembered);

// The players' screen chosen last, by name; empty when none was.
QString RememberedPlayersScreen();
void RememberPlayersScreen(const QString& name);
