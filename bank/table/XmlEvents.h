#pragma once
// XML of the spreadsheets' files read as a stream of events through expat, with the
// namespaces resolved (a prefix is the writer's choice, the namespace is what counts).
// A document with a DTD is refused: nothing is ever expanded or fetched.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

class XmlEvents {
  public:
    virtual ~XmlEvents() = default;
    // `name` is the namespace's URI, a space and the local name; `attributes` are
    // pairs of such a name and a value, ended by a null.
    virtual void Start(const char* name, const char** attributes) = 0;
    virtual void End(const char* name) = 0;
    virtual void Text(const char* utf8, int size) = 0;
    // Set by a handler to stop the reading (with its own reason).
    bool stop = false;
};

// Reads the document; false with a Hungarian reason naming `part` when it is no
// well-formed XML, has a DTD, or a handler stopped it.
bool ReadXml(const QByteArray& xml, XmlEvents& events, const QString& part, QString* why);

// The same, pulling the document a piece at a time: `pull` fills up to `room` bytes and
// says how many (0 at the end), or -1 with the reason in `why`.
bool ReadXml(const std::function<qint64(char* into, qint64 room, QString* why)>& pull,
             XmlEvents& events, const QString& part, QString* why);

// The value of the attribute `name` ("URI local"), or null.
const char* XmlAttribute(const char** attributes, const char* name);

// Namespaces of the two formats, each followed by the space that ends it in a name.
#define ODS_OFFICE "urn:oasis:names:tc:opendocument:xmlns:office:1.0 "
#define ODS_TABLE "urn:oasis:names:tc:opendocument:xmlns:table:1.0 "
#define ODS_TEXT "urn:oasis:names:tc:opendocument:xmlns:text:1.0 "
#define ODS_DRAW "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0 "
#define XLSX_MAIN "http://schemas.openxmlformats.org/spreadsheetml/2006/main "
#define XLSX_RELS "http://schemas.openxmlformats.org/officeDocument/2006/relationships "
#define XLSX_PACKAGE_RELS "http://schemas.openxmlformats.org/package/2006/relationships "
