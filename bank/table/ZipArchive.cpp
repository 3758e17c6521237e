/*
 * Wraps libzip for the spreadsheets' files: ZipReader opens a ZIP held in memory and hands out an
 * entry either whole or as a Stream that counts unpacked bytes against a limit, while ZipWriter
 * builds an archive into an in-memory buffer source. Each class hides its libzip handles in an
 * Impl, and the owner releases whatever was not closed. A reader needs a successful Open before
 * Has or any entry read finds anything. A writer takes entries through Add, and Finish reports the
 * first libzip failure met along the way.
 */
#include "bank/table/ZipArchive.h"

#include <zip.h>

namespace {

QString ZipError(zip_error_t* error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

// 2020-01-01 00:00 UTC: every archive of the same bank is the same bytes.
constexpr time_t kEntryTime = 1577836800;

}  // namespace

// zip_discard closes the archive without writing anything, which is all a read-only archive needs.
struct ZipReader::Impl {
    zip_t* archive = nullptr;
    ~Impl() {
        if (archive) zip_discard(archive);
    }
};

ZipReader::ZipReader() : d_(std::make_unique<Impl>()) {}
ZipReader::~ZipReader() = default;

// The buffer source points at the caller's bytes and, with 0 as its free flag, never frees them,
// so `bytes` must outlive the reader.
bool ZipReader::Open(const QByteArray& bytes, QString* why) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        *why = QStringLiteral("A fájl nem olvasható: %1.").arg(ZipError(&error));
        zip_error_fini(&error);
        return false;
    }
    // On failure the archive has not taken over the source, hence the explicit free. ZIP_ER_NOZIP
    // gets its own reason because it means the file is not a spreadsheet's file at all.
    d_->archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!d_->archive) {
        zip_source_free(source);
        *why = zip_error_code_zip(&error) == ZIP_ER_NOZIP
                   ? QStringLiteral("A fájl nem ZIP-archívum, így nem is táblázatkezelő fájlja.")
                   : QStringLiteral("A fájl sérült ZIP-archívum: %1.").arg(ZipError(&error));
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    return true;
}

// Also false before a successful Open. With no flags, the name must match case and path exactly.
bool ZipReader::Has(const QString& name) const {
    return d_->archive && zip_name_locate(d_->archive, name.toUtf8().constData(), 0) >= 0;
}

namespace {

QString TooLarge(const QString& name, qint64 limit) {
    return QStringLiteral(
               "A fájl „%1” része kicsomagolva nagyobb volna %2 MiB-nál: ilyen nagy "
               "táblázat nem lehet kérdésbank, a fájl nem nyitható meg.")
        .arg(name)
        .arg(limit / (1024 * 1024));
}

}  // namespace

std::unique_ptr<ZipReader::Stream> ZipReader::Open(const QString& name, qint64 limit,
                                                   QString* why) const {
    const QByteArray entry = name.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (!d_->archive || zip_stat(d_->archive, entry.constData(), 0, &stat) != 0) {
        *why = QStringLiteral("A fájlból hiányzik a(z) „%1” rész.").arg(name);
        return nullptr;
    }
    // The size the archive claims is only believed when it says too much.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(limit)) {
        *why = TooLarge(name, limit);
        return nullptr;
    }
    zip_file_t* file = zip_fopen(d_->archive, entry.constData(), 0);
    if (!file) {
        // A missing or unsupported password is told apart, so the reason says the part is
        // protected rather than broken.
        zip_error_t* error = zip_get_error(d_->archive);
        *why =
            zip_error_code_zip(error) == ZIP_ER_NOPASSWD ||
                    zip_error_code_zip(error) == ZIP_ER_ENCRNOTSUPP
                ? QStringLiteral("A fájl „%1” része jelszóval védett.").arg(name)
                : QStringLiteral("A fájl „%1” része nem olvasható: %2.").arg(name, ZipError(error));
        return nullptr;
    }
    std::unique_ptr<Stream> stream(new Stream);
    stream->file_ = file;
    stream->name_ = name;
    stream->limit_ = limit;
    return stream;
}

ZipReader::Stream::~Stream() {
    if (file_) zip_fclose(static_cast<zip_file_t*>(file_));
}

// Counts the bytes really unpacked, so a header that understates the size is still caught. Since
// the check follows the read, up to `room` bytes past `limit` land in `into` before -1 is
// returned.
qint64 ZipReader::Stream::Read(char* into, qint64 room, QString* why) {
    auto* file = static_cast<zip_file_t*>(file_);
    const zip_int64_t n = zip_fread(file, into, zip_uint64_t(room));
    if (n < 0) {
        *why = QStringLiteral("A fájl „%1” része sérült: %2.")
                   .arg(name_, ZipError(zip_file_get_error(file)));
        return -1;
    }
    read_ += n;
    if (read_ > limit_) {
        *why = TooLarge(name_, limit_);
        return -1;
    }
    return n;
}

// Grows `out` one 64 KiB chunk at a time and cuts it back to what each read gave; a read of 0 ends
// the loop. For 100000 bytes read in full chunks, room for 131072 is reserved first, the second
// round fits, and only the final empty read reserves again. On failure `out` is left empty.
bool ZipReader::Read(const QString& name, qint64 limit, QByteArray* out, QString* why) const {
    out->clear();
    const std::unique_ptr<Stream> stream = Open(name, limit, why);
    if (!stream) return false;
    constexpr qsizetype kChunk = 1 << 16;
    for (;;) {
        const qsizetype at = out->size();
        if (at + kChunk > out->capacity()) out->reserve(2 * (at + kChunk));
        out->resize(at + kChunk);
        const qint64 n = stream->Read(out->data() + at, kChunk, why);
        if (n < 0) {
            *out = QByteArray();
            return false;
        }
        out->resize(at + qsizetype(n));
        if (n == 0) return true;
    }
}

struct ZipWriter::Impl {
    zip_source_t* source = nullptr;
    zip_t* archive = nullptr;
    std::vector<QByteArray> entries;  // libzip reads them only when the archive closes
    QString error;
};

ZipWriter::ZipWriter() : d_(std::make_unique<Impl>()) {
    zip_error_t error;
    zip_error_init(&error);
    d_->source = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (d_->source) {
        d_->archive = zip_open_from_source(d_->source, ZIP_TRUNCATE, &error);
        if (d_->archive) {
            zip_source_keep(d_->source);  // the archive's bytes stay after it closes
        } else {
            zip_source_free(d_->source);
            d_->source = nullptr;
        }
    }
    if (!d_->archive) d_->error = ZipError(&error);
    zip_error_fini(&error);
}

// `archive` is still set only when Finish did not close it, and the kept source always needs its
// own free.
ZipWriter::~ZipWriter() {
    if (d_->archive) zip_discard(d_->archive);
    if (d_->source) zip_source_free(d_->source);
}

// The bytes are kept in `entries` so the buffer that zip_source_buffer points at lives until
// close. A source that zip_file_add did not take is freed here. Any level but 0 deflates, with the
// level passed as compression flags.
void ZipWriter::Add(const QString& name, const QByteArray& bytes, int level) {
    if (!d_->archive || !d_->error.isEmpty()) return;
    d_->entries.push_back(bytes);
    zip_source_t* entry = zip_source_buffer(d_->archive, d_->entries.back().constData(),
                                            zip_uint64_t(bytes.size()), 0);
    const zip_int64_t index =
        entry ? zip_file_add(d_->archive, name.toUtf8().constData(), entry, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        if (entry) zip_source_free(entry);
        d_->error = ZipError(zip_get_error(d_->archive));
        return;
    }
    if (zip_set_file_compression(d_->archive, zip_uint64_t(index),
                                 level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 zip_uint32_t(level)) != 0 ||
        zip_file_set_mtime(d_->archive, zip_uint64_t(index), kEntryTime, 0) != 0)
        d_->error = ZipError(zip_get_error(d_->archive));
}

// zip_close writes into the kept buffer source, and clearing `archive` afterwards stops the
// destructor from discarding it. The bytes are then read back using the source's own size, and a
// short read counts as a failure.
QByteArray ZipWriter::Finish(QString* why) {
    if (d_->error.isEmpty() && zip_close(d_->archive) != 0)
        d_->error = ZipError(zip_get_error(d_->archive));
    else if (d_->error.isEmpty())
        d_->archive = nullptr;
    QByteArray bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (d_->error.isEmpty() &&
        (zip_source_stat(d_->source, &stat) != 0 || zip_source_open(d_->source) != 0)) {
        d_->error = ZipError(zip_source_error(d_->source));
    } else if (d_->error.isEmpty()) {
        bytes.resize(qsizetype(stat.size));
        const zip_int64_t n = zip_source_read(d_->source, bytes.data(), stat.size);
        if (n != zip_int64_t(stat.size)) d_->error = ZipError(zip_source_error(d_->source));
        zip_source_close(d_->source);
    }
    if (!d_->error.isEmpty()) {
        *why = QStringLiteral("A táblázat nem készíthető el: %1.").arg(d_->error);
        return {};
    }
    return bytes;
}
