/*
 * Builds the host's window over the game form and keeps it in step with that form. The constructor
 * lays out labels, move buttons, the ladder list and a hidden screen chooser. It then hooks the
 * host's single change callback to Follow and installs an application-wide event filter. Follow
 * rebuilds the HostView from the form and advances the question clock; Show copies that view into
 * the widgets, and ShowClock runs a one-second timer only while the clock runs. Moves leave
 * through Make (buttons) or PlayerKeyDown (keys typed anywhere in the console), and both do
 * nothing once the host is terminated. ShowWithPlayers must be called before the screen chooser
 * appears or MovePlayers has a window to move.
 */
#include "game/console/HostConsole.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "game/console/ScreenChoice.h"
#include "game/form/TForm1.h"
#include "game/window/GameWindow.h"

namespace {

// Show picks among these three: a background for the correct answer, a background for the marked
// one, and the text colour for an answer the computer removed.
const QColor kCorrectBackground(0xc6, 0xef, 0xc6);
const QColor kMarkedBackground(0xff, 0xe0, 0x8a);
const QColor kRemovedText(0x80, 0x80, 0x80);

// A field's colours (a palette, not a style sheet, so that it keeps the console's font).
void Colour(QLabel* label, const QColor& background, const QColor& text) {
    // The palette starts from the parent's, so only the two roles below differ from the rest of
    // the console; a label with no parent starts from a default palette.
    QPalette palette = label->parentWidget() ? label->parentWidget()->palette() : QPalette();
    if (background.isValid()) palette.setColor(QPalette::Window, background);
    if (text.isValid()) palette.setColor(QPalette::WindowText, text);
    // An invalid background switches the fill off, so a label that goes from marked back to plain
    // shows its parent through it instead of the old colour.
    label->setAutoFillBackground(background.isValid());
    label->setPalette(palette);
}

// The keys the console hands to the game as the players' window would: every key that types
// a character (Space, Enter, Esc, Backspace, letters, digits) and F1-F3. Tab and the arrows
// stay the console's, to move between its fields.
bool IsPlayersKey(const QKeyEvent& event) {
    // A key with Ctrl, Alt or Meta held is never forwarded to the game, whatever character it
    // would type.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Tab and Backtab are refused before ToPlayerKey, so they keep moving focus whatever that
    // mapping makes of them.
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) return false;
    const PlayerKey key = ToPlayerKey(event);
    // A key counts when it maps to a function key or to a character; keys that map to neither are
    // left to the focused console widget.
    return key.function != PlayerKey::NoFunction || !key.character.isNull();
}

// A button with an em of room around its text, whatever the font.
class MoveButton : public QPushButton {
  public:
    using QPushButton::QPushButton;
    // The style's hint grows by two average character widths, one for each side. With a 7-pixel
    // average that is 14 pixels more.
    QSize sizeHint() const override {
        QSize size = QPushButton::sizeHint();
        size.rwidth() += fontMetrics().averageCharWidth() * 2;
        return size;
    }
    // The minimum equals the hint, so a crowded row cannot squeeze a button below the room its
    // text needs.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// The size scales from the point size, so a 10 pt base with factor 1.3 gives 13 pt. Callers chain
// these calls from one base, never from a font this returned earlier.
QFont Scaled(const QFont& base, qreal factor, bool bold) {
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

}  // namespace

// Every text field of the console is made here. It word-wraps, and the object name set here is how
// findChild and the tests reach it.
QLabel* HostConsole::Field(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Reached with Tab and read by screen readers like the editor's fields.
    label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // StrongFocus lets both Tab and a click land on the field, and every named label depends on it
    // to appear in the tab order set in the constructor.
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

HostConsole::HostConsole(TForm1& form, GameHost& host) : form_(form), host_(host) {
    setWindowTitle(QStringLiteral("Vagyonka – műsorvezető"));
    setObjectName(QStringLiteral("hostConsole"));
    // The default clock counts milliseconds since the console was built; SetClock swaps in another
    // source.
    elapsed_.start();
    now_ = [this] { return elapsed_.elapsed(); };
    // Each tick only redraws the clock's text; the timer is started and stopped only by ShowClock.
    clockTimer_.setInterval(1000);
    connect(&clockTimer_, &QTimer::timeout, this, [this] { ShowClock(); });

    // The unscaled font is kept so that ApplyFonts always scales from it and repeated calls do not
    // compound.
    baseFont_ = font();

    auto* root = new QVBoxLayout(this);
    auto* status = new QHBoxLayout;
    phase_ = Field(QStringLiteral("phase"), this);
    clockLabel_ = Field(QStringLiteral("clock"), this);
    // The clock stays on one line at the top right, while the phase beside it takes the spare
    // width (stretch 1 against 0).
    clockLabel_->setWordWrap(false);
    status->addWidget(phase_, 1);
    status->addWidget(clockLabel_, 0, Qt::AlignTop);
    root->addLayout(status);
    nextMove_ = Field(QStringLiteral("nextMove"), this);
    root->addWidget(nextMove_);

    // This factory makes every move button: it is named "move" plus the move's number and stored
    // by that number in buttons_, where Button() and Show find it. A click goes through Make.
    const auto button = [this](HostMove move, QWidget* parent) {
        auto* b = new MoveButton(parent);
        b->setObjectName(QStringLiteral("move%1").arg(int(move)));
        // Pressed by its key, from anywhere in the console; Space never lands on a button.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, move] { Make(move); });
        // buttons_ has one slot per entry of kHostMoves, so each move's integer value must be
        // below that count.
        buttons_[size_t(move)] = b;
        return b;
    };

    auto* middle = new QHBoxLayout;
    root->addLayout(middle, 1);
    auto* left = new QVBoxLayout;
    // The question and lifeline column gets 3 parts of the middle row's width, and the ladder gets
    // 2.
    middle->addLayout(left, 3);

    auto* questionBox =
        new QGroupBox(QStringLiteral("A kérdés (a helyes választ csak a műsorvezető látja)"), this);
    auto* question = new QGridLayout(questionBox);
    title_ = Field(QStringLiteral("question"), questionBox);
    line1_ = Field(QStringLiteral("line1"), questionBox);
    line2_ = Field(QStringLiteral("line2"), questionBox);
    question->addWidget(title_, 0, 0, 1, 2);
    question->addWidget(line1_, 1, 0, 1, 2);
    question->addWidget(line2_, 2, 0, 1, 2);
    const HostMove answerMoves[] = {HostMove::AnswerA, HostMove::AnswerB, HostMove::AnswerC,
                                    HostMove::AnswerD};
    // Answer rows 3 to 6 hold the button in column 0 and the text in column 1. The labels are
    // named answerA to answerD by adding the index to 'A'.
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = button(answerMoves[i], questionBox);
        // Each answer button is at least twice the width of "WW", so the four buttons line up
        // however narrow their key letter is.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("WW")) * 2);
        answers_[size_t(i)] = Field(QStringLiteral("answer%1").arg(QChar(u'A' + i)), questionBox);
        answers_[size_t(i)]->setMargin(2);
        question->addWidget(b, 3 + i, 0, Qt::AlignTop);
        question->addWidget(answers_[size_t(i)], 3 + i, 1);
    }
    correct_ = Field(QStringLiteral("correct"), questionBox);
    // The correct field is coloured once, here; Show changes its text but never its colours.
    Colour(correct_, kCorrectBackground, Qt::black);
    correct_->setMargin(4);
    marked_ = Field(QStringLiteral("marked"), questionBox);
    takeHome_ = Field(QStringLiteral("takeHome"), questionBox);
    question->addWidget(correct_, 7, 0, 1, 2);
    question->addWidget(marked_, 8, 0, 1, 2);
    question->addWidget(takeHome_, 9, 0, 1, 2);
    question->setColumnStretch(1, 1);
    // Row 10 is empty and takes all the spare height, so the question's rows stay packed at the
    // top. Column 1's stretch gives the texts the width.
    question->setRowStretch(10, 1);
    left->addWidget(questionBox, 1);

    auto* lifelineBox = new QGroupBox(QStringLiteral("Segítségek"), this);
    auto* lifelines = new QGridLayout(lifelineBox);
    // The two arrays run in parallel: index i pairs a move with its field's name and with the
    // lifelines_ slot that Show fills from view_.lifelines[i].
    const HostMove lifelineMoves[] = {HostMove::Computer, HostMove::Phone, HostMove::Audience};
    const char* lifelineNames[] = {"lifelineComputer", "lifelinePhone", "lifelineAudience"};
    for (int i = 0; i < 3; ++i) {
        lifelines->addWidget(button(lifelineMoves[i], lifelineBox), i, 0);
        lifelines_[size_t(i)] = Field(QString::fromLatin1(lifelineNames[i]), lifelineBox);
        lifelines->addWidget(lifelines_[size_t(i)], i, 1);
    }
    lifelines->setColumnStretch(1, 1);
    left->addWidget(lifelineBox);

    auto* ladderBox = new QGroupBox(QStringLiteral("Nyereménylétra"), this);
    auto* ladderLayout = new QVBoxLayout(ladderBox);
    ladder_ = new QListWidget(ladderBox);
    ladder_->setObjectName(QStringLiteral("ladder"));
    ladder_->setAccessibleName(QStringLiteral("Nyereménylétra"));
    // With no selection, the current level stands out only through the colours Show gives its row.
    ladder_->setSelectionMode(QAbstractItemView::NoSelection);
    ladder_->setWordWrap(true);
    ladderLayout->addWidget(ladder_);
    middle->addWidget(ladderBox, 2);

    auto* controlBox = new QGroupBox(QStringLiteral("Irányítás (a játékosok billentyűi)"), this);
    auto* controls = new QHBoxLayout(controlBox);
    for (HostMove move : {HostMove::Space, HostMove::Yes, HostMove::No, HostMove::Escape})
        controls->addWidget(button(move, controlBox));
    // The stretch pushes the moves after it (ordering, new game, quit) to the right end, apart
    // from the moves the players' keys make.
    controls->addStretch(1);
    for (HostMove move : {HostMove::Ordering, HostMove::NewGame, HostMove::Quit})
        controls->addWidget(button(move, controlBox));
    root->addWidget(controlBox);

    screenBox_ = new QGroupBox(QStringLiteral("Képernyők"), this);
    auto* screens = new QHBoxLayout(screenBox_);
    auto* screenLabel = new QLabel(QStringLiteral("A &játékosok képernyője:"), screenBox_);
    screenChoice_ = new QComboBox(screenBox_);
    screenChoice_->setObjectName(QStringLiteral("playersScreen"));
    screenChoice_->setAccessibleName(QStringLiteral("A játékosok képernyője"));
    screenLabel->setBuddy(screenChoice_);
    screens->addWidget(screenLabel);
    screens->addWidget(screenChoice_, 1);
    root->addWidget(screenBox_);
    // The screen box stays hidden until ShowWithPlayers has a players' window to place.
    screenBox_->hide();
    // activated fires only on the host's own choice, never on setCurrentIndex; FillScreenChoice
    // also blocks signals while it rebuilds.
    connect(screenChoice_, &QComboBox::activated, this, [this](int index) { MovePlayers(index); });

    // ApplyFonts ends in Show, and Follow(Painted) reads the form's painted elements into view_.
    // The loop below needs view_.moves filled first.
    ApplyFonts(1.0);
    Follow(GameHost::Change::Painted);
    // The buttons' texts are the moves' keys and names, which stay; Space's name changes
    // with the phase and is told in its description.
    for (const HostMoveState& m : view_.moves) {
        QPushButton* b = buttons_[size_t(m.move)];
        // The four answer buttons show only their key; every other button shows its key followed
        // by its name.
        const bool answer =
            TargetOf(m.move) >= PressTarget::AnswerA && TargetOf(m.move) <= PressTarget::AnswerD;
        // Space is given a fixed name here because its real name changes with the phase; Show puts
        // that name into its description and tooltip.
        const QString name = m.move == HostMove::Space ? QStringLiteral("tovább") : m.name;
        b->setText(answer ? m.key : m.key + QStringLiteral(": ") + name);
        b->setAccessibleName(answer ? m.key + QStringLiteral(": a játékos válasza")
                                    : m.key + QStringLiteral(": ") + name);
    }

    // Tab goes down the fields in reading order, then to the ladder and the screens.
    QWidget* order[] = {phase_,        clockLabel_, nextMove_,    title_,        line1_,
                        line2_,        answers_[0], answers_[1],  answers_[2],   answers_[3],
                        correct_,      marked_,     takeHome_,    lifelines_[0], lifelines_[1],
                        lifelines_[2], ladder_,     screenChoice_};
    // Each setTabOrder call places a widget right after the one before it, so the whole array
    // becomes a single chain.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // The host holds a single callback, so assigning it replaces any listener set before; the
    // destructor clears it.
    host_.OnGameChanged = [this](GameHost::Change change) { Follow(change); };
    // The filter is application-wide, so a key sent to any child widget reaches eventFilter before
    // that widget sees it.
    qApp->installEventFilter(this);
}

HostConsole::~HostConsole() {
    // Both hooks are removed first, so no key or game change can reach a console that is being
    // destroyed.
    qApp->removeEventFilter(this);
    host_.OnGameChanged = nullptr;
}

void HostConsole::ApplyFonts(qreal scale) {
    // Every font starts from the stored unscaled font. With a 10 pt base and scale 1.2, base is
    // 13.8 pt, and the phase is 1.3 times that, about 17.9 pt bold.
    const QFont base = Scaled(baseFont_, 1.15 * scale, false);
    setFont(base);
    const struct {
        QWidget* widget;
        qreal factor;
        bool bold;
    } fields[] = {{phase_, 1.3, true},    {clockLabel_, 1.3, true}, {nextMove_, 1.0, true},
                  {title_, 1.0, true},    {line1_, 1.2, false},     {line2_, 1.2, false},
                  {correct_, 1.15, true}, {takeHome_, 1.0, true}};
    // Widgets not in this table, such as the answers, marked and lifeline fields, take the
    // console's font by inheritance.
    for (const auto& f : fields) f.widget->setFont(Scaled(base, f.factor, f.bold));
    // Show is needed because each ladder item holds its own copy of the list's font and does not
    // pick up a new one.
    Show();  // the ladder's rows take their fonts from the list's
}

void HostConsole::SetClock(std::function<qint64()> now) {
    // Times from the old source mean nothing against the new one, so the clock starts over, and
    // Follow(State) then recomputes it.
    now_ = std::move(now);
    clock_ = QuestionClock();
    Follow(GameHost::Change::State);
}

void HostConsole::Follow(GameHost::Change change) {
    // Only right after a paint do the elements tell what the players see.
    if (change == GameHost::Change::Painted) onScreen_ = form_.ScreenElements();
    view_ = DescribeForHost(form_, onScreen_);
    // The clock is told the new view with the current time, so it can start, stop or reset on this
    // change.
    clock_.Follow(view_, now_());
    Show();
    ShowClock();
}

void HostConsole::ShowClock() {
    // The text is set before the timer is touched, so a clock that has just stopped still shows
    // its final time.
    clockLabel_->setText(clock_.Text(now_()));
    if (!clock_.Running())
        clockTimer_.stop();
    else if (!clockTimer_.isActive())
        clockTimer_.start();
}

// Show rewrites every field from view_ on each call, so no field keeps a value from an earlier
// phase.
void HostConsole::Show() {
    phase_->setText(view_.phaseText);
    nextMove_->setText(view_.nextMove);
    title_->setText(view_.title);
    line1_->setText(view_.line1);
    line2_->setText(view_.line2);
    for (size_t i = 0; i < 4; ++i) {
        const HostAnswer& a = view_.answers[i];
        answers_[i]->setText(a.text);
        // The correct answer's colour wins over the marked one, so a marked correct answer shows
        // the correct background. A removed answer gets grey text with no fill; any other answer
        // goes back to the parent's colours.
        if (a.correct)
            Colour(answers_[i], kCorrectBackground, Qt::black);
        else if (a.marked)
            Colour(answers_[i], kMarkedBackground, Qt::black);
        else
            Colour(answers_[i], QColor(), a.removed ? kRemovedText : QColor());
    }
    correct_->setText(view_.correct);
    marked_->setText(view_.marked);
    takeHome_->setText(view_.takeHome);
    for (size_t i = 0; i < 3; ++i) lifelines_[i]->setText(view_.lifelines[i]);

    // The list is rebuilt only when the number of rows changes; otherwise its items are reused in
    // place.
    if (ladder_->count() != int(view_.ladder.size())) {
        ladder_->clear();
        for (size_t i = 0; i < view_.ladder.size(); ++i) ladder_->addItem(QString());
    }
    for (size_t i = 0; i < view_.ladder.size(); ++i) {
        const HostLadderRow& row = view_.ladder[i];
        QListWidgetItem* item = ladder_->item(int(i));
        item->setText(row.text);
        // Each row copies the list's current font, so rows follow ApplyFonts. Safe levels and the
        // current level are bold.
        QFont f = ladder_->font();
        f.setBold(row.safe || row.current);
        item->setFont(f);
        // The default brushes clear the highlight from the row that was current before.
        item->setBackground(row.current ? QBrush(QColor(255, 192, 0)) : QBrush());
        item->setForeground(row.current ? QBrush(Qt::black) : QBrush());
        // Scrolling keeps the current level visible even when the ladder is taller than its box.
        if (row.current) ladder_->scrollToItem(item);
    }

    // Moved to a screen of another size, the players' window would paint a question the
    // room must not see yet.
    screenChoice_->setEnabled(!view_.pickedUnseen);
    // A screen reader hears why the chooser is off; once it is enabled again, the description is
    // cleared.
    screenChoice_->setAccessibleDescription(
        view_.pickedUnseen ? QStringLiteral("a kérdés megjelenítése után választható") : QString());

    for (const HostMoveState& m : view_.moves) {
        QPushButton* b = buttons_[size_t(m.move)];
        // Each button's enabled state comes straight from the view, so a move the game would
        // ignore cannot be clicked.
        b->setEnabled(m.enabled);
        if (m.move == HostMove::Space) {
            b->setAccessibleDescription(m.name);
            b->setToolTip(m.name);
        }
    }
}

void HostConsole::Make(HostMove move) {
    // Once the host has terminated, a click does nothing; otherwise the move goes to MakeHostMove
    // with the form.
    if (host_.Terminated()) return;
    MakeHostMove(form_, move);
}

bool HostConsole::eventFilter(QObject* watched, QEvent* event) {
    // This close check runs before the key checks and sees every object's events, since the filter
    // is application-wide.
    if (players_ && watched == players_ && event->type() == QEvent::Close) {
        // The show is over when the players' window closes.
        QTimer::singleShot(0, this, [this] { close(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys in windows other than this console, including the players' window, pass through
    // untouched.
    if (!widget || widget->window() != this) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!IsPlayersKey(key)) return false;
    // A players' key is consumed even after the host has terminated, so it never reaches a console
    // widget either.
    if (!host_.Terminated()) form_.PlayerKeyDown(ToPlayerKey(key));
    return true;
}

void HostConsole::FillScreenChoice(int players) {
    // Blocking signals keeps clear() and setCurrentIndex from firing activated and moving the
    // players' window.
    const QSignalBlocker block(screenChoice_);
    screenChoice_->clear();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        const QRect g = screens[i]->geometry();
        screenChoice_->addItem(QStringLiteral("%1. képernyő: %2 (%3 × %4)")
                                   .arg(i + 1)
                                   .arg(screens[i]->name())
                                   .arg(g.width())
                                   .arg(g.height()));
    }
    // An index of -1, which indexOf gives for a screen not in the list, leaves the chooser with
    // nothing selected.
    screenChoice_->setCurrentIndex(players);
}

void HostConsole::MovePlayers(int index) {
    // value() gives null for an index out of range, and without a players' window there is nothing
    // to move.
    QScreen* screen = QGuiApplication::screens().value(index);
    if (!players_ || !screen) return;
    players_->ShowFullScreen(screen);
    // The screen is remembered by name, so PlanScreens finds it again even when the system lists
    // the screens in another order.
    RememberPlayersScreen(screen->name());
    // Going full screen may take focus, so the console is brought back to the front for the host.
    raise();
    activateWindow();
}

void HostConsole::ShowWithPlayers(GameWindow& players) {
    players_ = &players;
    const QList<QScreen*> screens = QGuiApplication::screens();
    QStringList names;
    for (QScreen* s : screens) names << s->name();
    const ScreenPlan plan = PlanScreens(
        names, int(screens.indexOf(QGuiApplication::primaryScreen())), RememberedPlayersScreen());
    FillScreenChoice(plan.players);
    screenBox_->show();
    // After a screen is added or removed, the chooser is refilled and selects the screen the
    // players' window is on at that moment.
    const auto refill = [this] {
        FillScreenChoice(int(QGuiApplication::screens().indexOf(players_->screen())));
    };
    connect(qApp, &QGuiApplication::screenAdded, this, refill);
    connect(qApp, &QGuiApplication::screenRemoved, this, refill);

    players.ShowFullScreen(screens.value(plan.players));
    QScreen* own = screens.value(plan.console);
    // Read at a glance on a large screen as on a laptop's: the texts grow with the screen.
    if (own) ApplyFonts(std::clamp(own->availableGeometry().height() / 768.0, 1.0, 1.5));
    // With a second screen, the console is maximized on its own screen, apart from the players'
    // window.
    if (screens.size() > 1 && own) {
        // The laptop's screen is the host's: the console fills it.
        setScreen(own);
        setGeometry(own->availableGeometry());
        showMaximized();
    } else {
        // One screen: a window over the game, kept above it, that the host can move.
        setWindowFlag(Qt::WindowStaysOnTopHint);
        const QRect area = own ? own->availableGeometry() : QRect(0, 0, 1024, 768);
        // The size is at least 960×660 but at most 90% of the area, then centred. On a 1366×728
        // area the bound is 1229×655, which gives 960×655.
        const QSize size = sizeHint().expandedTo(QSize(960, 660)).boundedTo(area.size() * 0.9);
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
        show();
    }
    // On both paths the console ends in front with focus, so the host's keys reach it at once.
    raise();
    activateWindow();
}
