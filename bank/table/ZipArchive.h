#pragma once
// ZIP archives in memory through libzip: the spreadsheets' files (.ods, .xlsx) are
// ZIPs of XML. Reading is for files from anywhere: an entry is read only up to a limit
// on its uncompressed size, so a small file cannot unpack into gigabytes.
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class ZipReader {
  public:
    ZipReader();
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Opens `bytes` (kept by the caller while the reader lives); false with a
    // Hungarian reason when they are no readable ZIP archive.
    bool Open(const QByteArray& bytes, QString* why);
    bool Has(const QString& name) const;
    // The entry's bytes; false with a Hungarian reason when it is missing, broken,
    // encrypted, or unpacks to more than `limit` bytes.
    bool Read(const QString& name, qint64 limit, QByteArray* out, QString* why) const;

    // An entry read a piece at a time, straight into its reader's buffer.
    class Stream {
      public:
        ~Stream();
        // Up to `room` bytes into `into`: how many (0 at the end), or -1 with the reason.
        qint64 Read(char* into, qint64 room, QString* why);

      private:
        friend class ZipReader;
        Stream() = default;
        void* file_ = nullptr;
        QString name_;
        qint64 limit_ = 0;
        qint64 read_ = 0;
    };
    // The entry opened for reading; null with the reason as Read gives it.
    std::unique_ptr<Stream> Open(const QString& name, qint64 limit, QString* why) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Builds an archive entry by entry, in order; the entries are the caller's until Finish.
class ZipWriter {
  public:
    ZipWriter();
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // `level` 0 stores the entry as it is, 1..9 deflates it.
    void Add(const QString& name, const QByteArray& bytes, int level);
    // The archive's bytes; empty, with a reason, when libzip could not make it.
    QByteArray Finish(QString* why);

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
