#pragma once
// C++ helpers for Qt programs that create or implement components: a counted smart
// pointer for interfaces, strings, pictures, windows, errors and class creation.
//
// Creating a class and reporting a failure:
//
//   comqt::ComPtr<_myAbout> about;
//   const ComStatus status = comqt::CreateInstance(CLSID_myAbout, IID__myAbout,
//       comqt::LibraryBesideProgram(QStringLiteral("About.so")), &about);
//   if (COM_FAILED(status)) QMessageBox::warning(this, title, comqt::TakeErrorMessage(status));
#include <QImage>
#include <QString>
#include <utility>

#include "Component.h"

class QIcon;
class QWidget;

namespace comqt {

// A counted reference to an interface (any struct whose table starts with
// QueryInterface, AddRef and Release). Copies add a reference; destruction releases it.
template <typename T>
class ComPtr {
  public:
    ComPtr() = default;
    ComPtr(const ComPtr& other) : p_(other.p_) { AddRef(); }
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }
    ~ComPtr() { Reset(); }

    // Takes over a reference the caller already owns (e.g. a function's out-parameter).
    static ComPtr Adopt(T* p) {
        ComPtr result;
        result.p_ = p;
        return result;
    }
    // Adds a reference of its own.
    static ComPtr Share(T* p) {
        ComPtr result = Adopt(p);
        result.AddRef();
        return result;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

    // Releases what it holds and hands out its slot for an out-parameter.
    void** Receive() {
        Reset();
        return reinterpret_cast<void**>(&p_);
    }
    // Gives up the reference without releasing it.
    T* Detach() { return std::exchange(p_, nullptr); }
    void Reset() {
        if (T* p = std::exchange(p_, nullptr)) p->vtbl->Release(p);
    }

  private:
    void AddRef() {
        if (p_) p_->vtbl->AddRef(p_);
    }
    T* p_ = nullptr;
};

// Strings. A null ComString is the empty string.
QString ToQString(ComString text);
// A new ComString the caller frees with ComStringFree (null for an empty text).
ComString NewComString(const QString& text);

// A ComString owned by the caller, for passing by reference: `&s.value` or s.Ptr().
class OwnedComString {
  public:
    OwnedComString() = default;
    explicit OwnedComString(const QString& text) : value(NewComString(text)) {}
    OwnedComString(const OwnedComString&) = delete;
    OwnedComString& operator=(const OwnedComString&) = delete;
    ~OwnedComString() { ComStringFree(value); }
    ComString* Ptr() { return &value; }
    // Frees the current text and hands out the slot for an out-parameter.
    ComString* Receive() {
        ComStringFree(std::exchange(value, nullptr));
        return &value;
    }
    QString ToQString() const { return comqt::ToQString(value); }

    ComString value = nullptr;
};

// Pictures. A null image or icon gives a null reference (the callee's default picture).
ComPtr<ComPicture> MakeComPicture(const QImage& image);
// The icon's largest image.
ComPtr<ComPicture> MakeComPicture(const QIcon& icon);
// The picture's image; a null image for a null reference, a failed read or a size
// beyond 4096 x 4096.
QImage ImageFromComPicture(ComPicture* picture);

// Windows. The reference holds the widget through a QPointer: once the widget is
// destroyed it answers 0 and null instead of dangling.
ComPtr<ComWindow> MakeComWindow(QWidget* widget);
// The widget behind a window reference, or null.
QWidget* WidgetOf(ComWindow* window);

// Takes this thread's error record and makes one readable Hungarian message of it and
// of the failed status (its description, or a text for the status, and the code).
QString TakeErrorMessage(ComStatus status);

// The path of `fileName` in the running program's folder: the fallback library for
// CreateInstance, so that a build or a copied folder works without registering.
QString LibraryBesideProgram(const QString& fileName);

// ComCreateInstance for a counted pointer.
template <typename T>
ComStatus CreateInstance(const ComGuid& clsid, const ComGuid& iid, const QString& fallbackLibrary,
                         ComPtr<T>* object) {
    const QByteArray fallback = fallbackLibrary.toLocal8Bit();
    return ComCreateInstance(&clsid, &iid, fallback.isEmpty() ? nullptr : fallback.constData(),
                             object->Receive());
}

}  // namespace comqt
