/*
 * Keeps at most one frmFree and one frmFull per thread, plus one frmLicense, each tracked by a
 * thread-local QPointer that turns null when its window is destroyed. ShowAboutForm reuses,
 * replaces or creates the window for the type and loads it. It then either shows the window
 * modelessly, with deletion deferred until it finishes, or runs it modally and deletes it on
 * return. ShowLicenseForm does the same for the licence window, always modally.
 */
#include "about/forms/AboutForms.h"

#include <QPointer>
#include <QWindow>

#include "about/forms/frmFree.h"
#include "about/forms/frmFull.h"
#include "about/forms/frmLicense.h"

namespace {

thread_local QPointer<AboutForm> tlsFree;
thread_local QPointer<AboutForm> tlsFull;
thread_local QPointer<frmLicense> tlsLicense;

// Every type other than esFull uses the freeware slot, as NewAboutForm does.
QPointer<AboutForm>& InstanceFor(esLicenseType type) {
    return type == esFull ? tlsFull : tlsFree;
}

AboutForm* NewAboutForm(esLicenseType type, QWidget* owner, const AboutServices& services) {
    if (type == esFull) return new frmFull(owner, services);
    return new frmFree(owner, services);
}

void BringForward(QWidget* window) {
    window->raise();
    window->activateWindow();
}

// Makes the window of `id` (another toolkit's, or another program's) the transient
// parent of `form`. The stand-in for that window lives as long as the form.
void OwnByNativeId(QWidget* form, quint64 id) {
    if (id == 0) return;
    QWindow* foreign = QWindow::fromWinId(static_cast<WId>(id));
    if (!foreign) return;
    static_cast<QObject*>(foreign)->setParent(form);
    // winId creates the native window, so windowHandle is non-null when the transient parent is
    // set.
    form->winId();
    form->windowHandle()->setTransientParent(foreign);
}

}  // namespace

bool ShowAboutForm(esLicenseType type, bool modal, QWidget* owner, QString* problem,
                   quint64 nativeOwner) {
    return ShowAboutForm(type, modal, owner, problem, DefaultServices(), nativeOwner);
}

bool ShowAboutForm(esLicenseType type, bool modal, QWidget* owner, QString* problem,
                   const AboutServices& services, quint64 nativeOwner) {
    QPointer<AboutForm>& instance = InstanceFor(type);
    // A window closed a moment ago may still wait for its deferred deletion.
    if (instance && !instance->isVisible()) delete instance.data();
    if (instance) {
        if (modal) {
            *problem = QStringLiteral(
                "A névjegyablak már látható, ezért nem jeleníthető meg "
                "modálisan.");
            return false;
        }
        BringForward(instance);
        return true;
    }
    AboutForm* form = NewAboutForm(type, owner, services);
    instance = form;
    if (!owner) OwnByNativeId(form, nativeOwner);
    form->Form_Load();
    if (!modal) {
        // Deletion is deferred because finished is emitted by the form itself; until it runs the
        // pointer stays set, and the invisible-window check above handles that.
        QObject::connect(form, &QDialog::finished, form, &QObject::deleteLater);
        form->show();
        BringForward(form);
        return true;
    }
    // The guard turns null if the form is destroyed while exec runs, so the delete then does
    // nothing.
    QPointer<AboutForm> guard(form);
    form->exec();
    delete guard.data();
    return true;
}

void ShowLicenseForm(QWidget* owner, const AboutServices& services) {
    if (tlsLicense) {
        if (tlsLicense->isVisible()) BringForward(tlsLicense);
        return;
    }
    // Turns null if the owner is destroyed while Form_Load reads the texts.
    QPointer<QWidget> ownerAlive(owner);
    auto* form = new frmLicense(owner, services);
    tlsLicense = form;
    if (!form->Form_Load()) return;
    // The about window may have been closed while the texts were read.
    if (owner && (!ownerAlive || !ownerAlive->isVisible())) {
        delete form;
        return;
    }
    QPointer<frmLicense> guard(form);
    form->exec();
    delete guard.data();
}

AboutForm* OpenAboutForm(esLicenseType type) {
    return InstanceFor(type).data();
}

frmLicense* OpenLicenseForm() {
    return tlsLicense.data();
}
