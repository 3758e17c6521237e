// The two about windows under the offscreen platform: load steps, layout, links, the
// hover rule, the properties button, the popup menu and what screen readers see.
#include <QAccessible>
#include <QApplication>
#include <QBitmap>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "about/forms/frmFree.h"
#include "about/forms/frmFull.h"
#include "about/tests/AboutTestSupport.h"
#include "platform/component/qt/ComQt.h"

namespace {

// Saves a window's picture for a person to look at.
void SaveScreen(QWidget* window, const QString& name) {
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    window->grab().save(QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(name));
}

// Every visible control lies wholly inside the window.
void ExpectNothingClipped(QWidget* window) {
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || qobject_cast<QMenu*>(child)) continue;
        EXPECT_TRUE(window->rect().contains(child->geometry()))
            << child->metaObject()->className() << " " << child->objectName().toStdString();
    }
}

class AboutWindows : public AboutFixture {
  protected:
    std::unique_ptr<frmFree> LoadFree() {
        auto form = std::make_unique<frmFree>(nullptr, services);
        form->Form_Load();
        return form;
    }
    std::unique_ptr<frmFull> LoadFull() {
        auto form = std::make_unique<frmFull>(nullptr, services);
        form->Form_Load();
        return form;
    }
    // Shows the window and lets the offscreen platform expose it.
    static void Show(QWidget* window) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
};

// Catches a load step that is skipped or reads the wrong field of the shared state.
TEST_F(AboutWindows, FreeLoadFillsTheTexts) {
    modMain().AppMajor = 1;
    modMain().AppMinor = 5;
    modMain().AppRevision = 12;
    auto form = LoadFree();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Névjegy"));
    EXPECT_EQ(form->lblTitle->text(), QStringLiteral("Quizwright"));
    EXPECT_EQ(form->lblShadowTitle->text(), QStringLiteral("Quizwright"));
    EXPECT_EQ(form->lblVersion->text(), QStringLiteral("Verzió 1.05.0012"));
    EXPECT_EQ(form->lblDescription->text(), modMain().AppDescription);
    EXPECT_EQ(form->lblURL->text(), QStringLiteral("https://www.zorvik.example/"));
    EXPECT_EQ(form->lblMail->text(), QStringLiteral("info@zorvik.example"));
    EXPECT_EQ(form->lblAbout->text(), QStringLiteral("About.dll verzió : 1.0 (Build 60)"));
    EXPECT_FALSE(form->lblDisclaimer->text().isEmpty());
    EXPECT_EQ(form->cmdProp->text(), QStringLiteral("&Adatlap"));
    EXPECT_FALSE(form->HoverFlag());
}

// Catches controls placed elsewhere than their layout figures, a link gap other than
// 240, or anything cut off by the window's edge.
TEST_F(AboutWindows, FreeLayoutIsApplied) {
    auto form = LoadFree();
    const FreeLayout& f = form->Layout();
    const TwipsScale scale(form->logicalDpiX());
    EXPECT_EQ(f.lblURL.top - f.lblDescription.Bottom(), 240);
    EXPECT_EQ(form->cmdOK->geometry(), scale.Rect(f.cmdOK));
    EXPECT_EQ(form->lblURL->geometry(), scale.Rect(f.lblURL));
    EXPECT_EQ(form->size(), QSize(scale.Pixels(f.ClientWidth()), scale.Pixels(f.ClientHeight())));
    EXPECT_EQ(form->imgBand->width(), form->width());
    // The link sits right of the sentence's first line, not over the sentence.
    EXPECT_GT(form->lblLA->x(), form->lblLicenc->x());
    EXPECT_EQ(form->lblLA->y(), form->lblLicenc->y());
    ExpectNothingClipped(form.get());
    Show(form.get());
    SaveScreen(form.get(), QStringLiteral("frmFree"));
}

// Catches a long title that runs past the window, or buttons left behind when it widens.
TEST_F(AboutWindows, FreeLongTitleWidensTheWindow) {
    modMain().AppTitle = QStringLiteral("Quizwright kérdésszerkesztő professzionális kiadás");
    auto form = LoadFree();
    const TwipsScale scale(form->logicalDpiX());
    const FreeLayout& f = form->Layout();
    EXPECT_GT(f.outerWidth, 5985);
    EXPECT_EQ(f.ClientWidth() - f.lblTitle.Right(), 300);
    EXPECT_EQ(form->width() - form->cmdOK->geometry().right() - 1, scale.Pixels(120));
    EXPECT_EQ(form->imgBand->width(), form->width());
    ExpectNothingClipped(form.get());
    Show(form.get());
    SaveScreen(form.get(), QStringLiteral("frmFree-long-title"));
}

// Catches the designed relative positions of the full layout after its shift.
TEST_F(AboutWindows, FullLayoutIsApplied) {
    auto form = LoadFull();
    const FullLayout& f = form->Layout();
    const TwipsScale scale(form->logicalDpiX());
    EXPECT_EQ(f.lblLicenc.top - f.lblDesc.Bottom(), 120);
    EXPECT_EQ(form->lblVersion->text(), QStringLiteral("Verzió 1.00.0000"));
    EXPECT_EQ(form->mnuURL->text(), QStringLiteral("https://www.zorvik.example/"));
    EXPECT_EQ(form->mnuMail->text(), QStringLiteral("info@zorvik.example"));
    EXPECT_EQ(form->lblDesc->text(), modMain().AppDescription);
    EXPECT_EQ(form->cmdWeb->geometry(), scale.Rect(f.cmdWeb));
    EXPECT_EQ(form->picBG->geometry(), scale.Rect(f.picBG));
    EXPECT_EQ(form->imgLogo->parentWidget(), form->picBG);
    ExpectNothingClipped(form.get());
    Show(form.get());
    SaveScreen(form.get(), QStringLiteral("frmFull"));
}

// Catches the widened full layout cutting off its buttons.
TEST_F(AboutWindows, FullLongTitleKeepsTheButtonsInside) {
    modMain().AppTitle = QStringLiteral("Quizwright kérdésszerkesztő, teljes változat");
    auto form = LoadFull();
    EXPECT_GT(form->Layout().outerWidth, 5985);
    ExpectNothingClipped(form.get());
    Show(form.get());
    SaveScreen(form.get(), QStringLiteral("frmFull-long-title"));
}

// The same text in a plain-text label of the same font and wrapping.
QSize PlainSize(const QLabel* label, int width) {
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(label->font());
    plain.setWordWrap(label->wordWrap());
    plain.setText(label->text());
    return label->wordWrap() ? QSize(width, plain.heightForWidth(width)) : plain.sizeHint();
}

// Catches a caller's title or description taken for markup: tags would vanish, change
// the font or load pictures instead of being shown as the characters they are.
TEST_F(AboutWindows, CallersTextsAreShownAsWritten) {
    modMain().AppTitle = QStringLiteral("<b>Quiz</b><img src=\"/nonexistent.png\">");
    modMain().AppDescription = QStringLiteral("<h1>Nagy</h1><br><br>&amp; vége");
    auto free = LoadFree();
    auto full = LoadFull();
    const std::pair<AboutForm*, QLabel*> windows[] = {{free.get(), free->lblDescription},
                                                      {full.get(), full->lblDesc}};
    for (const auto& [form, description] : windows) {
        for (QLabel* title : {form->lblTitle, static_cast<QLabel*>(form->lblShadowTitle)})
            EXPECT_EQ(title->sizeHint(), PlainSize(title, 0)) << title->text().toStdString();
        const int width = description->width();
        EXPECT_EQ(QSize(width, description->heightForWidth(width)), PlainSize(description, width));
        EXPECT_EQ(description->text(), modMain().AppDescription);
    }
}

struct HugeTextCase {
    const char* name;
    bool longTitle;
    bool longDescription;
};
void PrintTo(const HugeTextCase& c, std::ostream* os) {
    *os << c.name;
}

class HugeTexts : public AboutWindows, public ::testing::WithParamInterface<HugeTextCase> {
  protected:
    // Checks one loaded window against the screen and the layout rules.
    void Check(AboutForm* form, QLabel* description, const QString& title, const QString& text) {
        const QSize screen = form->screen()->availableGeometry().size();
        EXPECT_LE(form->width(), screen.width());
        EXPECT_LE(form->height(), screen.height());
        ExpectNothingClipped(form);
        const QString shownTitle = form->lblTitle->text();
        EXPECT_EQ(shownTitle.endsWith(QChar(0x2026)), GetParam().longTitle);
        EXPECT_EQ(form->lblShadowTitle->text(), shownTitle);
        EXPECT_TRUE(title.startsWith(shownTitle.chopped(GetParam().longTitle ? 1 : 0)));
        // Screen readers and the tool tip have the title as given (up to a sane length).
        const QString readTitle =
            QAccessible::queryAccessibleInterface(form->lblTitle)->text(QAccessible::Name);
        if (GetParam().longTitle) {
            EXPECT_GT(readTitle.size(), shownTitle.size());
            EXPECT_TRUE(title.startsWith(readTitle.chopped(1)));
            EXPECT_EQ(form->lblTitle->toolTip(), readTitle);
        } else {
            EXPECT_EQ(readTitle, title);
        }
        const QString shownText = description->text();
        EXPECT_EQ(shownText.endsWith(QChar(0x2026)), GetParam().longDescription);
        EXPECT_TRUE(text.startsWith(shownText.chopped(GetParam().longDescription ? 1 : 0)));
    }
};

// Catches a window that grows past the screen for a caller's very long title or
// description (its buttons out of reach, a picture the size of the text), or one that
// leaves the layout rules for the texts it does show.
TEST_P(HugeTexts, WindowStaysOnTheScreen) {
    const QString title = GetParam().longTitle ? QStringLiteral("Nagyon hosszú cím ").repeated(400)
                                               : QStringLiteral("Quizwright");
    const QString text = GetParam().longDescription
                             ? QStringLiteral("Hosszú leírás, sok szóval. ").repeated(8000)
                             : QStringLiteral("Kérdésszerkesztő.");
    modMain().AppTitle = title;
    modMain().AppDescription = text;
    auto free = LoadFree();
    Check(free.get(), free->lblDescription, title, text);
    const FreeLayout& f = free->Layout();
    if (GetParam().longTitle) {
        EXPECT_EQ(f.ClientWidth() - f.lblTitle.Right(), 300);
    }
    EXPECT_EQ(f.lblURL.top - f.lblDescription.Bottom(), 240);
    auto full = LoadFull();
    Check(full.get(), full->lblDesc, title, text);
    const FullLayout& g = full->Layout();
    EXPECT_EQ(g.lblLicenc.top - g.lblDesc.Bottom(), 120);
    if (GetParam().longTitle) {
        EXPECT_EQ(g.ClientWidth() - g.lblTitle.Right(), 300);
    }
    Show(free.get());
    SaveScreen(free.get(), QStringLiteral("frmFree-%1").arg(QLatin1String(GetParam().name)));
    Show(full.get());
    SaveScreen(full.get(), QStringLiteral("frmFull-%1").arg(QLatin1String(GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(Texts, HugeTexts,
                         ::testing::Values(HugeTextCase{"LongTitle", true, false},
                                           HugeTextCase{"LongDescription", false, true},
                                           HugeTextCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Catches a caller's icon ignored, or a missing icon that blanks the built-in logo.
TEST_F(AboutWindows, LogoIsTheCallersIconOrTheBuiltInOne) {
    auto plain = LoadFree();
    const QImage builtIn = plain->imgLogo->pixmap().toImage();
    EXPECT_EQ(builtIn.size(), QSize(32, 32));
    EXPECT_GT(qAlpha(builtIn.pixel(16, 16)), 0);
    QImage red(48, 48, QImage::Format_ARGB32);
    red.fill(QColor(200, 0, 0));
    modMain().AppIcon = comqt::MakeComPicture(red);
    for (AboutForm* form :
         std::initializer_list<AboutForm*>{LoadFree().release(), LoadFull().release()}) {
        EXPECT_EQ(form->imgLogo->pixmap().toImage().pixel(10, 10), QColor(200, 0, 0).rgb());
        delete form;
    }
}

// Catches the hover flag changed by moves between controls, or not reset by the
// background: URL, background, mail gives mail underlined; URL straight to mail does not.
TEST_F(AboutWindows, HoverUnderlinesTheFirstLinkEntered) {
    auto form = LoadFree();
    Show(form.get());
    const QPoint background(form->width() / 2, form->lblMail->geometry().bottom() + 6);
    ASSERT_EQ(form->childAt(background), nullptr);
    QTest::mouseMove(form->lblURL, QPoint(3, 3));
    EXPECT_TRUE(form->HoverFlag());
    EXPECT_TRUE(form->lblURL->Underlined());
    QTest::mouseMove(form.get(), background);
    EXPECT_FALSE(form->HoverFlag());
    EXPECT_FALSE(form->lblURL->Underlined());
    QTest::mouseMove(form->lblMail, QPoint(3, 3));
    EXPECT_TRUE(form->lblMail->Underlined());
    EXPECT_FALSE(form->lblURL->Underlined());

    QTest::mouseMove(form.get(), background);
    QTest::mouseMove(form->lblURL, QPoint(3, 3));
    QTest::mouseMove(form->lblMail, QPoint(4, 4));
    EXPECT_TRUE(form->lblURL->Underlined());
    EXPECT_FALSE(form->lblMail->Underlined());
    // Moving over another control is not the background.
    QTest::mouseMove(form->lblTitle, QPoint(2, 2));
    EXPECT_TRUE(form->HoverFlag());
}

// Catches a link that keeps the arrow (or shows another hand) under the mouse.
TEST_F(AboutWindows, LinksShowThePointingHand) {
    auto free = LoadFree();
    auto full = LoadFull();
    const QImage hand = HandCursor().bitmap().toImage();
    for (QLabel* link : {static_cast<QLabel*>(free->lblURL), static_cast<QLabel*>(free->lblMail),
                         static_cast<QLabel*>(free->lblLA), static_cast<QLabel*>(full->lblLA)}) {
        EXPECT_EQ(link->cursor().shape(), Qt::BitmapCursor) << link->text().toStdString();
        EXPECT_EQ(link->cursor().hotSpot(), QPoint(5, 0));
        EXPECT_EQ(link->cursor().bitmap().toImage(), hand);
    }
    EXPECT_EQ(free->lblTitle->cursor().shape(), Qt::ArrowCursor);
}

// Catches links that open the wrong target, with the wrong request, or only by mouse.
TEST_F(AboutWindows, LinksGoToTheShell) {
    auto form = LoadFree();
    Show(form.get());
    QTest::mouseClick(form->lblURL, Qt::LeftButton);
    form->lblMail->setFocus();
    QTest::keyClick(form->lblMail, Qt::Key_Return);
    ASSERT_EQ(shell.requests.size(), 2u);
    EXPECT_EQ(shell.requests[0].file, QStringLiteral("https://www.zorvik.example/"));
    EXPECT_EQ(shell.requests[1].file, QStringLiteral("mailto:info@zorvik.example"));
    for (const ShellRequest& r : shell.requests) {
        EXPECT_EQ(r.operation, QStringLiteral("open"));
        EXPECT_EQ(r.showCommand, 1);
        EXPECT_TRUE(r.parameters.isEmpty());
        EXPECT_EQ(r.owner, 0u);
    }
    EXPECT_TRUE(form->isVisible());  // Enter on a link opens it; it does not press OK
}

struct PathCase {
    const char* name;
    bool trailingSeparator;
};
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class PropertiesButton : public AboutWindows, public ::testing::WithParamInterface<PathCase> {};

// Catches a properties path that depends on the folder's trailing separator.
TEST_P(PropertiesButton, AsksForTheProgramsFile) {
    const QString exe = WriteFile(QStringLiteral("quizwright"), "x");
    modMain().AppPath = FolderPath() + (GetParam().trailingSeparator ? "/" : "");
    modMain().AppEXEName = QStringLiteral("quizwright");
    auto form = LoadFree();
    QTest::mouseClick(form->cmdProp, Qt::LeftButton);
    ASSERT_EQ(fileManager.paths.size(), 1u);
    EXPECT_EQ(fileManager.paths.front(), exe);
}

INSTANTIATE_TEST_SUITE_P(Paths, PropertiesButton,
                         ::testing::Values(PathCase{"WithSeparator", true},
                                           PathCase{"WithoutSeparator", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Catches the contact menu popping up elsewhere than under the button, or its items
// opening the wrong addresses.
TEST_F(AboutWindows, ContactMenuOpensUnderItsButton) {
    auto form = LoadFull();
    Show(form.get());
    QTest::mouseClick(form->cmdWeb, Qt::LeftButton);
    ASSERT_TRUE(form->mnuWEB->isVisible());
    EXPECT_EQ(form->mnuWEB->pos(),
              form->mapToGlobal(form->cmdWeb->geometry().bottomLeft() + QPoint(0, 1)));
    form->mnuWEB->hide();
    form->mnuURL->trigger();
    form->mnuMail->trigger();
    ASSERT_EQ(shell.requests.size(), 2u);
    EXPECT_EQ(shell.requests[0].file, QStringLiteral("https://www.zorvik.example/"));
    EXPECT_EQ(shell.requests[1].file, QStringLiteral("mailto:info@zorvik.example"));
}

// Catches a control a screen reader cannot name, or a link it does not know as a link.
TEST_F(AboutWindows, ScreenReadersNameEveryControl) {
    for (AboutForm* form :
         std::initializer_list<AboutForm*>{LoadFree().release(), LoadFull().release()}) {
        for (QWidget* child : form->findChildren<QWidget*>()) {
            if (child->focusPolicy() == Qt::NoFocus || !child->isVisibleTo(form)) continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(child);
            ASSERT_NE(iface, nullptr);
            EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty())
                << child->metaObject()->className();
        }
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(form->lblLA);
        EXPECT_EQ(link->role(), QAccessible::Link);
        EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("licencszerződés"));
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(form->lblShadowTitle)->state().invisible);
        delete form;
    }
}

// Catches a screen reader that reads the window out of order: the buttons before the
// program's title, or the version before the title it belongs to.
TEST_F(AboutWindows, ScreenReadersReadTopToBottom) {
    auto free = LoadFree();
    auto full = LoadFull();
    const std::pair<AboutForm*, std::vector<QWidget*>> windows[] = {
        {free.get(),
         {free->imgBand, free->imgLogo, free->lblTitle, free->lblVersion, free->lblAbout,
          free->lblDescription, free->lblURL, free->lblMail, free->lblLicenc, free->lblLA,
          free->lblDisclaimer, free->cmdOK, free->cmdProp}},
        {full.get(),
         {full->imgBand, full->picBG, full->lblTitle, full->lblVersion, full->lblAbout,
          full->lblDesc, full->lblLicenc, full->lblLA, full->lblDisclaimer, full->cmdOK,
          full->cmdWeb}}};
    for (const auto& [form, order] : windows) {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
        int previous = -1;
        for (QWidget* control : order) {
            const int index = window->indexOfChild(QAccessible::queryAccessibleInterface(control));
            EXPECT_GT(index, previous) << control->metaObject()->className() << " "
                                       << QAccessible::queryAccessibleInterface(control)
                                              ->text(QAccessible::Name)
                                              .toStdString();
            previous = index;
        }
    }
}

// Catches a screen reader's press that runs at once: a link that opens a modal window
// would keep the screen reader waiting for its call to return.
TEST_F(AboutWindows, ScreenReaderPressIsQueued) {
    auto form = LoadFree();
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(form->lblURL);
    ASSERT_NE(link->actionInterface(), nullptr);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(shell.requests.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests.front().file, QStringLiteral("https://www.zorvik.example/"));
}

// Catches links left out of the keyboard's reach.
TEST_F(AboutWindows, TabReachesButtonsAndLinks) {
    auto form = LoadFree();
    Show(form.get());
    form->cmdOK->setFocus();
    std::vector<QWidget*> visited;
    for (int i = 0; i < 5; ++i) {
        visited.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const std::vector<QWidget*> expected{form->cmdOK, form->cmdProp, form->lblURL, form->lblMail,
                                         form->lblLA};
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(QApplication::focusWidget(), form->cmdOK);
}

// Catches OK, Enter or Esc leaving the window open.
TEST_F(AboutWindows, OkEnterAndEscClose) {
    for (int key : {0, int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        auto form = LoadFree();
        Show(form.get());
        if (key == 0)
            QTest::mouseClick(form->cmdOK, Qt::LeftButton);
        else
            QTest::keyClick(form->cmdOK, Qt::Key(key));
        EXPECT_FALSE(form->isVisible()) << key;
    }
}

// Catches lines drawn elsewhere than the design: the grey line under the banner and the
// etched separator above the warning.
TEST_F(AboutWindows, LinesArePaintedWhereDesigned) {
    auto form = LoadFree();
    const QImage picture = form->grab().toImage();
    const TwipsScale scale(form->logicalDpiX());
    const int bandBottom = scale.Pixels(1020);
    EXPECT_EQ(QColor(picture.pixel(200, bandBottom)), QColor(0x80, 0x80, 0x80));
    const int separator = scale.Pixels(form->Layout().Line1[1].y1);
    EXPECT_EQ(QColor(picture.pixel(100, separator)), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(QColor(picture.pixel(100, separator + 1)), QColor(Qt::white));
}

}  // namespace
