#pragma once
// XML of the spreadsheets' files read as a stream of events through expat. Names come
// with their namespace resolved (a prefix is the writer's choice, the namespace is what
// counts), the namespaces the readers know as a small number: the reader resolves them
// itself, which costs a fraction of expat's own expanded names on the largest parts.
// A document with a DTD is refused: nothing is ever expanded or fetched.
#include <QByteArray>
#include <QString>
#include <functional>
#include <string_view>

enum class XmlNs : unsigned char {
    None,  // no namespace: an attribute without a prefix
    Other,
    OdsOffice,
    OdsTable,
    OdsText,
    OdsDraw,
    XlsxMain,
    XlsxRelationships,  // the r: of a workbook's sheets
    PackageRelationships,
};

struct XmlName {
    XmlNs ns = XmlNs::Other;
    std::string_view local;
    bool Is(XmlNs space, std::string_view name) const { return ns == space && local == name; }
};

class XmlScope;

// An element's attributes, looked up by namespace and local name.
class XmlAttributes {
  public:
    XmlAttributes(const char** raw, const XmlScope& scope) : raw_(raw), scope_(scope) {}
    // The value, or null.
    const char* Value(XmlNs ns, std::string_view local) const;

  private:
    const char** raw_;
    const XmlScope& scope_;
};

class XmlEvents {
  public:
    virtual ~XmlEvents() = default;
    virtual void Start(XmlName name, const XmlAttributes& attributes) = 0;
    virtual void End(XmlName name) = 0;
    virtual void Text(const char* utf8, int size) = 0;
    // Set by a handler to stop the reading (with its own reason).
    bool stop = false;
};

// Reads the document a piece at a time: `pull` fills up to `room` bytes and says how
// many (0 at the end), or -1 with the reason in `why`. False with a Hungarian reason
// naming `part` when it is no well-formed XML, has a DTD, or a handler stopped it.
bool ReadXml(const std::function<qint64(char* into, qint64 room, QString* why)>& pull,
             XmlEvents& events, const QString& part, QString* why);
