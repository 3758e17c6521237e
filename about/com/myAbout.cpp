/*
 * Implements the myAbout object for C callers. It is a struct whose base _myAbout carries the
 * vtbl, and each slot is a free function that casts back with Self. CreateMyAbout makes an
 * instance holding one reference and counts it as a live server object; Release deletes it and
 * gives that count back at zero. ShowAbout copies the caller's arguments into this thread's
 * ModMain, then, for freeware and full licences, checks that widgets can be made and shows the
 * form. Failures are described through Fail, and Guarded turns exceptions into COM_E_EXCEPTION so
 * that none leaves a slot.
 */
#include "about/com/myAbout.h"

#include <QApplication>
#include <QThread>
#include <atomic>
#include <cstring>
#include <exception>

#include "about/com/LibraryInfo.h"
#include "about/com/modMain.h"
#include "about/forms/AboutForms.h"
#include "about/services/winPlatform.h"
#include "platform/component/qt/ComQt.h"

namespace {

// _myAbout is the only base, and refs starts at 1 for the reference that CreateMyAbout hands out.
// owner is set by putref_ownerForm, and FilePath is set at creation.
struct myAbout : _myAbout {
    std::atomic<uint32_t> refs{1};
    comqt::ComPtr<ComWindow> owner;
    QString FilePath;
};

// The cast is valid because every _myAbout pointer handed out here points into a myAbout.
myAbout* Self(_myAbout* self) {
    return static_cast<myAbout*>(self);
}

bool Same(const ComGuid* a, const ComGuid& b) {
    return a && std::memcmp(a, &b, sizeof b) == 0;
}

// All seven ids are answered with the same pointer, so one vtbl serves the default interface, its
// alias ids, IID_ComUnknown and IID_ComDispatch.
bool IsOurInterface(const ComGuid* iid) {
    for (const ComGuid* known :
         {&IID_ComUnknown, &IID_ComDispatch, &IID__myAbout, &IID__myAbout_Alias1,
          &IID__myAbout_Alias2, &IID__myAbout_Alias3, &IID__myAbout_Alias4})
        if (Same(iid, *known)) return true;
    return false;
}

// Records the failure for the caller through ComSetErrorInfo, with the source "About.myAbout", and
// returns the status, so callers can write return Fail(...).
ComStatus Fail(ComStatus status, const QString& description) {
    const QString source = QStringLiteral("%1.myAbout").arg(QLatin1String(kLibraryName));
    ComSetErrorInfo(reinterpret_cast<const ComChar*>(source.utf16()),
                    static_cast<uint32_t>(source.size()),
                    reinterpret_cast<const ComChar*>(description.utf16()),
                    static_cast<uint32_t>(description.size()));
    return status;
}

// No exception may cross the C surface.
template <typename Body>
ComStatus Guarded(Body body) {
    // Body must return a ComStatus; a standard exception's what() text is kept in the description.
    try {
        return body();
    } catch (const std::exception& e) {
        return Fail(COM_E_EXCEPTION, QStringLiteral("Váratlan hiba: %1").arg(e.what()));
    } catch (...) {
        return Fail(COM_E_EXCEPTION, QStringLiteral("Váratlan hiba."));
    }
}

uint32_t AddRef(_myAbout* self) {
    return ++Self(self)->refs;
}

uint32_t Release(_myAbout* self) {
    // When the last reference goes, the object is deleted and the live-object count taken in
    // CreateMyAbout is given back.
    const uint32_t left = --Self(self)->refs;
    if (left == 0) {
        delete Self(self);
        ServerObjectReleased();
    }
    return left;
}

ComStatus QueryInterface(_myAbout* self, const ComGuid* iid, void** object) {
    if (!object) return COM_E_POINTER;
    *object = nullptr;
    if (!IsOurInterface(iid)) return COM_E_NOINTERFACE;
    // Every accepted interface adds a reference to the same object.
    AddRef(self);
    *object = self;
    return COM_S_OK;
}

// The dispatch slots: no caller binds late, so there is no type information.
ComStatus GetTypeInfoCount(_myAbout*, uint32_t* count) {
    if (!count) return COM_E_POINTER;
    *count = 0;
    return COM_S_OK;
}
ComStatus GetTypeInfo(_myAbout*, uint32_t, uint32_t, void** info) {
    // The out pointer is cleared when one is given, so the caller never reads a stale value.
    if (info) *info = nullptr;
    return COM_E_NOTIMPL;
}
ComStatus GetIDsOfNames(_myAbout*, const ComGuid*, ComChar**, uint32_t, uint32_t, int32_t*) {
    return COM_E_NOTIMPL;
}
ComStatus Invoke(_myAbout*, int32_t, const ComGuid*, uint32_t, uint16_t, void*, void*, void*,
                 uint32_t*) {
    return COM_E_NOTIMPL;
}

// Widgets live only on the thread of the program's QApplication.
ComStatus CheckWindowsPossible() {
    // qobject_cast gives null when there is no application object or only a non-widget one.
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application)
        return Fail(COM_E_EXCEPTION,
                    QStringLiteral("A névjegyablak nem jeleníthető meg: a hívó programnak nincs "
                                   "Qt alkalmazásobjektuma (QApplication)."));
    if (QThread::currentThread() != application->thread())
        return Fail(COM_E_EXCEPTION,
                    QStringLiteral("A névjegyablak csak a program felhasználói felületének "
                                   "szálán jeleníthető meg."));
    return COM_S_OK;
}

ComStatus ShowAbout(_myAbout* self, esLicenseType* lType, ComString* AppTitle, int16_t* AppMajor,
                    int16_t* AppMinor, int16_t* AppRevision, ComString* AppPath,
                    ComString* AppEXEName, ComPicture** AppIcon, ComString* AppDescription,
                    ComBool* fModal, ComString* LicenseFile) {
    // Every pointer except fModal and LicenseFile is required. The check runs before any state is
    // changed, so a missing argument leaves the shared state as it was.
    if (!lType || !AppTitle || !AppMajor || !AppMinor || !AppRevision || !AppPath || !AppEXEName ||
        !AppIcon || !AppDescription)
        return Fail(COM_E_POINTER, QStringLiteral("A ShowAbout egy kötelező paramétere hiányzik."));
    return Guarded([&] {
        // The caller's values go into this thread's shared state before any window opens, because
        // the forms read them from there.
        ModMain& state = modMain();
        state.AppMajor = *AppMajor;
        state.AppMinor = *AppMinor;
        state.AppRevision = *AppRevision;
        state.AppTitle = comqt::ToQString(*AppTitle);
        state.AppPath = comqt::ToQString(*AppPath);
        state.AppEXEName = comqt::ToQString(*AppEXEName);
        // A missing LicenseFile clears any earlier one.
        state.LicenseFile = LicenseFile ? comqt::ToQString(*LicenseFile) : QString();
        state.AppIcon = comqt::ComPtr<ComPicture>::Share(*AppIcon);
        state.AppDescription = comqt::ToQString(*AppDescription);
        // Other licence types only update the state, show nothing and return success.
        if (*lType != esFreeware && *lType != esFull) return COM_S_OK;

        const ComStatus possible = CheckWindowsPossible();
        if (COM_FAILED(possible)) return possible;
        // When fModal is not given, the window is modal.
        const bool modal = fModal ? *fModal != COM_FALSE : true;
        QString problem;
        ComWindow* owner = Self(self)->owner.get();
        // An owner of another toolkit (or program) is known only by its native id.
        uint64_t nativeOwner = 0;
        // If GetNativeId fails, the owner is treated as having no native id.
        if (owner && owner->vtbl->GetNativeId(owner, &nativeOwner) != COM_S_OK) nativeOwner = 0;
        // ShowAboutForm reports its reason in problem, which becomes the error description.
        if (!ShowAboutForm(*lType, modal, comqt::WidgetOf(owner), &problem, nativeOwner))
            return Fail(COM_E_EXCEPTION, problem);
        return COM_S_OK;
    });
}

ComStatus get_WinVersion(_myAbout*, ComString* value) {
    if (!value) return COM_E_POINTER;
    // RunningSystemName's text is returned as a new ComString, owned by the caller.
    return Guarded([&] {
        *value = comqt::NewComString(RunningSystemName());
        return COM_S_OK;
    });
}

ComStatus put_NoCommonEULA(_myAbout*, ComBool value) {
    // Any non-zero ComBool counts as true. The setting belongs to the thread and is shared by
    // every instance on it.
    modMain().NoCommonEULA = value != COM_FALSE;
    return COM_S_OK;
}

ComStatus get_NoCommonEULA(_myAbout*, ComBool* value) {
    if (!value) return COM_E_POINTER;
    *value = modMain().NoCommonEULA ? COM_TRUE : COM_FALSE;
    return COM_S_OK;
}

ComStatus putref_ownerForm(_myAbout* self, ComWindow* form) {
    // The owner is held as a counted reference until it is replaced or the instance is deleted.
    Self(self)->owner = comqt::ComPtr<ComWindow>::Share(form);
    return COM_S_OK;
}

ComStatus get_FilePath(_myAbout* self, ComString* value) {
    if (!value) return COM_E_POINTER;
    *value = comqt::NewComString(Self(self)->FilePath);
    return COM_S_OK;
}

// The order must match the slots of _myAboutVtbl: the unknown and dispatch slots first, then the
// class's own methods.
const _myAboutVtbl kVtbl = {QueryInterface, AddRef,           Release,          GetTypeInfoCount,
                            GetTypeInfo,    GetIDsOfNames,    Invoke,           ShowAbout,
                            get_WinVersion, put_NoCommonEULA, get_NoCommonEULA, putref_ownerForm,
                            get_FilePath};

}  // namespace

ComStatus CreateMyAbout(const ComGuid* iid, void** object) {
    if (!object) return COM_E_POINTER;
    *object = nullptr;
    // The interface is checked before anything is allocated, so a refused id creates nothing.
    if (!IsOurInterface(iid)) return COM_E_NOINTERFACE;
    return Guarded([&] {
        auto* instance = new myAbout;
        instance->vtbl = &kVtbl;
        instance->FilePath = LibraryFolder();
        // Counted here and given back in Release when refs reaches 0.
        ServerObjectCreated();
        *object = instance;
        return COM_S_OK;
    });
}
