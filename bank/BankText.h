#pragma once
// A text of a question in the game's bank. A text read from a file is a place in the
// bank's one decoded copy of that file, so loading a large file makes no string per
// field; a text set by hand, or copied, holds its own characters. It reads like the
// QString it stands for: it converts to one (a copy) and to a QStringView (no copy),
// and compares with both.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <iosfwd>
#include <string>

class BankText {
  public:
    BankText() noexcept = default;
    BankText(const QString& text) { Assign(text); }  // NOLINT: stands in for a QString
    BankText(QStringView text) { Assign(text); }     // NOLINT
    BankText(const BankText& other) { Assign(other.View()); }
    BankText(BankText&& other) noexcept
        : data_(other.data_), size_(other.size_), owned_(other.owned_) {
        other.Forget();
    }
    ~BankText() { Release(); }

    // A place in a text that its owner keeps unchanged for as long as this place and
    // the places made from it by moving exist. At most 2^32 - 1 characters (the reader
    // refuses larger files).
    static BankText PlaceIn(QStringView place) noexcept {
        BankText text;
        text.data_ = place.utf16();
        text.size_ = std::uint32_t(place.size());
        return text;
    }

    BankText& operator=(const BankText& other) {
        if (this != &other) {
            BankText copy(other);
            Swap(copy);
        }
        return *this;
    }
    BankText& operator=(BankText&& other) noexcept {
        BankText taken(std::move(other));
        Swap(taken);
        return *this;
    }
    BankText& operator=(const QString& text) { return *this = BankText(text); }

    // Whether this is a place in `text` (and not a text of its own).
    bool LiesIn(const QString& text) const {
        const auto* begin = reinterpret_cast<const char16_t*>(text.constData());
        return !owned_ && data_ && data_ >= begin && data_ < begin + text.size();
    }

    QStringView View() const { return QStringView(data_, qsizetype(size_)); }
    operator QStringView() const { return View(); }  // NOLINT
    operator QString() const { return toString(); }  // NOLINT
    QString toString() const { return View().toString(); }

    bool isEmpty() const { return size_ == 0; }
    qsizetype size() const { return qsizetype(size_); }
    const char16_t* utf16() const { return data_ ? data_ : u""; }
    QString trimmed() const { return View().trimmed().toString(); }
    std::string toStdString() const { return toString().toStdString(); }

    friend bool operator==(const BankText& a, const BankText& b) { return a.View() == b.View(); }
    friend bool operator==(const BankText& a, const QString& b) { return a.View() == b; }
    friend bool operator==(const QString& a, const BankText& b) { return a == b.View(); }
    friend bool operator==(const BankText& a, QStringView b) { return a.View() == b; }
    friend bool operator==(const BankText& a, const char* utf8) {
        return a.View() == QString::fromUtf8(utf8);
    }
    friend bool operator!=(const BankText& a, const BankText& b) { return !(a == b); }
    friend bool operator!=(const BankText& a, const QString& b) { return !(a == b); }
    friend bool operator!=(const QString& a, const BankText& b) { return !(a == b); }
    friend bool operator!=(const BankText& a, QStringView b) { return !(a == b); }
    friend bool operator!=(const BankText& a, const char* utf8) { return !(a == utf8); }

    // In UTF-8 (test failures print it).
    friend std::ostream& operator<<(std::ostream& out, const BankText& text);

  private:
    void Assign(QStringView text);
    void Release() {
        if (owned_) delete[] data_;
    }
    void Forget() {
        data_ = nullptr;
        size_ = 0;
        owned_ = false;
    }
    void Swap(BankText& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(owned_, other.owned_);
    }

    const char16_t* data_ = nullptr;
    std::uint32_t size_ = 0;
    bool owned_ = false;  // data_ is ours to delete
};
