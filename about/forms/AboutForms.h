#pragma once
// The windows' default instances: one of each window per thread, loaded when shown and
// destroyed when closed.
#include <QString>

#include "About.h"

class QWidget;
struct AboutServices;
class AboutForm;
class frmLicense;

// Shows frmFree (esFreeware) or frmFull (esFull) owned by `owner` (may be null). A modal
// show returns when the window has closed. Showing a window that is already open brings
// it forward, except that a modal show of an open window fails with `problem` set.
// An owner known only by its window system id (`nativeOwner`, 0 for none; used when
// `owner` is null) owns the window through the window system, which keeps it above.
bool ShowAboutForm(esLicenseType type, bool modal, QWidget* owner, QString* problem,
                   quint64 nativeOwner = 0);
bool ShowAboutForm(esLicenseType type, bool modal, QWidget* owner, QString* problem,
                   const AboutServices& services, quint64 nativeOwner = 0);

// Shows frmLicense modally over `owner` (an about window).
void ShowLicenseForm(QWidget* owner, const AboutServices& services);

// This thread's open windows, or null.
AboutForm* OpenAboutForm(esLicenseType type);
frmLicense* OpenLicenseForm();
